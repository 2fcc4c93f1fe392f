#pragma once
// The preference store of one world: ints, floats and texts by key, kept in <profile>/prefs.json.
//
// Save writes the whole store by atomic replace. Loading a file that is not a valid store reports it in the
// world's log and moves it aside to prefs.json.corrupt-<n> (nothing is silently lost); the store then starts
// empty. Without a profile folder the store lives in memory only. The store is saved when the world goes.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class World;

class PreferenceStore {
public:
    explicit PreferenceStore(World& world);
    // A store on its own (tools and tests): `log` receives error lines.
    PreferenceStore(std::filesystem::path profileDir, std::function<void(const std::string&)> log);
    ~PreferenceStore();

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string value);
    // The value, or `fallback` when the key is missing or holds another kind.
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.f) const;
    std::string GetString(std::string_view key, std::string fallback = {}) const;
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // False (and a log line) when the file could not be written; the store keeps its values.
    bool Save();

    std::filesystem::path File() const;

private:
    using Value = std::variant<int, float, std::string>;
    void Load();
    void Error(const std::string& text) const;

    std::filesystem::path m_dir;
    std::function<void(const std::string&)> m_log;
    std::map<std::string, Value, std::less<>> m_values;
    bool m_dirty = false;
};

// The preference store of World::Current().
namespace PlayerPrefs {
void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string value);
int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0.f);
std::string GetString(std::string_view key, std::string fallback = {});
bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();
void Save();
}  // namespace PlayerPrefs

}  // namespace engine
