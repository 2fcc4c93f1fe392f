/*
 * Holds both lists in folded form and folds each queried name the same way, so spellings that
 * FoldName makes equal count as the same reserved name.
 */
#include "backend/core/ReservedNames.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "backend/core/NameRules.h"

namespace backend {

ReservedNames::ReservedNames(const std::vector<std::string>& botNames, const std::vector<std::string>& staffNames) {
    for (const auto& n : botNames) {
        m_bots.insert(FoldName(n));
    }
    for (const auto& n : staffNames) {
        m_staff.insert(FoldName(n));
    }
}

// A missing list counts as empty. Malformed JSON or a list of the wrong type surfaces as a
// runtime_error that carries the path, so callers have one exception type to handle for a bad
// file.
ReservedNames ReservedNames::FromFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error("cannot read the reserved-names file " + path);
    }
    try {
        const nlohmann::json j = nlohmann::json::parse(in);
        return ReservedNames(j.value("botNames", std::vector<std::string>{}),
                             j.value("staffNames", std::vector<std::string>{}));
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error("reserved names " + path + ": " + e.what());
    }
}

bool ReservedNames::IsBotName(std::string_view name) const {
    return m_bots.count(FoldName(name)) > 0;
}

bool ReservedNames::IsStaffName(std::string_view name) const {
    return m_staff.count(FoldName(name)) > 0;
}

}  // namespace backend
