/*
 * Assembles the shared state and turns refusals into exceptions that Guard converts back into
 * results.
 */
#include "backend/core/ServiceContext.h"

#include <spdlog/spdlog.h>

namespace backend {

// The argument s is moved from, so later members read the settings member instead, which must
// therefore stay declared ahead of them.
ServiceContext::ServiceContext(storage::Database& database, ServiceSettings s, const Clock& c, RandomSource& r)
    : db(database),
      settings(std::move(s)),
      clock(c),
      random(r),
      hasher(settings.passwordCost),
      signIns(c, settings.limits),
      recoveryMailsPerAddress(c, settings.limits.recoveryMailsPerAddress, 3600),
      reportsPerPlayer(c, 20, 3600) {
    // An empty secret leaves social null, which marks social sign-in as not configured.
    if (!settings.socialTokenSecret.empty()) {
        social = std::make_unique<SignedTokenVerifier>(settings.socialTokenSecret);
    }
}

void Fail(ErrorCode code, std::string message, std::map<std::string, std::vector<std::string>> details) {
    throw Failure{Error::Make(code, std::move(message), std::move(details))};
}

void FailIf(const std::optional<Error>& error) {
    if (error) {
        throw Failure{*error};
    }
}

Error StorageFailure(const std::exception& e) {
    // The detail goes to the log only; the caller gets a general message.
    spdlog::error("back end: database failure: {}", e.what());
    return Error::Make(ErrorCode::ServiceUnavailable, "the service cannot reach its database; try again later");
}

}  // namespace backend
