#pragma once
// A planned path: its corners from start to end (off-mesh links give their two ends as corners) and whether
// it reaches the target. An agent can be given it (NavMeshAgent::SetPath) while the mesh it was planned on
// is still the one in use.
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

class NavMeshPath {
public:
    const std::vector<Vector3>& Corners() const { return m_corners; }
    NavMeshPathStatus Status() const { return m_status; }
    void ClearCorners() {
        m_corners.clear();
        m_polygons.clear();
        m_status = NavMeshPathStatus::PathInvalid;
    }

private:
    friend class NavigationSystem;
    friend class NavMeshAgent;
    std::vector<Vector3> m_corners;
    NavMeshPathStatus m_status = NavMeshPathStatus::PathInvalid;
    std::vector<unsigned int> m_polygons;
    Vector3 m_end;
    std::uint64_t m_meshVersion = 0;
};

// The nearest point of the mesh that a sample found.
struct NavMeshHit {
    Vector3 position;
    Vector3 normal = Vector3::up;
    float distance = 0;
    int mask = 0;  // the area bit of the polygon found
    bool hit = false;
};

}  // namespace engine
