#include "MatchRun.h"

#include <chrono>
#include <thread>

#include <fmt/format.h>

#include "MatchPilot.h"
#include "engine/core/World.h"
#include "engine/files/SceneSystem.h"
#include "engine/net/Network.h"
#include "engine/runtime/RealTimeRunner.h"
#include "game/hud/HudTranscript.h"
#include "game/lobby/LobbyTranscript.h"

namespace fireteam {

MatchRun::MatchRun(MatchRunOptions options, Printer print) : m_options(std::move(options)), m_print(std::move(print)) {
    const bool local = !m_options.server;
    if (local) {
        // The accounts the players registered stay in the profile, on virtual time too (the back end keeps the
        // system's clock and randomness then, so a later run's sessions are new ones): later runs sign them in.
        auto serviceOptions = services::EmbeddedServicesOptions::ForProfile(m_options.profileDir);
        serviceOptions.LoadGameCatalogue(m_options.assets);
        // What the servers say is not what the player sees: it goes to the profile, and the screen stays clean.
        serviceOptions.logFile = m_options.profileDir / "services.log";
        m_services = std::make_unique<services::EmbeddedServices>(serviceOptions);
    }
    const int clients = local ? m_options.players : 1;
    for (int i = 0; i < clients; ++i) {
        const std::string name = i == 0 ? (local ? "Player" : m_options.displayName) : fmt::format("Mate{}", i);
        engine::WorldOptions world;
        world.name = i == 0 ? "client" : fmt::format("client{}", i + 1);
        world.seed = m_options.seed * 1000 + static_cast<std::uint64_t>(i);
        world.assetsRoot = m_options.assets;
        // Each player keeps its own preferences and credentials, so a later run signs in as the same player.
        world.profileDir = i == 0 ? m_options.profileDir : m_options.profileDir / name;
        world.logToConsole = false;
        m_worlds.push_back(std::make_unique<engine::World>(world));
        engine::net::Network::Attach(*m_worlds.back(), local ? m_services->Endpoints() : m_options.server());
        PilotPlan plan;
        plan.name = name;
        // The embedded back end is the profile's own; a server's e-mail addresses follow the profile.
        const std::string holder = local ? name : m_options.profileDir.filename().string();
        plan.email = fmt::format("{}@players.fireteam", holder);
        plan.entry = !m_options.room.empty() ? PilotPlan::Entry::Room
                     : i == 0                ? PilotPlan::Entry::QuickPlay
                                             : PilotPlan::Entry::Search;
        plan.room = m_options.room;
        plan.mode = m_options.settings.mode;
        plan.map = m_options.settings.map;
        plan.matchSeconds = m_options.settings.timeRoom;
        plan.maxScore = m_options.settings.maxScore;
        plan.withBots = m_options.settings.withBots;
        plan.botDifficulty = m_options.settings.botDifficulty;
        plan.matches = m_options.matches;
        plan.pressSpawnMenu = !(i == 0 && m_options.localPlayerPlays);
        plan.faceNearestSoldier = i == 0 && m_options.faceNearestSoldier;
        plan.fight = !(i == 0 && (m_options.localPlayerPlays || m_options.faceNearestSoldier));
        MatchPilot::Say say;
        if (i == 0) {
            say = [this](const std::string& line) { m_print(fmt::format("[{:7.2f}] {}", m_time, line)); };
        }
        m_pilots.push_back(std::make_unique<MatchPilot>(*m_worlds[i], std::move(plan), std::move(say)));
    }
    engine::World& first = *m_worlds.front();
    const auto stamped = [this](const std::string& line) { m_print(fmt::format("[{:7.2f}] {}", m_time, line)); };
    first.AddFacility<game::HudTranscript>(stamped);
    first.AddFacility<game::LobbyTranscript>(stamped);
}

MatchRun::~MatchRun() {
    // The worlds' connections lead into the services: they go first.
    m_pilots.clear();
    for (auto& world : m_worlds) {
        world->Shutdown();
    }
    m_worlds.clear();
}

void MatchRun::Step(double dt) {
    for (std::size_t i = 0; i < m_worlds.size(); ++i) {
        m_pilots[i]->Tick(dt);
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
        if (engine::RealTimeRunner::StopSignalled() || (m_options.frames && result.frames >= *m_options.frames) ||
            (m_options.seconds && m_time >= *m_options.seconds) || m_worlds.front()->QuitRequested()) {
            result.stopped = true;
            break;
        }
        const int fps = m_worlds.front()->TargetFrameRate() > 0 ? m_worlds.front()->TargetFrameRate() : m_options.fps;
        const double frame = 1.0 / fps;
        Step(frame);
        ++result.frames;
        if (!m_options.virtualTime) {
            next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frame));
            std::this_thread::sleep_until(next);
        }
    }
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
    result.finished = allDone() && !failed && m_worlds.front()->ActiveScene().Name() == "MainMenu";
    return result;
}

}  // namespace fireteam
