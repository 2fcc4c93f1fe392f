/*
 * Holds secrets in a map in memory and mirrors the whole map to one JSON object on disk. The
 * constructor loads the file once; after that Get answers from the map alone, while Set and Delete
 * change the map first and then rewrite the complete file through Write.
 */
#include "engine/prefs/CredentialStore.h"

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/prefs/AtomicFile.h"

namespace engine {

using Json = nlohmann::json;

CredentialStore::CredentialStore(World& world)
    : CredentialStore(world.Options().profileDir, [&world](const std::string& line) { world.Log().Error(line); }) {}

CredentialStore::CredentialStore(std::filesystem::path profileDir, std::function<void(const std::string&)> log)
    : m_dir(std::move(profileDir)), m_log(std::move(log)) {
    // Load uses both the folder and the log, so it can only run once the initializers have set
    // them.
    Load();
}

// Stays empty without a folder, since joining "credentials" to an empty path would name a file in
// the working directory.
std::filesystem::path CredentialStore::File() const {
    return m_dir.empty() ? m_dir : m_dir / "credentials";
}

void CredentialStore::Load() {
    if (m_dir.empty()) {
        return;
    }
    std::string text, error;
    if (!ReadWholeFile(File(), text, error, 1u << 20)) {
        m_log("Credentials: " + error);
        return;
    }
    // A missing file ends here too, so a first start is not reported as damage.
    if (text.empty()) {
        return;
    }
    struct stat st {};
    // The mask keeps the group and other bits: 0644 gives 044 and is tightened, 0600 gives 0 and
    // is left alone.
    if (::stat(File().c_str(), &st) == 0 && (st.st_mode & 077) != 0) {
        // Readable by others: tighten it before anything else.
        ::chmod(File().c_str(), 0600);
        m_log("Credentials: " + File().string() + " was readable by others; its mode is now 0600");
    }
    // With exceptions off, malformed text yields a discarded value, which is not an object and so
    // fails the next test.
    Json doc = Json::parse(text, nullptr, false);
    bool ok = doc.is_object();
    if (ok) {
        // Every value is checked before the first is copied, so a damaged file never loads in
        // part.
        for (const auto& [k, v] : doc.items()) {
            ok = ok && v.is_string();
        }
    }
    if (!ok) {
        // The contents are not shown: they may hold secrets.
        std::filesystem::path aside = File().string() + ".corrupt";
        std::error_code ec;
        std::filesystem::rename(File(), aside, ec);
        m_log("Credentials: " + File().string() + " is damaged; it was moved to " + aside.string());
        return;
    }
    for (const auto& [k, v] : doc.items()) {
        m_secrets[k] = v.get<std::string>();
    }
}

bool CredentialStore::Write() {
    if (m_dir.empty()) {
        return true;
    }
    Json doc = Json::object();
    for (const auto& [k, v] : m_secrets) {
        doc[k] = v;
    }
    std::string error;
    if (!WriteFileAtomically(File(), doc.dump(), error, 0600)) {
        m_log("Credentials: " + error);
        return false;
    }
    return true;
}

std::optional<std::string> CredentialStore::Get(std::string_view key) const {
    auto it = m_secrets.find(key);
    if (it == m_secrets.end()) {
        return std::nullopt;
    }
    return it->second;
}

// When the write fails the new secret still stays in memory: Get returns it, and the next
// successful write includes it.
bool CredentialStore::Set(std::string_view key, std::string secret) {
    m_secrets[std::string(key)] = std::move(secret);
    return Write();
}

bool CredentialStore::Delete(std::string_view key) {
    auto it = m_secrets.find(key);
    // Deleting an unknown key counts as success and leaves the file alone.
    if (it == m_secrets.end()) {
        return true;
    }
    m_secrets.erase(it);
    return Write();
}

}  // namespace engine
