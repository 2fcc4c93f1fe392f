/*
 * Turns widget state into text lines by polling: at the end of a frame OnPhase runs the Sample
 * methods, which read the hub's widgets, build a string for each thing followed and compare it
 * with the one remembered in a Watched. Only a difference reaches Emit and the sink. Feed, chat
 * and score lines are instead followed by how many lines their rings have handed out. A scene
 * change drops all remembered state, so each scene is reported from scratch.
 */
#include "game/hud/HudTranscript.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/BotRoster.h"
#include "game/core/MatchReferences.h"
#include "game/core/PlayerProperties.h"
#include "game/core/RingPool.h"
#include "game/core/UIPoolManager.h"
#include "game/core/vx_AnnouncerManager.h"
#include "game/core/vx_RoomMenu.h"
#include "game/core/vx_RoundTime.h"
#include "game/hud/FinalNotifierUI.h"
#include "game/hud/HubWidgets.h"
#include "game/hud/vx_ChatUI.h"
#include "game/hud/vx_KillFeedUI.h"
#include "game/hud/vx_LocalKillUI.h"
#include "game/hud/vx_UIReferences.h"

namespace game {

namespace {

// Markup is stripped so that colour tags neither reach the output nor count as a change.
std::string Plain(const engine::Ref<engine::Text>& text) {
    return text ? engine::RichText::Strip(text->GetText()) : std::string();
}

// Tests the whole hierarchy: a widget switched on under a hidden parent does not count as shown.
bool Shown(const engine::Ref<engine::GameObject>& object) {
    return object && object->ActiveInHierarchy();
}

const char* PhaseName(std::int32_t state) {
    switch (state) {
        case 0:
            return "selection";
        case 1:
            return "preparation";
        case 2:
            return "action";
        default:
            return "round over";
    }
}

// The lines a ring handed out since `seen` takes, oldest first, as far as the ring still holds them; `seen` moves
// on to the newest.
template <class T, class F>
void NewLines(const RingPool<T>& pool, std::uint64_t& seen, F&& each) {
    // Taken() counts every line ever handed out, while Index() is the slot of the newest. With 5
    // slots, seen 4, Taken() 7 and Index() 1, three lines are fresh and the loop visits slots 4, 0
    // and 1.
    const auto size = static_cast<std::uint64_t>(pool.PoolList.size());
    if (size == 0 || pool.Taken() == seen) {
        return;
    }
    // Capped at the ring's size: when more lines were taken than it holds, the older ones have
    // been overwritten and cannot be reported.
    const std::uint64_t fresh = std::min(pool.Taken() - seen, size);
    for (std::uint64_t back = fresh; back-- > 0;) {
        // Adding size before subtracting back keeps the unsigned value from wrapping below zero;
        // back is always smaller than size.
        const std::uint64_t i = (static_cast<std::uint64_t>(pool.Index()) + size - back) % size;
        if (T* line = pool.PoolList[static_cast<std::size_t>(i)].Get()) {
            each(*line);
        }
    }
    seen = pool.Taken();
}

}  // namespace

// Remembers the new value as well as comparing it. Callers put this call before tests such as
// !line.empty(), so that a widget going blank is recorded too, and the same text appearing later
// is printed again.
bool HudTranscript::Watched::Changed(const std::string& now) {
    if (now == shown) {
        return false;
    }
    shown = now;
    return true;
}

// Empty lines are dropped here, which lets callers such as the round banner pass on the empty
// string of a hidden panel without a test.
void HudTranscript::Emit(const std::string& line) const {
    if (m_sink && !line.empty()) {
        m_sink(line);
    }
}

void HudTranscript::OnPhase(engine::FramePhase) {
    engine::World& world = engine::World::Current();
    const std::string scene = world.ActiveScene().Name();
    // Assigning a fresh transcript resets every Watched, counter and flag at once, and only the
    // sink is carried over.
    if (scene != m_scene) {
        m_scene = scene;
        *this = HudTranscript(std::move(m_sink));
        // The assignment above emptied m_scene. Without setting it again, every frame would look
        // like a scene change, printing the scene line and wiping the state.
        m_scene = scene;
        Emit("scene " + scene);
    }
    vx_UIReferences* ui = vx_UIReferences::Instance();
    if (!ui) {
        return;
    }
    // Lines already handed out when the pools are first seen count as printed, so only later ones
    // appear. This must come before SampleLines, which would otherwise start from 0 and print the
    // backlog.
    if (!m_primed && ui->PoolManager) {
        m_primed = true;
        m_feedIndex = ui->PoolManager->KillFeedList.Taken();
        m_chatIndex = ui->PoolManager->ChatUIList.Taken();
        m_scoreIndex = ui->PoolManager->LocalKillList.Taken();
    }
    SampleMatch(*ui);
    SampleLines(*ui);
    SampleObjectives(*ui);
    SampleAlerts(*ui);
    SampleBots(*ui);
    SampleEnd(*ui);
}

// Compares the names in the statistics with those of the previous frame. m_bots starts empty, so
// bots already present at the first look are printed as joining.
void HudTranscript::SampleBots(vx_UIReferences& ui) {
    const BotRoster* bots = ui.m_MatchRef ? ui.m_MatchRef->AIManager.Get() : nullptr;
    if (!bots) {
        return;
    }
    auto side = [](Team team) { return std::string(PlayerProperties::GetTeamName(team)); };
    std::set<std::string> now;
    for (const BotRoster::BotsStats& bot : bots->BotsStatistics) {
        now.insert(bot.Name);
        if (!m_bots.count(bot.Name)) {
            Emit("bot " + bot.Name + " joins " + side(bot.Team));
        }
    }
    for (const std::string& name : m_bots) {
        if (!now.count(name)) {
            Emit("bot " + name + " leaves");
        }
    }
    // Replaced only after both comparisons, which need the previous set.
    m_bots = std::move(now);
    const vx_RoundTime* clock = ui.m_MatchRef->TimeManager.Get();
    // The flag keeps the statistics to a single printing, since the match stays finished for many
    // frames; a scene change clears it.
    if (clock && clock->IsMatchFinish() && !m_botsReported) {
        m_botsReported = true;
        for (const BotRoster::BotsStats& bot : bots->BotsStatistics) {
            Emit(fmt::format("bot {} | {} | kills {} | deaths {} | score {}", bot.Name, side(bot.Team), bot.Kills,
                             bot.Deaths, bot.Score));
        }
    }
}

void HudTranscript::SampleMatch(vx_UIReferences& ui) {
    const bool menuOpen = Shown(ui.m_Menu.Root);
    if (m_menu.Changed(menuOpen ? "open" : "closed")) {
        Emit(menuOpen ? "spawn menu" : "spawn menu closed");
    }
    if (m_waiting.Changed(Shown(ui.WaitingPlayersUI) ? "waiting" : "") && !m_waiting.shown.empty()) {
        Emit("WAITING FOR PLAYERS");
    }
    vx_RoundTime* clock = ui.m_MatchRef ? ui.m_MatchRef->TimeManager.Get() : nullptr;
    if (clock) {
        // Until the clock is initialized the phase is empty, and an empty phase sets no pending
        // timer.
        const std::string phase = !clock->Initialized      ? ""
                                  : clock->IsMatchFinish() ? "match over"
                                                           : PhaseName(clock->CurrentState);
        // The timer is drawn in the frame after the phase changes.
        if (m_phasePending) {
            // Runs before m_phase is updated below, so the timer is labelled with the phase that
            // requested it. A change to "action" in one frame prints the timer with "(action)" in
            // the next.
            m_phasePending = false;
            Emit("timer " + Plain(ui.TimeText) + " (" + m_phase.shown + ")");
        }
        m_phasePending = m_phase.Changed(phase) && !phase.empty();
    }
    // One string holds both scores, so a change on either side prints the pair.
    const std::string scores = "Blue " + Plain(ui.Team1ScoreText) + " - Red " + Plain(ui.Team2ScoreText);
    if (m_scores.Changed(scores)) {
        Emit("score " + scores);
    }
    FinalNotifierUI* notice = ui.FinalNoticeUI.Get();
    if (notice) {
        // A hidden banner counts as empty, so an identical banner shown in a later round is
        // printed again.
        const std::string banner =
            Shown(notice->RoundRoot)
                ? Plain(notice->m_RoundText) + " | " + Plain(notice->m_TeamText) + " | " + Plain(notice->m_SideText)
                : "";
        if (m_banner.Changed(banner)) {
            Emit(banner);
        }
        const std::string reason = Plain(notice->m_ReasonText);
        const std::string result =
            Shown(notice->UIRoot) ? Plain(notice->m_Text) + (reason.empty() ? "" : " " + reason) : "";
        if (m_notice.Changed(result)) {
            Emit(result);
        }
    }
    vx_AnnouncerManager* announcer = ui.m_AnnouncerManager.Get();
    vx_Announcer* panel = announcer ? announcer->TextNotifier.Get() : nullptr;
    if (panel && m_announce.Changed(Plain(panel->m_Text))) {
        Emit("announce " + m_announce.shown);
    }
    const std::string forceEnd = Shown(ui.ForceEndUI) ? Plain(ui.ForceEndText) : "";
    if (m_forceEnd.Changed(forceEnd)) {
        Emit(forceEnd);
    }
}

// The [&] callbacks run at once inside NewLines, which also advances the three counters that
// OnPhase primed.
void HudTranscript::SampleLines(vx_UIReferences& ui) {
    UIPoolManager* pools = ui.PoolManager.Get();
    if (!pools) {
        return;
    }
    NewLines(pools->KillFeedList, m_feedIndex, [&](vx_KillFeedUI& line) {
        Emit("kill " + Plain(line.KillerText) + " [" + line.m_Sprite + "] " + Plain(line.KilledText));
    });
    NewLines(pools->ChatUIList, m_chatIndex, [&](vx_ChatUI& line) { Emit("chat " + Plain(line.m_Text)); });
    NewLines(pools->LocalKillList, m_scoreIndex,
             [&](vx_LocalKillUI& line) { Emit("score line " + Plain(line.NameText)); });
}

namespace {

// The quarter of a capture bar reached, as a percentage; empty while the bar is not up or empty.
std::string Quarter(float fill) {
    // The small addend keeps a fill that rounding left just under a quarter from being floored to
    // the one before: 0.249999 gives 1 and "25%". A fill of 0.6 gives 2.4, floored to 2, so "50%".
    // Fills above 1 are capped at "100%".
    const int quarters = static_cast<int>(std::floor(fill * 4 + 1e-4f));
    return quarters > 0 ? std::to_string(std::min(quarters, 4) * 25) + "%" : "";
}

// The side a conquest point's colour stands for.
std::string OwnerOf(const engine::Ref<engine::Text>& text) {
    if (!text) {
        return "";
    }
    const engine::Color color = text->GetColor();
    // Ownership is not stored in the widget, so it is read back from the text colour; a colour
    // that belongs to neither team gives an empty owner.
    for (Team team : {Team::Delta, Team::Recon}) {
        if (color == PlayerProperties::GetTeamColor(team, 0)) {
            return std::string(PlayerProperties::GetTeamName(team));
        }
    }
    return "";
}

}  // namespace

void HudTranscript::SampleAlerts(vx_UIReferences& ui) {
    const std::string alert =
        ui.AlertText && ui.AlertText->GetGameObject().ActiveInHierarchy() ? Plain(ui.AlertText) : "";
    if (m_alert.Changed(alert) && !alert.empty()) {
        Emit("alert " + alert);
    }
    if (m_friendlyFire.Changed(Shown(ui.FriendlyFireUI) ? "shown" : "") && !m_friendlyFire.shown.empty()) {
        Emit("friendly fire warning");
    }
    // Each panel's line as it appears or changes.
    for (auto [watched, panel] : {std::pair{&m_killCam, &ui.KillCamUI}, std::pair{&m_spectating, &ui.SpectatorUI}}) {
        const std::string line = Shown(panel->Root) ? Plain(panel->PlayerNameText) : "";
        if (watched->Changed(line) && !line.empty()) {
            Emit(line);
        }
    }
}

void HudTranscript::SampleObjectives(vx_UIReferences& ui) {
    const std::string prompt =
        Shown(ui.PickUpUI) && ui.PickUpUI->GetComponentInChildren<engine::Text>(true)
            ? engine::RichText::Strip(ui.PickUpUI->GetComponentInChildren<engine::Text>(true)->GetText())
            : "";
    if (m_prompt.Changed(prompt) && !prompt.empty()) {
        Emit("prompt " + prompt);
    }
    const std::string warning =
        Shown(ui.KillZoneUI) && ui.KillZoneText ? engine::RichText::Strip(ui.KillZoneText->GetText()) : "";
    if (m_killZone.Changed(warning)) {
        // The countdown on one line: "RETURN TO THE BATTLE ZONE! 04".
        std::string line = warning;
        // Only the printed copy is flattened; the comparison uses the text as the widget holds it.
        std::replace(line.begin(), line.end(), '\n', ' ');
        Emit(warning.empty() ? "battle zone left" : line);
    }
    engine::Slider* bar = ui.ActiveBar.Get();
    const bool holding = bar && bar->GetGameObject().ActiveInHierarchy();
    // The last value is kept while the bar is visible, because the end of a hold is noticed only
    // once the bar is hidden.
    if (holding) {
        m_holdValue = bar->Value();
    }
    // A hold is identified by the bar's maximum: a maximum of 5 prints "hold 5 s" once, however
    // far the bar moves, and hiding the bar prints the end.
    if (m_hold.Changed(holding ? fmt::format("{:g}", bar->MaxValue()) : "")) {
        Emit(holding ? "hold " + m_hold.shown + " s" : fmt::format("hold ended at {:.1f} s", m_holdValue));
    }
    // The bomb: when planted, every 10 s, and each of the last 5.
    const bool planted = ui.BombBar && ui.BombBar->GetTransform().Parent() &&
                         ui.BombBar->GetTransform().Parent()->GetGameObject().ActiveInHierarchy();
    const std::string timer = planted ? Plain(ui.BombTimer) : "";
    // Has to be read before Changed overwrites the remembered timer; an empty one means the bomb
    // was not showing last frame, which selects the "planted" line.
    const bool wasPlanted = !m_bomb.shown.empty();
    if (m_bomb.Changed(timer) && planted) {
        std::string digits = timer;
        // Dropping the colon gives a number that is not a count of seconds but still serves both
        // tests: "0:40" becomes 40 and prints, "0:05" becomes 5 and prints, "1:05" becomes 105 and
        // does not.
        std::erase(digits, ':');
        const int seconds = std::atoi(digits.c_str());
        if (!wasPlanted) {
            Emit("bomb planted " + timer);
        } else if (seconds % 10 == 0 || seconds <= 5) {
            Emit("bomb " + timer);
        }
    }
    if (m_contested.Changed(Shown(ui.ContestedUI) ? "contested" : "")) {
        Emit(Shown(ui.ContestedUI) ? "CONTESTED" : "no longer contested");
    }
    // Quarters instead of the raw fill keep a moving bar from printing every frame; below the
    // first quarter the string is empty and nothing is printed.
    const std::string secure = Shown(ui.SecureAreaUI) && ui.BarImage ? Quarter(ui.BarImage->FillAmount()) : "";
    if (m_secureQuarter.Changed(secure) && !secure.empty()) {
        Emit("area captured " + secure);
    }
    const std::string point = Shown(ui.DomineBarUI) && ui.DomineBar ? Quarter(ui.DomineBar->FillAmount()) : "";
    if (m_pointQuarter.Changed(point) && !point.empty()) {
        Emit("point captured " + point);
    }
    if (Shown(ui.DominationUI)) {
        // The bound of 3 is the size of m_pointOwner. A point losing its owner prints nothing but
        // is remembered, so the same side taking it again is reported.
        for (std::size_t i = 0; i < ui.DominationPointUI.size() && i < 3; ++i) {
            const std::string owner = OwnerOf(ui.DominationPointUI[i].PointText);
            if (m_pointOwner[i].Changed(owner) && !owner.empty()) {
                Emit("point " + Plain(ui.DominationPointUI[i].PointText) + " " + owner);
            }
        }
    }
    const vx_RoomMenu* menu = ui.m_MatchRef ? ui.m_MatchRef->RoomMenu.Get() : nullptr;
    if (m_nightVision.Changed(menu && menu->IsNVGOn ? "on" : "")) {
        Emit(menu && menu->IsNVGOn ? "night vision on" : "night vision off");
    }
    const bool gunGame = ui.GunGameText && ui.GunGameText->GetGameObject().ActiveInHierarchy();
    if (m_leader.Changed(gunGame ? Plain(ui.GunGameText) : "") && !m_leader.shown.empty()) {
        Emit("leader " + m_leader.shown);
    }
    // Rows without text are left out and the rest joined with " | ", so a change in any row prints
    // the whole list again.
    std::string top;
    if (ui.TopPlayersPanel && ui.TopPlayersPanel->GetGameObject().ActiveInHierarchy()) {
        for (engine::Transform* row : ui.TopPlayersPanel->Children()) {
            if (engine::Text* text = row->GetGameObject().GetComponent<engine::Text>();
                text && !text->GetText().empty()) {
                top += (top.empty() ? "" : " | ") + engine::RichText::Strip(text->GetText());
            }
        }
    }
    if (m_top.Changed(top) && !top.empty()) {
        Emit("top " + top);
    }
}

// Thins out the leave countdown by its last word: 40 and 30 are printed, 37 is not, and from 9
// down each number is.
void HudTranscript::SampleEnd(vx_UIReferences& ui) {
    const std::string leave = Plain(ui.FinalCountText);
    if (m_leave.Changed(leave) && !leave.empty()) {
        const std::string seconds = leave.substr(leave.find_last_of(' ') + 1);
        if (seconds == "60" || seconds.back() == '0' || seconds.size() == 1) {
            Emit(leave);
        }
    }
    const std::string credits = Plain(ui.CreditEarnedText);
    // The credits text triggers the result line; the other fields are only read at that moment, so
    // a change in them alone prints nothing.
    if (m_result.Changed(credits) && !credits.empty()) {
        Emit("result " + Plain(ui.VictoryStateText) + " | Blue " + Plain(ui.Team1Final) + " - Red " +
             Plain(ui.Team2Final) + " | score " + Plain(ui.XPEarnedText) + " | credits " + credits + " | " +
             Plain(ui.LvlText));
    }
}

}  // namespace game
