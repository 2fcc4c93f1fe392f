/*
 * Takes one client from sign-in into a room, through its match and back to "MainMenu", as a stage
 * machine that Tick advances once a frame. Answers from the back end and the relay move the same
 * m_stage between ticks, so the relay handlers look at the stage before they act. A refused join
 * or create either switches to the other request, goes back to Connecting for another try, or ends
 * in Fail. Once in the match, Tick hands each frame to the helpers the plan asks for, which act
 * through touches fed to the world's input.
 */
#include "MatchPilot.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/files/SceneSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/net/Network.h"
#include "engine/render/Camera.h"
#include "engine/ui/InterfaceDriver.h"
#include "engine/ui/RectTransform.h"
#include "game/hud/SpawnMenuPaths.h"
#include "relay/client/RelayClient.h"

namespace fireteam {

namespace {

using game::SpawnMenuPaths::kMenu;
// A room made by its first player stays closed until that player's map is up; a player who comes meanwhile asks
// again after this long.
constexpr double kRetrySeconds = 1.0;
// Signing in, connecting and entering the room take a few seconds; a player not in the match after this gives up.
constexpr double kEntrySeconds = 60.0;
// The turn to the nearest soldier ends within this many degrees of it, or after this long.
constexpr float kFacedDegrees = 3.0f;
constexpr double kTurnSeconds = 5.0;
// Press uses finger 0, so a look drag and a menu press can be down in the same frame without being
// taken for one touch.
constexpr int kLookFinger = 1;
const std::string kLookPad = "MatchUI/TouchControls/LookPad";

}  // namespace

MatchPilot::MatchPilot(engine::World& world, PilotPlan plan, Say say)
    : m_world(world), m_plan(std::move(plan)), m_say(std::move(say)), m_fighter(world) {
    engine::net::Network::Of(m_world)->Relay().AddListener(*this);
}

// The network is looked up through the world again here, so the world and its network must outlive
// the pilot.
MatchPilot::~MatchPilot() {
    engine::net::Network::Of(m_world)->Relay().RemoveListener(*this);
}

void MatchPilot::Tick(double dt, bool mayEnter) {
    engine::World::Scope scope(m_world);
    engine::net::Network& network = *engine::net::Network::Of(m_world);
    relay::RelayClient& relay = network.Relay();
    // The time adds up over all stages before InMatch and RetryLater does not reset it, so
    // repeated tries share one limit. The comparison relies on the order of the Stage values.
    if (m_stage < Stage::InMatch && (m_entering += dt) > kEntrySeconds) {
        Fail("not in the room " + m_plan.room + " after " + std::to_string(static_cast<int>(kEntrySeconds)) + " s");
        return;
    }
    switch (m_stage) {
        case Stage::SignIn: {
            // Set before the request goes out: the next tick must not send a second one, and an
            // answer that comes during the call must not have its new stage overwritten.
            m_stage = Stage::SigningIn;
            backend::DeviceSignInRequest request{m_plan.credential.deviceId, m_plan.credential.deviceSecret, true, {}};
            backend::client::Gateway& gateway = network.Backend();
            gateway.SignInWithDevice(
                request,
                [this, &gateway](const backend::SignInResult& result) {
                    // A second request is made only when the plan names a different display name;
                    // an empty one keeps what the account has.
                    if (m_plan.displayName.empty() || m_plan.displayName == result.displayName) {
                        SignedIn(result.displayName);
                        return;
                    }
                    gateway.SetDisplayName(
                        {m_plan.displayName},
                        [this](const backend::DisplayNameRequest& taken) { SignedIn(taken.displayName); },
                        [this](const backend::Error& e) {
                            Fail("display name " + m_plan.displayName + ": " + e.message);
                        });
                },
                [this](const backend::Error& e) { Fail("sign-in: " + e.message); });
            break;
        }
        case Stage::Connect:
            if (!relay.Connect(network.Backend().Ticket())) {
                Fail("cannot connect to the relay");
                break;
            }
            m_entry = std::make_unique<game::MatchEntry>(m_world, relay);
            m_stage = Stage::Connecting;
            break;
        case Stage::Connecting:
            m_retryIn -= dt;
            // mayEnter lets the caller hold a client back here, connected but not yet asking for
            // the room.
            if (relay.IsConnectedAndReady() && mayEnter && m_retryIn <= 0) {
                // JoinOrCreate starts with a join too; it creates only after the relay answers
                // that the room is not found.
                const bool asked = m_plan.entry == PilotPlan::Entry::Create
                                       ? m_entry->CreateRoom(m_plan.room, m_plan.settings)
                                       : m_entry->JoinRoom(m_plan.room);
                // A request that could not be made leaves the stage as it is, so the next tick
                // asks again until the entry time runs out.
                if (asked) {
                    m_stage = Stage::Entering;
                }
            }
            break;
        case Stage::Entering:
            // Being in the room is not enough: the match stage begins only when the login scene
            // has also been replaced.
            if (relay.InRoom() && m_world.ActiveScene().Name() != "UserLogin") {
                m_stage = Stage::InMatch;
            }
            break;
        case Stage::InMatch:
            if (m_world.ActiveScene().Name() == "MainMenu") {
                m_stage = Stage::Done;
            } else {
                if (m_plan.pressSpawnMenu) {
                    Press();
                }
                if (m_plan.faceNearestSoldier && !m_faced) {
                    FaceNearestSoldier(dt);
                }
                if (m_plan.fight) {
                    m_fighter.Tick(dt);
                }
            }
            break;
        case Stage::SigningIn:
        case Stage::Done:
            break;
    }
}

void MatchPilot::SignedIn(const std::string& displayName) {
    if (displayName.empty()) {
        Fail("this account has no display name yet: give it one with --name");
        return;
    }
    if (m_say) {
        m_say("signed in as " + displayName);
    }
    m_stage = Stage::Connect;
}

// Done is also reached by a normal return to the menu; m_failed tells the two apart.
void MatchPilot::Fail(const std::string& why) {
    m_world.Log().Error(why);
    m_failed = true;
    m_stage = Stage::Done;
}

void MatchPilot::RetryLater() {
    m_stage = Stage::Connecting;
    m_retryIn = kRetrySeconds;
}

void MatchPilot::OnJoinedRoom() {
    if (m_say && m_stage == Stage::Entering) {
        m_say("in room " + m_plan.room +
              (engine::net::Network::Of(m_world)->Relay().IsMasterClient() ? ", made here" : ""));
    }
}

void MatchPilot::OnLeftRoom() {
    if (m_stage == Stage::Entering) {
        Fail("left the room " + m_plan.room + " on the way in");  // the room's map is not one of this client's
    }
}

void MatchPilot::OnJoinRoomFailed(relay::ErrorCode code, const std::string& message) {
    if (m_stage != Stage::Entering) {
        return;
    }
    // The stage stays Entering, so the answer to the create request is still handled by these
    // callbacks.
    if (code == relay::ErrorCode::RoomNotFound && m_plan.entry == PilotPlan::Entry::JoinOrCreate) {
        if (!m_entry->CreateRoom(m_plan.room, m_plan.settings)) {
            Fail("cannot ask for the room " + m_plan.room);
        }
        return;
    }
    if (code == relay::ErrorCode::RoomNotFound || code == relay::ErrorCode::RoomClosed) {
        RetryLater();  // its first player is still on the way in
        return;
    }
    Fail("cannot join the room " + m_plan.room + ": " + message);
}

void MatchPilot::OnCreateRoomFailed(relay::ErrorCode code, const std::string& message) {
    if (m_stage != Stage::Entering) {
        return;
    }
    // Two players can both find no room and both create it. The one refused here waits a second,
    // then starts over with a join.
    if (code == relay::ErrorCode::RoomNameTaken && m_plan.entry == PilotPlan::Entry::JoinOrCreate) {
        RetryLater();  // another player made it first: join it
        return;
    }
    Fail("cannot make the room " + m_plan.room + ": " + message);
}

void MatchPilot::OnDisconnected(relay::DisconnectCause cause) {
    if (m_stage >= Stage::Connecting && m_stage != Stage::Done) {
        Fail("disconnected from the relay: " + std::string(relay::ToString(cause)));
    }
}

// One finger, one input change per frame: down on the next button of the walk, then up.
void MatchPilot::Press() {
    engine::InterfaceDriver ui(m_world);
    engine::InputSystem& input = engine::InputSystem::Of(m_world);
    // The lift comes before any look at the menu, so a finger is released even if its press closed
    // the menu. Three buttons therefore take six frames.
    if (m_down) {
        input.FeedTouchUp(0, m_at);
        m_down = false;
        return;
    }
    if (!ui.Find(kMenu)) {
        return;
    }
    if (m_walk.empty()) {
        const std::vector<std::string> presses = game::SpawnMenuPaths::SpawnPresses(0, 0);
        // Every button of the walk is there: the operator buttons come only once the player has a team.
        const bool ready =
            std::all_of(presses.begin(), presses.end(), [&](const std::string& p) { return ui.Find(p); });
        const bool menuOpen = ui.IsVisible(kMenu) && ui.IsVisible(game::SpawnMenuPaths::kWindow0) && ready;
        // m_walking stays set after the last press, while the menu may still be showing, so one
        // opening gets one walk. It clears once the menu is seen hidden with no presses left.
        if (menuOpen && !m_walking) {
            m_walking = true;
            m_walk.assign(presses.begin(), presses.end());
        } else if (!ui.IsVisible(kMenu)) {
            m_walking = false;
        }
        return;
    }
    // A copy, because pop_front destroys the element.
    const std::string next = m_walk.front();
    m_walk.pop_front();
    if (!ui.Find(next)) {
        m_walk.clear();
        return;
    }
    m_at = ui.ScreenCenterOf(next);
    input.FeedTouchDown(0, m_at);
    m_down = true;
}

}  // namespace fireteam

