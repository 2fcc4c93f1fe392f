#pragma once
// The interface pools of the match's short-lived lines, ready-made in the map scene and handed out in turn
// (rings): kill-feed lines, chat lines, subtitles and the local player's score lines. A line returns itself when its display time is over.
#include "engine/core/Component.h"
#include "game/core/RingPool.h"

namespace game {

class vx_ChatUI;
class vx_KillFeedUI;
class vx_LocalKillUI;
class vx_SubtitleUI;

class UIPoolManager : public engine::Component {
public:
    RingPool<vx_KillFeedUI> KillFeedList;
    RingPool<vx_ChatUI> ChatUIList;
    RingPool<vx_SubtitleUI> SubtitleList;
    RingPool<vx_LocalKillUI> LocalKillList;

    template <class V>
    void Fields(V& v) {
        v("KillFeedList", KillFeedList.PoolList);
        v("ChatUIList", ChatUIList.PoolList);
        v("SubtitleList", SubtitleList.PoolList);
        v("LocalKillList", LocalKillList.PoolList);
    }

    // The next line of the ring, switched off and on again so that what it was still doing starts afresh; null
    // for an empty ring.
    vx_KillFeedUI* EnableKillFeedItem();
    vx_ChatUI* EnableChatUIItem();
    vx_SubtitleUI* EnableSubtitleItem();
    vx_LocalKillUI* EnableLocalKillItem();
    // Switches the line off; a line this pool does not hold is ignored.
    void DespawnObject(vx_KillFeedUI& line);
    void DespawnObject(vx_ChatUI& line);
    void DespawnObject(vx_SubtitleUI& line);
    void DespawnObject(vx_LocalKillUI& line);
};

}  // namespace game
