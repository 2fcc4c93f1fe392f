/*
 * Plays a whole match inside one process: embedded services and one World per player, each driven
 * by a Pilot. Run loads the login scene in every world and then calls Step once per frame, where
 * each pilot ticks before its own world and the services advance last. A pilot is a state machine
 * over Stage, moved on by back end callbacks and by the state of the relay and the scene; during
 * the match it feeds touches to the spawn menu. Pilot 0 makes the room, and the others wait until
 * it is inside.
 */
#include "LocalMatch.h"

#include <chrono>
#include <deque>
#include <random>
#include <thread>

#include <fmt/format.h>

#include "backend/client/Gateway.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/files/SceneSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/net/Network.h"
#include "engine/runtime/RealTimeRunner.h"
#include "engine/ui/InterfaceDriver.h"
#include "game/core/MatchEntry.h"
#include "game/hud/HudTranscript.h"
#include "relay/client/RelayClient.h"

namespace fireteam {

namespace {

const std::string kMenu = "MatchUI/SpawnMenu";
// Used both to create the room and to recognise that a client has arrived: Entering ends only when
// the active scene has this name.
const std::string kFirstMap = "Outpost";

// A secret for a device account that lives as long as this run's back end.
std::string FreshSecret() {
    std::random_device random;
    // Each value is padded to eight hex digits, so the secret is 32 characters long even when a
    // draw is small.
    return fmt::format("{:08x}{:08x}{:08x}{:08x}", random(), random(), random(), random());
}

}  // namespace

// One client's way through the match, as its player would go: sign in, connect, enter the room, press through
// the spawn menu whenever it opens, and come back to the menu scene at the end.
class LocalMatch::Pilot {
public:
    Pilot(engine::World& world, std::string name, bool host) : m_world(world), m_name(std::move(name)), m_host(host) {}

    bool Done() const { return m_stage == Stage::Done; }
    bool InOpenRoom() const { return m_stage >= Stage::InMatch; }

