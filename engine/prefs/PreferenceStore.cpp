/*
 * Keeps typed values in one map, filled from a JSON file at construction and written back as a
 * whole. Setters and deletions touch only memory and raise m_dirty; Save, called directly or by
 * the destructor, writes the file and lowers the flag. A key has one value of one kind at a time,
 * a rule that both the setters and Load keep. The PlayerPrefs functions forward to the store of
 * the current world.
 */
#include "engine/prefs/PreferenceStore.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/prefs/AtomicFile.h"

namespace engine {

using Json = nlohmann::ordered_json;

// The log callback holds a reference to the world, which must outlive the store because the
// destructor may still report an error.
PreferenceStore::PreferenceStore(World& world)
    : PreferenceStore(world.Options().profileDir, [&world](const std::string& line) { world.Log().Error(line); }) {}

PreferenceStore::PreferenceStore(std::filesystem::path profileDir, std::function<void(const std::string&)> log)
    : m_dir(std::move(profileDir)), m_log(std::move(log)) {
    Load();
}

PreferenceStore::~PreferenceStore() {
    // An exception leaving a destructor ends the program, and the JSON library throws when a text
    // to be written is not valid UTF-8.
    try {
        if (m_dirty) {
            Save();
        }
    } catch (const std::exception& e) {
        Error(std::string("Preferences: not saved: ") + e.what());
    }
}

std::filesystem::path PreferenceStore::File() const {
    return m_dir.empty() ? m_dir : m_dir / "prefs.json";
}

void PreferenceStore::Error(const std::string& text) const {
    // Calling an empty std::function throws, so a store made without a log drops its messages
    // here.
    if (m_log) {
        m_log(text);
    }
}

void PreferenceStore::Load() {
    if (m_dir.empty()) {
        return;
    }
    std::string text, error;
    if (!ReadWholeFile(File(), text, error)) {
        Error("Preferences: " + error);
        return;
    }
    // Tells a missing file, normal on a first start, from an existing file of zero length, which
    // goes on to fail the parse and is moved aside.
    if (text.empty() && !std::filesystem::exists(File())) {
        return;
    }

    // Entries collect in a local map that replaces m_values only when the whole file has passed;
    // one bad entry therefore leaves the store empty rather than half filled.
    std::map<std::string, Value, std::less<>> values;
    std::string why;
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        why = "not a preference file";
    } else {
        for (const auto& [kind, entries] : doc.items()) {
            // Only these three groups may appear, but any of them may be absent.
            if ((kind != "ints" && kind != "floats" && kind != "strings") || !entries.is_object()) {
                why = "unexpected member '" + kind + "'";
                break;
            }
            for (const auto& [key, v] : entries.items()) {
                // The range is tested before the value is narrowed to int: 2147483647 passes,
                // 2147483648 is refused. A float entry may be written as a whole number, so 3
                // loads as 3.0, whereas 3.0 among the ints is refused.
                bool ok = kind == "ints" ? v.is_number_integer() && v.get<long long>() >= INT32_MIN &&
                                               v.get<long long>() <= INT32_MAX
                          : kind == "floats" ? v.is_number()
                                             : v.is_string();
                // The groups share one map, so a key listed under both "ints" and "floats" would
                // have two values; the second one makes the file invalid.
                if (!ok || values.count(key)) {
                    why = "bad value for '" + key + "'";
                    break;
                }
                if (kind == "ints") {
                    values[key] = v.get<int>();
                } else if (kind == "floats") {
                    values[key] = v.get<float>();
                } else {
                    values[key] = v.get<std::string>();
                }
            }
            // The break above leaves only the inner loop; this one stops the outer loop, so the
            // first reason found is the one reported.
            if (!why.empty()) {
                break;
            }
        }
    }
    if (why.empty()) {
        m_values = std::move(values);
        return;
    }
    // Keep the bad file for inspection; never overwrite an earlier one.
    std::filesystem::path aside;
    // Takes the first free number: with .corrupt-1 already present, the file becomes .corrupt-2.
    for (int n = 1;; ++n) {
        aside = File().string() + ".corrupt-" + std::to_string(n);
        if (!std::filesystem::exists(aside)) {
            break;
        }
    }
    std::error_code ec;
    std::filesystem::rename(File(), aside, ec);
    Error("Preferences: " + File().string() + " is damaged (" + why + "); it was moved to " + aside.string() +
          " and the preferences start empty");
}

