// Matchmaking: a scan of the listed rooms every 2 s and, when nothing fits within a random wait, a matchmaking
// room of its own; casual or ranked, each with a preferred game mode or any.
#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/files/EnumNames.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/tools/NumberFormat.h"
#include "engine/tools/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerProperties.h"
#include "game/core/PropertiesKeys.h"
#include "game/core/vx_GameTexts.h"
#include "game/core/vx_NetworkHelper.h"
#include "game/lobby/LobbyWidgets.h"
#include "game/lobby/vx_Lobby.h"

namespace game {

using namespace lobbywidgets;

namespace {

// Added to the clock after a scan that finds no room. MatchMakingTime still advances every frame,
// so the timer text keeps moving between two scans.
constexpr float kScanSeconds = 2.f;

}  // namespace

// The key is written by ToggleSearch, 0 for casual and 1 for ranked; a player who has never
// searched reads 0 and sees the casual label.
void vx_Lobby::UpdateMPText() {
    SetText(MatchMakeButtonText,
            engine::PlayerPrefs::GetInt(kModeKey, 0) != 0 ? "MULTIPLAYER - RANKED" : "MULTIPLAYER - CASUAL");
}

// Repeats the kind of search made last. It goes through the same toggle as the two mode buttons,
// so a press during a search cancels it.
void vx_Lobby::QuickPlay() {
    if (!IsPartyLeader()) {
        return;
    }
    if (engine::PlayerPrefs::GetInt(kModeKey, 0) != 0) {
        RankingMatchMake();
    } else {
        CasualMatchmaking();
    }
}

// Either routine may be running, so both are stopped by name; the names have to match the strings
// given to ToggleSearch. A room already joined is not left here, which is what CancelMatchMake
// adds.
void vx_Lobby::StopSearch() {
    isSeekingMatch = false;
    Show(SeekingMatchUI, false);
    StopCoroutine("CasualMatchMakeIE");
    StopCoroutine("RankedMatchMakeIE");
}

void vx_Lobby::CasualMatchmaking() {
    ToggleSearch("CasualMatchMakeIE", 0);
}

void vx_Lobby::RankingMatchMake() {
    ToggleSearch("RankedMatchMakeIE", 1);
}

// A second press of the same button cancels the search it started.
void vx_Lobby::ToggleSearch(std::string_view routine, int mode) {
    if (!IsPartyLeader()) {
        return;
    }
    // The flag does not record which kind of search is running, so a press on the other mode's
    // button also stops it, and the saved mode stays as it was.
    if (isSeekingMatch) {
        StopSearch();
        return;
    }
    // Set before the routine starts, because MatchMakeIE clears it when it finds a room or runs
    // out of time; setting it afterwards could overwrite that.
    isSeekingMatch = true;
    StartCoroutine(routine);
    engine::PlayerPrefs::SetInt(kModeKey, mode);
    UpdateMPText();
}

void vx_Lobby::CancelMatchMake() {
    if (!IsPartyLeader()) {
        return;
    }
    StopSearch();
    if (relay::RelayClient* relay = vx_NetworkHelper::Client(); relay && relay->InRoom()) {
        relay->LeaveRoom();
    }
}

// The result is the real time limit of the search as well as the figure shown. The upper bound is
// exclusive, as the index draws in CreateRandomRoom rely on, so ranked waits 5 to 14 seconds and
// casual 2 to 9.
std::int32_t vx_Lobby::GetEstimateTime(std::int32_t kind, bool) {
    return kind == 1 ? engine::Random::Range(5, 15) : engine::Random::Range(2, 10);
}

void vx_Lobby::GetMatchMakingInfo(std::int32_t kind, std::int32_t gameMode, std::int32_t target, bool showCancel) {
    // MatchMakeIE counts up from here to its target, so this has to run before its loop; otherwise
    // a second search would begin with the time of the first.
    MatchMakingTime = 0;
    SetText(MatchMakingModeText, kind == 1 ? "MULTIPLAYER\nRANKED" : "MULTIPLAYER\nCASUAL");
    SetText(EstimateTimeText, "ESTIMATE WAIT TIME " + engine::Format("{0:0}:{1:00}", target / 60, target % 60));
    SetText(MatchMakingGameModeText,
            "SELECTED GAME MODE - " +
                Upper(gameMode == -1 ? std::string("ALL") : std::string(PlayerProperties::GetName(gameMode))));
    Show(CancelMatchMakeUI, showCancel);
}

bool vx_Lobby::CanJoinRoom(const relay::RoomInfo* room, bool ranked) const {
    if (!room) {
        return false;
    }
    // Matchmaking joins by name alone and has no password to send, so a room with one is passed
    // over.
    const std::string* password = Prop<std::string>(room->props, PropertiesKeys::RoomPassworld);
    if ((password && !password->empty()) || !room->open) {
        return false;
    }
    // The whole party has to fit. With 10 places and 8 taken, a party of 2 gets in, while a party
    // of 3 would make 11 and is refused.
    const auto party = static_cast<std::int32_t>(PartyMembers().size());
    if (room->playerCount >= room->maxPlayers || room->playerCount + party > room->maxPlayers) {
        return false;
    }
    // A listed room without "RoomRanked" is judged as not ranked.
    const bool* isRanked = Prop<bool>(room->props, PropertiesKeys::Ranked);
    if ((isRanked && *isRanked) != ranked) {
        return false;
    }
    // A preference of -1 accepts every mode, and returns before the room's mode is read. Any other
    // value is an index into the game mode list.
    const std::int32_t preference = ranked ? PrefferedRanked : PrefferedCasual;
    if (preference == -1) {
        return true;
    }
    const GameModeSetting* wanted = GetGameModeInfo(preference);
    const std::string* mode = Prop<std::string>(room->props, PropertiesKeys::GameModeKey);
    // The room carries its mode as text, so the wanted mode is compared by its enum name. An index
    // with no entry, or a room that names no mode, is no match.
    return wanted && mode && *mode == engine::EnumToName(wanted->m_GameMode);
}

engine::Routine vx_Lobby::CasualMatchMakeIE() {
    co_await MatchMakeIE(0);
}

engine::Routine vx_Lobby::RankedMatchMakeIE() {
    co_await MatchMakeIE(1);
}

engine::Routine vx_Lobby::MatchMakeIE(std::int32_t kind) {
    const bool ranked = kind == 1;
    Show(SeekingMatchUI, true);
    TargetTime = GetEstimateTime(kind, true);
    GetMatchMakingInfo(kind, ranked ? PrefferedRanked : PrefferedCasual, TargetTime, true);
    ChangeSessionWindow(0);
    // The first scan at once, then one every 2 s of the search.
    NextIETime = static_cast<float>(engine::Time::CurrentTime()) - 1;
    while (true) {
        // Tested before the scan, so the frame that reaches the limit opens a room without a last
        // look at the list. With a target of 5, scans fall at about 0, 2 and 4 seconds.
        if (MatchMakingTime >= static_cast<float>(TargetTime)) {
            isSeekingMatch = false;
            CreateRandomRoom(ranked);
            co_return;
        }
        MatchMakingTime += engine::Time::DeltaTime();
        SetText(MatchMakingTimeText, engine::Format("{0:00}:{1:00}", static_cast<std::int32_t>(MatchMakingTime) / 60,
                                                    static_cast<std::int32_t>(MatchMakingTime) % 60));
        if (NextIETime < static_cast<float>(engine::Time::CurrentTime())) {
            // Takes the first room that fits, in the order of the map. AllRoomList is kept up to
            // date by the room list callbacks while this routine waits between frames.
            for (const auto& [name, room] : AllRoomList) {
                if (CanJoinRoom(&room, ranked)) {
                    isSeekingMatch = false;
                    if (relay::RelayClient* relay = vx_NetworkHelper::Client()) {
                        relay->JoinRoom(name);
                    }
                    co_return;
                }
            }
            NextIETime = static_cast<float>(engine::Time::CurrentTime()) + kScanSeconds;
        }
        co_await engine::NextFrame();
    }
}

void vx_Lobby::UpdateGameModeButtons(bool ranked) {
    IsRankedMatch = ranked;
    for (const auto& button : GameModeButtons) {
        if (button) {
            button->GetGameObject().SetActive(false);
            button->SetInteractable(true);
        }
    }
    if (ranked) {
        for (const auto& button : RankedModeButtons) {
            Show(button, true);
        }
    } else {
        for (const auto& button : GameModeButtons) {
            if (button) {
                button->GetGameObject().SetActive(true);
            }
        }
    }
    const std::int32_t preference = ranked ? PrefferedRanked : PrefferedCasual;
    // Button 0 stands for any mode, so the buttons sit one place after the preferences: -1 gives
    // button 0 and mode 3 gives button 4.
    const std::int32_t chosen = preference + 1;
    if (chosen >= 0 && chosen < static_cast<std::int32_t>(GameModeButtons.size()) &&
        GameModeButtons[static_cast<std::size_t>(chosen)]) {
        // The chosen button is the one that can't be pressed; the loop at the top makes it
        // pressable again when the choice changes.
        GameModeButtons[static_cast<std::size_t>(chosen)]->SetInteractable(false);
    }
    UpdateGameModeUI(preference);
}

// IsRankedMatch decides which preference and which saved key are written, so UpdateGameModeButtons
// must have been called for the right kind before a mode is picked.
void vx_Lobby::SelectGameMode(std::int32_t id) {
    (IsRankedMatch ? PrefferedRanked : PrefferedCasual) = id;
    UpdateGameModeButtons(IsRankedMatch);
    UpdateGameModeUI(id);
    engine::PlayerPrefs::SetInt(IsRankedMatch ? kRankedKey : kCasualKey, id);
}

void vx_Lobby::UpdateGameModeUI(std::int32_t id) {
    if (id == -1) {
        SetText(GameModeNameText, "ALL");
        SetText(GameModeDescriptionText, "MATCH EVERY GAME MODES");
        Show(EXPMode, IsRankedMatch);
        return;
    }
    SetText(GameModeNameText, Upper(std::string(PlayerProperties::GetName(id))));
    const GameModeSetting* mode = GetGameModeInfo(id);
    SetText(GameModeDescriptionText,
            mode ? std::string(vx_GameTexts::GetGameModeDescription(engine::EnumToName(mode->m_GameMode))) : "");
    // For a single mode EXPMode depends on whether it is played in rounds; for any mode, above, it
    // depends on the ranked flag instead.
    Show(EXPMode, mode && IsRoundMode(mode->m_GameMode));
}

void vx_Lobby::ResetMatchMakingData() {
    Show(WaitingForPartyLeader, false);
    if (IsPartyLeader()) {
        CancelMatchMake();
    }
}

}  // namespace game
