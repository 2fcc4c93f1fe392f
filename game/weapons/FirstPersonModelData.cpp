#include "game/weapons/FirstPersonModelData.h"

#include <memory>

#include "engine/core/World.h"
#include "engine/files/AssetStore.h"

namespace game {

namespace {
constexpr std::string_view kAssetName = "FirstPersonModelData";

struct ModelDataCache {
    std::shared_ptr<FirstPersonModelData> table;
    std::shared_ptr<engine::AssetRequest<FirstPersonModelData>> loading;  // the background load under way
    bool cached = false;
};

ModelDataCache& Cache() {
    return engine::World::Current().Static<ModelDataCache>();
}
}  // namespace

const FirstPersonModelData* FirstPersonModelData::Instance() {
    ModelDataCache& cache = Cache();
    if (!cache.table && !cache.loading) {
        cache.table = engine::Resources::Load<FirstPersonModelData>(kAssetName);
    }
    return cache.table.get();
}

engine::Routine FirstPersonModelData::AsyncLoadData() {
    ModelDataCache& cache = Cache();
    if (cache.table) {
        cache.cached = true;
        co_return;
    }
    std::shared_ptr<engine::AssetRequest<FirstPersonModelData>> request = cache.loading;
    if (!request) {
        request = engine::Resources::LoadAsync<FirstPersonModelData>(kAssetName);
        cache.loading = request;
    }
    while (!request->IsDone()) {
        co_await engine::NextFrame();
    }
    // An Unload while the load ran has started over; this load's result is not wanted any more.
    if (cache.loading == request) {
        cache.table = request->asset;
        cache.loading.reset();
        cache.cached = true;
    }
}

void FirstPersonModelData::Unload() {
    engine::Resources::Unload(kAssetName);
    ModelDataCache& cache = Cache();
    cache.table.reset();
    cache.loading.reset();
    cache.cached = false;
}

bool FirstPersonModelData::isCaching() {
    return Cache().loading != nullptr;
}

bool FirstPersonModelData::isDataCached() {
    return Cache().cached;
}

const engine::TemplateRef* FirstPersonModelData::GetWeapon(std::int32_t ID, std::int32_t BluePrintID) const {
    if (ID < 0 || static_cast<std::size_t>(ID) >= AllWeapons.size()) {
        return nullptr;
    }
    const std::vector<engine::TemplateRef>& models = AllWeapons[static_cast<std::size_t>(ID)].FPSTemplate;
    if (models.empty()) {
        return nullptr;
    }
    if (BluePrintID < 0 || static_cast<std::size_t>(BluePrintID) >= models.size()) {
        BluePrintID = 0;
    }
    return &models[static_cast<std::size_t>(BluePrintID)];
}

}  // namespace game
