/*
 * Keeps a list of changed transforms in which each one stores its own position, so adding, testing
 * and removing need no search.
 */
#include "engine/core/TransformChanges.h"

#include "engine/core/Transform.h"

namespace engine {

void TransformChanges::SetTracking(bool on) {
    m_tracking = on;
    if (!on) {
        std::vector<Transform*> dropped;
        // Goes through Take to reset each slot; a stale slot would make Note ignore that transform
        // later.
        Take(dropped);
    }
}

void TransformChanges::Note(Transform& t) {
    if (!m_tracking || t.m_changeSlot >= 0) {
        return;
    }
    t.m_changeSlot = static_cast<std::int32_t>(m_listed.size());
    m_listed.push_back(&t);
}

void TransformChanges::Forget(Transform& t) {
    if (t.m_changeSlot < 0) {
        return;
    }
    const auto slot = static_cast<std::size_t>(t.m_changeSlot);
    // The last entry fills the gap, so order is not kept. If t is itself the last, the final reset
    // of its slot still holds.
    Transform* last = m_listed.back();
    m_listed[slot] = last;
    last->m_changeSlot = static_cast<std::int32_t>(slot);
    m_listed.pop_back();
    t.m_changeSlot = -1;
}

bool TransformChanges::Contains(const Transform& t) {
    return t.m_changeSlot >= 0;
}

void TransformChanges::Take(std::vector<Transform*>& out) {
    out.clear();
    out.swap(m_listed);
    for (Transform* t : out) {
        t->m_changeSlot = -1;
    }
}

}  // namespace engine
