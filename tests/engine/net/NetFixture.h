#pragma once
// Client worlds on the embedded services, signed in and connected, each with the test scene loaded: one object
// "Arena" with the scene view 7, two components that take remote calls, one that takes none, a callbacks
// recorder and two observed stream behaviours.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../TempDir.h"
#include "NetHarness.h"
#include "Probes.h"
#include "engine/files/SceneSystem.h"

namespace nettest {

class NetFixture : public ::testing::Test {
protected:
    static constexpr const char* kArena = R"({"objects": [{
        "name": "Arena", "id": "arena",
        "components": [
            {"type": "NetworkView", "fields": {"ViewID": 7, "SendRate": 20}},
            {"type": "test.CallProbe"}, {"type": "test.OtherProbe"}, {"type": "test.Bystander"},
            {"type": "test.CallbackRecorder"}, {"type": "test.HealthStream"}, {"type": "test.LabelStream"}]}]})";
    static constexpr const char* kNetBox = R"({"name": "NetBox", "components": [
        {"type": "NetworkView"}, {"type": "test.SetupProbe"}]})";

    // One world per display name, in order; each signed in, connected and in the arena scene.
    void Start(const std::vector<std::string>& players, harness::NetHarnessOptions options = {}) {
        std::filesystem::copy_file("assets/ProjectSettings.json", m_assets.Path() / "ProjectSettings.json");
        m_assets.Write("scenes/NetArena.json", kArena);
        m_assets.Write("templates/NetBox.json", kNetBox);
        options.assetsRoot = m_assets.Path();
        m_h = std::make_unique<harness::NetHarness>(options);
        for (const std::string& player : players) {
            engine::World& world = m_h->AddClient(player);
            ASSERT_TRUE(world.Static<engine::SceneSystem>().LoadScene("NetArena"));
            ASSERT_TRUE(m_h->SignInAndConnect(world, player)) << m_h->Trace();
            m_worlds.push_back(&world);
        }
    }
    // The first world creates the room, the others join it one after another.
    void MeetInRoom(const std::string& room = "Room 1") {
        ASSERT_TRUE(m_h->CreateRoom(W(0), room)) << m_h->Trace();
        for (std::size_t i = 1; i < m_worlds.size(); ++i) {
            ASSERT_TRUE(m_h->JoinRoom(W(i), room)) << m_h->Trace();
        }
        m_h->Step(2);
    }

    harness::NetHarness& H() { return *m_h; }
    engine::World& W(std::size_t i) { return *m_worlds.at(i); }
    relay::RelayClient& R(std::size_t i) { return harness::NetHarness::Net(W(i)).Relay(); }
    engine::GameObject& Arena(std::size_t i) { return *W(i).Find("Arena"); }
    template <class T>
    T& At(std::size_t i) {
        return *Arena(i).GetComponent<T>();
    }
    engine::net::NetworkViewComponent& ArenaView(std::size_t i) { return At<engine::net::NetworkViewComponent>(i); }

    // Errors any world logged.
    std::vector<std::string> Errors() {
        std::vector<std::string> out;
        for (engine::World* w : m_worlds) {
            for (const engine::LogLine& line : w->Log().Lines()) {
                if (line.level == engine::LogLevel::Error) {
                    out.push_back(w->Options().name + ": " + line.text);
                }
            }
        }
        return out;
    }

    enginetest::TempDir m_assets;
    std::unique_ptr<harness::NetHarness> m_h;
    std::vector<engine::World*> m_worlds;
};

}  // namespace nettest
