// fireteam-server with its back end, as a real process on loopback: a player registers and signs in over HTTP,
// and the relay and the chat know it by its display name; tickets the back end did not give, or whose session
// has ended, are refused; a second server checks tickets against the first one's back end over HTTP.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "backend/client/Gateway.h"
#include "backend/client/HttpTransport.h"
#include "relay/chat/ChatClient.h"
#include "relay/client/RelayClient.h"
#include "relay/transport/EnetTransport.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;
using SteadyTime = std::chrono::steady_clock;

// A server process whose standard output is read line by line; killed if it is still running at the end.
class ServerProcess {
public:
    explicit ServerProcess(std::vector<std::string> args) {
        args.insert(args.begin(), FIRETEAM_SERVER);
        int out[2];
        if (pipe(out) != 0) {
            throw std::runtime_error("pipe failed");
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<char*> argv;
        argv.reserve(args.size() + 1);
        for (std::string& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        const int rc = posix_spawn(&m_pid, FIRETEAM_SERVER, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        m_out = out[0];
        if (rc != 0) {
            throw std::runtime_error("cannot start fireteam-server");
        }
    }
    ~ServerProcess() {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        close(m_out);
    }

    // The first line that holds `marker`, or nothing when it does not come in time.
    std::optional<std::string> Line(const std::string& marker, std::chrono::seconds timeout) {
        const auto end = SteadyTime::now() + timeout;
        for (;;) {
            std::size_t newline;
            while ((newline = m_buffer.find('\n')) != std::string::npos) {
                const std::string line = m_buffer.substr(0, newline);
                m_buffer.erase(0, newline + 1);
                if (line.find(marker) != std::string::npos) {
                    return line;
                }
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - SteadyTime::now());
            pollfd p{m_out, POLLIN, 0};
            if (left <= 0ms || poll(&p, 1, static_cast<int>(left.count())) <= 0) {
                return std::nullopt;
            }
            char chunk[512];
            const ssize_t n = read(m_out, chunk, sizeof chunk);
            if (n <= 0) {
                return std::nullopt;
            }
            m_buffer.append(chunk, static_cast<std::size_t>(n));
        }
    }
    // The exit status after SIGTERM, or nothing when it does not stop in time.
    std::optional<int> Stop(std::chrono::seconds timeout) {
        kill(m_pid, SIGTERM);
        return Wait(timeout);
    }
    // The exit status, or nothing when it does not end in time.
    std::optional<int> Wait(std::chrono::seconds timeout) {
        const auto end = SteadyTime::now() + timeout;
        while (SteadyTime::now() < end) {
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(20ms);
        }
        return std::nullopt;
    }

private:
    pid_t m_pid = -1;
    int m_out = -1;
    std::string m_buffer;
};

// Runs `step` every few milliseconds until `done` holds or the time is up.
bool PollUntil(const std::function<void()>& step, const std::function<bool()>& done, std::chrono::seconds timeout) {
    const auto end = SteadyTime::now() + timeout;
    while (!done() && SteadyTime::now() < end) {
        step();
        std::this_thread::sleep_for(5ms);
    }
    return done();
}

// A player's back-end gateway over HTTP, with blocking calls for the test.
class Player {
public:
    explicit Player(int port) : m_gateway(std::make_unique<backend::client::HttpTransport>(Settings(port))) {}

    template <class Call>
    std::optional<backend::Error> Do(Call&& call) {
        bool done = false;
        std::optional<backend::Error> error;
        call(
            m_gateway, [&](const auto&) { done = true; },
            [&](const backend::Error& e) {
                error = e;
                done = true;
            });
        if (!PollUntil([&] { m_gateway.Poll(); }, [&] { return done; }, 20s)) {
            return backend::Error::Make(backend::ErrorCode::ConnectionFailed, "no answer in time");
        }
        return error;
    }
    backend::client::Gateway& Gateway() { return m_gateway; }

private:
    static backend::client::HttpTransportSettings Settings(int port) {
        backend::client::HttpTransportSettings s;
        s.port = port;
        return s;
    }
    backend::client::Gateway m_gateway;
};

struct RelayLogin {
    relay::ClientState state;
    relay::DisconnectCause cause;
    std::string nickname;
    std::string userId;
};

RelayLogin LoginToRelay(int port, const std::string& ticket) {
    relay::SteadyClock clock;
    relay::RelayClient client(relay::EnetClientFactory("127.0.0.1", static_cast<uint16_t>(port)), clock);
    client.Connect(ticket);
    PollUntil([&] { client.Service(); },
              [&] { return client.IsConnectedAndReady() || client.State() == relay::ClientState::Disconnected; }, 15s);
    RelayLogin login{client.State(), client.LastDisconnectCause(), client.Nickname(), client.UserId()};
    client.Disconnect();
    return login;
}

// The number after `marker` in a line such as "fireteam-server: relay on udp/40001, chat on udp/40002, ..."; 0 when
// there is none.
int PortAfter(const std::optional<std::string>& line, const std::string& marker) {
    const std::size_t at = line ? line->find(marker) : std::string::npos;
    return at == std::string::npos ? 0 : std::atoi(line->c_str() + at + marker.size());
}

TEST(ServerProcess, TheRelayAndTheChatKnowPlayersByTheBackEndsSessions) {
    char dirTemplate[] = "/tmp/fireteam-server-test-XXXXXX";
    ASSERT_NE(mkdtemp(dirTemplate), nullptr);
    const std::filesystem::path dir = dirTemplate;
    const std::string db = "sqlite:" + (dir / "backend.db").string();

    ServerProcess server({"--port", "0", "--chat-port", "0", "--http-port", "0", "--db", db, "--argon2-cost", "min",
                          "--log-level", "warn"});
    const int httpPort = PortAfter(server.Line("back end on http/", 20s), "back end on http/");
    ASSERT_GT(httpPort, 0) << "the server did not report its HTTP port";
    const std::optional<std::string> udp = server.Line("relay on udp/", 20s);
    const int relayPort = PortAfter(udp, "relay on udp/");
    const int chatPort = PortAfter(udp, "chat on udp/");
    ASSERT_GT(relayPort, 0);
    ASSERT_GT(chatPort, 0);

    Player alice(httpPort);
    ASSERT_EQ(alice.Do([](auto& g, auto ok, auto err) {
        g.RegisterWithEmail({"alice@example.com", "alice", "a long enough password", "Alice"}, ok, err);
    }),
              std::nullopt);
    alice.Gateway().ForgetSession();
    ASSERT_EQ(alice.Do([](auto& g, auto ok, auto err) {
        g.SignInWithEmail({"alice@example.com", "a long enough password", {}}, ok, err);
    }),
              std::nullopt);
    const std::string ticket = alice.Gateway().Ticket();
    ASSERT_FALSE(ticket.empty());

    RelayLogin login = LoginToRelay(relayPort, ticket);
    EXPECT_TRUE(login.state == relay::ClientState::Connected) << relay::ToString(login.cause);
    EXPECT_EQ(login.nickname, "Alice");
    EXPECT_EQ(login.userId, "Alice");

    {
        relay::chat::ChatClient chat(relay::EnetClientFactory("127.0.0.1", static_cast<uint16_t>(chatPort)));
        chat.Connect(ticket);
        EXPECT_TRUE(
            PollUntil([&] { chat.Service(); },
                      [&] { return chat.IsConnected() || chat.State() == relay::chat::ChatState::Disconnected; }, 15s));
        EXPECT_EQ(chat.UserId(), "Alice");
        chat.Disconnect();
    }

    login = LoginToRelay(relayPort, std::string(64, 'f'));
    EXPECT_TRUE(login.state == relay::ClientState::Disconnected);
    EXPECT_TRUE(login.cause == relay::DisconnectCause::AuthenticationFailed) << relay::ToString(login.cause);

    // A rename carries over to the next login, also through a second server that asks this one's back end.
    ASSERT_EQ(alice.Do([](auto& g, auto ok, auto err) { g.SetDisplayName({"Alicia"}, ok, err); }), std::nullopt);
    EXPECT_EQ(LoginToRelay(relayPort, ticket).nickname, "Alicia");
    {
        ServerProcess remote({"--port", "0", "--chat-port", "0", "--backend-url",
                              "http://127.0.0.1:" + std::to_string(httpPort), "--log-level", "warn"});
        const int remotePort = PortAfter(remote.Line("relay on udp/", 20s), "relay on udp/");
        ASSERT_GT(remotePort, 0);
        EXPECT_EQ(LoginToRelay(remotePort, ticket).nickname, "Alicia");
        EXPECT_TRUE(LoginToRelay(remotePort, std::string(64, 'e')).cause ==
                    relay::DisconnectCause::AuthenticationFailed);
        EXPECT_EQ(remote.Stop(10s), std::optional<int>(0));
    }

    // Signed out, the session is over for the relay as well.
    ASSERT_EQ(alice.Do([](auto& g, auto ok, auto err) { g.SignOut(ok, err); }), std::nullopt);
    login = LoginToRelay(relayPort, ticket);
    EXPECT_TRUE(login.cause == relay::DisconnectCause::AuthenticationFailed) << relay::ToString(login.cause);

    EXPECT_EQ(server.Stop(10s), std::optional<int>(0)) << "a clean stop on SIGTERM";
    std::filesystem::remove_all(dir);
}

TEST(ServerProcess, ContradictoryTicketOptionsAreRefused) {
    ServerProcess both({"--port", "0", "--chat-port", "0", "--http-port", "0", "--backend-url", "http://127.0.0.1:1",
                        "--db", "sqlite::memory:"});
    EXPECT_EQ(both.Wait(10s), std::optional<int>(2));
    ServerProcess badUrl({"--port", "0", "--chat-port", "0", "--backend-url", "https://example.com"});
    EXPECT_EQ(badUrl.Wait(10s), std::optional<int>(2));
}

}  // namespace
