#pragma once
// Makes objects from file nodes, off-world: every object, component and field is made and checked before any
// of it enters the world (World::Adopt), so a bad file leaves nothing behind.
//
// An object node: {"name", "id", "tag", "layer" (by name), "active", "position", "rotation" (Euler degrees),
// "scale", "persistent" (roots of scenes only), "components": [{"type", "enabled", "fields": {...}}],
// "children": [...]}. An instance of a template: {"template": "Name", and any of "name", "id", "tag", "layer",
// "active", "position", "rotation", "scale", "persistent", "fields": {"ComponentType": {...}}}; its overrides
// apply to the template's root object. Ids are local to their file; references name them.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/files/Data.h"
#include "engine/files/ReadContext.h"

namespace engine {

class Component;
class GameObject;
class Transform;
class World;

class ObjectBuilder {
public:
    ObjectBuilder(World& world, std::string file, int depth = 0);
    ~ObjectBuilder();

    bool BuildList(Data objects);  // a scene's "objects"
    bool BuildOne(Data object);    // a template

    const std::vector<std::string>& Errors() const { return m_ctx.Errors(); }
    std::vector<std::unique_ptr<GameObject>> TakeObjects() { return std::move(m_objects); }
    const std::vector<GameObject*>& Roots() const { return m_roots; }
    const std::vector<GameObject*>& PersistentRoots() const { return m_persistentRoots; }

private:
    struct PendingFields {
        Component* component;
        Data data;
        std::string object;
        std::string file;
    };
    GameObject* BuildNode(Data node, Transform* parent, const std::string& parentPath, bool isRoot);
    GameObject* BuildInstance(Data node, Transform* parent, const std::string& path, bool isRoot);
    void ApplyCommon(Data node, GameObject& go, bool isRoot, const std::string& path);
    void AddComponents(Data list, GameObject& go, const std::string& path);
    void ReadFields();

    World& m_world;
    std::string m_file;
    int m_depth;
    ReadContext m_ctx;
    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::vector<GameObject*> m_roots;
    std::vector<GameObject*> m_persistentRoots;
    std::map<std::string, GameObject*, std::less<>> m_ids;
    std::vector<PendingFields> m_pending;
    std::vector<std::shared_ptr<const DataDocument>> m_keepAlive;
};

}  // namespace engine
