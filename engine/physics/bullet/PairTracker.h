#pragma once
// Pairs of colliders that touch (or overlap), followed from one fixed step to the next: each step Touch()es
// the pairs that touch now and Finish() tells which began, which go on and which ended, in a fixed order.
// A pair's exit is due only once its beginning was told (Begin).
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/physics/Collision.h"

namespace engine::bullet {

class PairTracker {
public:
    using Key = std::pair<std::uint64_t, std::uint64_t>;  // collider ids, smaller first
    enum class Phase { Enter, Stay, Exit };
    struct Pair {
        Collider* a = nullptr;  // the collider of the smaller id
        Collider* b = nullptr;
        std::vector<ContactPoint> contacts;  // as seen from a
        Vector3 relativeVelocity;            // b's velocity minus a's
        bool begun = false;
    };
    struct Event {
        Phase phase;
        Key key;
        Pair pair;
    };

    static Key KeyOf(std::uint64_t idA, std::uint64_t idB) { return idA < idB ? Key{idA, idB} : Key{idB, idA}; }

    // `contacts` are seen from the collider of `idA`.
    void Touch(std::uint64_t idA, Collider* a, std::uint64_t idB, Collider* b, std::vector<ContactPoint> contacts = {},
               Vector3 relativeVelocityOfB = {});
    // The events of this step in key order: ended pairs, then begun and going-on ones.
    std::vector<Event> Finish();
    // Marks a pair's beginning as told; false when the pair is gone meanwhile.
    bool Begin(const Key& key);
    bool IsBegun(const Key& key) const;
    // Forgets the pairs of a collider that leaves and gives those whose beginning had been told.
    std::vector<Pair> Forget(std::uint64_t colliderId);
    void Clear();

private:
    std::map<Key, Pair> m_current;
    std::map<Key, Pair> m_touched;
};

}  // namespace engine::bullet
