// The HTTP door: every bad input gets an error in the one error form, valid odd texts are stored as sent, the
// request limits count per account and per address, and the client's HTTP transport delivers replies only in
// Poll().
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "RawHttp.h"

#include "TestBackend.h"
#include "backend/client/Gateway.h"
#include "backend/client/HttpTransport.h"
#include "backend/http/HttpServer.h"

namespace backend::test {
namespace {

using nlohmann::json;

// Members are destroyed in reverse order: the client first, then the server, then b. The server is
// given b.D() and b.clock, so b must stay declared above it, or the server would still be running
// while they are torn down.
class HttpDoorTest : public ::testing::Test {
protected:
    // The defaults make this usable as the default constructor that TEST_F needs. At 10,000
    // requests a minute no ordinary test comes near a limit, so a 429 can only turn up in
    // HttpRateLimitTest, which passes small numbers.
    explicit HttpDoorTest(int perAddress = 10'000, int perAccount = 10'000) {
        HttpSettings settings;
        // The cap lies between two rows of the bad input test: the nested brackets are 2000 + 2000
        // = 4000 bytes and must get past it to be refused with 400, while the body of 5000 spaces
        // must be stopped by it with 413.
        settings.maxBodyBytes = 4096;
        settings.requestsPerAddressPerMinute = perAddress;
        settings.requestsPerAccountPerMinute = perAccount;
        settings.threads = 4;
        // The server counts its minutes on b.clock, so a test can end a rate limit window with
        // Advance() and need not wait.
        server = std::make_unique<HttpServer>(b.D(), settings, b.clock);
        port = server->Start();
        http = std::make_unique<httplib::Client>("127.0.0.1", port);
        // Ten seconds without data end the request. Post() then returns status 0, so a server that
        // hangs fails the test and does not block it.
        http->set_read_timeout(10, 0);
    }

    // Status 0 stands for no reply at all. It is not a status a server sends, so a comparison with
    // an expected status fails on it.
    struct Answer {
        int status = 0;
        json body;
    };
    // An empty ticket sends no ticket header at all, which is what the "no ticket" case needs. The
    // headers are taken by value because the ticket is added to them.
    Answer Post(const std::string& path, const std::string& body, const std::string& ticket = "",
                httplib::Headers headers = {}) {
        if (!ticket.empty()) {
            headers.emplace(kTicketHeader, ticket);
        }
        const auto res = http->Post(path.c_str(), headers, body, "application/json");
        if (!res) {
            return {};
        }
        // With exceptions turned off, a reply that is not JSON gives a discarded value, for which
        // is_object() is false, and the test goes on to report it with its own message.
        return {res->status, json::parse(res->body, nullptr, false)};
    }
    // Signs up through the HTTP door and hands back the session ticket for later calls. The name
    // also makes up the mail address. EXPECT is used because ASSERT works only in functions that
    // return void.
    std::string Register(const std::string& name) {
        const Answer a =
            Post("/api/v1/RegisterWithEmail",
                 json{{"email", name + "@example.com"}, {"userName", name}, {"password", "secret-pw"}}.dump());
        EXPECT_EQ(a.status, 200) << a.body.dump();
        return a.body.value("sessionTicket", "");
    }

