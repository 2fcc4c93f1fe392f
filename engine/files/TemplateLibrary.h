#pragma once
// Object templates of one world (assets/templates/<name>.json), parsed once and kept.
// A template file holds one object node: the same shape as an object of a scene.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/files/Data.h"

namespace engine {

class World;

class TemplateLibrary {
public:
    explicit TemplateLibrary(World& world) : m_world(world) {}

    // The parsed file; null and `error` (naming the file) when it is missing or bad JSON.
    std::shared_ptr<const DataDocument> Parsed(std::string_view name, std::string& error);
    // Empty when the template can be made (checked by making it once, off-world), otherwise why not.
    std::string Check(std::string_view name);
    std::filesystem::path PathOf(std::string_view name) const;
    void Forget(std::string_view name);

private:
    struct Entry {
        std::shared_ptr<const DataDocument> doc;
        std::string parseError;
        bool checked = false;
        std::string checkError;
    };
    Entry& Lookup(std::string_view name);

    World& m_world;
    std::map<std::string, Entry, std::less<>> m_entries;
    std::set<std::string, std::less<>> m_checking;
};

}  // namespace engine
