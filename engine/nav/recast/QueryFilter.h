#pragma once
// The polygon filter of a query: the areas of `areaMask`, never a link that is switched off.
#include <DetourNavMeshQuery.h>

#include "engine/nav/recast/NavAreas.h"

namespace engine::recast {

inline dtQueryFilter FilterOf(int areaMask) {
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0x7fff));
    filter.setExcludeFlags(kDisabledFlag);
    for (int area = 0; area < kAreaCount; ++area) {
        filter.setAreaCost(area, CostOf(static_cast<std::uint8_t>(area)));
    }
    return filter;
}

}  // namespace engine::recast
