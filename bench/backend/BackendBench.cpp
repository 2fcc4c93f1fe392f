// Back-end operations per second through the service (validation, transaction, dialect layer) against bare
// statements doing the same writes and reads on the same kind of database, measured in the same run.
// Rates are wall-clock; each service benchmark reports ratio_to_bare = its rate / the bare rate. PostgreSQL runs on a
// throwaway server this program starts and stops, with fsync on (its commits wait for the disk, as SQLite's do
// here); without PostgreSQL those benchmarks are skipped.
#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>
#include <pqxx/pqxx>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "backend/core/Backend.h"

namespace {

// Both leaderboards, the service's and the bare one, are filled with this many players, so the two
// reads search the same amount of data. Changing it for one side alone would make their ratio
// meaningless.
constexpr int kLeaderboardPlayers = 1000;

// The tables the bare statements work on: the service's own, without its checks.
constexpr const char* kBareTables =
    "CREATE TABLE player_data (account_id TEXT, data_key TEXT, data_value TEXT, updated_at BIGINT, "
    "PRIMARY KEY (account_id, data_key));"
    "CREATE TABLE currencies (account_id TEXT, code TEXT, amount BIGINT, PRIMARY KEY (account_id, code));"
    "CREATE TABLE accounts (id TEXT PRIMARY KEY, display_name TEXT);"
    "CREATE TABLE statistics (account_id TEXT, name TEXT, value BIGINT, updated_at BIGINT, "
    "PRIMARY KEY (account_id, name));"
    "CREATE INDEX statistics_by_value ON statistics (name, value DESC, updated_at, account_id);"
    "INSERT INTO currencies VALUES ('p0', 'CO', 0)";

// Bare rates by key, such as "sqlite data". Report writes an entry after a bare benchmark and
// reads it after the service benchmark with the same key, so both sides must spell the key alike
// and the bare one must run first.
std::map<std::string, double> g_bareRate;
// Stays empty when no server was started, and Skip uses that as its test. Otherwise it names the
// database through which FreshUrl creates the others.
std::string g_pgAdminUrl;
std::string g_workDir;

// Starts on construction, so each benchmark declares it after its setup and right before its loop.
// The clock is steady, so a change of the system time cannot distort a rate.
class Timer {
public:
    Timer() : m_start(std::chrono::steady_clock::now()) {}
    double Seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count(); }

private:
    std::chrono::steady_clock::time_point m_start;
};

// The library may call a benchmark function several times with growing iteration counts, and each
// bare call overwrites the stored rate, so the last one stands. If a filter left the bare
// benchmark out, the key is absent and no ratio is reported. For example, 2000 iterations in 0.5 s
// give 4000 per second, and against a bare 8000 the ratio is 0.5.
void Report(benchmark::State& state, const std::string& key, double seconds, bool bare) {
    state.SetItemsProcessed(state.iterations());
    const double rate = static_cast<double>(state.iterations()) / seconds;
    if (bare) {
        g_bareRate[key] = rate;
    } else if (g_bareRate.count(key)) {
        state.counters["ratio_to_bare"] = rate / g_bareRate[key];
    }
}

// Gives the URL of an empty database, destroying what an earlier call left under the same name.
// This matters because a benchmark function can run more than once, and its table creation or row
// counts would otherwise meet old data.
std::string FreshUrl(const std::string& kind, const std::string& name) {
    if (kind == "sqlite") {
        const std::string file = g_workDir + "/" + name + ".db";
        // The write-ahead log and its shared-memory index belong to the old database, so they go
        // with it. Removing a file that does not exist is no error here.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::remove(file + suffix);
        }
        return "sqlite:" + file;
    }
    pqxx::connection admin(g_pgAdminUrl);
    // PostgreSQL refuses CREATE DATABASE and DROP DATABASE inside a transaction block, so these
    // statements run without one. FORCE ends sessions still connected to the old database, which
    // would otherwise block the drop.
    pqxx::nontransaction tx(admin);
    tx.exec("DROP DATABASE IF EXISTS " + tx.quote_name(name) + " WITH (FORCE)");
    tx.exec("CREATE DATABASE " + tx.quote_name(name));
    // Replaces what follows the last slash: a URL ending in "/postgres" becomes one ending in
    // "/bench_bare_data". This relies on the admin URL having nothing but the database name after
    // that slash.
    return g_pgAdminUrl.substr(0, g_pgAdminUrl.rfind('/') + 1) + name;
}

