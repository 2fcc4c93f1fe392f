#pragma once
// The transforms of a world whose pose, parent or object layer changed since the physics last took them, so that
// a fixed step syncs what moved and never looks at what stood still. A transform is listed once however often
// it changes; a change of a parent stands for its whole subtree. Off (nothing listed) until the physics turns it
// on: a world without physics keeps no list.
#include <cstdint>
#include <vector>

namespace engine {

class Transform;

class TransformChanges {
public:
    void SetTracking(bool on);
    bool Tracking() const { return m_tracking; }

    // Called by a transform on every change that its physics records must follow.
    void Note(Transform& t);
    // A transform that goes away leaves the list.
    void Forget(Transform& t);
    // Hands over the listed transforms (into `out`, replacing what it held) and starts a new list.
    void Take(std::vector<Transform*>& out);
    std::size_t Size() const { return m_listed.size(); }
    // Whether the transform changed since the last Take (it waits for the next sync).
    static bool Contains(const Transform& t);

private:
    std::vector<Transform*> m_listed;
    bool m_tracking = false;
};

}  // namespace engine