bool PreferenceStore::Save() {
    if (m_dir.empty()) {
        // With nowhere to write, the values count as saved, and the destructor has nothing left to
        // do.
        m_dirty = false;
        return true;
    }
    // A list of pairs that each start with a string becomes a JSON object. The three groups are
    // written even when empty, in this order, because ordered_json keeps insertion order.
    Json doc = {{"ints", Json::object()}, {"floats", Json::object()}, {"strings", Json::object()}};
    for (const auto& [key, v] : m_values) {
        if (auto* i = std::get_if<int>(&v)) {
            doc["ints"][key] = *i;
        } else if (auto* f = std::get_if<float>(&v)) {
            // A finite float widens to double without loss, so it reads back as the same float.
            doc["floats"][key] = *f;
        } else {
            doc["strings"][key] = std::get<std::string>(v);
        }
    }
    std::string error;
    if (!WriteFileAtomically(File(), doc.dump(2) + "\n", error, 0600)) {
        Error("Preferences: " + error);
        return false;
    }
    // Cleared only after a successful write, so after a failure the destructor tries once more.
    m_dirty = false;
    return true;
}

// Replaces whatever the key held, of any kind: after SetInt("k", 1) and SetString("k", "x") only
// the text remains. The flag rises even when the value is unchanged.
void PreferenceStore::SetInt(std::string_view key, int value) {
    m_values[std::string(key)] = value;
    m_dirty = true;
}
void PreferenceStore::SetFloat(std::string_view key, float value) {
    m_values[std::string(key)] = value;
    m_dirty = true;
}
void PreferenceStore::SetString(std::string_view key, std::string value) {
    m_values[std::string(key)] = std::move(value);
    m_dirty = true;
}

// Never converts between kinds: with the int 3 stored under a key, asking for a float returns the
// fallback, not 3.0. The variant type is spelled out because the class keeps its alias private.
template <class T>
static T GetAs(const std::map<std::string, std::variant<int, float, std::string>, std::less<>>& values,
               std::string_view key, T fallback) {
    auto it = values.find(key);
    if (it == values.end()) {
        return fallback;
    }
    if (auto* v = std::get_if<T>(&it->second)) {
        return *v;
    }
    return fallback;
}

int PreferenceStore::GetInt(std::string_view key, int fallback) const {
    return GetAs(m_values, key, fallback);
}
float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
    return GetAs(m_values, key, fallback);
}
std::string PreferenceStore::GetString(std::string_view key, std::string fallback) const {
    return GetAs(m_values, key, std::move(fallback));
}
// True for a value of any kind, so GetInt can still return its fallback for a key that exists.
bool PreferenceStore::HasKey(std::string_view key) const {
    return m_values.find(key) != m_values.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    if (auto it = m_values.find(key); it != m_values.end()) {
        m_values.erase(it);
        m_dirty = true;
    }
}

// The old file keeps its contents until the next Save writes three empty groups over it.
void PreferenceStore::DeleteAll() {
    m_values.clear();
    m_dirty = true;
}

namespace PlayerPrefs {
// Looked up on each call rather than cached, so the functions follow a change of the current
// world.
static PreferenceStore& Store() {
    return World::Current().Static<PreferenceStore>();
}
void SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}
void SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
}
void SetString(std::string_view key, std::string value) {
    Store().SetString(key, std::move(value));
}
int GetInt(std::string_view key, int fallback) {
    return Store().GetInt(key, fallback);
}
float GetFloat(std::string_view key, float fallback) {
    return Store().GetFloat(key, fallback);
}
std::string GetString(std::string_view key, std::string fallback) {
    return Store().GetString(key, std::move(fallback));
}
bool HasKey(std::string_view key) {
    return Store().HasKey(key);
}
void DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}
void DeleteAll() {
    Store().DeleteAll();
}
// The result is dropped; a failed write shows only in the log.
void Save() {
    Store().Save();
}
}  // namespace PlayerPrefs

}  // namespace engine
