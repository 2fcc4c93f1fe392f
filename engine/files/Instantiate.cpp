/*
 * Creates objects from a live tree or a parsed template and passes them to the world in a single
 * Adopt call once they are complete. A live copy is made in passes: the whole tree with its
 * components first, then the field values, then the references among the copies. A template is
 * built by ObjectBuilder instead. Destruction is forwarded to the world of the target.
 */
#include "engine/files/Instantiate.h"

#include <functional>

#include "engine/core/World.h"
#include "engine/files/FieldVisitors.h"
#include "engine/files/ObjectBuilder.h"
#include "engine/files/TemplateLibrary.h"

namespace engine {

namespace {

// Both sides have the same ComponentType, which lets the fields of one be assigned to the other by
// position.
struct ComponentPair {
    const Component* from;
    Component* to;
};

// Copies depth first, a parent before its children. `out` owns the new objects, and the returned
// pointer stays valid when that vector grows because only the owning pointers move.
GameObject* CloneTree(const GameObject& from, Transform* parent, std::vector<std::unique_ptr<GameObject>>& out,
                      RemapTable& table, std::vector<ComponentPair>& pairs) {
    World& world = from.GetWorld();
    auto owned = std::make_unique<GameObject>(world, from.Name());
    GameObject* go = owned.get();
    out.push_back(std::move(owned));
    table.Add(&from, go);
    // Entered by hand because the component loop below skips the Transform, which the new object
    // already has.
    table.Add(&from.GetTransform(), &go->GetTransform());
    Transform& t = go->GetTransform();
    const Transform& ft = from.GetTransform();
    t.SetLocalPosition(ft.LocalPosition());
    t.SetLocalRotation(ft.LocalRotation());
    t.SetLocalScale(ft.LocalScale());
    go->SetLayer(from.Layer());
    go->SetTag(from.Tag());
    go->SetActive(from.ActiveSelf());
    // The root gets no parent here; CloneLive passes the requested one to Adopt.
    if (parent) {
        t.SetParent(parent, false);
    }
    for (const auto& c : from.Components()) {
        if (dynamic_cast<const Transform*>(c.get())) {
            continue;
        }
        const ComponentType& type = c->Type();
        // A skipped component enters neither the table nor the pairs, so copied references to it
        // go on pointing at the original.
        if (!type.create) {
            world.Log().Warning("Instantiate: a " + type.name + " cannot be copied (no default constructor)");
            continue;
        }
        Component* copy = go->AddComponent(type);
        copy->SetEnabled(c->Enabled());
        table.Add(c.get(), copy);
        pairs.push_back({c.get(), copy});
    }
    for (Transform* child : ft.Children()) {
        CloneTree(child->GetGameObject(), &t, out, table, pairs);
    }
    return go;
}

GameObject* CloneLive(const GameObject& original, const Vector3* position, const Quaternion* rotation,
                      Transform* parent) {
    if (!original.IsAlive()) {
        return nullptr;
    }
    World& world = original.GetWorld();
    World::Scope scope(world);
    std::vector<std::unique_ptr<GameObject>> objects;
    RemapTable table;
    std::vector<ComponentPair> pairs;
    GameObject* root = CloneTree(original, nullptr, objects, table, pairs);
    // Starts only after the whole tree exists. The values are copied as they are, so references
    // still point at the originals at this stage.
    for (const ComponentPair& p : pairs) {
        const ComponentType& type = p.from->Type();
        if (!type.collectFields) {
            continue;
        }
        FieldCollector collector;
        // The cast drops const only because declarations take a mutable instance; the collector
        // just notes addresses.
        type.collectFields(const_cast<Component&>(*p.from), collector);
        FieldAssigner assigner(collector.Fields());
        type.assignFields(*p.to, assigner);
    }
    // Has to follow the assignment, which would otherwise overwrite the redirected references with
    // the original ones.
    FieldRemapper remapper(table);
    for (const ComponentPair& p : pairs) {
        if (p.to->Type().remapFields) {
            p.to->Type().remapFields(*p.to, remapper);
        }
    }
    // Only the root gets the suffix; children keep their names.
    root->SetName(original.Name() + "(Clone)");
    world.Adopt(std::move(objects), {root}, parent, nullptr, position, rotation);
    return root;
}

}  // namespace

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    return CloneLive(original, nullptr, nullptr, parent);
}

GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
    return CloneLive(original, &position, &rotation, parent);
}

// Null for position or rotation means the caller gave none. Failures are logged and give null
// before anything is handed to the world.
GameObject* InstantiateTemplate(World& world, std::string_view name, const Vector3* position,
                                const Quaternion* rotation, Transform* parent) {
    World::Scope scope(world);
    std::string error;
    auto& library = world.Static<TemplateLibrary>();
    auto doc = library.Parsed(name, error);
    if (!doc) {
        world.Log().Error("Instantiate: " + error);
        return nullptr;
    }
    ObjectBuilder builder(world, library.PathOf(name).string());
    if (!builder.BuildOne(doc->Root())) {
        for (const auto& e : builder.Errors()) {
            world.Log().Error(e);
        }
        return nullptr;
    }
    // Fetched before TakeObjects hands the builder's objects over.
    GameObject* root = builder.Roots().front();
    root->SetName(root->Name() + "(Clone)");
    world.Adopt(builder.TakeObjects(), {root}, parent, nullptr, position, rotation);
    return root;
}

// A TemplateRef holds just a name, so the world has to come from World::Current().
GameObject* Instantiate(const TemplateRef& source, Transform* parent) {
    return InstantiateTemplate(World::Current(), source.name, nullptr, nullptr, parent);
}

GameObject* Instantiate(const TemplateRef& source, Vector3 position, Quaternion rotation, Transform* parent) {
    return InstantiateTemplate(World::Current(), source.name, &position, &rotation, parent);
}

// A target that is not alive is ignored. The casts find out whether it is an object or a single
// component; anything else is left alone.
void Destroy(Object* target, float delay) {
    if (!IsAlive(target)) {
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        return go->GetWorld().Destroy(go, delay);
    }
    if (auto* c = dynamic_cast<Component*>(target)) {
        return c->GetWorld().Destroy(c, delay);
    }
}

void DontDestroyOnLoad(GameObject& object) {
    object.GetWorld().SetPersistent(object);
}

}  // namespace engine
