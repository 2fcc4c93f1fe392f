#pragma once
// A ring pool: a fixed list of ready-made objects, filled in the scene and handed out in turn. The next take is
// entry (index + 1) mod count, whatever its state: an entry still in use is taken over. The index starts at 0,
// so the first take of a ring of two or more gives entry 1. A taken entry is switched off and on again, so its
// enable-time behaviour starts afresh.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

template <class T>
class RingPool {
public:
    std::vector<engine::Ref<T>> PoolList;

    // The next entry, switched off; `place` runs on it before it is switched on again. Null for an empty ring
    // or a destroyed entry.
    template <class Place>
    T* Take(Place&& place) {
        if (PoolList.empty()) {
            return nullptr;
        }
        m_index = static_cast<std::int32_t>((m_index + 1) % static_cast<std::int32_t>(PoolList.size()));
        ++m_taken;
        T* item = PoolList[static_cast<std::size_t>(m_index)].Get();
        if (!item) {
            return nullptr;
        }
        item->GetGameObject().SetActive(false);
        place(*item);
        item->GetGameObject().SetActive(true);
        return item;
    }
    T* Take() {
        return Take([](T&) {});
    }
    // The first entry that is `item`, or null when the ring does not hold it.
    T* Find(const T* item) const {
        for (const engine::Ref<T>& entry : PoolList) {
            if (item && entry.Get() == item) {
                return entry.Get();
            }
        }
        return nullptr;
    }
    std::int32_t Index() const { return m_index; }
    // How many takes the ring has served, taken-over entries included.
    std::uint64_t Taken() const { return m_taken; }

    template <class V>
    void Fields(V& v) {
        v("PoolList", PoolList);
    }

private:
    std::int32_t m_index = 0;
    std::uint64_t m_taken = 0;
};

}  // namespace game