struct ServiceBench {
    explicit ServiceBench(const std::string& kind, const std::string& name) {
        backend::BackendConfig config;
        config.databaseUrl = FreshUrl(kind, name);
        config.settings.passwordCost = backend::PasswordCost::Minimum();
        config.settings.catalogue = backend::Catalogue::FromJsonText("{}");
        config.postgresConnections = 2;
        b = std::make_unique<backend::Backend>(std::move(config));
        // Signing in goes through b, so this must follow the creation of the back end. The calls
        // being timed are then made as this one account.
        caller.accountId = Device("bench-player-0");
    }
    std::string Device(const std::string& id) {
        return b->GetService()
            .Accounts()
            .SignInWithDevice({id + "-device", "bench-device-secret-0123", true, {}}, "")
            .Value()
            .accountId;
    }
    backend::Service& S() { return b->GetService(); }
    std::unique_ptr<backend::Backend> b;
    backend::Caller caller;
};

// Callers must return at once when this gives true, before they touch FreshUrl, which would try to
// connect with an empty URL.
bool Skip(benchmark::State& state, const std::string& kind) {
    if (kind == "postgresql" && g_pgAdminUrl.empty()) {
        state.SkipWithError("no PostgreSQL server");
        return true;
    }
    return false;
}

// ---- through the service -----------------------------------------------------------------------------------

void ServiceDataWrite(benchmark::State& state, const std::string& kind) {
    if (Skip(state, kind)) {
        return;
    }
    ServiceBench s(kind, "bench_service_data");
    // The counter makes each written value differ from the last ("1%5%1200", then "2%5%1200"), so
    // no iteration stores what is already there. The bare versions build the same text.
    long n = 0;
    Timer timer;
    for (auto _ : state) {
        auto r = s.S().Players().UpdatePlayerData(s.caller, {"", {{"PlayerData", fmt::format("{}%5%1200", ++n)}}, {}});
        if (!r) {
            state.SkipWithError(r.GetError().message.c_str());
        }
    }
    Report(state, kind + " data", timer.Seconds(), false);
}

void ServiceCurrencyAdd(benchmark::State& state, const std::string& kind) {
    if (Skip(state, kind)) {
        return;
    }
    ServiceBench s(kind, "bench_service_currency");
    Timer timer;
    for (auto _ : state) {
        auto r = s.S().Economy().AddCurrency(s.caller, {"CO", 1});
        if (!r) {
            state.SkipWithError(r.GetError().message.c_str());
        }
    }
    Report(state, kind + " currency", timer.Seconds(), false);
}

void ServiceLeaderboard(benchmark::State& state, const std::string& kind) {
    if (Skip(state, kind)) {
        return;
    }
    ServiceBench s(kind, "bench_service_board");
    for (int i = 0; i < kLeaderboardPlayers; ++i) {
        // Multiplying by 7919 modulo the prime 10007 scatters the scores while keeping them
        // distinct for all players: i = 1 gives 7919, i = 2 gives 5831, i = 3 gives 3743. Rows
        // therefore don't arrive in rank order, and no ties occur. The bare boards use the same
        // formula.
        const backend::Caller player{s.Device(fmt::format("bench-board-{}", i))};
        (void)s.S().Players().UpdateStatistics(player, {"", {{"RankingScore", (i * 7919) % 10007}}});
    }
    Timer timer;
    for (auto _ : state) {
        auto r = s.S().Players().GetLeaderboard({"RankingScore", 0, 16});
        // A result of another size would mean that a different amount of work was timed, so it
        // counts as an error rather than as a fast read.
        if (!r || r.Value().size() != 16) {
            state.SkipWithError("short leaderboard");
        }
    }
    Report(state, kind + " board", timer.Seconds(), false);
}

// ---- bare SQLite --------------------------------------------------------------------------------------------

struct BareSqlite {
    explicit BareSqlite(const std::string& name)
        : db(FreshUrl("sqlite", name).substr(7), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE) {
        // With the log in WAL mode, FULL makes each commit sync the log to disk. A weaker setting
        // would let the bare writes skip the wait and raise the rate the service is compared with.
        db.exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON");
        db.exec(kBareTables);
    }
    // BEGIN IMMEDIATE takes the write lock at the start instead of at the first write. The
    // statement is reset after it runs because SQLite refuses new bindings on one that has been
    // stepped and not reset.
    void InTransaction(SQLite::Statement& stmt) {
        db.exec("BEGIN IMMEDIATE");
        stmt.exec();
        stmt.reset();
        db.exec("COMMIT");
    }
    SQLite::Database db;
};