    TestBackend b{"sqlite"};
    std::unique_ptr<HttpServer> server;
    int port = 0;
    std::unique_ptr<httplib::Client> http;
};

TEST_F(HttpDoorTest, BadInputIsAnsweredWithAClearError) {
    const std::string ticket = Register("Alice");
    // One bad request and the answer it must get. The text in what labels the failure messages,
    // and the default for headers lets most rows end at the error code.
    struct Case {
        const char* what;
        std::string path;
        std::string body;
        std::string ticket;
        int status;
        ErrorCode code;
        httplib::Headers headers = {};
    };
    // Where the operation needs a signed-in player and the fault lies in the body, the row carries
    // Alice's real ticket, so that a 401 cannot hide the refusal being tested. The credits row
    // sends the configured maximum plus 1, the smallest amount over the limit, so it follows a
    // change of that setting.
    const Case cases[] = {
        {"malformed JSON", "/api/v1/SignInWithEmail", "{\"email\":", "", 400, ErrorCode::InvalidRequest},
        {"not an object", "/api/v1/SignInWithEmail", "[1,2,3]", "", 400, ErrorCode::InvalidRequest},
        {"wrong type", "/api/v1/SignInWithEmail", R"({"email":5,"password":"x"})", "", 400, ErrorCode::InvalidRequest},
        {"wrong nested type", "/api/v1/UpdatePlayerData", R"({"data":{"k":7}})", ticket, 400,
         ErrorCode::InvalidRequest},
        {"amount as text", "/api/v1/AddCurrency", R"({"currency":"CO","amount":"ten"})", ticket, 400,
         ErrorCode::InvalidRequest},
        {"fraction", "/api/v1/AddCurrency", R"({"currency":"CO","amount":2.5})", ticket, 400,
         ErrorCode::InvalidRequest},
        {"huge number", "/api/v1/AddCurrency", R"({"currency":"CO","amount":1e300})", ticket, 400,
         ErrorCode::InvalidRequest},
        {"deep nesting", "/api/v1/GetCatalogue", std::string(2000, '[') + std::string(2000, ']'), "", 400,
         ErrorCode::InvalidRequest},
        {"unknown operation", "/api/v1/DropAllTables", "{}", "", 404, ErrorCode::UnknownOperation},
        {"odd path", "/api/v1/../../etc/passwd", "{}", "", 404, ErrorCode::UnknownOperation},
        {"oversized body", "/api/v1/SignInWithEmail", std::string(5000, ' '), "", 413, ErrorCode::RequestTooLarge},
        {"no ticket", "/api/v1/GetInventory", "{}", "", 401, ErrorCode::NotSignedIn},
        {"forged ticket", "/api/v1/GetInventory", "{}", std::string(64, 'f'), 401, ErrorCode::NotSignedIn},
        {"ticket full of SQL", "/api/v1/GetInventory", "{}", "' OR ''='", 401, ErrorCode::NotSignedIn},
        {"gold from a client", "/api/v1/AddCurrency", R"({"currency":"GO","amount":1})", ticket, 403,
         ErrorCode::NotAllowed},
        {"credits past one reward", "/api/v1/AddCurrency",
         json{{"currency", "CO"}, {"amount", b.S().Settings().limits.maxClientCreditsPerCall + 1}}.dump(), ticket, 409,
         ErrorCode::LimitReached},
        {"oversized header",
         "/api/v1/GetCatalogue",
         "{}",
         "",
         431,
         ErrorCode::RequestTooLarge,
         {{"X-Padding", std::string(9000, 'p')}}},
        {"compressed body",
         "/api/v1/GetCatalogue",
         "{}",
         "",
         415,
         ErrorCode::InvalidRequest,
         {{"Content-Encoding", "gzip"}}},
    };
    for (const Case& c : cases) {
        const Answer a = Post(c.path, c.body, c.ticket, c.headers);
        EXPECT_EQ(a.status, c.status) << c.what;
        // This has to be an ASSERT: value() throws when the JSON is not an object, so the checks
        // below need one. A missing code then reads as 0 and a missing message as empty text.
        ASSERT_TRUE(a.body.is_object()) << c.what;
        EXPECT_EQ(a.body.value("code", 0), static_cast<int>(c.code)) << c.what << ": " << a.body.dump();
        EXPECT_FALSE(a.body.value("message", "").empty()) << c.what;
        EXPECT_TRUE(a.body.contains("details")) << c.what;
    }
    // The service is still fine and nothing was written.
    const Answer inventory = Post("/api/v1/GetInventory", "{}", ticket);
    EXPECT_EQ(inventory.status, 200);
    // A new account holds 0 of both currencies. Had one of the refused AddCurrency rows been
    // booked after all, for example the 1 GO, the balance would show it here.
    EXPECT_EQ(inventory.body["currencies"]["CO"], 0);
    EXPECT_EQ(inventory.body["currencies"]["GO"], 0);

    // The path is one that POST serves, so the 405 can come only from the method.
    const auto get = http->Get("/api/v1/GetCatalogue");
    ASSERT_TRUE(get);
    EXPECT_EQ(get->status, 405);
    const auto health = http->Get("/health");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->body, R"({"ok":true})");
}

TEST_F(HttpDoorTest, QuotesAndSqlAreStoredLiterallyWhereValid) {
    const std::string ticket = Register("Alice");
    // Holds a single quote, a statement end, a comment start, a double quote, a backslash and the
    // LIKE wildcards % and _. In the raw literal the backslash stands for itself, and dump() does
    // the JSON escaping, so an equal text at the end has survived both the JSON and the storage.
    const std::string hostile = R"(Robert'); DROP TABLE accounts; -- "\ %_ )";
    EXPECT_EQ(Post("/api/v1/UpdatePlayerData", json{{"data", {{"LoadoutInfo", hostile}}}}.dump(), ticket).status, 200);
    EXPECT_EQ(Post("/api/v1/GetPlayerData", R"({"keys":["LoadoutInfo"]})", ticket).body["LoadoutInfo"], hostile);

