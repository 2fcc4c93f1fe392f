#pragma once
// The operator catalogue, one authored asset ("OperatorData"): an operator id is an index into Agents. Held from
// its first load for the world's whole life and shared by every reader; the loadout screen clears the Locked flag
// of owned operators in place. Loaded blocking on first use, or in the background behind the lobby's loading
// screen (AsyncLoadData with ProgressBar).
#include <type_traits>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/files/TemplateRef.h"
#include "game/modes/AgentInfo.h"

namespace game {

class OperatorData {
public:
    std::vector<AgentInfo> Agents;
    engine::TemplateRef AIAnimPrefab;  // the body every bot wears

    // The world's catalogue: loads it blocking when none is held and no background load runs; null while a
    // background load runs or the asset cannot be loaded (each call tries again).
    static OperatorData* Instance();
    // A routine the caller starts: ends at once when the catalogue is held (isDataCached set, no progress
    // published), otherwise loads it in the background, publishing ProgressBar once per frame until it is done.
    static engine::Routine AsyncLoadData();
    // Releases the catalogue and clears both flags.
    static void Unload();
    static float ProgressBar();  // 0 to 1
    static bool isDataCached();  // a background load ended, or found the catalogue held
    static bool isCaching();     // a background load runs

    template <class V>
    void Fields(V& v) {
        v("Agents", Agents);
        v("AIAnimPrefab", AIAnimPrefab);
        if constexpr (std::is_same_v<V, engine::FieldReader>) {
            ReportEmpty(v.Context());
        }
    }

private:
    // Every operator id that reaches the catalogue indexes it, and a player who has not chosen is operator 0.
    void ReportEmpty(engine::ReadContext& ctx) const;
};

}  // namespace game
