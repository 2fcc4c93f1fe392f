#pragma once
// The device's own account: a random device id and secret made on the first run and kept in the profile's
// protected credential store, so every later run signs in to the same account. A profile can keep several (the
// local match's further clients each have one, under their names).
#include <optional>
#include <string>
#include <string_view>

#include "backend/client/Gateway.h"
#include "engine/prefs/CredentialStore.h"

namespace fireteam {

// The credential kept under `holder` ("" for the profile's own player); made and stored when there is none.
// Nothing when a new one could not be stored: an account the next run could not sign in to again is not made.
std::optional<backend::client::DeviceCredential> DeviceAccount(engine::CredentialStore& store, std::string_view holder);

}  // namespace fireteam
