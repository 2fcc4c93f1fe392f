#pragma once
// The operator catalogue, one authored asset ("OperatorData"): an operator id is an index into Agents. Held from
// its first load for the world's whole life and shared by every reader; the loadout screen clears the Locked flag
// of owned operators in place. Loaded blocking on first use, or in the background behind the lobby's loading
// screen (AsyncLoadData with ProgressBar).
#include <type_traits>
#include <vector>

#include "engine/files/TemplateRef.h"
#include "game/modes/AgentInfo.h"
#include "game/core/HeldAsset.h"

namespace game {

class OperatorData : public HeldAssetStatics<OperatorData> {
public:
    static constexpr const char* kAssetName = "OperatorData";

    std::vector<AgentInfo> Agents;
    engine::TemplateRef AIAnimPrefab;  // the body every bot wears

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
