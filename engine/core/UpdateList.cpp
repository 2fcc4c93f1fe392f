/*
 * Keeps components sorted by execution order and then by m_sequence, while letting callbacks
 * change the list during a walk. Outside a walk Add and Remove act at once; inside one they only
 * park or blank entries, and Settle tidies up when ForEach ends.
 */
#include "engine/core/UpdateList.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace engine {

bool ActsBefore(const Component* a, const Component* b) {
    int oa = a->Type().executionOrder, ob = b->Type().executionOrder;
    if (oa != ob) {
        return oa < ob;
    }
    return a->m_sequence < b->m_sequence;
}

void UpdateList::Insert(Component* c) {
    auto it = std::lower_bound(m_items.begin(), m_items.end(), c,
                               [](Component* x, Component* y) { return x == nullptr ? false : ActsBefore(x, y); });
    m_items.insert(it, c);
}

void UpdateList::Add(Component* c) {
    if (m_walking) {
        m_pending.push_back(c);
        return;
    }
    Insert(c);
}

void UpdateList::Remove(Component* c) {
    // Still waiting means it was added during this walk and is not yet in the sorted list.
    auto pending = std::find(m_pending.begin(), m_pending.end(), c);
    if (pending != m_pending.end()) {
        m_pending.erase(pending);
        return;
    }
    auto it = std::find(m_items.begin(), m_items.end(), c);
    if (it == m_items.end()) {
        return;
    }
    // Blanking keeps the indexes steady, so the walk neither skips nor repeats a component.
    if (m_walking) {
        *it = nullptr;
        m_holes = true;
    } else {
        m_items.erase(it);
    }
}

void UpdateList::Settle() {
    // Holes go first, because the binary search in Insert needs a sorted list.
    if (m_holes) {
        m_items.erase(std::remove(m_items.begin(), m_items.end(), nullptr), m_items.end());
        m_holes = false;
    }
    for (Component* c : m_pending) {
        Insert(c);
    }
    m_pending.clear();
}

std::size_t UpdateList::Size() const {
    return static_cast<std::size_t>(std::count_if(m_items.begin(), m_items.end(), [](Component* c) { return c; })) +
           m_pending.size();
}

}  // namespace engine
