// The HTTP door under abuse, with every limit at its default: slow senders, oversized and compressed bodies,
// connection floods, idle keep-alive connections and password guessing, each beside an honest client that must
// still be served. Loopback only; every loop is bounded in count and time.
#include <httplib.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "RawHttp.h"
#include "TestBackend.h"
#include "backend/http/HttpServer.h"

namespace backend::test {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::string Gzip(const std::string& text) {
    z_stream z{};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&z, static_cast<uLong>(text.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

std::string Hex(std::size_t n) {
    char text[32];
    std::snprintf(text, sizeof text, "%zx", n);
    return text;
}

class HttpAbuseTest : public ::testing::Test {
protected:
    HttpAbuseTest() {
        server = std::make_unique<HttpServer>(b.D(), defaults, b.clock);
        port = server->Start();
    }

    // An honest player's call on a connection of its own from `from`: the status it got (0: none).
    int Catalogue(const std::string& from = "127.0.0.1") {
        RawConnection connection(port, from);
        if (!connection.Send(PostRequest("GetCatalogue", "{}"))) {
            return 0;
        }
        const auto answer = connection.Read();
        return answer ? answer->status : 0;
    }

    // Waits (bounded) until the server holds `count` connections.
    bool OpenBecomes(std::size_t count) {
        const auto deadline = Clock::now() + 10s;
        while (server->OpenConnections() != count && Clock::now() < deadline) {
            std::this_thread::sleep_for(5ms);
        }
        return server->OpenConnections() == count;
    }

    static int CodeOf(const RawResponse& answer) {
        const json body = json::parse(answer.body, nullptr, false);
        return body.is_object() ? body.value("code", 0) : 0;
    }

    const HttpSettings defaults;
    TestBackend b{"sqlite"};
    std::unique_ptr<HttpServer> server;
    int port = 0;
};

// Each sends a little now and then, never finishing its part: an idle timeout would keep them for ever, the
// door's deadlines do not. Meanwhile an honest client is answered throughout.
TEST_F(HttpAbuseTest, SlowSendersAreDroppedAtTheirTimeoutWhileOthersAreServed) {
    struct Trickle {
        const char* what;
        std::string opening;                // sent at once
        std::chrono::milliseconds timeout;  // its part's deadline, from the opening
        Clock::duration dropped{};          // when the server let it go
        bool wasDropped = false;
    };
    std::vector<Trickle> trickles = {
        {"header", "POST /api/v1/GetCatalogue HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ", defaults.headerTimeout},
        {"body", "POST /api/v1/GetCatalogue HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 1000\r\n\r\n",
         defaults.bodyTimeout},
    };
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < trickles.size(); ++i) {
        threads.emplace_back([this, &t = trickles[i], i] {
            RawConnection slow(port, "127.0.0." + std::to_string(10 + i));
            const auto opened = Clock::now();
            slow.Send(t.opening);
            while (Clock::now() - opened < t.timeout + 5s) {
                slow.Send(" ");
                if (slow.ClosedWithin(250ms)) {
                    t.dropped = Clock::now() - opened;
                    t.wasDropped = true;
                    return;
                }
            }
        });
    }
    int answered = 0;
    {
        httplib::Client honest("127.0.0.1", port);
        honest.set_read_timeout(5, 0);
        const auto start = Clock::now();
        while (Clock::now() - start < std::max(defaults.headerTimeout, defaults.bodyTimeout) + 2s) {
            const auto res = honest.Post("/api/v1/GetCatalogue", "{}", "application/json");
            EXPECT_TRUE(res && res->status == 200) << "an honest call went unanswered";
            answered += res && res->status == 200;
            std::this_thread::sleep_for(100ms);
        }
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_GE(answered, 50);
    for (const Trickle& t : trickles) {
        ASSERT_TRUE(t.wasDropped) << t.what;
        EXPECT_GE(t.dropped, t.timeout - 300ms) << t.what << " dropped before its deadline";
        EXPECT_LE(t.dropped, t.timeout + 3s) << t.what << " kept past its deadline";
    }
    // Nothing of theirs is kept.
    EXPECT_TRUE(OpenBecomes(0)) << server->OpenConnections();
}

// The body limit counts the body as the operation would read it; a stream past it is cut off, not held.
TEST_F(HttpAbuseTest, BodiesPastTheLimitAreRefusedWithoutBeingHeld) {
    const std::size_t limit = defaults.maxBodyBytes;
    const std::size_t flood = std::size_t{64} * 1024 * 1024;
    const std::string kilobyte(1024, ' ');
    std::string smallChunk = Hex(kilobyte.size()) + "\r\n" + kilobyte + "\r\n";
    struct Case {
        const char* what;
        std::string head;
        std::string repeated;  // sent again and again after the head, up to `flood` bytes
        int status;
    };
    const std::string start = "POST /api/v1/GetCatalogue HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    const std::string compressed = Gzip("{\"keys\":[" + std::string(8 * limit, ' ') + "]}");
    ASSERT_LT(compressed.size(), limit);
    const Case cases[] = {
        {"many small chunks", start + "Transfer-Encoding: chunked\r\n\r\n", smallChunk, 413},
        {"one huge chunk", start + "Transfer-Encoding: chunked\r\n\r\n" + Hex(flood) + "\r\n", kilobyte, 413},
        {"a huge length", start + "Content-Length: " + std::to_string(flood) + "\r\n\r\n", kilobyte, 413},
        {"gzip that inflates past the limit",
         start + "Content-Encoding: gzip\r\nContent-Length: " + std::to_string(compressed.size()) + "\r\n\r\n" +
             compressed,
         "", 415},
        {"compressed chunks", start + "Transfer-Encoding: gzip, chunked\r\n\r\n", smallChunk, 415},
    };
    for (const Case& c : cases) {
        RawConnection attacker(port, "127.0.0.40");
        std::atomic<bool> stop{false};
        std::thread sender([&] {
            if (!attacker.Send(c.head)) {
                return;
            }
            while (!c.repeated.empty() && !stop && attacker.Sent() < flood && attacker.Send(c.repeated)) {
            }
        });
        const auto answer = attacker.Read(10s);
        EXPECT_TRUE(attacker.ClosedWithin(5s)) << c.what;
        stop = true;
        sender.join();
        ASSERT_TRUE(answer) << c.what;
        EXPECT_EQ(answer->status, c.status) << c.what << ": " << answer->body;
        EXPECT_EQ(CodeOf(*answer),
                  static_cast<int>(c.status == 413 ? ErrorCode::RequestTooLarge : ErrorCode::InvalidRequest))
            << c.what;
        // Cut off long before the flood was through: the server read little more than the limit.
        EXPECT_LT(attacker.Sent(), flood / 4) << c.what;
        EXPECT_TRUE(OpenBecomes(0)) << c.what;
    }
    EXPECT_EQ(Catalogue(), 200);
}

TEST_F(HttpAbuseTest, TheTicketIsCheckedBeforeTheBodyIsRead) {
    const std::string ticket = b.Register("Alice").sessionTicket;
    const std::string forged(64, 'f');
    const std::string announced = "Content-Length: 4000\r\n";
    const auto header = [&](const std::string& t, const std::string& extra) {
        return "POST /api/v1/GetPlayerData HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Session-Ticket: " + t + "\r\n" + announced +
               extra + "\r\n";
    };
    // A forged ticket is refused at once, though the body it announces never comes.
    for (const char* expect : {"", "Expect: 100-continue\r\n"}) {
        RawConnection connection(port);
        ASSERT_TRUE(connection.Send(header(forged, expect)));
        const auto refused = connection.Read(defaults.bodyTimeout / 2);
        ASSERT_TRUE(refused) << expect;
        EXPECT_EQ(refused->status, 401) << expect;
        EXPECT_EQ(CodeOf(*refused), static_cast<int>(ErrorCode::NotSignedIn));
        EXPECT_TRUE(connection.ClosedWithin(5s));
    }
    // With a good ticket the client that waits for it is told to go on, and its body is read.
    RawConnection connection(port);
    ASSERT_TRUE(connection.Send(header(ticket, "Expect: 100-continue\r\n")));
    const auto goOn = connection.Read(5s);
    ASSERT_TRUE(goOn);
    EXPECT_EQ(goOn->status, 100);
    std::string body = R"({"keys":["Player"]})";
    body.resize(4000, ' ');
    ASSERT_TRUE(connection.Send(body));
    const auto answered = connection.Read();
    ASSERT_TRUE(answered);
    EXPECT_EQ(answered->status, 200) << answered->body;
}

TEST_F(HttpAbuseTest, ConnectionsPerAddressAreLimited) {
    const auto perAddress = static_cast<std::size_t>(defaults.maxConnectionsPerAddress);
    std::vector<std::unique_ptr<RawConnection>> flood;
    for (std::size_t i = 0; i < perAddress; ++i) {
        flood.push_back(std::make_unique<RawConnection>(port, "127.0.0.50"));
    }
    ASSERT_TRUE(OpenBecomes(perAddress));

    RawConnection oneMore(port, "127.0.0.50");
    const auto refused = oneMore.Read(5s);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 429);
    EXPECT_EQ(CodeOf(*refused), static_cast<int>(ErrorCode::RateLimited));
    EXPECT_TRUE(oneMore.ClosedWithin(5s));
    EXPECT_EQ(server->OpenConnections(), perAddress);

    // Another address is served, and a place given back is taken again.
    EXPECT_EQ(Catalogue("127.0.0.51"), 200);
    flood.pop_back();
    ASSERT_TRUE(OpenBecomes(perAddress - 1));
    EXPECT_EQ(Catalogue("127.0.0.50"), 200);
}

// Idle kept-alive connections, far more than the door has worker threads, hold none of them.
TEST_F(HttpAbuseTest, KeptAliveConnectionsHoldNoWorker) {
    const int idle = 20 * defaults.threads;
    std::vector<std::unique_ptr<RawConnection>> players;
    for (int i = 0; i < idle; ++i) {
        players.push_back(std::make_unique<RawConnection>(port, "127.0.0." + std::to_string(60 + i % 4)));
        ASSERT_TRUE(players.back()->Send(PostRequest("GetCatalogue", "{}")));
        const auto answer = players.back()->Read();
        ASSERT_TRUE(answer && answer->status == 200) << i;
    }
    EXPECT_EQ(server->OpenConnections(), static_cast<std::size_t>(idle));
    EXPECT_EQ(Catalogue("127.0.0.70"), 200);
    // And every one of them is still there for its next call.
    for (auto& player : players) {
        ASSERT_TRUE(player->Send(PostRequest("GetTitleData", "{}")));
        const auto answer = player->Read();
        ASSERT_TRUE(answer && answer->status == 200);
    }
}

TEST_F(HttpAbuseTest, ManyFailedSignInsFromOneAddressAndTheRightPasswordFromAnother) {
    b.Register("Alice");
    const auto signIn = [](const std::string& password) {
        return PostRequest("SignInWithEmail", json{{"email", "alice@example.com"}, {"password", password}}.dump());
    };
    const int limit = b.S().Settings().limits.signInFailuresPerAccountAddress;
    RawConnection attacker(port, "127.0.0.80");
    for (int i = 0; i < 3 * limit; ++i) {
        ASSERT_TRUE(attacker.Send(signIn("guess-" + std::to_string(i))));
        const auto answer = attacker.Read();
        ASSERT_TRUE(answer) << i;
        EXPECT_EQ(answer->status, i < limit ? 401 : 429) << i;
    }
    ASSERT_TRUE(attacker.Send(signIn("password-Alice")));
    const auto limited = attacker.Read();
    ASSERT_TRUE(limited);
    EXPECT_EQ(limited->status, 429);

    RawConnection player(port, "127.0.0.81");
    ASSERT_TRUE(player.Send(signIn("password-Alice")));
    const auto signedIn = player.Read();
    ASSERT_TRUE(signedIn);
    ASSERT_EQ(signedIn->status, 200) << signedIn->body;
    const std::string ticket = json::parse(signedIn->body).at("sessionTicket");
    ASSERT_TRUE(player.Send(PostRequest("GetInventory", "{}", ticket)));
    const auto inventory = player.Read();
    ASSERT_TRUE(inventory);
    EXPECT_EQ(inventory->status, 200);
}

}  // namespace
}  // namespace backend::test
