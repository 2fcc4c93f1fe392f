// The embedded services: tickets checked against the back end's sessions, the chat and back-end clients served
// at the start of a world's frame, the services stepped by a world's own frames, and the servers' own log file.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>

#include "NetHarness.h"
#include "backend/client/Gateway.h"
#include "backend/core/Backend.h"
#include "engine/core/World.h"
#include "relay/chat/ChatClient.h"
#include "services/ServicesStepper.h"
#include "services/SessionVerifier.h"
#include "tests/engine/TempDir.h"

namespace {

using services::SessionVerifier;

TEST(SessionVerifier, ASessionCheckBecomesTheRelaysAnswer) {
    struct Case {
        const char* what;
        backend::Result<backend::SessionInfo> session;
        bool ok;
        relay::ErrorCode code;
        std::string name;
    };
    // The two error codes keep apart a ticket that was judged bad and a back end that could not
    // judge it. A live session without a name is refused as well, because players are known to the
    // relay by their display name.
    const Case cases[] = {
        {"a live session", backend::SessionInfo{"acc1", "Alice", 0}, true, relay::ErrorCode::Ok, "Alice"},
        {"an account without a name", backend::SessionInfo{"acc2", "", 0}, false,
         relay::ErrorCode::InvalidAuthentication, ""},
        {"no such session", backend::Error::Make(backend::ErrorCode::NotSignedIn, "not valid"), false,
         relay::ErrorCode::InvalidAuthentication, ""},
        {"a back end out of reach", backend::Error::Make(backend::ErrorCode::ConnectionFailed, "refused"), false,
         relay::ErrorCode::VerifierUnavailable, ""},
        {"a database down", backend::Error::Make(backend::ErrorCode::ServiceUnavailable, "down"), false,
         relay::ErrorCode::VerifierUnavailable, ""},
    };
    for (const Case& c : cases) {
        const relay::VerifyResult r = SessionVerifier::ToVerifyResult(c.session);
        EXPECT_EQ(r.ok, c.ok) << c.what;
        EXPECT_EQ(r.code, c.code) << c.what;
        EXPECT_EQ(r.displayName, c.name) << c.what;
        // A refusal has to carry a message and an acceptance must not.
        EXPECT_EQ(r.ok, r.message.empty()) << c.what;
    }
}

TEST(SessionVerifier, OverHttpTheCheckRunsOffTheCallersThreadAndAnUnreachableBackEndIsUnavailable) {
    backend::client::HttpTransportSettings nowhere;
    nowhere.host = "127.0.0.1";
    nowhere.port = 9;  // discard: nothing answers HTTP there
    nowhere.connectTimeoutMs = 300;
    nowhere.readTimeoutMs = 300;
    auto verifier = SessionVerifier::OverHttp(nowhere);
    // The answer arrives on another thread, so a promise carries it over together with the id of
    // the thread that gave it.
    std::promise<std::pair<relay::VerifyResult, std::thread::id>> answered;
    verifier->Verify("0123456789abcdef0123456789abcdef", [&](relay::VerifyResult r) {
        answered.set_value({std::move(r), std::this_thread::get_id()});
    });
    auto future = answered.get_future();
    // The wait is far longer than the two timeouts of 300 ms, so a slow machine does not fail the
    // test, yet a lost answer cannot hang it.
    ASSERT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    const auto [result, thread] = future.get();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.code, relay::ErrorCode::VerifierUnavailable);
    EXPECT_NE(thread, std::this_thread::get_id());

    // With room for no waiting check, the callback has to run before Verify returns; the plain
    // local is read right after the call without any synchronisation.
    auto full = SessionVerifier::OverHttp(nowhere, 0);
    relay::VerifyResult refused;
    full->Verify("x", [&](relay::VerifyResult r) { refused = std::move(r); });
    EXPECT_EQ(refused.code, relay::ErrorCode::VerifierUnavailable) << "nothing may wait: refused at once";
}

