/*
 * Gathers the pairs touching in the current step in one map and compares it with the map of the
 * step before to work out enter, stay and exit events. Finish then moves the gathered map into the
 * place of the old one, so Begin and IsBegun speak of the last finished step.
 */
#include "engine/physics/bullet/PairTracker.h"

namespace engine::bullet {

void PairTracker::Touch(std::uint64_t idA, Collider* a, std::uint64_t idB, Collider* b,
                        std::vector<ContactPoint> contacts, Vector3 relativeVelocityOfB) {
    Key key = KeyOf(idA, idB);
    Pair& pair = m_touched[key];
    // A report made in the other order is turned to match the key: touching (7, 3) is stored under
    // (3, 7) with normals, colliders and relative velocity flipped.
    if (idA > idB) {
        std::swap(a, b);
        for (ContactPoint& c : contacts) {
            c.normal = -c.normal;
            std::swap(c.thisCollider, c.otherCollider);
        }
        relativeVelocityOfB = -relativeVelocityOfB;
    }
    pair.a = a;
    pair.b = b;
    // Several touches of one pair in a step add up their contacts; the velocity stays that of the
    // first touch that brought any.
    if (pair.contacts.empty()) {
        pair.relativeVelocity = relativeVelocityOfB;
    }
    pair.contacts.insert(pair.contacts.end(), contacts.begin(), contacts.end());
}

std::vector<PairTracker::Event> PairTracker::Finish() {
    std::vector<Event> events;
    for (auto& [key, pair] : m_current) {
        if (pair.begun && !m_touched.count(key)) {
            events.push_back({Phase::Exit, key, pair});
        }
    }
    for (auto& [key, pair] : m_touched) {
        auto it = m_current.find(key);
        // A pair whose Enter was not answered by Begin gets Enter again if it still touches in the
        // next step.
        pair.begun = it != m_current.end() && it->second.begun;
        events.push_back({pair.begun ? Phase::Stay : Phase::Enter, key, pair});
    }
    m_current = std::move(m_touched);
    m_touched.clear();
    return events;
}

bool PairTracker::Begin(const Key& key) {
    auto it = m_current.find(key);
    if (it == m_current.end()) {
        return false;
    }
    it->second.begun = true;
    return true;
}

bool PairTracker::IsBegun(const Key& key) const {
    auto it = m_current.find(key);
    return it != m_current.end() && it->second.begun;
}

std::vector<PairTracker::Pair> PairTracker::Forget(std::uint64_t colliderId) {
    std::vector<Pair> ended;
    for (auto it = m_current.begin(); it != m_current.end();) {
        if (it->first.first == colliderId || it->first.second == colliderId) {
            if (it->second.begun) {
                ended.push_back(it->second);
            }
            it = m_current.erase(it);
        } else {
            ++it;
        }
    }
    // Touches gathered for the coming Finish go too, or it would report the collider that left.
    for (auto it = m_touched.begin(); it != m_touched.end();) {
        if (it->first.first == colliderId || it->first.second == colliderId) {
            it = m_touched.erase(it);
        } else {
            ++it;
        }
    }
    return ended;
}

void PairTracker::Clear() {
    m_current.clear();
    m_touched.clear();
}

}  // namespace engine::bullet
