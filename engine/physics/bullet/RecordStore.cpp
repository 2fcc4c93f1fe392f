/*
 * Keeps records in a deque, with a list of free slots and a linked chain per object whose head is
 * in m_firstOf. Add and Remove update all of these together.
 */
#include "engine/physics/bullet/RecordStore.h"

namespace engine::bullet {

BodyRecord& RecordStore::Add(BodyKind kind, GameObject& object) {
    std::uint32_t index = 0;
    if (m_free.empty()) {
        index = Slots();
        m_slots.emplace_back();
    } else {
        index = m_free.back();
        m_free.pop_back();
    }
    BodyRecord& r = m_slots[index];
    r.index = index;
    r.kind = kind;
    r.object = &object;
    // The new record becomes the head of its object's chain, so slots 0 and 1 added in that order
    // are listed as 1, 0.
    auto [first, added] = m_firstOf.try_emplace(&object, index);
    r.nextOfObject = added ? kNone : first->second;
    first->second = index;
    ++m_count;
    return r;
}

void RecordStore::Remove(BodyRecord& record) {
    // Copied first because the reset further down clears the record it is read from.
    const std::uint32_t index = record.index;
    auto first = m_firstOf.find(record.object);
    if (first != m_firstOf.end()) {
        if (first->second == index) {
            if (record.nextOfObject == kNone) {
                m_firstOf.erase(first);
            } else {
                first->second = record.nextOfObject;
            }
        } else {
            // The chain is singly linked, so the predecessor is looked for from the head.
            for (std::uint32_t i = first->second; i != kNone; i = m_slots[i].nextOfObject) {
                if (m_slots[i].nextOfObject == index) {
                    m_slots[i].nextOfObject = record.nextOfObject;
                    break;
                }
            }
        }
    }
    m_slots[index] = BodyRecord{};
    m_free.push_back(index);
    --m_count;
}

void RecordStore::OfObject(const GameObject& object, std::vector<std::uint32_t>& out) const {
    out.clear();
    auto first = m_firstOf.find(&object);
    for (std::uint32_t i = first == m_firstOf.end() ? kNone : first->second; i != kNone; i = m_slots[i].nextOfObject) {
        out.push_back(i);
    }
}

}  // namespace engine::bullet
