// fireteam-server with its back end, as a real process on loopback: a player registers and signs in over HTTP,
// and the relay and the chat know it by its display name; tickets the back end did not give, or whose session
// has ended, are refused; a second server checks tickets against the first one's back end over HTTP.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "../../engine/TempDir.h"
#include "backend/client/Gateway.h"
#include "backend/client/HttpTransport.h"
#include "relay/chat/ChatClient.h"
#include "relay/client/RelayClient.h"
#include "relay/transport/EnetTransport.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ServerPorts.h"

namespace {

using namespace std::chrono_literals;
using SteadyTime = std::chrono::steady_clock;

// A fireteam-server process.
class ServerProcess : public testsupport::ChildProcess {
public:
    explicit ServerProcess(std::vector<std::string> args) : ChildProcess(FIRETEAM_SERVER, std::move(args)) {}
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

TEST(ServerProcess, TheRelayAndTheChatKnowPlayersByTheBackEndsSessions) {
    enginetest::TempDir dir;  // gone also when an assertion ends the test early
    const std::string db = "sqlite:" + (dir.Path() / "backend.db").string();

    ServerProcess server({"--port", "0", "--chat-port", "0", "--http-port", "0", "--db", db, "--argon2-cost", "min",
                          "--log-level", "warn"});
    const testsupport::ServerPorts ports = testsupport::ReadServerPorts(server, true, 20s);
    const int httpPort = ports.http, relayPort = ports.relay, chatPort = ports.chat;
    ASSERT_GT(httpPort, 0) << "the server did not report its HTTP port";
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

    // A rename carries over to the next login, also through a second server that asks this one's back end. A
    // named account pays the rename's gold: the operator grants it first.
    ServerProcess grant({"--db", db, "admin", "currency", alice.Gateway().AccountId(), "GO", "1000"});
    ASSERT_EQ(grant.Wait(30s), std::optional<int>(0)) << grant.Output();
    ASSERT_EQ(alice.Do([](auto& g, auto ok, auto err) { g.SetDisplayName({"Alicia"}, ok, err); }), std::nullopt);
    EXPECT_EQ(LoginToRelay(relayPort, ticket).nickname, "Alicia");
    {
        ServerProcess remote({"--port", "0", "--chat-port", "0", "--backend-url",
                              "http://127.0.0.1:" + std::to_string(httpPort), "--log-level", "warn"});
        const int remotePort = testsupport::ReadServerPorts(remote, false, 20s).relay;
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
}

TEST(ServerProcess, ContradictoryTicketOptionsAreRefused) {
    ServerProcess both({"--port", "0", "--chat-port", "0", "--http-port", "0", "--backend-url", "http://127.0.0.1:1",
                        "--db", "sqlite::memory:"});
    EXPECT_EQ(both.Wait(10s), std::optional<int>(2));
    ServerProcess badUrl({"--port", "0", "--chat-port", "0", "--backend-url", "https://example.com"});
    EXPECT_EQ(badUrl.Wait(10s), std::optional<int>(2));
}

}  // namespace
