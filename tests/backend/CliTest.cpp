// The server program's back-end seam: options, the operator's admin commands and the HTTP door.
#include <CLI/CLI.hpp>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "TestBackend.h"
#include "backend/cli/BackendCli.h"
#include "backend/client/HttpTransport.h"
#include "backend/core/Queries.h"

namespace backend::test {
namespace {

// Runs the server's command line inside the test process and checks what each command did through
// a second back end opened on the same database. Parse builds a fresh app and BackendCli from a
// full argument list, Admin runs one operator command on such a pair and captures its status and
// output, and Other opens a Backend on first use and keeps it for the rest of the test. Admin's
// commands and Other share nothing but the database, so whatever one sees of the other has been
// written there. Further tests cover the HTTP door, the help text and settings that must be
// refused.
class CliTest : public ::testing::Test {
protected:
    struct Run {
        // Neither 0 nor 1, the two results the tests expect, so a Run that was never filled in
        // matches neither.
        int status = -1;
        std::string out, err;
    };

    // Parses "fireteam-server <common options> <args>" into a fresh app.
    std::unique_ptr<cli::BackendCli> Parse(std::vector<std::string> args, std::unique_ptr<CLI::App>& app,
                                           const std::string& db = "") {
        // BackendCli is built on a reference to the app, so the app goes out through the parameter
        // and the caller keeps it alive. A second Parse into the same pointer destroys the app
        // before it.
        app = std::make_unique<CLI::App>("fireteam-server");
        auto backendCli = std::make_unique<cli::BackendCli>(*app);
        // The first entry stands for argv[0], which CLI11 takes as the program's name. The common
        // options come before `args`, so they belong to the main app and not to a subcommand such
        // as "admin".
        std::vector<std::string> all = {"fireteam-server",
                                        "--db",
                                        db.empty() ? database.Url() : db,
                                        "--argon2-cost",
                                        "min",
                                        "--reserved-names",
                                        DataFile("reserved-names.json"),
                                        "--catalogue",
                                        DataFile("catalogue.json")};
        all.insert(all.end(), args.begin(), args.end());
        // These pointers reach into the strings of `all`, which must not grow or change until
        // parse has returned.
        std::vector<char*> argv;
        argv.reserve(all.size());
        for (auto& a : all) {
            argv.push_back(a.data());
        }
        // Throws a CLI::ParseError on bad arguments and lets it through to the caller.
        // BadSettingsAreClearErrors relies on that.
        app->parse(static_cast<int>(argv.size()), argv.data());
        return backendCli;
    }

    // Each call parses into an app of its own, so no option of one command lingers into the next.
    // The check inside is an EXPECT because gtest's ASSERT cannot be used in a function that
    // returns a value.
    Run Admin(std::vector<std::string> args) {
        std::unique_ptr<CLI::App> app;
        auto backendCli = Parse(std::move(args), app);
        EXPECT_TRUE(backendCli->AdminRequested());
        std::ostringstream out, err;
        Run run;
        run.status = backendCli->RunAdmin(out, err);
        run.out = out.str();
        run.err = err.str();
        return run;
    }

    // A back end of its own on the same file, as another process would have.
    Service& Other() {
        // Uses TestSettings and not the command-line options: only the database URL is common to
        // both sides.
        if (!other) {
            BackendConfig config;
            config.databaseUrl = database.Url();
            config.settings = TestSettings();
            other = std::make_unique<Backend>(std::move(config));
        }
        return other->GetService();
    }

    // Declared before `other`, so it is destroyed after it: the back end closes before its
    // database goes away.
    TestDatabase database{"sqlite", true};
    std::unique_ptr<Backend> other;
};

TEST_F(CliTest, AdminCommandsActOnTheDatabase) {
    const SignInResult alice = Must(Other().Accounts().Register({"alice@example.com", "Alice", "secret-pw", ""}, ""));
    // Shows that the ticket works before the ban; without this the failure below would prove
    // nothing.
    EXPECT_TRUE(Other().Accounts().CheckSession(alice.sessionTicket).Ok());

    Run ban = Admin({"admin", "ban", "Alice", "--by-name", "--reason", "wall hacks", "--hours", "2"});
    EXPECT_EQ(ban.status, 0) << ban.err;
    EXPECT_NE(ban.out.find("banned " + alice.accountId), std::string::npos) << ban.out;
    // The running service holds no copy of the session: the ban ends it at once.
    EXPECT_TRUE(FailsWith(Other().Accounts().CheckSession(alice.sessionTicket), ErrorCode::NotSignedIn));
    const auto refused = Other().Accounts().SignInWithEmail({"alice@example.com", "secret-pw", {}}, "");
    ASSERT_TRUE(FailsWith(refused, ErrorCode::AccountBanned));
    EXPECT_EQ(refused.GetError().details.at("BanReason").at(0), "wall hacks");
    EXPECT_NE(Admin({"admin", "bans"}).out.find("wall hacks"), std::string::npos);

    EXPECT_EQ(Admin({"admin", "unban", alice.accountId}).status, 0);
    EXPECT_TRUE(Other().Accounts().SignInWithEmail({"alice@example.com", "secret-pw", {}}, "").Ok());
    // A second unban finds nothing to lift and must say so with status 1 and a message on the
    // error stream, not pass as a success.
    const Run again = Admin({"admin", "unban", alice.accountId});
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.err.find("not banned"), std::string::npos);

