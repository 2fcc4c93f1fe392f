#pragma once
// The physics records of one world in flat slots addressed by index, each object's records chained together.
// A removed record's slot goes to the next record added, so the store never holds more slots than the world
// once had records at one time; a slot's address never changes while its record lives (colliders and Bullet
// keep pointers to it). A pass goes by index and reads the slot count anew each turn: a record removed during
// the pass is skipped, one added during it is met if its slot lies further on.
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include "engine/physics/bullet/BodyRecord.h"

namespace engine::bullet {

class RecordStore {
public:
    // A fresh record of `object` in a free slot (or a new one).
    BodyRecord& Add(BodyKind kind, GameObject& object);
    // Empties the record's slot, freeing what it held; the record must be out of Bullet already.
    void Remove(BodyRecord& record);

    // The live record in a slot; null for a free one or past the end.
    BodyRecord* At(std::uint32_t index) {
        return index < m_slots.size() && m_slots[index].object ? &m_slots[index] : nullptr;
    }
    std::uint32_t Slots() const { return static_cast<std::uint32_t>(m_slots.size()); }
    std::size_t Count() const { return m_count; }

    template <class F>
    void ForEach(F&& f) {
        for (std::uint32_t i = 0; i < Slots(); ++i) {
            if (BodyRecord* r = At(i)) {
                f(*r);
            }
        }
    }

    bool HasRecords(const GameObject& object) const { return m_firstOf.count(&object) != 0; }
    // The slots of an object's records, so that the caller may add and remove records while it goes through them.
    void OfObject(const GameObject& object, std::vector<std::uint32_t>& out) const;

private:
    static constexpr std::uint32_t kNone = UINT32_MAX;

    std::deque<BodyRecord> m_slots;
    std::vector<std::uint32_t> m_free;
    std::unordered_map<const GameObject*, std::uint32_t> m_firstOf;
    std::size_t m_count = 0;
};

}  // namespace engine::bullet
