#pragma once
// The protected store of one world's sign-in secrets: <profile>/credentials, mode 0600, written by atomic
// replace. Values are never logged; messages name the file only. Without a profile folder it is memory only.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class World;

class CredentialStore {
public:
    explicit CredentialStore(World& world);
    CredentialStore(std::filesystem::path profileDir, std::function<void(const std::string&)> log);

    std::optional<std::string> Get(std::string_view key) const;
    // Written to the file at once; false (and a log line) when that failed.
    bool Set(std::string_view key, std::string secret);
    bool Delete(std::string_view key);

    std::filesystem::path File() const;

private:
    void Load();
    bool Write();

    std::filesystem::path m_dir;
    std::function<void(const std::string&)> m_log;
    std::map<std::string, std::string, std::less<>> m_secrets;
};

}  // namespace engine
