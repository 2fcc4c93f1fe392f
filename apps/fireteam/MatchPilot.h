#pragma once
// One client's way through the game, as its player would go, with fingers on the screens: at "UserLogin" it
// registers an e-mail account on the form under its run name (a profile that already signed in is signed in again
// by the login scene from the stored kind; a profile with only a device account uses it), gives the account its
// name at the menu's name entry when it has none, leaves a new account's tutorial room through the in-match menu,
// then enters a match from the menu (quick play on the chosen mode, a search once a room is listed, or a named
// room through the browser or the creation panel), presses through the spawn menu whenever it opens, fights in
// play, and comes back to the menu at the end of the match; as many matches as asked.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "MatchFighter.h"
#include "engine/core/World.h"
#include "engine/math/Vector2.h"
#include "game/core/GameMode.h"
#include "relay/client/RelayListener.h"

namespace fireteam {

struct PilotPlan {
    std::string name;   // the run name: a new profile registers under it; empty: none given
    std::string email;  // of the e-mail account a new profile registers
    // QuickPlay: the mode's button, then quick play; Search: a casual search once a room is listed; Room: the
    // named room from the browser, or made on the creation panel when it is not listed.
    enum class Entry { QuickPlay, Search, Room } entry = Entry::QuickPlay;
    std::string room;
    game::GameMode mode = game::GameMode::TDM;
    std::string map = "Outpost";      // a room made on the panel
    std::int32_t matchSeconds = 300;  // a room made on the panel: the nearest time of its list
    std::int32_t maxScore = 50;       // and the nearest limit of its list
    bool withBots = true;             // a room made on the panel, outside the round modes
    std::int32_t botDifficulty = 1;   // of those bots: 0 slow, 1 normal, 2 fast
    int matches = 1;
    bool pressSpawnMenu = true;       // off when a person at the window plays the match
    bool faceNearestSoldier = false;  // once in play, turn to the nearest soldier (for a picture of the match)
    bool fight = false;               // once in play, fight with the touch controls (MatchFighter)
};

class MatchPilot final : public relay::RelayListener {
public:
    using Say = std::function<void(const std::string&)>;
    MatchPilot(engine::World& world, PilotPlan plan, Say say);
    ~MatchPilot() override;
    MatchPilot(const MatchPilot&) = delete;
    MatchPilot& operator=(const MatchPilot&) = delete;

    bool Done() const { return m_stage == Stage::Done; }
    bool Failed() const { return m_failed; }
    bool InMatch() const { return m_stage == Stage::InMatch && !m_tutorial && !m_failed; }
    int MatchesPlayed() const { return m_played; }

    // Once a frame, before the world's step.
    void Tick(double dt);

private:
    enum class Stage { Login, Menu, Entering, InMatch, Done };
    struct Press {
        std::string path;
        std::optional<std::string> text;  // typed into the field after the tap
    };

    void Fail(const std::string& why);
    void SayOnce(const std::string& line);
    void Queue(std::string path, std::optional<std::string> text = {});
    bool RunPresses(double dt);
    void AtLogin();
    void AtMenu();
    void EnterMatch();
    void CreateOnPanel();
    void InMatchFrame(double dt);
    void PressSpawnMenu();
    void FaceNearestSoldier(double dt);
    void Enter(Stage stage);

    void OnJoinedRoom() override;
    void OnDisconnected(relay::DisconnectCause cause) override;

    engine::World& m_world;
    PilotPlan m_plan;
    Say m_say;
    Stage m_stage = Stage::Login;
    bool m_failed = false;
    double m_inStage = 0;  // seconds in the current stage
    int m_played = 0;
    bool m_tutorial = false;  // the room it is in was not asked for: a new account's tutorial
    bool m_asked = false;     // a room was asked for from the menu
    bool m_registered = false;
    bool m_saidName = false;
    double m_wait = 0;  // seconds before the next step may start
    std::deque<Press> m_presses;
    double m_pressWait = 0;
    bool m_down = false;
    engine::Vector2 m_at;
    // The spawn menu's walk.
    std::deque<std::string> m_walk;
    bool m_walking = false;
    bool m_leaving = false;
    // Turning to the nearest soldier: the look pad's finger, and how long the turn has taken.
    std::optional<engine::Vector2> m_lookAt;
    double m_turning = 0;
    bool m_faced = false;
    MatchFighter m_fighter;
};

}  // namespace fireteam
