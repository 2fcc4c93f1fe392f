#pragma once
// A way between two points of the mesh that walking does not find (a vault over a low wall): baked with the
// map from `startTransform` to `endTransform` (the link's own object stands in for a missing start).
// Switched off, no path uses it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class OffMeshLink : public Component {
public:
    Transform* StartTransform() const { return m_startTransform.Get(); }
    Transform* EndTransform() const { return m_endTransform.Get(); }
    // A change counts from the next bake.
    void SetStartTransform(Transform* start) { m_startTransform = start; }
    void SetEndTransform(Transform* end) { m_endTransform = end; }
    Vector3 StartPosition() const;
    Vector3 EndPosition() const;
    bool BiDirectional() const { return m_biDirectional; }
    int Area() const { return m_area; }
    bool Activated() const { return m_activated; }
    void SetActivated(bool activated);

    template <class V>
    void Fields(V& v) {
        v("startTransform", m_startTransform);
        v("endTransform", m_endTransform);
        v("biDirectional", m_biDirectional);
        v("activated", m_activated);
        v("area", m_area);
    }

private:
    Ref<Transform> m_startTransform, m_endTransform;
    bool m_biDirectional = true;
    bool m_activated = true;
    int m_area = 2;
};

enum class OffMeshLinkType { LinkTypeManual, LinkTypeDropDown, LinkTypeJumpAcross };

// The link an agent stands on.
struct OffMeshLinkData {
    bool valid = false;
    bool activated = false;
    Vector3 startPos, endPos;
    OffMeshLinkType linkType = OffMeshLinkType::LinkTypeManual;
    OffMeshLink* offMeshLink = nullptr;
};

}  // namespace engine