void BareSqliteDataWrite(benchmark::State& state) {
    BareSqlite s("bare_data");
    // Prepared once and reused, so parsing is not part of the measured loop. The first iteration
    // inserts the row and later ones take the conflict branch. Being declared after s, the
    // statement is finalized before the database closes.
    SQLite::Statement upsert(s.db,
                             "INSERT INTO player_data VALUES ('p0', 'PlayerData', ?, 0) ON CONFLICT (account_id, "
                             "data_key) DO UPDATE SET data_value = excluded.data_value");
    long n = 0;
    Timer timer;
    for (auto _ : state) {
        upsert.bind(1, fmt::format("{}%5%1200", ++n));
        s.InTransaction(upsert);
    }
    Report(state, "sqlite data", timer.Seconds(), true);
}

void BareSqliteCurrencyAdd(benchmark::State& state) {
    BareSqlite s("bare_currency");
    // Needs the row for 'p0' and 'CO' that kBareTables inserts; without it the update would match
    // nothing and the loop would time empty commits.
    SQLite::Statement add(s.db, "UPDATE currencies SET amount = amount + 1 WHERE account_id = 'p0' AND code = 'CO'");
    Timer timer;
    for (auto _ : state) {
        s.InTransaction(add);
    }
    Report(state, "sqlite currency", timer.Seconds(), true);
}

void BareSqliteLeaderboard(benchmark::State& state) {
    BareSqlite s("bare_board");
    // One transaction around all the inserts means one sync instead of one for each of the 2000
    // rows.
    s.db.exec("BEGIN");
    for (int i = 0; i < kLeaderboardPlayers; ++i) {
        SQLite::Statement account(s.db, "INSERT INTO accounts VALUES (?, ?)");
        account.bind(1, fmt::format("p{}", i));
        account.bind(2, fmt::format("Player{}", i));
        account.exec();
        SQLite::Statement stat(s.db, "INSERT INTO statistics VALUES (?, 'RankingScore', ?, 0)");
        stat.bind(1, fmt::format("p{}", i));
        stat.bind(2, (i * 7919) % 10007);
        stat.exec();
    }
    s.db.exec("COMMIT");
    SQLite::Statement top(s.db,
                          "SELECT s.account_id, a.display_name, s.value FROM statistics s JOIN accounts a ON a.id = "
                          "s.account_id WHERE s.name = 'RankingScore' ORDER BY s.value DESC, s.updated_at, "
                          "s.account_id LIMIT 16");
    Timer timer;
    for (auto _ : state) {
        int rows = 0;
        // Stepping to the end fetches all the rows, as the query does its work only while stepped.
        // The reset then lets the next iteration run it from the start.
        while (top.executeStep()) {
            ++rows;
        }
        top.reset();
        benchmark::DoNotOptimize(rows);
    }
    Report(state, "sqlite board", timer.Seconds(), true);
}

// ---- bare PostgreSQL ----------------------------------------------------------------------------------------

std::unique_ptr<pqxx::connection> BarePostgres(const std::string& name) {
    auto conn = std::make_unique<pqxx::connection>(FreshUrl("postgresql", name));
    // The work object refers to the connection itself, not to the pointer, so handing conn to the
    // caller while tx still exists is sound. Without the commit, its destructor would roll the
    // tables back.
    pqxx::work tx(*conn);
    tx.exec(kBareTables);
    tx.commit();
    return conn;
}

void BarePgDataWrite(benchmark::State& state) {
    if (Skip(state, "postgresql")) {
        return;
    }
    auto conn = BarePostgres("bench_bare_data");
    long n = 0;
    Timer timer;
    for (auto _ : state) {
        // A new transaction in each iteration makes every write pay for its own commit, like
        // InTransaction does for SQLite.
        pqxx::work tx(*conn);
        tx.exec_params(
            "INSERT INTO player_data VALUES ('p0', 'PlayerData', $1, 0) ON CONFLICT (account_id, data_key) "
            "DO UPDATE SET data_value = excluded.data_value",
            fmt::format("{}%5%1200", ++n));
        tx.commit();
    }
    Report(state, "postgresql data", timer.Seconds(), true);
}

