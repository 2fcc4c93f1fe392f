#pragma once
// An authored asset that a world holds from its first load on: loaded blocking on first use, or in the background
// with a published progress value (behind a loading screen). One per world and asset class. A class held this
// way derives from HeldAssetStatics and names its asset:
//
//     class OperatorData : public HeldAssetStatics<OperatorData> {
//         static constexpr const char* kAssetName = "OperatorData"; ... };
//     OperatorData* data = OperatorData::Instance();           // null while a background load runs
//     StartCoroutine(OperatorData::AsyncLoadData());           // a second start waits for the same load
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/files/AssetStore.h"

namespace game {

template <class T>
class HeldAsset {
public:
    // The held asset; loads it at once when none is held and no background load runs. Null while one runs, or
    // while the asset cannot be loaded (each call tries again).
    T* Get(std::string_view name) {
        if (!m_asset && !m_loading) {
            m_asset = engine::Resources::Load<T>(name);
        }
        return m_asset.get();
    }

    // Ends at once when the asset is held; otherwise checks the load once per frame (first in the same step),
    // publishing its progress until it is done.
    engine::Routine LoadInBackground(std::string name) {
        if (m_asset) {
            m_cached = true;
            co_return;
        }
        std::shared_ptr<engine::AssetRequest<T>> request = m_loading;
        if (!request) {
            request = engine::Resources::LoadAsync<T>(name);
            m_loading = request;
        }
        while (!request->IsDone()) {
            m_progress = request->Progress();
            co_await engine::NextFrame();
        }
        // An Unload while the load ran has started over; this load's result is not wanted any more.
        if (m_loading == request) {
            m_asset = request->asset;
            m_loading.reset();
            m_cached = true;
        }
    }

    // Releases the asset and clears both flags; the next use loads it again.
    void Unload(std::string_view name) {
        engine::Resources::Unload(name);
        m_asset.reset();
        m_loading.reset();
        m_cached = false;
    }

    float Progress() const { return m_progress; }
    bool IsCaching() const { return m_loading != nullptr; }
    bool IsCached() const { return m_cached; }

private:
    std::shared_ptr<T> m_asset;
    std::shared_ptr<engine::AssetRequest<T>> m_loading;
    float m_progress = 0;
    bool m_cached = false;
};

// The statics of a class held as a HeldAsset, under the names its readers use.
template <class T>
class HeldAssetStatics {
public:
    // The world's asset: loads it blocking when none is held and no background load runs; null while a background
    // load runs or the asset cannot be loaded (each call tries again).
    static T* Instance() { return Held().Get(T::kAssetName); }
    // A routine the caller starts: ends at once when the asset is held (isDataCached set, no progress published),
    // otherwise loads it in the background, publishing ProgressBar once per frame until it is done.
    static engine::Routine AsyncLoadData() { return Held().LoadInBackground(T::kAssetName); }
    // Releases the asset and clears both flags.
    static void Unload() { Held().Unload(T::kAssetName); }
    static float ProgressBar() { return Held().Progress(); }  // 0 to 1
    static bool isDataCached() { return Held().IsCached(); }  // a background load ended, or found the asset held
    static bool isCaching() { return Held().IsCaching(); }    // a background load runs

private:
    static HeldAsset<T>& Held() { return engine::World::Current().Static<HeldAsset<T>>(); }
};

}  // namespace game
