// The interface hub's score events and subtitles: the local player's score lines with their running total, the
// running score and its level-ups, the "Score" property, and the kill streak of a life.
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/tools/NumberFormat.h"
#include "game/core/PlayerProperties.h"
#include "game/core/UIPoolManager.h"
#include "game/core/vx_AnnouncerManager.h"
#include "game/core/vx_GameTexts.h"
#include "game/core/vx_NetworkGame.h"
#include "game/core/vx_NetworkHelper.h"
#include "game/hud/HubWidgets.h"
#include "game/hud/LocalKillFeedManager.h"
#include "game/hud/vx_LocalKillUI.h"
#include "game/hud/vx_SubtitleUI.h"
#include "game/hud/vx_UIReferences.h"
#include "game/lobby/LevelManager.h"

namespace game {

void vx_UIReferences::SetSubtitle(const std::string& sender, const std::string& message) {
    // With no pool, or no line to be had from it, the subtitle is dropped.
    vx_SubtitleUI* line = PoolManager ? PoolManager->EnableSubtitleItem() : nullptr;
    if (!line) {
        return;
    }
    line->SetUp(sender, message);
    // A pooled line may sit anywhere among its siblings, so it is moved to the end to keep the
    // newest last.
    line->GetTransform().SetAsLastSibling();
}

void vx_UIReferences::PlayKillSound(std::int32_t killType) {
    if (Crosshair) {
        Crosshair->PlayKillSound(aSource.Get(), killType);
    }
}

void vx_UIReferences::SetLocalKillFeed(const std::string& kind, std::int32_t amount, bool isKill,
                                       std::int32_t killType) {
    // The booster doubles the running score and the total counter, but the line and the posted
    // score keep the plain amount. With 100 points, ScoreCache grows by 200 while the line and the
    // post get 100.
    const std::int32_t counted = BoosterEnabled ? amount * 2 : amount;
    ScoreCache += counted;
    // An empty kind still adds its points; it just gets no line.
    if (!kind.empty()) {
        if (vx_LocalKillUI* line = PoolManager ? PoolManager->EnableLocalKillItem() : nullptr) {
            line->Init(kind, amount);
            line->GetTransform().SetAsFirstSibling();
        }
    }
    if (m_LocalFeed) {
        m_LocalFeed->StartTotalCounter(counted);
    }
    if (isKill) {
        PlayKillSound(killType);
    }
    const LevelManager* levels = LevelManager::Instance();
    // With no level manager this falls back to the current level, so the branch below can't be
    // entered and may use levels unchecked.
    const std::int32_t reached = levels ? levels->GetLevelID(ScoreCache) : level;
    // A jump over several levels is announced once, for the last one: going from 2 to 4 names only
    // 4.
    if (level < reached) {
        if (m_AnnouncerManager) {
            m_AnnouncerManager->AddIconAnnouncer(levels->LevelUpIcon, std::string(vx_GameTexts::LevelUpText),
                                                 LevelUpSource);
            m_AnnouncerManager->AddIconAnnouncer(levels->GetLevel(ScoreCache).Icon,
                                                 engine::Format(vx_GameTexts::LevelNamePrefixLong, reached), {});
        }
        // Raised so that the next score event doesn't announce the same level again. The flag is
        // what CollectData reads to grant the level bonus.
        level = reached;
        isReachedNewLevel = true;
    }
    relay::RelayClient* client = vx_NetworkHelper::Client(GetWorld());
    vx_NetworkGame* channel = vx_NetworkGame::Instance();
    const relay::Player* self = client ? client->LocalPlayer() : nullptr;
    if (self && channel && channel->Counters()) {
        PlayerProperties::PostScore(*channel->Counters(), *self, amount);
    }
}

void vx_UIReferences::IncreaseKillCount() {
    ++KillStreakCount;
    // Tested for equality so that the 31st and later kills of a streak don't open the widget
    // again.
    if (KillStreakCount == 30) {
        hubwidgets::Show(NukeStreakUI, true);
    }
}

}  // namespace game
