/*
 * Caches parsed template files by name, together with the reason when one can't be used. Lookup
 * fills an entry on first use; Parsed hands out its document for building instances, while Check
 * adds a trial build and remembers the verdict.
 */
#include "engine/files/TemplateLibrary.h"

#include "engine/core/World.h"
#include "engine/files/AssetNames.h"
#include "engine/files/ObjectBuilder.h"

namespace engine {

std::filesystem::path TemplateLibrary::PathOf(std::string_view name) const {
    return m_world.Options().assetsRoot / "templates" / (std::string(name) + ".json");
}

TemplateLibrary::Entry& TemplateLibrary::Lookup(std::string_view name) {
    auto it = m_entries.find(name);
    if (it != m_entries.end()) {
        return it->second;
    }
    // The entry is made before anything can fail, so a missing or bad file is remembered too and
    // not tried again until Forget.
    Entry& e = m_entries[std::string(name)];
    if (std::string why = InvalidAssetName(name); !why.empty()) {
        e.parseError = "template '" + std::string(name) + "': " + why;
        return e;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(PathOf(name), ec)) {
        e.parseError = "no template named '" + std::string(name) + "' (" + PathOf(name).string() + ")";
        return e;
    }
    e.doc = DataDocument::Load(PathOf(name), e.parseError);
    return e;
}

std::shared_ptr<const DataDocument> TemplateLibrary::Parsed(std::string_view name, std::string& error) {
    Entry& e = Lookup(name);
    error = e.parseError;
    return e.doc;
}

std::string TemplateLibrary::Check(std::string_view name) {
    Entry& e = Lookup(name);
    if (!e.doc) {
        return e.parseError;
    }
    if (e.checked) {
        return e.checkError;
    }
    // A template that refers to itself, directly or not, is checked by the outermost check.
    if (m_checking.count(name)) {
        return {};
    }
    m_checking.emplace(name);
    ObjectBuilder builder(m_world, PathOf(name).string());
    // The result is ignored: the trial objects die with the builder, and its error list tells
    // whether it worked.
    builder.BuildOne(e.doc->Root());
    m_checking.erase(m_checking.find(name));
    Entry& again = m_entries.find(name)->second;
    again.checked = true;
    if (!builder.Errors().empty()) {
        again.checkError = builder.Errors().front();
    }
    return again.checkError;
}

void TemplateLibrary::Forget(std::string_view name) {
    // The next Lookup reads the file again. Builders that still share the old document keep it
    // alive.
    if (auto it = m_entries.find(name); it != m_entries.end()) {
        m_entries.erase(it);
    }
}

}  // namespace engine