    const std::string clan = R"(O'Neil "Q" --;)";
    const Answer created = Post("/api/v1/CreateGroup", json{{"name", clan}}.dump(), ticket);
    ASSERT_EQ(created.status, 200) << created.body.dump();
    // Here the odd text is the key of a search as well as a stored value: the group is found by
    // its name, not its id.
    EXPECT_EQ(Post("/api/v1/GetGroup", json{{"name", clan}}.dump(), ticket).body["name"], clan);
    // The object has not been written before, hence the expected version 0. Its data mixes a text
    // and a number.
    const Answer object = Post("/api/v1/SetGroupObject",
                               json{{"groupId", created.body["groupId"]},
                                    {"name", "ClanInfo"},
                                    {"data", {{"Desc", hostile}, {"Score", 3}}},
                                    {"expectedVersion", 0}}
                                   .dump(),
                               ticket);
    EXPECT_EQ(object.status, 200) << object.body.dump();
    const Answer objects = Post("/api/v1/GetGroupObjects", json{{"groupId", created.body["groupId"]}}.dump(), ticket);
    // This object is the only one written to the new group, so it is the first in the list.
    EXPECT_EQ(objects.body[0]["data"]["Desc"], hostile);

    // As a display name the same text is refused, and the accounts table is still there.
    const Answer refused = Post("/api/v1/SetDisplayName", json{{"displayName", hostile}}.dump(), ticket);
    EXPECT_EQ(refused.status, 400);
    // Finding Alice by her old name also shows that the refused call did not rename her.
    EXPECT_EQ(Post("/api/v1/LookupAccount", R"({"displayName":"Alice"})", ticket).status, 200);
}

// A transport that breaks the gateway's rule: it runs each reply's handler on its own thread as soon as the
// reply is in, so that the check below can be seen to catch it.
class CallsBackOnItsThread final : public client::Transport {
public:
    explicit CallsBackOnItsThread(int port) : m_port(port) {}
    // The threads use the counters and the port of this object, so they must all have ended before
    // its members go. A std::thread destroyed while still joinable would also terminate the
    // program.
    ~CallsBackOnItsThread() override {
        for (auto& thread : m_threads) {
            thread.join();
        }
    }
    void Send(const std::string& operation, std::string body, const std::string& ticket,
              client::ReplyHandler onReply) override {
        // Counted before the thread starts. The other way round, a quick reply could lower the
        // unsigned counter below 0 and make it wrap to a huge number.
        ++m_pending;
        // The thread may outlive the caller's arguments, so it holds its own copies of the
        // operation and ticket and takes over the body and handler.
        m_threads.emplace_back([this, operation, body = std::move(body), ticket, onReply = std::move(onReply)] {
            onReply(client::CallOverHttp({"127.0.0.1", m_port}, operation, body, ticket));
            // Raised only after the handler has returned. Whoever sees Arrived() above 0 can
            // therefore rely on the handler having run, which makes HandlerWaitsForPoll() catch
            // this transport each time and not by luck of timing.
            ++m_arrived;
            --m_pending;
        });
    }
    void Poll() override {}
    std::size_t Pending() const override { return m_pending; }
    std::size_t Arrived() const { return m_arrived; }

private:
    int m_port;
    // The reply threads write these while the test's thread reads them, hence the atomics. The
    // vector below needs no lock, as the reply threads do not touch it.
    std::atomic<std::size_t> m_pending{0}, m_arrived{0};
    std::vector<std::thread> m_threads;
};

