/*
 * Runs a ChatServer and its users by hand, so that a test decides when time passes. Connect
 * registers a ticket with the verifier, adds a User and steps until the connection has had time to
 * settle; Run then moves messages by servicing the server and the clients and advancing the
 * network clock. What each user was told ends up as text in its ChatLog, which the tests compare.
 */
#pragma once
// A chat service and its users on one in-process network, stepped on virtual time.
#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "relay/chat/ChatClient.h"
#include "relay/chat/ChatServer.h"
#include "relay/transport/InProcessNetwork.h"

namespace relay::testing {

// Writes every callback as one line, in delivery order.
struct ChatLog : chat::ChatListener {
    std::vector<std::string> lines;
    void OnConnected() override { lines.push_back("connected"); }
    void OnDisconnected() override { lines.push_back("disconnected"); }
    void OnSubscribed(const std::string& channel) override { lines.push_back("subscribed " + channel); }
    void OnGetMessages(const std::string& channel, const std::vector<std::string>& senders,
                       const std::vector<Value>& messages) override {
        // Senders and messages are parallel lists, so one callback that carries two messages gives
        // two lines.
        for (size_t i = 0; i < senders.size(); ++i) {
            lines.push_back(fmt::format("{} {}: {}", channel, senders[i], ToDebugString(messages[i])));
        }
    }
    void OnPrivateMessage(const std::string& sender, const Value& message, const std::string& target) override {
        lines.push_back(fmt::format("private {}->{}: {}", sender, target, ToDebugString(message)));
    }
    void OnStatusUpdate(const std::string& user, int32_t status, bool, const Value&) override {
        lines.push_back(fmt::format("status {} {}", user, status));
    }
    // The lines that start with `prefix`, in order.
    std::vector<std::string> With(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& l : lines) {
            // A backward search from position 0 can match only at the start of the line, so text
            // further in does not count.
            if (l.rfind(prefix, 0) == 0) {
                out.push_back(l);
            }
        }
        return out;
    }
};

class ChatTestbed : public ::testing::Test {
protected:
    explicit ChatTestbed(chat::ChatSettings settings = {}) {
        spdlog::set_level(spdlog::level::warn);
        transport = net.Listen("chat");
        server = std::make_unique<chat::ChatServer>(settings, *transport, verifier, net.GetClock());
    }
    struct User {
        // The constructor body runs once both members exist, which is why the client can be handed
        // a log declared after it.
        explicit User(InProcessNetwork& net) : client(net.Factory("chat", {0.01, 0, 0})) { client.AddListener(log); }
        chat::ChatClient client;
        ChatLog log;
    };
    // A new connection with the ticket of `name`; an account may connect more than once.
    User& Connect(const std::string& name) {
        // The verifier has to know the ticket before the client presents it, or the server would
        // turn the client away.
        verifier.SetDisplayName("ticket-" + name, name);
        // Users are held by pointer, so references returned by earlier calls stay valid when the
        // vector grows.
        users.push_back(std::make_unique<User>(net));
        users.back()->client.Connect("ticket-" + name);
        Run(0.1);
        return *users.back();
    }
    void Run(double seconds, double dt = 0.01) {
        // The time is a running sum of dt, so rounding can add a step; take the duration as
        // approximate.
        for (double t = 0; t < seconds; t += dt) {
            server->Service();
            for (auto& u : users) {
                u->client.Service();
            }
            net.Advance(dt);
        }
    }

    // Declaration order matters: members are destroyed in reverse, so the users go first, then the
    // server, then the transport, verifier and network that the server was built on.
    InProcessNetwork net;
    TableTicketVerifier verifier;
    std::unique_ptr<ServerTransport> transport;
    std::unique_ptr<chat::ChatServer> server;
    std::vector<std::unique_ptr<User>> users;
};

}  // namespace relay::testing
