#pragma once
// Authored assets of one world, loaded by name and type from assets/<name>.json and cached:
//
//     struct GameSettings { int ScorePerKill = 50; template <class V> void Fields(V& v) { v("ScorePerKill",
//     ScorePerKill); } }; std::shared_ptr<GameSettings> s = engine::Resources::Load<GameSettings>("GameData");
//
// The file's top-level object holds the fields. A bad file gets one error line per fault (file, field) in the
// world's log and gives nothing; nothing half-read is kept.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/World.h"
#include "engine/files/Data.h"
#include "engine/files/FieldVisitors.h"

namespace engine {

template <class T>
class AssetRequest final : public AsyncOperation {
public:
    std::shared_ptr<T> asset;
};

class AssetStore {
public:
    explicit AssetStore(World& world);

    template <class T>
    std::shared_ptr<T> Load(std::string_view name);
    // Done at the end of the next frame; `asset` is null when the load failed.
    template <class T>
    std::shared_ptr<AssetRequest<T>> LoadAsync(std::string_view name);
    void Unload(std::string_view name);
    void UnloadAll() { m_cache.clear(); }
    bool IsLoaded(std::string_view name) const;

    // Empty when assets/<name>.json can be read, otherwise why not.
    std::string Check(std::string_view name) const;
    std::filesystem::path PathOf(std::string_view name) const;
    // A context whose template and asset checks go through this world.
    ReadContext MakeContext(std::string file) const;

private:
    std::shared_ptr<void> Cached(std::type_index type, std::string_view name) const;
    std::shared_ptr<DataDocument> Open(std::string_view name, std::string& error) const;
    void ReportFailure(std::string_view name, const std::vector<std::string>& errors);
    void RunPending();

    World& m_world;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> m_cache;
    std::vector<std::function<void()>> m_pending;
};

template <class T>
std::shared_ptr<T> AssetStore::Load(std::string_view name) {
    if (auto hit = Cached(typeid(T), name)) {
        return std::static_pointer_cast<T>(hit);
    }
    std::string error;
    auto doc = Open(name, error);
    if (!doc) {
        ReportFailure(name, {error});
        return nullptr;
    }
    ReadContext ctx = MakeContext(PathOf(name).string());
    Data root = doc->Root();
    auto value = std::make_shared<T>();
    if (!root.IsObject()) {
        ctx.Error(std::string("expected an object of fields, found ") + root.KindName());
    } else {
        FieldReader reader(root, ctx);
        value->Fields(reader);
        reader.CheckUnknown();
    }
    if (ctx.Failed()) {
        ReportFailure(name, ctx.Errors());
        return nullptr;
    }
    m_cache[{std::type_index(typeid(T)), std::string(name)}] = value;
    return value;
}

template <class T>
std::shared_ptr<AssetRequest<T>> AssetStore::LoadAsync(std::string_view name) {
    auto request = std::make_shared<AssetRequest<T>>();
    m_pending.push_back([this, request, n = std::string(name)] {
        request->asset = Load<T>(n);
        request->Finish(request->asset ? std::string() : "the asset '" + n + "' could not be loaded");
    });
    return request;
}

template <class T>
std::shared_ptr<T> AssetRef<T>::Get() const {
    if (name.empty()) {
        return nullptr;
    }
    return World::Current().Static<AssetStore>().Load<T>(name);
}

// Asset loading of World::Current().
namespace Resources {
template <class T>
std::shared_ptr<T> Load(std::string_view name) {
    return World::Current().Static<AssetStore>().Load<T>(name);
}
template <class T>
std::shared_ptr<AssetRequest<T>> LoadAsync(std::string_view name) {
    return World::Current().Static<AssetStore>().LoadAsync<T>(name);
}
void Unload(std::string_view name);
void UnloadAll();
}  // namespace Resources

}  // namespace engine
