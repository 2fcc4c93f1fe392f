/*
 * Turns asset names into checked file paths, opens them as documents and keeps loaded values in a
 * cache keyed by type and name. Asynchronous loads wait in a pending list that an end-of-frame
 * hook runs.
 */
#include "engine/files/AssetStore.h"

#include "engine/core/ProjectSettings.h"
#include "engine/files/AssetNames.h"
#include "engine/files/TemplateLibrary.h"

namespace engine {

AssetStore::AssetStore(World& world) : m_world(world) {
    // The hook holds `this`, so the store must live as long as the world runs frames.
    m_world.AddEndOfFrameHook([this] { RunPending(); });
}

std::filesystem::path AssetStore::PathOf(std::string_view name) const {
    return m_world.Options().assetsRoot / (std::string(name) + ".json");
}

std::string AssetStore::Check(std::string_view name) const {
    if (std::string why = InvalidAssetName(name); !why.empty()) {
        return why;
    }
    std::error_code ec;
    // With the error code a file system failure is reported as a missing file instead of thrown.
    if (!std::filesystem::is_regular_file(PathOf(name), ec)) {
        return "no file " + PathOf(name).string();
    }
    return {};
}

std::shared_ptr<DataDocument> AssetStore::Open(std::string_view name, std::string& error) const {
    error = Check(name);
    if (!error.empty()) {
        error = "asset '" + std::string(name) + "': " + error;
        return nullptr;
    }
    return DataDocument::Load(PathOf(name), error);
}

ReadContext AssetStore::MakeContext(std::string file) const {
    ReadContext ctx(std::move(file));
    World* world = &m_world;
    ctx.checkTemplate = [world](std::string_view name) { return world->Static<TemplateLibrary>().Check(name); };
    // Only the name and the file's presence are checked; the referenced asset is not loaded, so
    // assets naming each other cause no recursion.
    ctx.checkAsset = [this](std::string_view name, const std::type_info&) { return Check(name); };
    ctx.layerOf = [world](std::string_view name) { return world->Settings().NameToLayer(name); };
    return ctx;
}

std::shared_ptr<void> AssetStore::Cached(std::type_index type, std::string_view name) const {
    auto it = m_cache.find({type, std::string(name)});
    return it == m_cache.end() ? nullptr : it->second;
}

bool AssetStore::IsLoaded(std::string_view name) const {
    // The type comes first in the key, so a search by name alone has to scan; one name may be
    // cached under several types.
    for (const auto& [key, value] : m_cache) {
        if (key.second == name) {
            return true;
        }
    }
    return false;
}

void AssetStore::Unload(std::string_view name) {
    for (auto it = m_cache.begin(); it != m_cache.end();) {
        if (it->first.second == name) {
            // Holders of the shared pointer keep their copy; the next Load reads the file again.
            it = m_cache.erase(it);
        } else {
            ++it;
        }
    }
}

void AssetStore::ReportFailure(std::string_view, const std::vector<std::string>& errors) {
    for (const auto& e : errors) {
        m_world.Log().Error(e);
    }
}

void AssetStore::RunPending() {
    std::vector<std::function<void()>> pending;
    // Swapped out first, so a load requested by one of these calls lands in the emptied list and
    // waits for the next run.
    pending.swap(m_pending);
    for (auto& p : pending) {
        p();
    }
}

namespace Resources {
void Unload(std::string_view name) {
    World::Current().Static<AssetStore>().Unload(name);
}
void UnloadAll() {
    World::Current().Static<AssetStore>().UnloadAll();
}
}  // namespace Resources

}  // namespace engine
