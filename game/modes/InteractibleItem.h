#pragma once
// The interactive item of a match object: what the pick-up prompt names, whether the local player may pick it up
// and whether weapon hits reach it, and the authored reactions to an interaction, a pick-up, a hit and a reset.
#include <string>

#include "engine/core/Component.h"
#include "engine/files/ActionList.h"

namespace game {

class InteractibleItem : public engine::Component {
public:
    std::string m_ItemName;
    bool HasCustomEvent = false;  // the item does its own interaction: no pick-up hold for it
    engine::ActionList OnInteractEvent;
    engine::ActionList OnInteractExitEvent;
    bool CanPickUp = false;
    engine::ActionList OnPickUpEvent;
    bool CanHit = false;  // bullets, blades and flame report their hits to it
    engine::ActionList OnHitEvent;
    engine::ActionList OnResetEvent;

    template <class V>
    void Fields(V& v) {
        v("m_ItemName", m_ItemName);
        v("HasCustomEvent", HasCustomEvent);
        v("OnInteractEvent", OnInteractEvent);
        v("OnInteractExitEvent", OnInteractExitEvent);
        v("CanPickUp", CanPickUp);
        v("OnPickUpEvent", OnPickUpEvent);
        v("CanHit", CanHit);
        v("OnHitEvent", OnHitEvent);
        v("OnResetEvent", OnResetEvent);
    }
    // No methods by name: the events call the item object's own components by these names (a kit's OnPickUp),
    // and a call by name reaches every component of the object, this one included.

    void OnInteract() { OnInteractEvent.Raise(); }
    void OnExitInteract() { OnInteractExitEvent.Raise(); }
    void OnPickUp() { OnPickUpEvent.Raise(); }
    void OnHit() { OnHitEvent.Raise(); }
    void ResetTarget() { OnResetEvent.Raise(); }
};

}  // namespace game
