/*
 * Builds the services, worlds and pilots of one match and drives them frame by frame in one loop.
 * World i belongs to pilot i, and index 0 is the local client throughout. Run loads the login
 * scene into the worlds, then repeats Step until the pilots are done or something stops the run.
 * Step moves a pilot just before its own world, and the embedded services last. Teardown goes the
 * other way: pilots, worlds, services.
 */
#include "MatchRun.h"

#include <chrono>
#include <thread>

#include <fmt/format.h>

#include "DeviceAccount.h"
#include "MatchPilot.h"
#include "engine/core/World.h"
#include "engine/files/SceneSystem.h"
#include "engine/net/Network.h"
#include "engine/prefs/CredentialStore.h"
#include "engine/runtime/RealTimeRunner.h"
#include "game/hud/HudTranscript.h"

namespace fireteam {

MatchRun::MatchRun(MatchRunOptions options, Printer print) : m_options(std::move(options)), m_print(std::move(print)) {
    const bool local = !m_options.server;
    if (local) {
        auto serviceOptions = m_options.virtualTime
                                  ? services::EmbeddedServicesOptions::ForTests(m_options.seed)
                                  : services::EmbeddedServicesOptions::ForProfile(m_options.profileDir);
        serviceOptions.LoadGameCatalogue(m_options.assets);
        // What the servers say is not what the player sees: it goes to the profile, and the screen stays clean.
        serviceOptions.logFile = m_options.profileDir / "services.log";
        // Must exist before the loop below, which attaches the worlds to its endpoints.
        m_services = std::make_unique<services::EmbeddedServices>(serviceOptions);
    }
    const int clients = local ? m_options.players : 1;
    for (int i = 0; i < clients; ++i) {
        engine::WorldOptions world;
        world.name = i == 0 ? "client" : fmt::format("client{}", i + 1);
        // Keeps the worlds of neighbouring seeds apart: seed 1 with 10 clients uses 1000 to 1009,
        // and seed 2 starts at 2000.
        world.seed = m_options.seed * 1000 + static_cast<std::uint64_t>(i);
        world.assetsRoot = m_options.assets;
        world.profileDir = i == 0 ? m_options.profileDir : std::filesystem::path();
        world.logToConsole = false;
        m_worlds.push_back(std::make_unique<engine::World>(world));
        engine::net::Network::Attach(*m_worlds.back(), local ? m_services->Endpoints() : m_options.server());
    }
    // Every client's account lives in the local client's profile: the embedded back end keeps them there too.
    engine::World& first = *m_worlds.front();
    engine::CredentialStore& credentials = first.Static<engine::CredentialStore>();
    for (int i = 0; i < clients; ++i) {
        const std::string name = i == 0 ? (local ? "Player" : m_options.displayName) : fmt::format("Mate{}", i);
        const std::optional<backend::client::DeviceCredential> account = DeviceAccount(credentials, i == 0 ? "" : name);
        // A throw here skips the destructor body; the members already built go in reverse order of
        // declaration, so pilots still precede worlds and worlds the services.
        if (!account) {
            throw std::runtime_error("cannot keep the device account in " + credentials.File().string());
        }
        PilotPlan plan;
        plan.credential = *account;
        plan.displayName = name;
        plan.room = m_options.room;
        plan.settings = m_options.settings;
        plan.entry = !local   ? PilotPlan::Entry::JoinOrCreate
                     : i == 0 ? PilotPlan::Entry::Create
                              : PilotPlan::Entry::Join;
        plan.pressSpawnMenu = !(i == 0 && m_options.localPlayerPlays);
        plan.faceNearestSoldier = i == 0 && m_options.faceNearestSoldier;
        plan.fight = !(i == 0 && (m_options.localPlayerPlays || m_options.faceNearestSoldier));
        // Stays an empty std::function for the further clients, and calling an empty one throws,
        // so a pilot has to test it first.
        MatchPilot::Say say;
        if (i == 0) {
            say = [this](const std::string& line) { m_print(line); };
        }
        m_pilots.push_back(std::make_unique<MatchPilot>(*m_worlds[i], std::move(plan), std::move(say)));
    }
    // m_time is read when a line arrives, not now: at 12.5 s the prefix is "[  12.50]".
    first.AddFacility<game::HudTranscript>(
        [this](const std::string& line) { m_print(fmt::format("[{:7.2f}] {}", m_time, line)); });
}

MatchRun::~MatchRun() {
    // The worlds' connections lead into the services: they go first.
    m_pilots.clear();
    // The pilots held references to these worlds. All worlds are shut down before the first is
    // destroyed, while m_services lives on until the members are released.
    for (auto& world : m_worlds) {
        world->Shutdown();
    }
    m_worlds.clear();
}

void MatchRun::Step(double dt) {
    // The local match's further clients come once the room is made.
    const bool roomMade = m_pilots.front()->InMatch();
    // The flag was read before this loop, so progress the first pilot makes in this frame lets the
    // others in from the next. It stays true once that pilot is done, as Done is ordered after
    // InMatch.
    for (std::size_t i = 0; i < m_worlds.size(); ++i) {
        m_pilots[i]->Tick(dt, i == 0 || roomMade);
        m_worlds[i]->Step(dt);
    }
    if (m_services) {
        m_services->Step(dt);
    }
    m_time += dt;
}

MatchRunResult MatchRun::Run() {
    MatchRunResult result;
    for (auto& world : m_worlds) {
        engine::World::Scope scope(*world);
        if (!world->Static<engine::SceneSystem>().LoadScene("UserLogin")) {
            // Leaves both finished and stopped false, which the caller reports as a match that did
            // not finish.
            return result;
        }
    }
    using Clock = std::chrono::steady_clock;
    auto next = Clock::now();
    auto allDone = [&] {
        for (const auto& pilot : m_pilots) {
            if (!pilot->Done()) {
                return false;
            }
        }
        return true;
    };
    while (!allDone()) {
        // Tested before the step, so a limit of 1 frame gives exactly one step and a limit of 0
        // gives none.
        if (engine::RealTimeRunner::StopSignalled() || (m_options.frames && result.frames >= *m_options.frames) ||
            (m_options.seconds && m_time >= *m_options.seconds) || m_worlds.front()->QuitRequested()) {
            result.stopped = true;
            break;
        }
        // Read anew for each frame, so a rate the game sets during the match changes both the step
        // length and the pace.
        const int fps = m_worlds.front()->TargetFrameRate() > 0 ? m_worlds.front()->TargetFrameRate() : m_options.fps;
        const double frame = 1.0 / fps;
        Step(frame);
        ++result.frames;
        if (!m_options.virtualTime) {
            // The deadline moves by the frame length, not from the present time. After a 30 ms
            // frame at 60 fps the next sleep is shorter or skipped, until the loop has caught up.
            next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frame));
            std::this_thread::sleep_until(next);
        }
    }
    // The worlds do not log to the console, so their errors are shown here, after the run.
    for (std::size_t i = 0; i < m_worlds.size(); ++i) {
        for (const engine::LogLine& line : m_worlds[i]->Log().Lines()) {
            if (line.level == engine::LogLevel::Error) {
                m_print(m_worlds[i]->Options().name + " error: " + line.text);
            }
        }
    }
    bool failed = false;
    for (const auto& pilot : m_pilots) {
        failed = failed || pilot->Failed();
    }
    // The loop breaks only while a pilot is not done, so finished and stopped are never both true.
    result.finished = allDone() && !failed && m_worlds.front()->ActiveScene().Name() == "MainMenu";
    return result;
}

}  // namespace fireteam
