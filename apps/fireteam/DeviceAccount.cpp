/*
 * Looks up a holder's id and secret in the credential store, and makes and stores a new pair
 * unless both are there.
 */
#include "DeviceAccount.h"

namespace fireteam {

std::optional<backend::client::DeviceCredential> DeviceAccount(engine::CredentialStore& store,
                                                               std::string_view holder) {
    const std::string prefix = holder.empty() ? std::string("device") : "device." + std::string(holder);
    const std::string idKey = prefix + ".id", secretKey = prefix + ".secret";
    std::optional<std::string> id = store.Get(idKey), secret = store.Get(secretKey);
    if (id && secret) {
        return backend::client::DeviceCredential{*id, *secret};
    }
    backend::client::DeviceCredential made = backend::client::Gateway::NewDeviceCredential();
    // The id is written last, so a first run that fails part way leaves no pair to be taken for an
    // account.
    if (!store.Set(secretKey, made.deviceSecret) || !store.Set(idKey, made.deviceId)) {
        return std::nullopt;
    }
    return made;
}

}  // namespace fireteam
