// fireteam-server and two client processes over UDP on loopback, each with a bounded wait.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// A child process whose standard output is read through a pipe; killed if still running at the end.
class Child {
public:
    explicit Child(std::vector<std::string> args) {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) {
            throw std::runtime_error("pipe failed");
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        std::vector<char*> argv;
        for (std::string& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        const int rc = posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(pipeFds[1]);
        m_out = pipeFds[0];
        if (rc != 0) {
            throw std::runtime_error("cannot start " + args[0]);
        }
    }
    ~Child() {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        close(m_out);
    }

    // Reads output until a line holds `marker` and returns what follows it, or nullopt when the time is up.
    std::optional<std::string> WaitForLine(const std::string& marker, std::chrono::seconds timeout) {
        const auto end = Clock::now() + timeout;
        while (Clock::now() < end) {
            size_t newline;
            while ((newline = m_buffer.find('\n')) != std::string::npos) {
                m_lines.push_back(m_buffer.substr(0, newline));
                m_buffer.erase(0, newline + 1);
                const size_t at = m_lines.back().find(marker);
                if (at != std::string::npos) {
                    return m_lines.back().substr(at + marker.size());
                }
            }
            pollfd p{m_out, POLLIN, 0};
            if (poll(&p, 1, 100) > 0) {
                char chunk[512];
                const ssize_t n = read(m_out, chunk, sizeof chunk);
                if (n <= 0) {
                    return std::nullopt;
                }
                m_buffer.append(chunk, static_cast<size_t>(n));
            }
        }
        return std::nullopt;
    }

    // The exit status, or nullopt when it did not exit in time.
    std::optional<int> Wait(std::chrono::seconds timeout) {
        const auto end = Clock::now() + timeout;
        while (Clock::now() < end) {
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return std::nullopt;
    }
    void Signal(int sig) { kill(m_pid, sig); }

private:
    pid_t m_pid = -1;
    int m_out = -1;
    std::string m_buffer;
    std::vector<std::string> m_lines;
};

}  // namespace

TEST(RealProcesses, TwoClientsMeetThroughTheServerChatAndSeeTheMasterChange) {
    char dir[] = "/tmp/fireteam-relay-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string tickets = std::string(dir) + "/tickets.json";
    std::ofstream(tickets) << R"({"host-ticket": "host", "guest-ticket": "guest"})";

    Child server(
        {FIRETEAM_SERVER_PATH, "--port", "0", "--chat-port", "0", "--ticket-table", tickets, "--log-level", "warn"});
    auto ready = server.WaitForLine("relay on udp/", std::chrono::seconds(15));
    ASSERT_TRUE(ready) << "the server did not report its port";
    // "N, chat on udp/M, regions ..."
    const std::string port = ready->substr(0, ready->find(','));
    const std::string chatMarker = "chat on udp/";
    std::string chatPort = ready->substr(ready->find(chatMarker) + chatMarker.size());
    chatPort = chatPort.substr(0, chatPort.find(','));
    ASSERT_GT(std::stoi(port), 0);
    ASSERT_GT(std::stoi(chatPort), 0);

    Child host({RELAY_TEST_PEER_PATH, port, chatPort, "host-ticket", "host"});
    Child guest({RELAY_TEST_PEER_PATH, port, chatPort, "guest-ticket", "guest"});
    EXPECT_EQ(host.Wait(std::chrono::seconds(30)), std::optional<int>(0));
    EXPECT_EQ(guest.Wait(std::chrono::seconds(30)), std::optional<int>(0));

    server.Signal(SIGTERM);
    EXPECT_EQ(server.Wait(std::chrono::seconds(10)), std::optional<int>(0)) << "a clean stop on SIGTERM";
    std::remove(tickets.c_str());
    rmdir(dir);
}
