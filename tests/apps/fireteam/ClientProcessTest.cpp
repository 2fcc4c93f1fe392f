// The client as a real process: help, a bounded run, an interrupt, a bad option.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "../../engine/TempDir.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;

// A started client with its standard error (where it logs) read through a pipe.
class Client {
public:
    explicit Client(std::vector<std::string> args, const std::string& dataHome) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) {
            throw std::runtime_error("pipe");
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        args.insert(args.begin(), FIRETEAM_CLIENT);
        std::vector<char*> argv;
        argv.reserve(args.size() + 1);
        for (auto& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            if (std::string(*e).rfind("XDG_DATA_HOME=", 0) != 0) {
                env.emplace_back(*e);
            }
        }
        env.push_back("XDG_DATA_HOME=" + dataHome);
        std::vector<char*> envp;
        envp.reserve(env.size() + 1);
        for (auto& e : env) {
            envp.push_back(e.data());
        }
        envp.push_back(nullptr);
        if (posix_spawn(&m_pid, FIRETEAM_CLIENT, &actions, nullptr, argv.data(), envp.data()) != 0) {
            throw std::runtime_error("spawn");
        }
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        m_out = fds[0];
    }
    ~Client() {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        close(m_out);
    }

    // Reads output until `text` appears or the time runs out.
    bool WaitFor(const std::string& text, std::chrono::milliseconds timeout) {
        auto end = std::chrono::steady_clock::now() + timeout;
        while (m_output.find(text) == std::string::npos) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left <= 0ms) {
                return false;
            }
            pollfd p{m_out, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left.count())) <= 0) {
                continue;
            }
            char buffer[4096];
            ssize_t n = read(m_out, buffer, sizeof buffer);
            if (n <= 0) {
                return m_output.find(text) != std::string::npos;
            }
            m_output.append(buffer, static_cast<std::size_t>(n));
        }
        return true;
    }
    void Signal(int sig) { kill(m_pid, sig); }
    // The exit status, or -1 when the process has not ended in time (it is then killed).
    int Wait(std::chrono::milliseconds timeout) {
        auto end = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            int status = 0;
            pid_t r = waitpid(m_pid, &status, WNOHANG);
            if (r == m_pid) {
                m_pid = -1;
                WaitFor("\x01", 200ms);  // drain what is left
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            if (std::chrono::steady_clock::now() > end) {
                return -1;
            }
            std::this_thread::sleep_for(10ms);
        }
    }
    const std::string& Output() const { return m_output; }

private:
    pid_t m_pid = -1;
    int m_out = -1;
    std::string m_output;
};

TEST(ClientProcess, ExitsZeroOnAnInterrupt) {
    enginetest::TempDir home;
    for (int sig : {SIGINT, SIGTERM}) {
        Client client({"--profile", "tester"}, home.Path().string());
        ASSERT_TRUE(client.WaitFor("running headless", 30s)) << client.Output();
        client.Signal(sig);
        EXPECT_EQ(client.Wait(30s), 0) << client.Output();
        EXPECT_NE(client.Output().find("stopped after"), std::string::npos);
    }
}

TEST(ClientProcess, HelpAndBoundedRunsAndBadOptions) {
    enginetest::TempDir home;
    {
        Client client({"--help"}, home.Path().string());
        EXPECT_EQ(client.Wait(30s), 0);
        EXPECT_NE(client.Output().find("--profile"), std::string::npos);
        EXPECT_NE(client.Output().find("--fps"), std::string::npos);
    }
    {
        Client client({"--frames", "3", "--fps", "200"}, home.Path().string());
        EXPECT_EQ(client.Wait(30s), 0);
        EXPECT_NE(client.Output().find("stopped after 3 frames"), std::string::npos) << client.Output();
    }
    {
        Client client({"--profile", "../escape", "--frames", "1"}, home.Path().string());
        EXPECT_EQ(client.Wait(30s), 2);
        EXPECT_NE(client.Output().find("a profile name is"), std::string::npos);
    }
    {
        Client client({"--assets", (home.Path() / "none").string(), "--frames", "1"}, home.Path().string());
        EXPECT_EQ(client.Wait(30s), 1) << "no login scene to load";
        EXPECT_NE(client.Output().find("Scene 'UserLogin' couldn't be loaded"), std::string::npos);
    }
}

TEST(ClientProcess, RunsOnTheEmbeddedServicesOrOnAServerNamedInFull) {
    enginetest::TempDir home;
    {
        Client client({"--profile", "tester", "--frames", "2"}, home.Path().string());
        EXPECT_EQ(client.Wait(30s), 0) << client.Output();
        EXPECT_NE(client.Output().find("network: embedded relay, chat and back end"), std::string::npos);
        EXPECT_TRUE(std::filesystem::exists(home.Path() / "fireteam" / "tester" / "backend.db"))
            << "the embedded back end keeps its accounts in the profile";
    }
    {
        Client client({"--relay", "127.0.0.1:5055", "--frames", "1"}, home.Path().string());
        EXPECT_NE(client.Wait(30s), 0) << "a relay without its chat and back end";
        EXPECT_NE(client.Output().find("--relay requires --chat"), std::string::npos) << client.Output();
    }
    {
        Client client(
            {"--relay", "127.0.0.1:5055", "--chat", "127.0.0.1:5056", "--backend", "ftp://x:1", "--frames", "1"},
            home.Path().string());
        EXPECT_EQ(client.Wait(30s), 2);
        EXPECT_NE(client.Output().find("is not http://host:port"), std::string::npos) << client.Output();
    }
    {
        Client client({"--relay", "127.0.0.1:5055", "--chat", "127.0.0.1:5056", "--backend", "http://127.0.0.1:8080",
                       "--frames", "2"},
                      home.Path().string());
        EXPECT_EQ(client.Wait(30s), 0) << client.Output();
        EXPECT_NE(client.Output().find("network: relay 127.0.0.1:5055, chat 127.0.0.1:5056, back end "
                                       "http://127.0.0.1:8080"),
                  std::string::npos);
    }
}

}  // namespace
