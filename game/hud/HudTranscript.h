#pragma once
// What a player would see change on the match screen, as lines of text, so a headless client can be followed in a
// terminal: the scene, the waiting panel, the timer at each phase change, the team scores, the round banner and
// the result notice, announcements, kill-feed, chat and score lines, the objectives (the pick-up prompt, the
// battle-zone warning, a hold on the action bar, the bomb panel, the contested notice, a capture bar by quarters, the
// conquest points' owners, the gun game's leader and top players, night vision), the alert line, the friendly-fire
// warning, the kill camera's killer, the watched player, the surrender and leave countdowns and the final result with
// its rewards; the bots that join and leave and, at the end of the match, each bot's statistics (until the scoreboard
// shows them). It reads the interface hub's widgets and the bot statistics at the end of every frame.
//
//     world.AddFacility<HudTranscript>([](const std::string& line) { std::puts(line.c_str()); });
#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "engine/core/Facility.h"

namespace game {

class vx_UIReferences;

class HudTranscript final : public engine::Facility {
public:
    using Sink = std::function<void(const std::string&)>;
    explicit HudTranscript(Sink sink) : m_sink(std::move(sink)) {}

    engine::PhaseMask Phases() const override { return {engine::FramePhase::EndOfFrame}; }
    void OnPhase(engine::FramePhase phase) override;

private:
    // A value shown on the screen; a change is printed once.
    struct Watched {
        std::string shown;
        bool Changed(const std::string& now);
    };

    void Emit(const std::string& line) const;
    void SampleMatch(vx_UIReferences& ui);
    void SampleLines(vx_UIReferences& ui);
    void SampleObjectives(vx_UIReferences& ui);
    void SampleAlerts(vx_UIReferences& ui);
    void SampleEnd(vx_UIReferences& ui);
    void SampleBots(vx_UIReferences& ui);

    Sink m_sink;
    std::string m_scene;
    bool m_primed = false;  // the lines already on the rings when the map's screen was first seen
    Watched m_menu{"closed"};
    Watched m_waiting, m_phase, m_scores, m_banner, m_notice, m_announce, m_forceEnd, m_leave, m_result;
    Watched m_alert, m_friendlyFire, m_killCam, m_spectating;
    Watched m_prompt, m_killZone, m_hold, m_bomb, m_contested, m_secureQuarter, m_pointQuarter, m_leader, m_top,
        m_nightVision;
    Watched m_pointOwner[3];
    float m_holdValue = 0;
    bool m_phasePending = false;
    std::set<std::string> m_bots;  // the bots of the statistics last seen
    bool m_botsReported = false;
    std::uint64_t m_feedIndex = 0, m_chatIndex = 0, m_scoreIndex = 0;  // the rings' takes already printed
};

}  // namespace game
