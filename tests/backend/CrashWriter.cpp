// Writes to a back end in a loop and says after each commit what it committed, until it is killed.
//   backend_crash_writer DATABASE_URL
// Prints "account ID" once, then "data N" after player data "last" = N is committed and "coin N" after the
// N-th credit is.
#include <cstdio>
#include <exception>
#include <string>

#include "backend/core/Backend.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: backend_crash_writer DATABASE_URL\n");
        return 2;
    }
    try {
        backend::BackendConfig config;
        config.databaseUrl = argv[1];
        config.settings.passwordCost = backend::PasswordCost::Minimum();
        config.postgresConnections = 1;
        backend::Backend b(std::move(config));
        backend::Service& s = b.GetService();
        const auto signIn =
            s.Accounts().SignInWithDevice({"crash-writer-device", "crash-writer-secret-0123", true, {}}, "");
        if (!signIn) {
            return 1;
        }
        const backend::Caller caller{signIn.Value().accountId};
        std::printf("account %s\n", caller.accountId.c_str());
        std::fflush(stdout);
        for (long n = 1;; ++n) {
            if (!s.Players().UpdatePlayerData(caller, {"", {{"last", std::to_string(n)}}, {}})) {
                return 1;
            }
            std::printf("data %ld\n", n);
            std::fflush(stdout);
            if (!s.Economy().AddCurrency(caller, {"CO", 1})) {
                return 1;
            }
            std::printf("coin %ld\n", n);
            std::fflush(stdout);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "backend_crash_writer: %s\n", e.what());
        return 1;
    }
}
