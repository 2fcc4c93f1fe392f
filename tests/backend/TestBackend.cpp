/*
 * Sets up what a test runs on and clears it away again. TestDatabase creates a database under a
 * random name in its constructor and drops it in its destructor; TestBackend hands the URL of one
 * to a Backend, along with pointers to its own clock and random source. The back end is the last
 * member declared and so the first destroyed, which keeps those pointers valid for its whole life
 * and closes it before its database is dropped.
 */
#include "TestBackend.h"

#include <pqxx/pqxx>

#include <filesystem>
#include <fstream>
#include <random>

namespace backend::test {

namespace {

std::string RandomSuffix() {
    std::random_device device;
    std::mt19937_64 gen(device());
    return std::to_string(gen());
}

}  // namespace

std::string DataFile(const std::string& name) {
    return std::string(BACKEND_TEST_DATA) + "/" + name;
}

ServiceSettings TestSettings() {
    ServiceSettings s;
    s.passwordCost = PasswordCost::Minimum();
    s.catalogue = Catalogue::FromFile(DataFile("catalogue.json"));
    s.reservedNames = ReservedNames::FromFile(DataFile("reserved-names.json"));
    s.socialTokenSecret = kSocialSecret;
    return s;
}

// Any kind but "sqlite" is taken as PostgreSQL. The members that stay empty tell the destructor
// what there is to remove: a memory database sets neither m_dir nor m_pgName.
TestDatabase::TestDatabase(const std::string& kind, bool onDisk) : m_kind(kind) {
    if (kind == "sqlite") {
        if (!onDisk) {
            m_url = "sqlite::memory:";
            return;
        }
        m_dir = (std::filesystem::temp_directory_path() / ("fireteam-backend-" + RandomSuffix())).string();
        std::filesystem::create_directories(m_dir);
        m_file = m_dir + "/test.db";
        m_url = "sqlite:" + m_file;
        return;
    }
    std::ifstream in(BACKEND_PG_URL_FILE);
    // Reads a single word, so a line end after the URL does no harm; a file that is absent or
    // empty fails here.
    if (!(in >> m_pgAdminUrl)) {
        throw std::runtime_error(std::string("no PostgreSQL test server (") + BACKEND_PG_URL_FILE +
                                 "): run these tests through ctest, which starts one");
    }
    m_pgName = "t" + RandomSuffix();
    pqxx::connection admin(m_pgAdminUrl);
    // PostgreSQL refuses CREATE DATABASE and DROP DATABASE inside a transaction block, hence
    // nontransaction.
    pqxx::nontransaction tx(admin);
    tx.exec("CREATE DATABASE " + tx.quote_name(m_pgName));
    // Swaps the database name after the last slash: a URL ending in "/postgres" ends in "/t42"
    // instead.
    m_url = m_pgAdminUrl.substr(0, m_pgAdminUrl.rfind('/') + 1) + m_pgName;
}

TestDatabase::~TestDatabase() {
    // An exception leaving a destructor would end the whole test program.
    try {
        if (!m_pgName.empty()) {
            pqxx::connection admin(m_pgAdminUrl);
            pqxx::nontransaction tx(admin);
            // FORCE ends sessions still connected, which would otherwise make the drop fail.
            tx.exec("DROP DATABASE IF EXISTS " + tx.quote_name(m_pgName) + " WITH (FORCE)");
        }
        if (!m_dir.empty()) {
            std::filesystem::remove_all(m_dir);
        }
    } catch (const std::exception&) {
        // A leftover database dies with the throwaway server.
    }
}

TestBackend::TestBackend(const std::string& kind, bool onDisk, ServiceSettings settings) : database(kind, onDisk) {
    BackendConfig config;
    config.databaseUrl = database.Url();
    config.settings = std::move(settings);
    config.clock = &clock;
    config.random = &random;
    config.postgresConnections = 4;
    backend = std::make_unique<Backend>(std::move(config));
}

SignInResult TestBackend::Register(const std::string& name) {
    return Must(S().Accounts().Register(RegisterRequest{name + "@example.com", name, "password-" + name, ""}, ""));
}

std::int64_t TestBackend::CountRows(const std::string& table) {
    std::int64_t rows = -1;
    backend->GetDatabase().Transact(
        [&](storage::Transaction& tx) { rows = tx.Query("SELECT COUNT(*) FROM " + table).front().Int(0); });
    return rows;
}

}  // namespace backend::test
