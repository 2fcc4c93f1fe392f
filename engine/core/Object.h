#pragma once
// Base of everything a world owns that game code can hold a handle to (objects and components).
// The life record outlives the object, so a handle can tell that its target is gone.
#include <memory>

namespace engine {

class Object;

struct ObjectLife {
    Object* target = nullptr;
};

class Object {
public:
    Object() : m_life(std::make_shared<ObjectLife>(ObjectLife{this})) {}
    virtual ~Object() { m_life->target = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // False once the world has destroyed the object (at the end of the frame of its Destroy).
    bool IsAlive() const { return m_life->target != nullptr; }
    const std::shared_ptr<ObjectLife>& Life() const { return m_life; }

protected:
    void MarkDestroyed() { m_life->target = nullptr; }

private:
    std::shared_ptr<ObjectLife> m_life;
};

// True when p points to a live object; the test game code uses for "not null and not destroyed".
inline bool IsAlive(const Object* p) {
    return p != nullptr && p->IsAlive();
}

}  // namespace engine
