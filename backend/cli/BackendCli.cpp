/*
 * Connects the command line to the back end. The constructor registers options that CLI11 writes
 * straight into this object's fields, so the other methods make sense only after the app has
 * parsed its arguments. MakeConfig turns the parsed fields into a BackendConfig, and Open builds
 * the one Backend from it on first use. Two paths lead on from there: StartHttp serves the API
 * with an hourly sweep beside it, and RunAdmin carries out a single operator command and returns
 * an exit code.
 */
#include "backend/cli/BackendCli.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>
#include <CLI/CLI.hpp>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <ostream>
#include <sstream>
#include <thread>

#include "backend/core/Backend.h"
#include "backend/core/NameRules.h"
#include "backend/core/Queries.h"
#include "backend/http/HttpServer.h"

namespace backend::cli {

// The subcommand pointers belong to the CLI::App, which must outlive this record. The value fields
// are shared: ban, unban, grant-name and currency all fill account, while outbox and reports share
// limit. That works because exactly one admin subcommand is accepted per run.
struct AdminOptions {
    CLI::App* admin = nullptr;
    CLI::App* ban = nullptr;
    CLI::App* unban = nullptr;
    CLI::App* bans = nullptr;
    CLI::App* titleData = nullptr;
    CLI::App* grantName = nullptr;
    CLI::App* currency = nullptr;
    CLI::App* outbox = nullptr;
    CLI::App* reports = nullptr;
    CLI::App* sweep = nullptr;

