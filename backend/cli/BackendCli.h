#pragma once
// The back end's part of fireteam-server: its options, the operator's admin commands and the HTTP door.
//
//   CLI::App app{"fireteam-server"};
//   backend::cli::BackendCli backendCli(app);   // before parsing
//   CLI11_PARSE(app, argc, argv);
//   if (backendCli.AdminRequested()) return backendCli.RunAdmin(std::cout, std::cerr);
//   if (backendCli.HttpRequested()) backendCli.StartHttp();   // throws std::runtime_error with the reason
//   ... relay: backendCli.Open().GetService().Accounts().CheckSession(ticket) ...
//   backendCli.StopHttp();                       // on SIGTERM / SIGINT, before the process ends
#include <iosfwd>
#include <memory>
#include <string>

#include "backend/core/Settings.h"
#include "backend/http/HttpServer.h"

namespace CLI {
class App;
}

namespace backend {
class Backend;
struct BackendConfig;
}  // namespace backend

namespace backend::cli {

struct BackendOptions {
    std::string db = "sqlite:fireteam.db";
    int httpPort = -1;  // -1: no HTTP door; 0: any free port
    std::string argon2Cost = "interactive";
    std::string reservedNamesFile;
    std::string catalogueFile;
    std::string socialSecretFile;
    std::string socialSecretEnv;
    int sessionHours = 24;
    int postgresConnections = 8;
    // The door's and the service's settings the options set; the defaults are theirs.
    HttpSettings http;
    std::int64_t headerTimeoutMs = http.headerTimeout.count();
    std::int64_t bodyTimeoutMs = http.bodyTimeout.count();
    std::int64_t idleTimeoutMs = http.idleTimeout.count();
    std::int64_t writeTimeoutMs = http.writeTimeout.count();
    Limits limits;
};

struct AdminOptions;
class Sweeper;

class BackendCli {
public:
    // Adds the options and the "admin" subcommand (with its own subcommands) to app.
    explicit BackendCli(CLI::App& app);
    ~BackendCli();

    const BackendOptions& Options() const { return m_options; }
    // The settings, files and secret the options name; throws std::runtime_error with what is wrong.
    BackendConfig MakeConfig() const;

    // After parsing: an admin subcommand was given.
    bool AdminRequested() const;
    // Runs it on the database of --db; returns the exit status (0 done, 1 refused or failed).
    int RunAdmin(std::ostream& out, std::ostream& err);

    // After parsing: --http-port was given.
    bool HttpRequested() const { return m_options.httpPort >= 0; }
    // Opens the back end once (database and service) and returns it; throws std::runtime_error.
    Backend& Open();
    // Opens the back end and starts the HTTP door, and an hourly sweep of expired sessions, applications,
    // invitations and recovery codes; returns the bound port.
    int StartHttp();
    void StopHttp();
    int HttpPort() const { return m_httpPort; }

private:
    BackendOptions m_options;
    std::unique_ptr<AdminOptions> m_admin;
    std::unique_ptr<Backend> m_backend;
    std::unique_ptr<HttpServer> m_http;
    std::unique_ptr<Sweeper> m_sweeper;
    int m_httpPort = -1;
};

}  // namespace backend::cli