// Registers through the gateway and waits until the reply has reached the transport: its handler must not have
// run then, and must run in the next Poll().
::testing::AssertionResult HandlerWaitsForPoll(client::Gateway& gateway, const std::function<std::size_t()>& arrived,
                                               const std::string& name) {
    // Atomic because a transport that breaks the rule sets it from another thread. Only a
    // successful reply sets it; after a refusal it stays false and the check ends with the Poll()
    // failure.
    std::atomic<bool> handled{false};
    gateway.RegisterWithEmail({name + "@example.com", name, "secret-pw", ""},
                              [&](const SignInResult&) { handled = true; });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The loop must not call gateway.Poll(), since that would run the handler and hide what is
    // being tested. It watches only the transport's own count, for at most 20 seconds.
    while (arrived() == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (arrived() == 0) {
        return ::testing::AssertionFailure() << "no reply came in";
    }
    // Each way to fail has its own text, and the test of the broken transport looks for this one.
    if (handled) {
        return ::testing::AssertionFailure() << "the handler ran before Poll()";
    }
    // A single call must be enough, because the reply is known to be in already.
    gateway.Poll();
    if (!handled) {
        return ::testing::AssertionFailure() << "Poll() did not run the handler";
    }
    return ::testing::AssertionSuccess();
}

// Requests sent in one piece are parsed from what is already read: each is answered, in the order sent, so the
// read after a write sees it; an empty body and a request without one among them.
TEST_F(HttpDoorTest, RequestsSentTogetherAreAnsweredInOrder) {
    const std::string ticket = Register("Piper");
    // Builds the raw bytes of one request. As several are joined into one string, the
    // Content-Length is what tells the server where a body ends and the next request begins; for
    // an empty body it is 0.
    const auto post = [&](const std::string& operation, const std::string& body) {
        return "POST /api/v1/" + operation + " HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Session-Ticket: " + ticket +
               "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    };
    // Each round uses a new connection and another value, v0 and then v1, so the second round
    // cannot pass on what the first one left behind.
    for (int round = 0; round < 2; ++round) {
        const std::string value = "v" + std::to_string(round);
        RawConnection connection(port);
        ASSERT_TRUE(connection.Send(
            post("GetPlayerData", "") + post("UpdatePlayerData", json{{"data", {{"Player", value}}}}.dump()) +
            post("GetPlayerData", R"({"keys":["Player"]})") + "GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
        const auto empty = connection.Read();
        ASSERT_TRUE(empty);
        EXPECT_EQ(empty->status, 200) << empty->body;
        const auto written = connection.Read();
        ASSERT_TRUE(written);
        EXPECT_EQ(written->status, 200) << written->body;
        const auto read = connection.Read();
        ASSERT_TRUE(read);
        ASSERT_EQ(read->status, 200) << read->body;
        // If the read were handled before the write, round 0 would find no value and get the empty
        // text, and round 1 would get the old v0.
        EXPECT_EQ(json::parse(read->body, nullptr, false).value("Player", ""), value);
        const auto health = connection.Read();
        ASSERT_TRUE(health);
        EXPECT_EQ(health->status, 200);
        EXPECT_EQ(health->body, R"({"ok":true})");
    }
}

TEST_F(HttpDoorTest, GatewayOverHttpDeliversOnlyInPoll) {
    auto transport = std::make_unique<client::HttpTransport>(client::HttpTransportSettings{"127.0.0.1", port});
    // Taken before the move. Ownership passes to the gateway but the object stays where it is, so
    // the reference holds for as long as the gateway lives.
    const client::HttpTransport& http = *transport;
    client::Gateway gateway(std::move(transport));
    EXPECT_TRUE(HandlerWaitsForPoll(
        gateway, [&] { return http.Arrived(); }, "Bob"));
    // The handler has run by now, so the gateway must have taken the session from the reply and
    // have no request left open.
    EXPECT_TRUE(gateway.IsSignedIn());
    EXPECT_EQ(gateway.Pending(), 0u);

    // This call returns its result directly, without a gateway or a Poll(). It shows that the
    // server knows the ticket the gateway holds and ties it to the name just registered.
    const Result<SessionInfo> checked = client::CheckSessionOverHttp({"127.0.0.1", port}, gateway.Ticket());
    ASSERT_TRUE(checked.Ok());
    EXPECT_EQ(checked.Value().displayName, "Bob");
    EXPECT_TRUE(FailsWith(client::CheckSessionOverHttp({"127.0.0.1", port}, "nope"), ErrorCode::NotSignedIn));
}

TEST_F(HttpDoorTest, TheDeliveryCheckCatchesATransportThatCallsBackOnItsThread) {
    auto transport = std::make_unique<CallsBackOnItsThread>(port);
    const CallsBackOnItsThread& broken = *transport;
    client::Gateway gateway(std::move(transport));
    const ::testing::AssertionResult check = HandlerWaitsForPoll(
        gateway, [&] { return broken.Arrived(); }, "Carol");
    EXPECT_FALSE(check);
    // A reply that did not come in would also make the check false, so the text is compared to
    // make sure it failed for the right reason.
    EXPECT_NE(std::string(check.message()).find("before Poll()"), std::string::npos) << check.message();
}

TEST(HttpTransport, AnUnreachableServerIsAnErrorInPoll) {
    // Bind a port and close it again, so that nothing listens there.
    httplib::Server probe;
    const int port = probe.bind_to_any_port("127.0.0.1");
    probe.stop();
    client::Gateway gateway(
        std::make_unique<client::HttpTransport>(client::HttpTransportSettings{"127.0.0.1", port, 500, 500, 1}));
    std::optional<Error> error;
    gateway.GetCatalogue([](const CatalogueListing&) { ADD_FAILURE() << "no server, no catalogue"; },
                         [&](const Error& e) { error = e; });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Here Poll() belongs in the loop, because the error is to be delivered by it. The handler
    // then runs on this thread, so a plain optional is enough.
    while (!error && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        gateway.Poll();
    }
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->Is(ErrorCode::ConnectionFailed)) << error->message;
}

class HttpRateLimitTest : public HttpDoorTest {
protected:
    // 12 requests a minute for each address and 5 for each account, low enough for one test to
    // reach both.
    HttpRateLimitTest() : HttpDoorTest(12, 5) {}
};

// Players behind one carrier address share its ceiling; each signed-in account is held to its own limit first.
TEST_F(HttpRateLimitTest, RequestsAreLimitedPerAccountFirstAndPerAddressAtAHigherCeiling) {
    // Both accounts are made directly in the backend, not through the server, so they use up none
    // of the address's 12 requests.
    const std::string alice =
        Must(b.S().Accounts().Register({"alice@example.com", "Alice", "secret-pw", ""}, "")).sessionTicket;
    const std::string bob =
        Must(b.S().Accounts().Register({"bob@example.com", "Bob", "secret-pw", ""}, "")).sessionTicket;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Post("/api/v1/GetInventory", "{}", alice).status, 200) << i;
    }
    const Answer limited = Post("/api/v1/GetInventory", "{}", alice);
    EXPECT_EQ(limited.status, 429);
    EXPECT_EQ(limited.body.value("code", 0), static_cast<int>(ErrorCode::RateLimited));
    // The test has not moved b.clock yet, so the whole minute is still to wait. The number comes
    // as text in a list.
    EXPECT_EQ(limited.body["details"]["RetryAfterSeconds"][0], "60");
    // Another player at the same address is still served, up to the address's ceiling.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Post("/api/v1/GetInventory", "{}", bob).status, 200) << i;
    }
    // This is the twelfth request from the address: 5 from Alice, 1 refused, 5 from Bob and this
    // one. The next is the thirteenth and gets the 429, which shows that the request refused for
    // Alice's own limit counts for the address too.
    EXPECT_EQ(Post("/api/v1/GetCatalogue", "{}").status, 200);
    EXPECT_EQ(Post("/api/v1/GetCatalogue", "{}").status, 429);

    // Another address has its own ceiling, but the account's limit goes with the account.
    RawConnection elsewhere(port, "127.0.0.2");
    // Sent without a ticket, so only the address's limit applies to it.
    ASSERT_TRUE(elsewhere.Send(PostRequest("GetCatalogue", "{}")));
    const auto served = elsewhere.Read();
    ASSERT_TRUE(served);
    EXPECT_EQ(served->status, 200);
    ASSERT_TRUE(elsewhere.Send(PostRequest("GetInventory", "{}", alice)));
    const auto stillLimited = elsewhere.Read();
    ASSERT_TRUE(stillLimited);
    EXPECT_EQ(stillLimited->status, 429);

    // Exactly the 60 seconds named in the refusal. The first address was at its ceiling as well,
    // so the 200 below needs both windows to have ended.
    b.clock.Advance(60);
    EXPECT_EQ(Post("/api/v1/GetInventory", "{}", alice).status, 200);
}

}  // namespace
}  // namespace backend::test
