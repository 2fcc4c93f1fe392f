// The interface hub's end of a match: the final scores, the ranking points, the end sequence (result notice,
// fades, the best players of the winning side, the final scoreboard) and the rewards credited through the local
// database and the back-end gateway.
#include <algorithm>

#include "engine/core/World.h"
#include "engine/tools/NumberFormat.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/BotRoster.h"
#include "game/core/MatchReferences.h"
#include "game/core/PlayerProperties.h"
#include "game/core/vx_GameManager.h"
#include "game/core/vx_GameTexts.h"
#include "game/core/vx_NetworkHelper.h"
#include "game/core/vx_RoomMenu.h"
#include "game/core/vx_RoomSettings.h"
#include "game/core/vx_RoundTime.h"
#include "game/core/vx_UtilityHelper.h"
#include "game/hud/FinalNotifierUI.h"
#include "game/hud/HubWidgets.h"
#include "game/hud/vx_UIReferences.h"
#include "game/lobby/BackendManager.h"
#include "game/lobby/DBManager.h"
#include "game/lobby/LevelManager.h"
#include "game/modes/GunRaceLadder.h"

namespace game {

using namespace hubwidgets;

namespace {

// Wraps the text in a rich-text tag, so only this part of a label takes the colour.
std::string Colored(const std::string& text, engine::Color color) {
    return "<color=#" + color.ToHexRGBA() + ">" + text + "</color>";
}

}  // namespace

void vx_UIReferences::SetFinalUI(Team winner) {
    // The final scores are copied from the score labels as text, so those labels must hold their
    // last values before this call.
    SetText(Team1Final, TextOf(Team1ScoreText));
    SetText(Team2Final, TextOf(Team2ScoreText));
    vx_RoomSettings* rules = m_MatchRef ? m_MatchRef->RoomSettings.Get() : nullptr;
    DBManager* database = DBManager::GetInstance();
    // A draw gives 25 points, a win 50 and anything else -50: when Delta wins, a Delta player gets
    // 50 and a Recon player -50.
    if (rules && rules->IsRanked() && database) {
        database->SaveRankingScore(winner == Team::None ? 25 : winner == LocalTeam() ? 50 : -50);
    }
    StopCoroutine("FinalCount");
    StartCoroutine("FinalCount", winner);
}

// Runs the end sequence as one timeline. With a winner and no notice up yet, the final scoreboard
// comes after 5 + 1 + 7 + 1 = 14 s; a draw leaves out the winners' window and takes 6 s. A notice
// that is already up saves the first 5 s in both cases.
engine::Routine vx_UIReferences::FinalCount(Team winner) {
    vx_UtilityHelper::LockCursor(false);
    DisableWhenFinalUI();
    GetMVPInfo(winner);
    // The labels and rewards are dealt with before the first wait, so stopping the routine at a
    // later wait doesn't lose them.
    CollectData(winner);
    if (GunRace && m_MatchRef && m_MatchRef->RoomSettings && m_MatchRef->RoomSettings->m_GameMode == GameMode::GR) {
        GunRace->UpdateTopPlayerList();
    }
    vx_RoomMenu* menu = m_MatchRef ? m_MatchRef->RoomMenu.Get() : nullptr;
    vx_GameManager* manager = m_Manager();
    // The round modes and a surrender leave their own result notice up.
    if (!(FinalNoticeUI && FinalNoticeUI->UIRoot && FinalNoticeUI->UIRoot->ActiveSelf())) {
        PlayFinishMusic();
        ShowRoundEndNotice(true, winner, FinishReason::None, false);
        co_await engine::WaitForSeconds(5.f);
    }
    if (menu) {
        menu->PlayFadeIn(false);
    }
    // Gives the fade a second to run before the player, the bots and the notice are removed.
    co_await engine::WaitForSeconds(1.f);
    if (manager) {
        manager->DestroyPlayer();
    }
    if (BotRoster* bots = m_MatchRef ? m_MatchRef->AIManager.Get() : nullptr) {
        bots->DestroyAllBots();
    }
    if (FinalNoticeUI) {
        Show(FinalNoticeUI->UIRoot, false);
    }
    if (winner != Team::None) {
        if (menu) {
            menu->PlayFadeOut(1.f);
        }
        ChangeFinalWindow(1);
        if (manager) {
            manager->ChangeCamera(3);
        }
        co_await engine::WaitForSeconds(7.f);
        if (menu) {
            menu->PlayFadeIn(false);
        }
        co_await engine::WaitForSeconds(1.f);
    }
    ChangeFinalWindow(2);
    // Needed because DisableWhenFinalUI hid the scoreboard at the start of the sequence.
    Show(ScoreboardUI, true);
    if (menu) {
        menu->PlayFadeOut(1.5f);
    }
}

void vx_UIReferences::DisableWhenFinalUI() {
    if (Crosshair) {
        Crosshair->Change(kHiddenCrosshairStyle);
    }
    if (vx_RoomMenu* menu = m_MatchRef ? m_MatchRef->RoomMenu.Get() : nullptr) {
        menu->PlayAmbientSound(false);
    }
    if (PlayerUICanvas) {
        PlayerUICanvas->SetEnabled(false);
    }
    Show(m_Menu.Root, false);
    Show(m_Menu.SpawnPointList, false);
    Show(MatchInfoUI, true);
    // The list holds pointers, since a braced list of the members themselves would copy each one.
    for (const auto* object :
         {&PauseButton, &PauseMenuUI, &ChangeTeamMenu, &ScoreboardUI, &ScoreBoardPopUp, &ChatWindow, &ReportWindow}) {
        Show(*object, false);
    }
    if (FinalNoticeUI) {
        // Only the round banner is hidden here. UIRoot has to stay as it is, because FinalCount
        // tests it afterwards to decide whether to show a notice of its own.
        Show(FinalNoticeUI->RoundRoot, false);
    }
    if (vx_RoomSettings* rules = m_MatchRef ? m_MatchRef->RoomSettings.Get() : nullptr) {
        rules->DisableGameModeObject();
    }
}

void vx_UIReferences::GetMVPInfo(Team winner) {
    const Team local = LocalTeam();
    // A draw has no team to name, so these labels and the alert colour keep what they had, while
    // the state text and the player list are still filled.
    if (winner != Team::None) {
        const std::string team = Upper(std::string(PlayerProperties::GetTeamName(winner)));
        const engine::Color color = PlayerProperties::GetTeamColor(winner, 0);
        SetText(TeamWonText, Colored(team, color));
        SetText(MVPTeamText, Colored(Upper(engine::Format(vx_GameTexts::TeamPrefix, team)), color));
        // Entry 0 is the win colour and entry 1 the loss colour, so both must exist before either
        // is picked.
        if (m_MVPAlert && FinalNoticeUI && FinalNoticeUI->BG_Color.size() > 1) {
            m_MVPAlert->SetColor(FinalNoticeUI->BG_Color[winner == local ? 0 : 1]);
        }
    }
    if (vx_RoomSettings* rules = m_MatchRef ? m_MatchRef->RoomSettings.Get() : nullptr) {
        SetText(VictoryStateText, rules->GetStateText(winner == local));
    }
    ShowMVPUI(winner);
}

void vx_UIReferences::ShowMVPUI(Team winner) {
    // All entries are hidden first, so that a side with fewer players than labels leaves no old
    // names on show.
    for (const auto& entry : MVPPlayerList) {
        if (entry) {
            entry->GetGameObject().SetActive(false);
        }
    }
    // The winning side's players by score, best first, as the scoreboard sorts its rows.
    std::vector<const relay::Player*> rows =
        winner == Team::Delta ? vx_GameManager::DeltaPlayers() : vx_GameManager::ReconPlayers();
    // The sort is stable, so equal scores keep their list order: 10, 30, 30 becomes 30, 30, 10
    // with the two 30s in the order they had. Only the local list of pointers is reordered.
    std::stable_sort(rows.begin(), rows.end(), [](const relay::Player* a, const relay::Player* b) {
        return PlayerProperties::GetPlayerScore(*a) > PlayerProperties::GetPlayerScore(*b);
    });
    for (std::size_t i = 0; i < rows.size() && i < MVPPlayerList.size(); ++i) {
        if (engine::Text* entry = MVPPlayerList[i].Get()) {
            entry->GetGameObject().SetActive(true);
            entry->SetText(PlayerProperties::NickNameAndRole(*rows[i]));
        }
    }
    // Read back from the first label, so it has to come after the loop that writes the names.
    SetText(MVPPlayerNameText, MVPPlayerList.empty() ? std::string() : TextOf(MVPPlayerList.front()));
    if (!rows.empty()) {
        SetText(MVPScoreText,
                engine::Format(vx_GameTexts::MVPScoreText,
                               engine::ToString(PlayerProperties::GetPlayerScore(*rows.front()), "0000")));
    }
}

// Turns the match score into coins. A score of 75 gives 75 / 2 = 37 coins, a new level makes that
// 537, and the booster doubles it to 1074. The order matters: the level bonus is doubled too.
void vx_UIReferences::CollectData(Team winner) {
    DBManager* database = DBManager::GetInstance();
    if (database) {
        // Counted before the save, so that the save can take in this match.
        ++DBManager::GamesPlayed();
        database->SaveInfo();
    }
    // A draw is reported as false, the same as a loss.
    BackendManager::GetInstance()->UpdateWinLoseStats(winner != Team::None && winner == LocalTeam());
    relay::RelayClient* client = vx_NetworkHelper::Client(GetWorld());
    const relay::Player* self = client ? client->LocalPlayer() : nullptr;
    // Without a connected local player the score is 0, and only the level bonus can still earn
    // coins.
    score = self ? PlayerProperties::GetPlayerScore(*self) : 0;
    coins = score / 2;
    if (isReachedNewLevel) {
        coins += 500;
        UpdateLevelUI();
        if (LvlProgressBar) {
            // UpdateLevelUI has just set this bar to the cached score, so moving it back to the
            // start of the new level must come after that call.
            LvlProgressBar->SetValue(LvlProgressBar->MinValue());
        }
        Show(m_LevelUp, true);
    }
    if (BoosterEnabled) {
        Show(m_BoosterUI, true);
        // Written before the doubling, so it shows the booster's share alone: 537 of the 1074
        // above.
        SetText(m_BoosterText, std::to_string(coins));
        coins *= 2;
    }
    SetText(XPEarnedText, std::string("+") + std::to_string(score));
    SetText(CreditScore, std::string("+") + std::to_string(coins));
    if (XPEarnedBar) {
        XPEarnedBar->SetValue(static_cast<float>(ScoreCache));
    }
    if (database) {
        // Credited once the bonus and the booster are in, so the funds grow by the same number as
        // the labels show.
        database->IncreaseFunds("coins", coins);
    }
    SetText(CreditEarnedText, std::string("+") + engine::ToString(coins, "0000"));
}

void vx_UIReferences::UpdateLevelUI() {
    const LevelManager* levels = LevelManager::Instance();
    if (!levels) {
        return;
    }
    // Both bars span one level: if the level is 2 and ScorePerLevel is 1000, they run from 2000 to
    // 3000. The limits are set before the value, which is measured against them.
    const std::int32_t l = levels->GetLevelID(ScoreCache);
    const auto low = static_cast<float>(l * levels->ScorePerLevel);
    const auto high = static_cast<float>((l + 1) * levels->ScorePerLevel);
    for (const auto* bar : {&LvlProgressBar, &XPEarnedBar}) {
        if (*bar) {
            (*bar)->SetMinValue(low);
            (*bar)->SetMaxValue(high);
        }
    }
    if (LvlProgressBar) {
        LvlProgressBar->SetValue(static_cast<float>(ScoreCache));
    }
    SetText(LvlText, engine::Format(vx_GameTexts::LevelNamePrefix, l));
    SetText(NextLvlText, engine::Format(vx_GameTexts::LevelNamePrefix, l + 1));
}

void vx_UIReferences::ChangeFinalWindow(std::int32_t id) {
    for (std::size_t i = 0; i < FinalWindows.size(); ++i) {
        // An id that matches no window hides them all.
        Show(FinalWindows[i], static_cast<std::int32_t>(i) == id);
    }
}

}  // namespace game