    void Tick(const LocalMatchOptions& options, bool hostReady) {
        engine::World::Scope scope(m_world);
        engine::net::Network& network = *engine::net::Network::Of(m_world);
        relay::RelayClient& relay = network.Relay();
        switch (m_stage) {
            case Stage::SignIn: {
                // Set before the request goes out, so later ticks do not sign in again and a
                // callback that runs at once is not overwritten.
                m_stage = Stage::SigningIn;
                backend::DeviceSignInRequest request{"local-match-" + m_name, FreshSecret(), true, {}};
                backend::client::Gateway& gateway = network.Backend();
                gateway.SignInWithDevice(
                    request,
                    [this, &gateway](const backend::SignInResult&) {
                        // The name is set before connecting; only its success callback moves the
                        // pilot on to Connect.
                        gateway.SetDisplayName(
                            {m_name}, [this](const backend::DisplayNameRequest&) { m_stage = Stage::Connect; },
                            [this](const backend::Error& e) { Fail("display name: " + e.message); });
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
                // The host asks as soon as the relay is ready; the others also wait for the host
                // to be in the room with its map loaded.
                if (relay.IsConnectedAndReady() && (m_host || hostReady)) {
                    game::MatchRoomSettings settings;
                    settings.map = kFirstMap;
                    settings.timeRoom = options.matchSeconds;
                    settings.maxScore = options.maxScore;
                    const bool asked = m_host ? m_entry->CreateRoom("Local match", settings)
                                              : m_entry->JoinRoom("Local match");
                    // A request that could not be made leaves the stage unchanged, so the next
                    // tick tries again.
                    m_stage = asked ? Stage::Entering : Stage::Connecting;
                }
                break;
            case Stage::Entering:
                // Being in the room is not enough: the map's scene must be active too, or InMatch
                // would look for the menu in the wrong scene.
                if (relay.InRoom() && m_world.ActiveScene().Name() == kFirstMap) {
                    m_stage = Stage::InMatch;
                } else if (!relay.InRoom() && relay.IsConnectedAndReady()) {
                    m_stage = Stage::Connecting;  // refused (not open yet): ask again
                }
                break;
            case Stage::InMatch:
                if (m_world.ActiveScene().Name() == "MainMenu") {
                    m_stage = Stage::Done;
                } else {
                    Press();
                }
                break;
            case Stage::SigningIn:
            case Stage::Done:
                break;
        }
    }

private:
    // The order matters: InOpenRoom compares with >=, so a stage placed after InMatch counts as
    // being in the room.
    enum class Stage { SignIn, SigningIn, Connect, Connecting, Entering, InMatch, Done };

    // A failed pilot becomes Done, so Run does not wait for it until the timeout.
    void Fail(const std::string& why) {
        m_world.Log().Error(m_name + ": " + why);
        m_stage = Stage::Done;
    }

    // One finger, one input change per frame: down on the next button of the walk, then up.
    void Press() {
        engine::InterfaceDriver ui(m_world);
        engine::InputSystem& input = engine::InputSystem::Of(m_world);
        // The release comes before every other check, so the finger is lifted even if the menu has
        // closed since the press. A walk of five buttons takes one tick to queue and ten to press.
        if (m_down) {
            input.FeedTouchUp(0, m_at);
            m_down = false;
            return;
        }
        if (!ui.Find(kMenu)) {
            return;
        }
        // m_walking stays set after the last button until the menu is hidden. Without it, a menu
        // still visible for a few frames after Confirm would start a second walk.
        if (m_walk.empty()) {
            const bool menuOpen = ui.IsVisible(kMenu) && ui.IsVisible(kMenu + "/Windows/Window0") &&
                                  ui.Find(kMenu + "/SpawnPointList/SpawnPanel/Location0");
            if (menuOpen && !m_walking) {
                m_walking = true;
                m_walk = {kMenu + "/SpawnPointList/SpawnPanel/Location0", kMenu + "/Windows/Window0/Next",
                          kMenu + "/Windows/Window1/DefenderPanel/Operator0", kMenu + "/Windows/Window1/Next",
                          kMenu + "/Windows/Window2/Confirm"};
            } else if (!ui.IsVisible(kMenu)) {
                m_walking = false;
            }
            return;
        }
        const std::string next = m_walk.front();
        m_walk.pop_front();
        // A missing button drops the rest of the walk; a new one starts only after the menu has
        // been hidden and opened again.
        if (!ui.Find(next)) {
            m_walk.clear();
            return;
        }
        m_at = ui.ScreenCenterOf(next);
        input.FeedTouchDown(0, m_at);
        m_down = true;
    }

    engine::World& m_world;
    std::string m_name;
    bool m_host;
    Stage m_stage = Stage::SignIn;
    std::unique_ptr<game::MatchEntry> m_entry;
    std::deque<std::string> m_walk;
    bool m_walking = false;
    bool m_down = false;
    engine::Vector2 m_at;
};

LocalMatch::LocalMatch(LocalMatchOptions options, Printer print)
    : m_options(std::move(options)), m_print(std::move(print)) {
    auto serviceOptions = m_options.virtualTime ? engine::services::EmbeddedServicesOptions::ForTests(m_options.seed)
                                                : engine::services::EmbeddedServicesOptions::ForProfile(m_options.profileDir);
    serviceOptions.LoadGameCatalogue(m_options.assets);
    m_services = std::make_unique<engine::services::EmbeddedServices>(serviceOptions);
    for (int i = 0; i < m_options.players; ++i) {
        engine::WorldOptions world;
        world.name = i == 0 ? "client" : fmt::format("client{}", i + 1);
        // Gives each world its own seed: with seed 7 the worlds get 7000, 7001 and so on.
        world.seed = m_options.seed * 1000 + static_cast<std::uint64_t>(i);
        world.assetsRoot = m_options.assets;
        // Only the first client uses the given profile folder; the others get an empty path and so
        // do not share its data.
        world.profileDir = i == 0 ? m_options.profileDir : std::filesystem::path();
        world.logToConsole = false;
        auto& created = *m_worlds.emplace_back(std::make_unique<engine::World>(world));
        // Must come before the first Step, because Tick dereferences the world's Network without a
        // check.
        engine::net::Network::Attach(created, m_services->Endpoints());
        m_pilots.push_back(std::make_unique<Pilot>(created, i == 0 ? "Player" : fmt::format("Mate{}", i), i == 0));
    }
    // Only the first client's HUD lines are printed, stamped with the match's own time from
    // m_time.
    m_worlds.front()->AddFacility<game::HudTranscript>(
        [this](const std::string& line) { m_print(fmt::format("[{:7.2f}] {}", m_time, line)); });
}

LocalMatch::~LocalMatch() {
    // The worlds' connections lead into the services: they go first.
    m_pilots.clear();
    // All worlds are shut down before the first is destroyed, and m_services outlives them because
    // members go only after this body.
    for (auto& world : m_worlds) {
        world->Shutdown();
    }
    m_worlds.clear();
}

void LocalMatch::Step(double dt) {
    // Read once, so every pilot sees the same answer in a frame: when the host gets in, the others
    // ask from the next frame on.
    const bool hostReady = m_pilots.front()->InOpenRoom();
    for (std::size_t i = 0; i < m_worlds.size(); ++i) {
        // The pilot goes first, so a touch it feeds is there for the same frame's world step.
        m_pilots[i]->Tick(m_options, hostReady);
        m_worlds[i]->Step(dt);
    }
    m_services->Step(dt);
    m_time += dt;
}

LocalMatchResult LocalMatch::Run() {
    LocalMatchResult result;
    for (auto& world : m_worlds) {
        engine::World::Scope scope(*world);
        // A login scene that does not load ends the run with the default result, before any frame.
        if (!world->Static<engine::SceneSystem>().LoadScene("UserLogin")) {
            return result;
        }
    }
    using Clock = std::chrono::steady_clock;
    const double frame = 1.0 / m_options.fps;
    auto next = Clock::now();
    auto allDone = [&] {
        for (const auto& pilot : m_pilots) {
            if (!pilot->Done()) {
                return false;
            }
        }
        return true;
    };
    while (!allDone() && m_time < m_options.timeoutSeconds) {
        if (engine::RealTimeRunner::StopSignalled() || (m_options.frames && result.frames >= *m_options.frames) ||
            (m_options.seconds && m_time >= *m_options.seconds)) {
            result.stopped = true;
            break;
        }
        Step(frame);
        ++result.frames;
        if (!m_options.virtualTime) {
            // The deadline advances from the previous deadline, not from now, so a slow frame is
            // made up. At 50 fps, a first frame of 30 ms passes its 20 ms deadline without
            // sleeping, and the second is still due at 40 ms. Virtual time skips the wait and runs
            // as fast as it can.
            next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frame));
            std::this_thread::sleep_until(next);
        }
    }
    for (auto& world : m_worlds) {
        for (const engine::LogLine& line : world->Log().Lines()) {
            if (line.level == engine::LogLevel::Error) {
                m_print(world->Options().name + " error: " + line.text);
            }
        }
    }
    // Done alone does not prove a played match, since Fail sets it too; the first client must also
    // be back in the menu scene.
    result.finished = allDone() && m_worlds.front()->ActiveScene().Name() == "MainMenu";
    return result;
}

}  // namespace fireteam
