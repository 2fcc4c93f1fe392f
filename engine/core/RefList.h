#pragma once
// A list of handles in the order they were added, each at most once; entries whose target is gone drop out as
// the list is changed. Facilities keep their components (cameras, canvases, animators) in one.
#include <algorithm>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

template <class T>
class RefList {
public:
    void Add(T& item) {
        if (std::find(m_items.begin(), m_items.end(), &item) == m_items.end()) {
            m_items.emplace_back(&item);
        }
    }
    void Remove(T& item) {
        std::erase_if(m_items, [&](const Ref<T>& r) { return r.Get() == &item || !r; });
    }
    // The entries now, in order: safe to walk while the list changes (check each one before use).
    std::vector<Ref<T>> Snapshot() const { return m_items; }
    std::size_t Size() const { return m_items.size(); }

private:
    std::vector<Ref<T>> m_items;
};

}  // namespace engine