    std::string account;
    bool byName = false;
    std::string reason;
    // A fraction is allowed; RunAdmin turns hours into seconds.
    double hours = 0;
    std::string key;
    std::string value;
    bool remove = false;
    std::string name;
    std::string currencyCode;
    std::int64_t delta = 0;
    std::int64_t after = 0;
    std::int64_t limit = 100;
};

// Deletes what has expired, once an hour, until it is destroyed.
class Sweeper {
public:
    // The thread starts inside the initialiser and uses the other members at once. It keeps a
    // reference to op, so the operator service must outlive the sweeper.
    explicit Sweeper(OperatorService& op) : m_thread([this, &op] { Run(op); }) {}
    ~Sweeper() {
        {
            // Setting the flag under the mutex closes the gap between the thread's test of it and
            // its going to sleep; otherwise the wake-up could be missed and the join could last up
            // to an hour. Run holds the same mutex while it sweeps, so a sweep in progress is
            // finished first.
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

private:
    void Run(OperatorService& op) {
        std::unique_lock lock(m_mutex);
        // wait_for returns the predicate's value: false after a full hour, which runs a sweep, and
        // true once stopping, which ends the loop. A spurious wake-up goes back to waiting. The
        // first sweep comes an hour after the start, not at once.
        while (!m_wake.wait_for(lock, std::chrono::hours(1), [this] { return m_stop; })) {
            const auto swept = op.Sweep();
            // A failed sweep is only logged; the loop goes on and tries again an hour later.
            if (!swept) {
                spdlog::warn("back end: the sweep of expired records failed: {}", swept.GetError().message);
            }
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    // Must stay the last member: members are built in declaration order, so the mutex, condition
    // variable and flag exist before the thread touches them.
    std::thread m_thread;
};

namespace {

std::string ReadSecretFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error("cannot read the social-token secret file " + path);
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string secret = text.str();
    // Text files usually end in a line break that is not part of the secret, and keeping it would
    // change the key. A file holding "abc" and CR LF yields "abc"; spaces and inner line breaks
    // stay.
    while (!secret.empty() && (secret.back() == '\n' || secret.back() == '\r')) {
        secret.pop_back();
    }
    return secret;
}

// Texts from players go to the operator's terminal: control characters are shown, not obeyed.
std::string Printable(const std::string& text, bool keepNewlines) {
    std::string out;
    for (const char c : text) {
        // Plain char may be signed, and then bytes from 0x80 up would be negative and count as
        // less than 0x20.
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && !(keepNewlines && c == '\n')) || u == 0x7F) {
            out += fmt::format("\\x{:02x}", u);
        } else {
            out += c;
        }
    }
    return out;
}

// Binds the same two fields for each command that names an account; RunAdmin later resolves a
// display name to the id in one place.
void AddAccountArgument(CLI::App* cmd, AdminOptions& a) {
    cmd->add_option("account", a.account, "account id (or display name with --by-name)")->required();
    cmd->add_flag("--by-name", a.byName, "the account is given by its display name");
}

}  // namespace

// CLI11 keeps references to the fields given here, so this object must stay alive and in place
// until parsing is done. capture_default_str copies a field's present value into the help text, so
// the defaults shown are those of the option records.
BackendCli::BackendCli(CLI::App& app) : m_admin(std::make_unique<AdminOptions>()) {
    BackendOptions& o = m_options;
    app.add_option("--db", o.db, "back-end database: sqlite:PATH or postgresql://...")->capture_default_str();
    app.add_option("--http-port", o.httpPort, "serve the back end's HTTP API on this port (0: any free port)")
        ->check(CLI::Range(0, 65535));
    app.add_option("--http-bind", o.http.bindAddress, "address of the HTTP API (TLS belongs to a reverse proxy)")
        ->capture_default_str();
    // The chosen word goes to PasswordCost::Named, so this list and the names known there have to
    // match.
    app.add_option("--argon2-cost", o.argon2Cost, "password hashing cost")
        ->check(CLI::IsMember({"min", "interactive", "moderate"}))
        ->capture_default_str();
    app.add_option("--reserved-names", o.reservedNamesFile, "JSON file with the bot names and staff names")
        ->check(CLI::ExistingFile);
    app.add_option("--catalogue", o.catalogueFile, "JSON file with the item catalogue")->check(CLI::ExistingFile);
    auto* secretFile = app.add_option("--social-secret-file", o.socialSecretFile,
                                      "file holding the secret that signs social access tokens")
                           ->check(CLI::ExistingFile);
    // Giving both secret options is a parse error, so MakeConfig never has to choose between them.
    app.add_option("--social-secret-env", o.socialSecretEnv,
                   "environment variable holding the secret that signs social access tokens")
        ->excludes(secretFile);
    app.add_option("--max-body-bytes", o.http.maxBodyBytes,
                   "largest HTTP request body, counted decoded (compressed bodies are refused)")
        ->check(CLI::Range(std::size_t{256}, std::size_t{16} * 1024 * 1024))
        ->capture_default_str();
    app.add_option("--max-header-bytes", o.http.maxHeaderBytes, "largest HTTP request header")
        ->check(CLI::Range(std::size_t{1024}, std::size_t{1024} * 1024))
        ->capture_default_str();
    app.add_option("--requests-per-minute", o.http.requestsPerAddressPerMinute,
                   "HTTP requests per client address and minute (players may share an address)")
        ->check(CLI::Range(1, 100'000'000))
        ->capture_default_str();
    app.add_option("--requests-per-account", o.http.requestsPerAccountPerMinute,
                   "HTTP requests per signed-in account and minute")
        ->check(CLI::Range(1, 100'000'000))
        ->capture_default_str();
    app.add_option("--http-connections", o.http.maxConnections, "open HTTP connections in all")
        ->check(CLI::Range(1, 1'000'000))
        ->capture_default_str();
    app.add_option("--http-connections-per-address", o.http.maxConnectionsPerAddress,
                   "open HTTP connections per client address (not applied with --trust-forwarded-for)")
        ->check(CLI::Range(1, 1'000'000))
        ->capture_default_str();
    struct Timeout {
        const char* name;
        // A reference, so that the option binds to the field in m_options. The list of Timeout
        // records is a temporary that is gone after the loop, long before parsing writes the
        // values.
        std::int64_t& value;
        const char* what;
    };
    for (const Timeout& t :
         {Timeout{"--http-header-timeout-ms", o.headerTimeoutMs,
                  "a request's header must be in within this time of its first byte"},
          Timeout{"--http-body-timeout-ms", o.bodyTimeoutMs,
                  "a request's body must be in within this time of its header"},
          Timeout{"--http-idle-timeout-ms", o.idleTimeoutMs,
                  "a kept-alive connection with no request is closed after this time"},
          Timeout{"--http-write-timeout-ms", o.writeTimeoutMs, "an answer must be sent within this time"}}) {
        app.add_option(t.name, t.value, t.what)
            ->check(CLI::Range(std::int64_t{50}, std::int64_t{3'600'000}))
            ->capture_default_str();
    }
    app.add_option("--sign-in-failures-per-account-address", o.limits.signInFailuresPerAccountAddress,
                   "failed sign-ins of one account from one address in 5 minutes, before that address waits")
        ->check(CLI::Range(1, 100'000))
        ->capture_default_str();
    app.add_option("--sign-in-failures-per-account", o.limits.signInFailuresPerAccount,
                   "failed sign-ins of one account from all addresses in 5 minutes, before the account waits")
        ->check(CLI::Range(1, 1'000'000))
        ->capture_default_str();
    app.add_option("--sign-ins-per-address", o.limits.signInsPerAddress,
                   "sign-in and registration attempts per address in 5 minutes")
        ->check(CLI::Range(1, 1'000'000))
        ->capture_default_str();
    app.add_option("--client-credits-per-call", o.limits.maxClientCreditsPerCall,
                   "most credits a player's client may add at once (the largest match reward)")
        ->check(CLI::Range(std::int64_t{1}, std::int64_t{2'147'483'647}))
        ->capture_default_str();
    app.add_option("--client-credits-per-day", o.limits.maxClientCreditsPerDay,
                   "most credits a player's client may add in a UTC day")
        ->check(CLI::Range(std::int64_t{1}, std::int64_t{2'147'483'647}))
        ->capture_default_str();
    app.add_option("--ad-rewards-per-day", o.limits.maxAdRewardsPerDay,
                   "rewarded ad views one player is paid for in a UTC day")
        ->check(CLI::Range(std::int64_t{0}, std::int64_t{1000}))
        ->capture_default_str();
    app.add_option("--session-hours", o.sessionHours, "how long a session ticket lasts")
        ->check(CLI::Range(1, 24 * 90))
        ->capture_default_str();
    app.add_option("--http-threads", o.http.threads, "worker threads that run the HTTP API's operations")
        ->check(CLI::Range(1, 256))
        ->capture_default_str();
    app.add_option("--pg-connections", o.postgresConnections, "PostgreSQL connections")
        ->check(CLI::Range(1, 256))
        ->capture_default_str();
    app.add_flag("--trust-forwarded-for", o.http.trustForwardedFor,
                 "take client addresses from X-Forwarded-For (only behind a proxy that sets it)");

    AdminOptions& a = *m_admin;
    a.admin = app.add_subcommand("admin", "operator commands on the back end's database");
    // Requires exactly one subcommand, which the shared fields and the if chain in RunAdmin rely
    // on.
    a.admin->require_subcommand(1);

    a.ban = a.admin->add_subcommand("ban", "ban an account (its sessions end at once)");
    AddAccountArgument(a.ban, a);
    a.ban->add_option("--reason", a.reason, "shown to the player at sign-in")->required();
    // The upper bound of a million hours is 3.6 billion seconds, more than 32 bits hold with a
    // sign but well within a Timestamp.
    a.ban->add_option("--hours", a.hours, "length of the ban; 0 or none: permanent")->check(CLI::Range(0.0, 1e6));

    a.unban = a.admin->add_subcommand("unban", "lift an account's ban");
    AddAccountArgument(a.unban, a);

    a.bans = a.admin->add_subcommand("bans", "list the bans");

    a.titleData = a.admin->add_subcommand("title-data", "set or remove a title data text (BundleID, PromoteKey)");
    a.titleData->add_option("key", a.key, "name")->required();
    // Not required, because --remove needs no text.
    a.titleData->add_option("value", a.value, "text");
    a.titleData->add_flag("--remove", a.remove, "remove the key");

    a.grantName = a.admin->add_subcommand("grant-name", "give a display name, reserved staff names included");
    AddAccountArgument(a.grantName, a);
    a.grantName->add_option("name", a.name, "the display name")->required();

    a.currency = a.admin->add_subcommand("currency", "add to (or, negative, take from) a balance");
    AddAccountArgument(a.currency, a);
    a.currency->add_option("code", a.currencyCode, "CO or GO")->required()->check(CLI::IsMember({"CO", "GO"}));
    a.currency->add_option("delta", a.delta, "amount")->required();

    a.outbox = a.admin->add_subcommand(
        "outbox", "hand the waiting recovery mails over: print them and take them out of the outbox");
    a.reports = a.admin->add_subcommand("reports", "list player reports");
    a.reports->add_option("--after", a.after, "only records after this number")->check(CLI::Range(0LL, 1LL << 62));
    // Both commands write to the same limit, which is harmless as only one of them can be parsed
    // in a run.
    for (CLI::App* cmd : {a.outbox, a.reports}) {
        cmd->add_option("--limit", a.limit, "most records")->check(CLI::Range(1, 1000))->capture_default_str();
    }
    a.sweep = a.admin->add_subcommand("sweep", "delete expired sessions, applications, invitations, recovery codes");
}

BackendCli::~BackendCli() {
    // The server and the sweeper use the Backend by reference, so they are stopped here before the
    // members are destroyed, whatever order those are declared in.
    StopHttp();
}

// Reads the named files and the environment at the time of the call, and throws when a secret
// cannot be read or is too short.
BackendConfig BackendCli::MakeConfig() const {
    const BackendOptions& o = m_options;
    BackendConfig config;
    config.databaseUrl = o.db;
    config.postgresConnections = o.postgresConnections;
    ServiceSettings& s = config.settings;
    s.passwordCost = PasswordCost::Named(o.argon2Cost);
    // Hours to seconds: 24 gives 86,400.
    s.sessionLifetime = static_cast<Timestamp>(o.sessionHours) * 3600;
    s.limits = o.limits;
    if (!o.reservedNamesFile.empty()) {
        s.reservedNames = ReservedNames::FromFile(o.reservedNamesFile);
    }
    if (!o.catalogueFile.empty()) {
        s.catalogue = Catalogue::FromFile(o.catalogueFile);
    } else {
        // An empty JSON object stands in for the file, so a back end without a catalogue still
        // starts; the warning tells the operator why there is nothing to buy.
        s.catalogue = Catalogue::FromJsonText("{}");
        spdlog::warn("back end: no --catalogue given; the catalogue is empty");
    }
    if (!o.socialSecretFile.empty()) {
        s.socialTokenSecret = ReadSecretFile(o.socialSecretFile);
    } else if (!o.socialSecretEnv.empty()) {
        const char* value = std::getenv(o.socialSecretEnv.c_str());
        // getenv gives null for an unset variable and an empty text for one set to nothing. Both
        // stop the start, since naming a variable says that a secret is expected.
        if (!value || !*value) {
            throw std::runtime_error("the environment variable " + o.socialSecretEnv + " is empty");
        }
        s.socialTokenSecret = value;
    }
    // Counts bytes, not characters: 15 are refused, 16 pass. With neither option given the secret
    // is empty and the length test is skipped.
    if (!s.socialTokenSecret.empty() && s.socialTokenSecret.size() < 16) {
        throw std::runtime_error("the social-token secret needs at least 16 bytes");
    }
    return config;
}

Backend& BackendCli::Open() {
    // Opened on first use and then reused, so admin commands and the server share one Backend. If
    // construction throws, the pointer stays null and a later call tries again. There is no lock,
    // so first calls must not run at the same time on two threads.
    if (!m_backend) {
        try {
            m_backend = std::make_unique<Backend>(MakeConfig());
        } catch (const std::exception& e) {
            throw std::runtime_error(std::string("back end: ") + e.what());
        }
    }
    return *m_backend;
}

int BackendCli::StartHttp() {
    Backend& backend = Open();
    // Works on a copy, which leaves the parsed options as they were.
    HttpSettings http = m_options.http;
    // A negative port becomes 0, which asks for any free port.
    http.port = std::max(0, m_options.httpPort);
    http.headerTimeout = std::chrono::milliseconds(m_options.headerTimeoutMs);
    http.bodyTimeout = std::chrono::milliseconds(m_options.bodyTimeoutMs);
    http.idleTimeout = std::chrono::milliseconds(m_options.idleTimeoutMs);
    http.writeTimeout = std::chrono::milliseconds(m_options.writeTimeoutMs);
    m_http = std::make_unique<HttpServer>(backend.GetDispatcher(), http, backend.GetService().GetClock());
    // Keeps the port Start reports rather than the option, because with port 0 the number is known
    // only after binding.
    m_httpPort = m_http->Start();
    // Comes last, so a server that fails to start by throwing leaves no sweep thread behind.
    m_sweeper = std::make_unique<Sweeper>(backend.GetService().Operator());
    return m_httpPort;
}

void BackendCli::StopHttp() {
    // Joins the sweep thread first, waiting for a running sweep to end. The null test below makes
    // a second call harmless, as when the destructor follows an explicit stop, and -1 marks that
    // nothing is being served.
    m_sweeper.reset();
    if (m_http) {
        m_http->Stop();
    }
    m_http.reset();
    m_httpPort = -1;
}

bool BackendCli::AdminRequested() const {
    // Tells the caller, after parsing, whether to take the RunAdmin path.
    return m_admin->admin->parsed();
}

int BackendCli::RunAdmin(std::ostream& out, std::ostream& err) {
    const AdminOptions& a = *m_admin;
    // Gives a refusal its one form and the exit code 1. The message may quote text from players,
    // so it goes through Printable.
    auto fail = [&](const Error& e) {
        err << "refused: " << Printable(e.message, false) << " (" << e.code << " " << e.name << ")\n";
        return 1;
    };
    try {
        // Inside the try block because opening reads files and the database; such failures are
        // printed and return 1 like the rest.
        Service& service = Open().GetService();
        OperatorService& op = service.Operator();
        std::string accountId = a.account;
        if (a.byName && !accountId.empty()) {
            // A LookupRequest must have exactly one field set, and the display name is the third.
            // Commands without an account argument leave accountId empty and skip this step.
            const auto found = service.Accounts().Lookup(LookupRequest{"", "", a.account});
            if (!found) {
                return fail(found.GetError());
            }
            accountId = found.Value().accountId;
        }
        if (a.ban->parsed()) {
            // Half an hour, 0.5, becomes 1800 seconds, and 0 stays 0, a permanent ban. The
            // result's expires uses 0 in the same sense, which is why it prints as "forever" and
            // not as a date in 1970.
            const auto ban = op.Ban(accountId, a.reason, static_cast<Timestamp>(a.hours * 3600));
            if (!ban) {
                return fail(ban.GetError());
            }
            out << "banned " << accountId << " until "
                << (ban.Value().expires == 0 ? std::string("forever") : IsoTime(ban.Value().expires)) << "\n";
        } else if (a.unban->parsed()) {
            const auto done = op.Unban(accountId);
            if (!done) {
                return fail(done.GetError());
            }
            out << "unbanned " << accountId << "\n";
        } else if (a.bans->parsed()) {
            const auto bans = op.ListBans();
            if (!bans) {
                return fail(bans.GetError());
            }
            for (const BanRecord& b : bans.Value()) {
                out << b.accountId << " until " << (b.expires == 0 ? std::string("forever") : IsoTime(b.expires))
                    << ": " << Printable(b.reason, false) << "\n";
            }
        } else if (a.titleData->parsed()) {
            // With --remove, a text given as well is ignored.
            const auto done = a.remove ? op.RemoveTitleData(a.key) : op.SetTitleData(a.key, a.value);
            if (!done) {
                return fail(done.GetError());
            }
            out << (a.remove ? "removed " : "set ") << a.key << "\n";
        } else if (a.grantName->parsed()) {
            const auto done = service.Accounts().GrantDisplayName(accountId, a.name);
            if (!done) {
                return fail(done.GetError());
            }
            out << accountId << " is now " << a.name << "\n";
        } else if (a.currency->parsed()) {
            const auto balance = service.Economy().AdjustCurrency(accountId, a.currencyCode, a.delta);
            if (!balance) {
                return fail(balance.GetError());
            }
            out << accountId << " " << a.currencyCode << " " << balance.Value().balance << "\n";
        } else if (a.outbox->parsed()) {
            // Taking the mails removes them from the outbox, so this output has to be kept: a
            // second run does not print them again.
            const auto mails = op.TakeOutbox(a.limit);
            if (!mails) {
                return fail(mails.GetError());
            }
            for (const MailRecord& m : mails.Value()) {
                out << "#" << m.id << " " << IsoTime(m.created) << " to " << Printable(m.recipient, false) << "\n"
                    << "Subject: " << Printable(m.subject, false) << "\n\n"
                    << Printable(m.body, true) << "\n\n";
            }
        } else if (a.reports->parsed()) {
            // To page through a long list, pass the last number printed as the next --after.
            const auto reports = op.ListReports(a.after, a.limit);
            if (!reports) {
                return fail(reports.GetError());
            }
            for (const ReportRecord& r : reports.Value()) {
                out << "#" << r.id << " " << IsoTime(r.created) << " " << r.reporterId << " reported " << r.reportedId
                    << ": " << Printable(r.comment, false) << "\n";
            }
        } else if (a.sweep->parsed()) {
            // The same sweep the server runs hourly, for a database that no server is tending.
            const auto done = op.Sweep();
            if (!done) {
                return fail(done.GetError());
            }
            out << "swept\n";
        }
        return 0;
    } catch (const std::exception& e) {
        err << e.what() << "\n";
        return 1;
    }
}

}  // namespace backend::cli
