/*
 * Builds error lines from the current position and keeps a bounded list of them, to which Append
 * adds another context's finished lines.
 */
#include "engine/files/ReadContext.h"

#include <fmt/format.h>

namespace engine {

void ReadContext::PushIndex(std::size_t index) {
    m_fields.push_back(fmt::format("[{}]", index));
}

void ReadContext::Error(std::string_view what) {
    // Failed() is already true by then, so dropping the surplus can't turn a failure into a
    // success.
    if (m_errors.size() >= kMaxErrors) {
        return;
    }
    std::string line = m_file;
    if (!m_object.empty()) {
        line += ": object '" + m_object + "'";
    }
    if (!m_component.empty()) {
        line += ", component '" + m_component + "'";
    }
    if (!m_fields.empty()) {
        std::string path;
        for (const auto& f : m_fields) {
            // Indexes join without a dot: "components", "[2]", "type" becomes
            // "components[2].type".
            path += (f.front() == '[' || path.empty()) ? f : fmt::format(".{}", f);
        }
        line += ", field '" + path + "'";
    }
    line += ": ";
    line += what;
    m_errors.push_back(std::move(line));
}

void ReadContext::Append(const std::vector<std::string>& errors) {
    for (const auto& e : errors) {
        if (m_errors.size() < kMaxErrors) {
            m_errors.push_back(e);
        }
    }
}

}  // namespace engine
