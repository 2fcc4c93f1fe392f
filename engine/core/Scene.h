#pragma once
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

// A loaded scene: its name and its root objects in order. Persistent objects live in a scene of their own.
class Scene {
public:
    Scene(std::string name, int handle) : m_name(std::move(name)), m_handle(handle) {}

    const std::string& Name() const { return m_name; }
    int Handle() const { return m_handle; }
    bool IsLoaded() const { return m_loaded; }
    int RootCount() const { return static_cast<int>(m_roots.size()); }
    std::vector<GameObject*> GetRootGameObjects() const;
    const std::vector<Transform*>& Roots() const { return m_roots; }

private:
    friend class World;
    friend class Transform;
    friend class ObjectLifecycle;
    std::string m_name;
    int m_handle;
    bool m_loaded = true;
    std::vector<Transform*> m_roots;
};

}  // namespace engine