// Turns what it hears into lines such as: lobby Alice: "hello". The quotes come from
// ToDebugString, which marks the message as a string value.
class RecordingChat : public relay::chat::ChatListener {
public:
    std::vector<std::string> lines;
    void OnGetMessages(const std::string& channel, const std::vector<std::string>& senders,
                       const std::vector<relay::Value>& messages) override {
        // Senders and messages are parallel lists: entry i of one belongs to entry i of the other.
        for (std::size_t i = 0; i < messages.size(); ++i) {
            lines.push_back(channel + " " + senders[i] + ": " + relay::ToDebugString(messages[i]));
        }
    }
};

TEST(EmbeddedServices, TheRelayAndTheChatKnowPlayersByTheirSessionsAndCurrentDisplayNames) {
    harness::NetHarness h({.seed = 3});
    engine::World& a = h.AddClient("a");
    engine::World& b = h.AddClient("b");
    ASSERT_TRUE(h.SignInAndConnect(a, "Alice", true));
    // Bob signs in but does not connect to the relay, so that the refused connections below start
    // from a client with no relay session.
    ASSERT_TRUE(h.SignIn(b, "Bob"));
    engine::net::Network& netA = h.Net(a);
    EXPECT_EQ(netA.Chat().UserId(), "Alice");

    // A rename carries over: the relay takes the new name only once the back end has it.
    netA.Relay().SetNickname("Alicia");
    // Gives the request time to reach the relay and be answered before checking that the name did
    // not change.
    h.Step(3);
    EXPECT_EQ(netA.Relay().Nickname(), "Alice") << "not yet the account's name";
    bool renamed = false;
    // A named account pays the rename's gold.
    ASSERT_TRUE(
        h.Services().GetBackend().GetService().Economy().AdjustCurrency(netA.Backend().AccountId(), "GO", 1000));
    netA.Backend().SetDisplayName({"Alicia"}, [&](const backend::DisplayNameRequest&) { renamed = true; });
    // Back-end answers arrive while the worlds step, so the test has to run frames until the
    // callback sets the flag.
    ASSERT_TRUE(h.RunUntil([&] { return renamed; }, 5));
    // The same request that was turned down above; this time the account already has the name. The
    // user id follows the nickname.
    netA.Relay().SetNickname("Alicia");
    ASSERT_TRUE(h.RunUntil([&] { return netA.Relay().Nickname() == "Alicia"; }, 5));
    EXPECT_EQ(netA.Relay().UserId(), "Alicia");

    // A ticket the back end never gave, and one whose session has ended, are refused.
    engine::net::Network& netB = h.Net(b);
    // Copied before signing out, which leaves the test with a ticket that was valid once. The
    // string of 64 'f' below stands for one that was never given out.
    const std::string ticket = netB.Backend().Ticket();
    bool signedOut = false;
    netB.Backend().SignOut([&](const backend::Empty&) { signedOut = true; });
    ASSERT_TRUE(h.RunUntil([&] { return signedOut; }, 5));
    for (const std::string& bad : {ticket, std::string(64, 'f')}) {
        // Connect returns true even for a bad ticket: it reports that the attempt began, and the
        // refusal shows later as a disconnect with its cause and code.
        ASSERT_TRUE(netB.Relay().Connect(bad));
        ASSERT_TRUE(h.RunUntil([&] { return netB.Relay().State() == relay::ClientState::Disconnected; }, 5));
        EXPECT_EQ(netB.Relay().LastDisconnectCause(), relay::DisconnectCause::AuthenticationFailed);
        EXPECT_EQ(netB.Relay().LastErrorCode(), relay::ErrorCode::InvalidAuthentication);
        h.Step(1);  // the disconnect is reported before the next connect
    }
    EXPECT_FALSE(b.Log().Contains(ticket)) << "a ticket is never logged";
    EXPECT_FALSE(h.Trace().find(ticket) != std::string::npos);
}

