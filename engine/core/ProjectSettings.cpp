/*
 * Holds the layer and tag tables and answers lookups on them by linear, case-sensitive search.
 * Load starts from the built-in tables and replaces just the lists that the file contains, so a
 * file with only "tags" keeps the default layers. When a check fails, the partly filled object is
 * dropped and the caller gets fresh built-in tables along with the message in error.
 */
#include "engine/core/ProjectSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace engine {

ProjectSettings::ProjectSettings() {
    m_layers[0] = "Default";
    m_layers[1] = "TransparentFX";
    m_layers[2] = "Ignore Raycast";
    m_layers[4] = "Water";
    m_layers[5] = "UI";
    m_tags = {"Untagged", "Player", "MainCamera"};
}

ProjectSettings ProjectSettings::Load(const std::filesystem::path& file, std::string& error) {
    ProjectSettings settings;
    error.clear();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        return settings;
    }
    std::ifstream in(file, std::ios::binary);
    // With exceptions turned off, malformed or empty input yields a discarded value, which is
    // tested below.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    auto fail = [&](const std::string& why) {
        error = file.string() + ": " + why;
        return ProjectSettings();
    };
    if (doc.is_discarded()) {
        return fail("not valid JSON");
    }
    if (!doc.is_object()) {
        return fail("expected an object with \"layers\" and \"tags\"");
    }
    // Unknown keys are refused so that a misspelt "layers" is reported instead of silently leaving
    // the defaults in place.
    for (const auto& [key, value] : doc.items()) {
        if (key != "layers" && key != "tags") {
            return fail("unknown field '" + key + "'");
        }
    }
    if (doc.contains("layers")) {
        const auto& layers = doc["layers"];
        if (!layers.is_array() || layers.size() != kLayerCount) {
            return fail("field 'layers': expected 32 names");
        }
        for (int i = 0; i < kLayerCount; ++i) {
            if (!layers[i].is_string()) {
                return fail("field 'layers': entry " + std::to_string(i) + " is not a text");
            }
            settings.m_layers[i] = layers[i].get<std::string>();
        }
        // Names must be unique because NameToLayer returns the first match. Empty names may
        // repeat, since they mark unnamed layers: "UI" at both 5 and 9 fails, "" at both does not.
        for (int i = 0; i < kLayerCount; ++i) {
            for (int j = i + 1; j < kLayerCount; ++j) {
                if (!settings.m_layers[i].empty() && settings.m_layers[i] == settings.m_layers[j]) {
                    return fail("field 'layers': '" + settings.m_layers[i] + "' is named twice");
                }
            }
        }
    }
    if (doc.contains("tags")) {
        const auto& tags = doc["tags"];
        if (!tags.is_array()) {
            return fail("field 'tags': expected a list of texts");
        }
        settings.m_tags.clear();
        for (const auto& t : tags) {
            if (!t.is_string() || t.get<std::string>().empty()) {
                return fail("field 'tags': expected non-empty texts");
            }
            settings.m_tags.push_back(t.get<std::string>());
        }
        // The clear above also dropped the built-in tags, so a file that lists tags has to name
        // this one itself.
        if (!settings.HasTag("Untagged")) {
            return fail("field 'tags': \"Untagged\" is missing");
        }
    }
    return settings;
}

int ProjectSettings::NameToLayer(std::string_view name) const {
    // Without this test an empty name would match the first unnamed layer, which is 3 in the
    // built-in tables.
    if (name.empty()) {
        return -1;
    }
    for (int i = 0; i < kLayerCount; ++i) {
        if (m_layers[i] == name) {
            return i;
        }
    }
    return -1;
}

const std::string& ProjectSettings::LayerToName(int layer) const {
    // Static, so the returned reference stays valid after the call for an out-of-range layer.
    static const std::string none;
    return layer >= 0 && layer < kLayerCount ? m_layers[layer] : none;
}

bool ProjectSettings::HasTag(std::string_view tag) const {
    for (const auto& t : m_tags) {
        if (t == tag) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