void BarePgCurrencyAdd(benchmark::State& state) {
    if (Skip(state, "postgresql")) {
        return;
    }
    auto conn = BarePostgres("bench_bare_currency");
    Timer timer;
    for (auto _ : state) {
        pqxx::work tx(*conn);
        tx.exec_params("UPDATE currencies SET amount = amount + $1 WHERE account_id = 'p0' AND code = 'CO'", 1);
        tx.commit();
    }
    Report(state, "postgresql currency", timer.Seconds(), true);
}

void BarePgLeaderboard(benchmark::State& state) {
    if (Skip(state, "postgresql")) {
        return;
    }
    auto conn = BarePostgres("bench_bare_board");
    {
        // The inner block ends this transaction object before the loop opens its own, since a pqxx
        // connection allows only one at a time.
        pqxx::work tx(*conn);
        for (int i = 0; i < kLeaderboardPlayers; ++i) {
            tx.exec_params("INSERT INTO accounts VALUES ($1, $2)", fmt::format("p{}", i), fmt::format("Player{}", i));
            tx.exec_params("INSERT INTO statistics VALUES ($1, 'RankingScore', $2, 0)", fmt::format("p{}", i),
                           (i * 7919) % 10007);
        }
        tx.commit();
    }
    Timer timer;
    for (auto _ : state) {
        pqxx::work tx(*conn);
        const auto rows = tx.exec_params(
            "SELECT s.account_id, a.display_name, s.value FROM statistics s JOIN accounts a ON a.id = s.account_id "
            "WHERE s.name = $1 ORDER BY s.value DESC, s.updated_at, s.account_id LIMIT $2",
            "RankingScore", 16);
        tx.commit();
        benchmark::DoNotOptimize(rows.size());
    }
    Report(state, "postgresql board", timer.Seconds(), true);
}

void Register() {
    using Bare = void (*)(benchmark::State&);
    using Through = void (*)(benchmark::State&, const std::string&);
    // Ties together the three functions that do the same operation, so that a row of the table
    // below yields a bare and a service benchmark for either database.
    struct Pair {
        const char* name;
        Bare sqlite;
        Bare postgres;
        Through service;
    };
    const Pair pairs[] = {
        {"player_data_write", BareSqliteDataWrite, BarePgDataWrite, ServiceDataWrite},
        {"currency_add", BareSqliteCurrencyAdd, BarePgCurrencyAdd, ServiceCurrencyAdd},
        {"leaderboard_top16", BareSqliteLeaderboard, BarePgLeaderboard, ServiceLeaderboard},
    };
    // Benchmarks run in the order of registration, giving names such as "bare/sqlite/currency_add"
    // followed by "service/sqlite/currency_add". Real time is used because a commit mostly waits
    // for the disk: counted in CPU time, half a second would take far longer to reach.
    for (const std::string kind : {"sqlite", "postgresql"}) {
        for (const Pair& p : pairs) {
            // The bare one first: the service one reads its rate.
            benchmark::RegisterBenchmark(fmt::format("bare/{}/{}", kind, p.name).c_str(),
                                         kind == "sqlite" ? p.sqlite : p.postgres)
                ->MinTime(0.5)
                ->UseRealTime();
            benchmark::RegisterBenchmark(fmt::format("service/{}/{}", kind, p.name).c_str(), p.service, kind)
                ->MinTime(0.5)
                ->UseRealTime();
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The process id keeps runs going on at the same time out of each other's databases.
    g_workDir = (std::filesystem::temp_directory_path() / fmt::format("fireteam-bench-{}", ::getpid())).string();
    std::filesystem::create_directories(g_workDir);
    const std::string pgDir = g_workDir + "/pg";
    // Durable, as SQLite's FULL synchronous mode is: the writes are compared as they land on the disk.
    const std::string start = std::string(BENCH_PG_SERVER_SCRIPT) + " start " + pgDir + " --durable >/dev/null";
    if (std::system(start.c_str()) == 0) {
        // Reads a single word up to white space. If nothing can be read the URL stays empty, and
        // Skip then treats the server as missing.
        std::ifstream(pgDir + "/url") >> g_pgAdminUrl;
    } else {
        std::fprintf(stderr, "bench_backend: no PostgreSQL server; its benchmarks are skipped\n");
    }
    Register();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The server keeps its files below the work directory, so it has to stop before that directory
    // is removed.
    if (!g_pgAdminUrl.empty()) {
        const std::string stop = std::string(BENCH_PG_SERVER_SCRIPT) + " stop " + pgDir;
        (void)std::system(stop.c_str());
    }
    std::filesystem::remove_all(g_workDir);
    return 0;
}