TEST(EmbeddedServices, TheChatClientIsServedAtTheStartOfTheWorldsFrame) {
    harness::NetHarness h({.seed = 4});
    engine::World& a = h.AddClient("a");
    engine::World& b = h.AddClient("b");
    ASSERT_TRUE(h.SignInAndConnect(a, "Alice", true));
    ASSERT_TRUE(h.SignInAndConnect(b, "Bob", true));
    RecordingChat heard;
    h.Net(b).Chat().AddListener(heard);
    h.Net(a).Chat().Subscribe({"lobby"});
    h.Net(b).Chat().Subscribe({"lobby"});
    // Both subscriptions have to be in place before the publish, or Bob could miss the message.
    h.Step(3);
    h.Net(a).Chat().PublishMessage("lobby", relay::Value("hello"));
    EXPECT_TRUE(h.RunUntil([&] { return !heard.lines.empty(); }, 2));
    // ElementsAre also fails on a second line, so this checks that the message came once and under
    // Alice's display name.
    EXPECT_THAT(heard.lines, testing::ElementsAre("lobby Alice: \"hello\""));
    // The listener is registered by reference and is destroyed before the harness, as it was
    // declared later, so it has to be taken out first.
    h.Net(b).Chat().RemoveListener(heard);
}

// One world whose own frames step the services: it signs in as "Solo" and connects to the relay.
class SoloWorld {
public:
    // The services are taken by reference and have to outlive the world. The tests declare them
    // first, so they are destroyed last.
    explicit SoloWorld(services::EmbeddedServices& services) : world(Options()) {
        network = &engine::net::Network::Attach(world, services.Endpoints());
        world.AddFacility<services::ServicesStepper>(services);
    }

    // The ASSERT macros return from this function alone, not from the calling test, which
    // therefore checks the outcome itself where it matters.
    void SignInAndConnect() {
        bool signedIn = false;
        network->Backend().SignInWithDevice({"solo-device-1", "solo-secret-0123456789", true, {}},
                                            [&](const backend::SignInResult&) { signedIn = true; });
        // At most ten frames of 0.05, half a second of world time. These frames also drive the
        // services, so without them no answer would come.
        for (int i = 0; i < 10 && !signedIn; ++i) {
            world.Step(0.05);
        }
        ASSERT_TRUE(signedIn);
        // The name must be set before connecting, since the session check refuses an account that
        // has none. The step after it lets the request go through.
        network->Backend().SetDisplayName({"Solo"}, {});
        world.Step(0.05);
        ASSERT_TRUE(network->Relay().Connect(network->Backend().Ticket()));
        for (int i = 0; i < 20 && !network->Relay().IsConnectedAndReady(); ++i) {
            world.Step(0.05);
        }
        ASSERT_TRUE(network->Relay().IsConnectedAndReady());
    }

    engine::World world;
    // Points to the network attached to the world and does not own it.
    engine::net::Network* network = nullptr;

private:
    // Static, because it is called while the members are still being constructed.
    static engine::WorldOptions Options() {
        engine::WorldOptions options;
        options.name = "solo";
        options.assetsRoot = "/nonexistent";
        options.logToConsole = false;
        return options;
    }
};

TEST(EmbeddedServices, AWorldsOwnFramesStepTheServicesItUses) {
    services::EmbeddedServices services(services::EmbeddedServicesOptions::ForTests(5));
    SoloWorld solo(services);
    // The constructor has attached a network already, and a world takes just one.
    EXPECT_THROW(engine::net::Network::Attach(solo.world, services.Endpoints()), std::logic_error);
    const double start = services.Now();
    solo.SignInAndConnect();
    EXPECT_EQ(solo.network->Relay().Nickname(), "Solo");
    EXPECT_GT(services.Now(), start) << "the services' clock moved with the world's frames";
}

