#pragma once
// One client's way through a match, as its player would go: sign in with its device account, take its display
// name, connect to the relay, enter the room, press through the spawn menu whenever it opens, fight in play, and
// come back to the menu scene at the end of the match.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "MatchFighter.h"
#include "backend/client/Gateway.h"
#include "engine/core/World.h"
#include "engine/math/Vector2.h"
#include "game/core/MatchEntry.h"
#include "relay/client/RelayListener.h"

namespace fireteam {

struct PilotPlan {
    backend::client::DeviceCredential credential;
    std::string displayName;  // taken after the sign-in; empty keeps the account's own
    std::string room;
    game::MatchRoomSettings settings;  // of a room this pilot makes
    // Create: make the room; Join: join it once it is there and open; JoinOrCreate: the first to come makes it.
    enum class Entry { Create, Join, JoinOrCreate } entry = Entry::JoinOrCreate;
    // Off when a person at the window goes through the spawn menu.
    bool pressSpawnMenu = true;
    // Once in play, turn with the look pad to face the nearest other soldier (for a picture of the match).
    bool faceNearestSoldier = false;
    // Once in play, fight with the touch controls (MatchFighter); off when a person plays.
    bool fight = false;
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
    bool InMatch() const { return m_stage >= Stage::InMatch && !m_failed; }

    // Once a frame, before the world's step. `mayEnter`: the room may be asked for now.
    void Tick(double dt, bool mayEnter);

private:
    enum class Stage { SignIn, SigningIn, Connect, Connecting, Entering, InMatch, Done };

    void SignedIn(const std::string& displayName);
    void Fail(const std::string& why);
    void RetryLater();
    void Press();
    void FaceNearestSoldier(double dt);

    void OnJoinedRoom() override;
    void OnLeftRoom() override;
    void OnJoinRoomFailed(relay::ErrorCode code, const std::string& message) override;
    void OnCreateRoomFailed(relay::ErrorCode code, const std::string& message) override;
    void OnDisconnected(relay::DisconnectCause cause) override;

    engine::World& m_world;
    PilotPlan m_plan;
    Say m_say;
    Stage m_stage = Stage::SignIn;
    bool m_failed = false;
    double m_retryIn = 0;
    double m_entering = 0;  // seconds on the way into the match
    std::unique_ptr<game::MatchEntry> m_entry;
    std::deque<std::string> m_walk;
    bool m_walking = false;
    bool m_down = false;
    engine::Vector2 m_at;
    // Turning to the nearest soldier: the look pad's finger, and how long the turn has taken.
    std::optional<engine::Vector2> m_lookAt;
    double m_turning = 0;
    bool m_faced = false;
    MatchFighter m_fighter;
};

}  // namespace fireteam
