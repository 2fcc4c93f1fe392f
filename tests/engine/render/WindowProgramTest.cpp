// The window on a display of the test's own (Xvfb on a free display number, ended by its process id), and the
// client program's --window and --screenshot.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "../Recorder.h"
#include "../TempDir.h"
#include "SmallScene.h"
#include "engine/window/Window.h"
#include "engine/window/WindowRenderer.h"
#include "tests/support/ChildProcess.h"

// SDL's X11 video in this process, as the suppression file says for the programs it starts.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace {

using namespace std::chrono_literals;
using rendertest::At;
using rendertest::Center;
using rendertest::Rgb;

// An X server of this test's own, on a display number it picks itself among the free ones (so tests running at
// the same time never share one).
class VirtualDisplay {
public:
    VirtualDisplay() {
        auto server = std::make_unique<testsupport::ChildProcess>(
            "/usr/bin/Xvfb",
            std::vector<std::string>{"-displayfd", "1", "-screen", "0", "800x600x24", "-nolisten", "tcp"});
        for (auto until = std::chrono::steady_clock::now() + 20s; std::chrono::steady_clock::now() < until;) {
            const std::optional<std::string> line = server->WaitForLine("", 1s);
            if (line && !line->empty() && line->find_first_not_of("0123456789\r") == std::string::npos) {
                m_name = ":" + line->substr(0, line->find('\r'));
                m_server = std::move(server);
                return;
            }
        }
    }
    ~VirtualDisplay() {
        if (m_server) {
            m_server->Stop(10s);
        }
    }
    bool Up() const { return m_server != nullptr; }
    const std::string& Name() const { return m_name; }

private:
    std::unique_ptr<testsupport::ChildProcess> m_server;
    std::string m_name;
};

// The client program with its profile in a folder of the test's own.
class Client : public testsupport::ChildProcess {
public:
    Client(std::vector<std::string> args, const std::string& dataHome, const std::string& display)
        : ChildProcess(FIRETEAM_CLIENT, std::move(args),
                       {"XDG_DATA_HOME=" + dataHome, "DISPLAY=" + display,
                        "WAYLAND_DISPLAY=", "LSAN_OPTIONS=suppressions=" WINDOW_LEAK_SUPPRESSIONS}) {}
    std::string LastLine() const {
        std::string out = Output();
        while (!out.empty() && out.back() == '\n') {
            out.pop_back();
        }
        return out.substr(out.find_last_of('\n') + 1);
    }
};

TEST(WindowOnADisplay, TheSmallSceneInAnX11Window) {
    VirtualDisplay display;
    ASSERT_TRUE(display.Up()) << "Xvfb (Debian package xvfb) did not start";
    setenv("DISPLAY", display.Name().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    {
        // The project's own assets: a window on a screen reads the key table.
        engine::World world(enginetest::QuietWorld("world", "assets"));
        std::string error;
        engine::window::WindowRenderer* renderer = engine::window::Attach(
            world, {.kind = engine::window::VideoKind::OnScreen, .width = 320, .height = 240}, error);
        ASSERT_NE(renderer, nullptr) << error;
        rendertest::SmallScene scene(world);
        world.Step(1.0 / 60);
        world.Step(1.0 / 60);
        const std::optional<engine::PixelImage> frame = renderer->LastFrame();
        ASSERT_TRUE(frame.has_value());
        ASSERT_EQ(frame->width, 320);
        EXPECT_TRUE(rendertest::IsRed(Center(*frame))) << Center(*frame);
        EXPECT_EQ(At(*frame, 300, 220), (Rgb{255, 255, 255}));
        EXPECT_TRUE(At(*frame, 10, 10).Near(rendertest::kSkyRgb, 2));
        // The same process cannot draw offscreen as well: video runs on the display now.
        engine::World other(enginetest::QuietWorld());
        EXPECT_EQ(engine::window::Attach(other, {.kind = engine::window::VideoKind::Offscreen}, error), nullptr);
        EXPECT_NE(error.find("already runs on a display"), std::string::npos) << error;
    }
    unsetenv("DISPLAY");
}

TEST(ClientWindow, PlaysInAWindowOnADisplayAndRefusesToRunWithoutOne) {
    enginetest::TempDir home;
    {
        Client client({"--window", "--frames", "5"}, home.Path().string(), "");
        EXPECT_EQ(client.Wait(60s), std::optional<int>(1)) << client.Output();
        EXPECT_NE(client.LastLine().find("cannot draw in a window: no display"), std::string::npos) << client.Output();
        EXPECT_EQ(client.Output().find("running"), std::string::npos) << "no quiet fall-back to headless";
    }
    VirtualDisplay display;
    ASSERT_TRUE(display.Up());
    Client client({"--window", "--frames", "30", "--width", "640", "--height", "360"}, home.Path().string(),
                  display.Name());
    EXPECT_EQ(client.Wait(120s), std::optional<int>(0)) << client.Output();
    EXPECT_NE(client.Output().find("running in a window"), std::string::npos) << client.Output();
    EXPECT_NE(client.Output().find("stopped after 30 frames"), std::string::npos) << client.Output();
}

TEST(ClientScreenshot, WritesThePictureOfTheSizeAskedWithoutADisplay) {
    enginetest::TempDir home;
    const std::filesystem::path file = home.Path() / "match.png";
    Client client({"--screenshot", file.string(), "--frames", "40", "--virtual", "--players", "2", "--width", "400",
                   "--height", "300"},
                  home.Path().string(), "");
    EXPECT_EQ(client.Wait(120s), std::optional<int>(0)) << client.Output();
    EXPECT_NE(client.Output().find("running offscreen"), std::string::npos) << client.Output();
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr) << client.Output();
    stbi_image_free(pixels);
    EXPECT_EQ(w, 400);
    EXPECT_EQ(h, 300);

    Client both({"--window", "--screenshot", file.string(), "--frames", "1"}, home.Path().string(), "");
    EXPECT_NE(both.Wait(30s), std::optional<int>(0)) << "a window or a picture, not both";
}

}  // namespace