namespace fireteam {

// A person turning to look at someone: a finger on the look pad, dragged sideways until the nearest soldier is
// straight ahead.
void MatchPilot::FaceNearestSoldier(double dt) {
    engine::InterfaceDriver ui(m_world);
    engine::InputSystem& input = engine::InputSystem::Of(m_world);
    engine::GameObject* pad = ui.Find(kLookPad);
    engine::Camera* camera = engine::Camera::Main();
    const bool inPlay = pad && pad->ActiveInHierarchy() && camera && ui.Find(kMenu) && !ui.IsVisible(kMenu);
    auto lift = [&] {
        if (m_lookAt) {
            input.FeedTouchUp(kLookFinger, *m_lookAt);
            m_lookAt.reset();
        }
    };
    if (!inPlay) {
        lift();
        return;
    }
    const engine::Vector3 eye = camera->GetTransform().Position();
    const engine::GameObject* nearest = nullptr;
    for (const engine::GameObject* part : m_world.FindGameObjectsWithTag("BodyPart")) {
        if (!nearest || engine::Vector3::Distance(part->GetTransform().Position(), eye) <
                            engine::Vector3::Distance(nearest->GetTransform().Position(), eye)) {
            nearest = part;
        }
    }
    if (!nearest) {
        lift();
        return;
    }
    // Time counts only in frames of play with a soldier to turn to. Running out also sets m_faced,
    // so the turn is not tried again.
    if ((m_turning += dt) > kTurnSeconds) {
        lift();
        m_faced = true;
        return;
    }
    const engine::Vector3 forward = camera->GetTransform().Forward();
    const engine::Vector3 to = nearest->GetTransform().Position() - eye;
    // Positive: the soldier is to the right (clockwise seen from above).
    const float degrees = -engine::Vector2::SignedAngle({forward.x, forward.z}, {to.x, to.z});
    if (std::fabs(degrees) < kFacedDegrees) {
        lift();
        m_faced = true;
        return;
    }
    // The finger must land where the pad itself is topmost, so points along its middle height are
    // tried, centre first. If all are covered, the next frame tries again. Dragging starts the
    // frame after the press.
    if (!m_lookAt) {
        const std::array<engine::Vector3, 4> c = pad->GetComponent<engine::RectTransform>()->GetWorldCorners();
        for (float f : {0.5f, 0.3f, 0.7f, 0.2f, 0.8f}) {
            const engine::Vector2 at(c[0].x + (c[2].x - c[0].x) * f, c[0].y + (c[2].y - c[0].y) * 0.5f);
            if (ui.TopmostAt(at) == pad) {
                m_lookAt = at;
                input.FeedTouchDown(kLookFinger, at);
                return;
            }
        }
        return;
    }
    *m_lookAt = *m_lookAt + engine::Vector2(std::clamp(degrees * 2.f, -40.f, 40.f), 0);
    // The finger has moved two pixels per degree, at most 40 a frame: 90 degrees off gives 40, 10
    // degrees gives 20, so the turn slows as it closes in.
    input.FeedTouchMove(kLookFinger, *m_lookAt);
}

}  // namespace fireteam