    EXPECT_EQ(Admin({"admin", "title-data", "BundleID", "2.1.0"}).status, 0);
    EXPECT_EQ(Must(Other().Players().GetTitleData({})).at("BundleID"), "2.1.0");
    EXPECT_EQ(Admin({"admin", "title-data", "BundleID", "--remove"}).status, 0);
    // BundleID was the only key set, so removing it leaves the map empty and not with a blank
    // value.
    EXPECT_TRUE(Must(Other().Players().GetTitleData({})).empty());

    EXPECT_EQ(Admin({"admin", "grant-name", alice.accountId, "DevLead"}).status, 0);
    EXPECT_EQ(Must(Other().Accounts().Lookup({alice.accountId, "", ""})).displayName, "DevLead");
    EXPECT_EQ(Admin({"admin", "grant-name", alice.accountId, "Viper"}).status, 1);

    const Run coins = Admin({"admin", "currency", alice.accountId, "GO", "75"});
    EXPECT_EQ(coins.status, 0) << coins.err;
    EXPECT_NE(coins.out.find("GO 75"), std::string::npos);
    // The account holds 75 GO, so taking 76 would leave -1; the command is refused.
    EXPECT_EQ(Admin({"admin", "currency", alice.accountId, "GO", "-76"}).status, 1);
    // A well-formed id that the test never registered: the ban fails instead of being stored for
    // nobody.
    EXPECT_EQ(Admin({"admin", "ban", "0123456789abcdef", "--reason", "x"}).status, 1);
    EXPECT_EQ(Admin({"admin", "sweep"}).out, "swept\n");
}

TEST_F(CliTest, OutboxAndReportsShowPlayersTextsWithoutObeyingThem) {
    const SignInResult alice = Must(Other().Accounts().Register({"alice@example.com", "Alice", "secret-pw", ""}, ""));
    const SignInResult bob = Must(Other().Accounts().Register({"bob@example.com", "Bob", "secret-pw", ""}, ""));
    Must(Other().Accounts().SendRecoveryMail({"alice@example.com"}, ""));
    // The text carries an escape byte that starts a terminal colour sequence and a line feed that
    // would begin a new output line.
    Must(Other().Social().ReportPlayer(TestBackend::CallerOf(bob), {alice.accountId, "red \x1b[31mtext\nnext"}));

    const Run outbox = Admin({"admin", "outbox"});
    EXPECT_EQ(outbox.status, 0);
    EXPECT_NE(outbox.out.find("to alice@example.com"), std::string::npos) << outbox.out;
    EXPECT_NE(outbox.out.find("recovery code: "), std::string::npos);
    // Handed over once: the code is out of the outbox.
    const Run again = Admin({"admin", "outbox"});
    EXPECT_EQ(again.status, 0);
    EXPECT_TRUE(again.out.empty()) << again.out;

    const Run reports = Admin({"admin", "reports"});
    // Control bytes are printed as four visible characters: byte 0x1b becomes \x1b and the line
    // feed becomes \x0a. The report stays on one line and the operator's terminal sees no colour
    // sequence.
    EXPECT_NE(reports.out.find("red \\x1b[31mtext\\x0anext"), std::string::npos) << reports.out;
    EXPECT_EQ(reports.out.find('\x1b'), std::string::npos);
}

TEST_F(CliTest, HttpServiceServesAndChecksSessions) {
    std::unique_ptr<CLI::App> app;
    auto backendCli = Parse({"--http-port", "0"}, app);
    EXPECT_FALSE(backendCli->AdminRequested());
    // Port 0 still counts as a request for HTTP; it does not mean "off".
    ASSERT_TRUE(backendCli->HttpRequested());
    // With port 0 the system picks a free port, and StartHttp returns the one it got. Tests
    // running side by side therefore do not compete for a fixed number.
    const int port = backendCli->StartHttp();
    ASSERT_GT(port, 0);
    const client::HttpTransportSettings where{"127.0.0.1", port};
    const client::RawReply reply = client::CallOverHttp(
        where, "RegisterWithEmail", R"({"email":"carol@example.com","userName":"Carol","password":"secret-pw"})", "");
    ASSERT_TRUE(reply.ok) << reply.error.message;
    const std::string ticket = nlohmann::json::parse(reply.body).at("sessionTicket");
    const Result<SessionInfo> session = client::CheckSessionOverHttp(where, ticket);
    ASSERT_TRUE(session.Ok());
    EXPECT_EQ(session.Value().displayName, "Carol");
    // In-process, the relay asks the same back end directly.
    EXPECT_EQ(Must(backendCli->Open().GetService().Accounts().CheckSession(ticket)).displayName, "Carol");
    backendCli->StopHttp();
    // With the door stopped the call must fail, and CallOverHttp reports that through `ok` and not
    // by an exception.
    EXPECT_FALSE(client::CallOverHttp({"127.0.0.1", port, 300, 300, 1}, "GetCatalogue", "{}", "").ok);
}

TEST_F(CliTest, TheHelpShowsEveryLimitWithItsDefault) {
    CLI::App app{"fireteam-server"};
    cli::BackendCli backendCli(app);
    // Nothing has been parsed here, so the help shows the built-in defaults.
    const std::string help = app.help();
    const std::pair<const char*, const char*> options[] = {
        {"--max-body-bytes", "65536"},
        {"--max-header-bytes", "8192"},
        {"--requests-per-minute", "6000"},
        {"--requests-per-account", "600"},
        {"--http-connections", "10000"},
        {"--http-connections-per-address", "128"},
        {"--http-header-timeout-ms", "10000"},
        {"--http-body-timeout-ms", "10000"},
        {"--http-idle-timeout-ms", "60000"},
        {"--http-write-timeout-ms", "10000"},
        {"--sign-in-failures-per-account-address", "10"},
        {"--sign-in-failures-per-account", "50"},
        {"--sign-ins-per-address", "60"},
        {"--client-credits-per-call", "20000"},
        {"--client-credits-per-day", "200000"},
        {"--http-threads", "8"},
    };
    for (const auto& [option, value] : options) {
        // The added space ends the option's name. Without it "--sign-in-failures-per-account"
        // would also match the start of "--sign-in-failures-per-account-address" and the wrong
        // line could be read.
        const auto at = help.find(std::string(option) + " ");
        ASSERT_NE(at, std::string::npos) << option;
        // Cuts the text from the option to the end of its line. The space added at the end lets a
        // value that closes the line match as well.
        const std::string line = help.substr(at, help.find('\n', at) - at) + " ";
        // Both ends of the value are pinned: "=600 " does not match "=6000 ", so a default with an
        // extra digit fails.
        EXPECT_NE(line.find("=" + std::string(value) + " "), std::string::npos) << line;
    }
    // The options reach the settings they name.
    std::unique_ptr<CLI::App> parsed;
    const auto config =
        Parse({"--client-credits-per-call", "5000", "--sign-in-failures-per-account", "7"}, parsed)->MakeConfig();
    EXPECT_EQ(config.settings.limits.maxClientCreditsPerCall, 5000);
    EXPECT_EQ(config.settings.limits.signInFailuresPerAccount, 7);
}

TEST_F(CliTest, BadSettingsAreClearErrors) {
    std::unique_ptr<CLI::App> app;
    // Parse has already passed "min", so the option occurs twice here; the bad second value is
    // still refused while parsing, before any back end is opened.
    EXPECT_THROW(Parse({"--argon2-cost", "free"}, app), CLI::ValidationError);
    EXPECT_THROW(Parse({"--catalogue", "/no/such/file.json"}, app), CLI::ValidationError);

    // The URL gets through parsing; its unknown kind is found only when Open is called, hence the
    // try block around Open alone.
    auto badDb = Parse({}, app, "mysql://somewhere");
    try {
        badDb->Open();
        ADD_FAILURE() << "an unknown database opened";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("unknown database"), std::string::npos) << e.what();
    }

    ::unsetenv("FIRETEAM_TEST_EMPTY_SECRET");
    // The option takes the name of a variable, not the secret. An unset variable must stop
    // MakeConfig, not leave the server running without the secret it was told to use.
    EXPECT_THROW(Parse({"--social-secret-env", "FIRETEAM_TEST_EMPTY_SECRET"}, app)->MakeConfig(), std::runtime_error);
    const std::string secretFile = database.File() + ".secret";
    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before MakeConfig is called.
    std::ofstream(secretFile) << "short\n";
    EXPECT_THROW(Parse({"--social-secret-file", secretFile}, app)->MakeConfig(), std::runtime_error);
    // Opening the file again truncates it, so nothing of the short secret remains.
    std::ofstream(secretFile) << "a-long-enough-secret-for-tokens\n";
    // The file ends in a line feed but the setting does not: the line end is stripped, so a secret
    // saved by a text editor works.
    EXPECT_EQ(Parse({"--social-secret-file", secretFile}, app)->MakeConfig().settings.socialTokenSecret,
              "a-long-enough-secret-for-tokens");
}

}  // namespace
}  // namespace backend::test