// Standard error goes into a file while this lives.
class CapturedStderr {
public:
    explicit CapturedStderr(const std::filesystem::path& file) {
        // Text still buffered belongs to the old target and has to leave before the descriptor
        // changes.
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Replaces the descriptor itself, so whatever writes to standard error is caught,
        // whichever library it goes through. The extra descriptor can then be closed, as
        // STDERR_FILENO keeps the file open.
        dup2(fd, STDERR_FILENO);
        close(fd);
    }
    ~CapturedStderr() {
        // Flushed before the descriptor is restored, so the last buffered text still lands in the
        // file.
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
    }
    // A copy would restore and close the saved descriptor a second time.
    CapturedStderr(const CapturedStderr&) = delete;
    CapturedStderr& operator=(const CapturedStderr&) = delete;

private:
    int m_saved = -1;
};

// A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(EmbeddedServices, TheServersLogToTheirFileAndOnlyWarningsAndErrorsReachTheConsole) {
    enginetest::TempDir dir;
    const std::shared_ptr<spdlog::logger> before = spdlog::default_logger();
    auto options = services::EmbeddedServicesOptions::ForTests(6);
    options.logFile = dir.Path() / "services.log";
    {
        // Declared first and so destroyed last: what the world and the services write while
        // shutting down is captured too.
        CapturedStderr console(dir.Path() / "console");
        services::EmbeddedServices services(options);
        SoloWorld solo(services);
        solo.SignInAndConnect();
        // Written through the process's default logger; finding these lines in the file shows that
        // the services had put their own logger in its place.
        spdlog::warn("a warning of the servers");
        spdlog::error("an error of the servers");
    }
    EXPECT_EQ(spdlog::default_logger(), before) << "the process's own logger is back once the services are gone";
    const std::string file = ReadFile(dir.Path() / "services.log");
    const std::string console = ReadFile(dir.Path() / "console");
    for (const char* line :
         {"relay: 'Solo' connected to region eu", "a warning of the servers", "an error of the servers"}) {
        EXPECT_THAT(file, testing::HasSubstr(line));
    }
    // The connection line is in the file but must not reach the console, while the warning and the
    // error must appear in both.
    EXPECT_THAT(console, testing::Not(testing::HasSubstr("relay: 'Solo' connected")));
    EXPECT_THAT(console, testing::HasSubstr("a warning of the servers"));
    EXPECT_THAT(console, testing::HasSubstr("an error of the servers"));

    options.logFile = dir.Path() / "console" / "services.log";  // under a file: no folder can be made there
    try {
        // The constructor has to throw; a return leads to ADD_FAILURE. The error must name the
        // path, so that the setting at fault can be found.
        services::EmbeddedServices services(options);
        ADD_FAILURE() << "a log that cannot be written was taken";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr(options.logFile.string()));
    }
    // A failed start must leave the process's logger in place as well.
    EXPECT_EQ(spdlog::default_logger(), before);
}

}  // namespace

TEST(EmbeddedServices, TheGameCatalogueAndReservedNamesComeFromTheAssetsAndABrokenFileIsNamed) {
    auto options = services::EmbeddedServicesOptions::ForTests(3);
    // A relative path: the test has to run from the directory that contains the assets.
    options.LoadGameCatalogue("assets");
    EXPECT_NE(options.backend.catalogue.Find("op_warden"), nullptr);
    EXPECT_TRUE(options.backend.reservedNames.IsBotName("Aaron"));

    const auto broken = std::filesystem::path(testing::TempDir()) / "broken-assets";
    std::filesystem::create_directories(broken / "backend");
    // The temporary stream closes at the end of the statement, so the cut-off JSON is on disk
    // before it is loaded.
    std::ofstream(broken / "backend" / "catalogue.json") << "{\"items\": [";
    try {
        options.LoadGameCatalogue(broken);
        ADD_FAILURE() << "a malformed catalogue was taken";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("catalogue.json"));
    }
}
