/*
 * Implements a scene object that owns its components and passes the effects of a change on to its
 * World. The AddComponent forms all end in Attach, which links the component to the object and, if
 * the object is live, lets the lifecycle wake it. Until m_live is set, activity changes and new
 * components are only recorded, so an object can be put together without callbacks running. The
 * Transform is attached by the constructor and is therefore the first component.
 */
#include "engine/core/GameObject.h"

#include "engine/core/ObjectLifecycle.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : m_world(&world), m_name(std::move(name)) {
    m_sequence = world.NextSequence();
    auto transform = std::make_unique<Transform>();
    // The raw pointer has to be taken before the move below empties the unique_ptr; from then on
    // m_components owns the Transform.
    m_transform = transform.get();
    Attach(std::move(transform), ComponentTypeOf<Transform>());
}

GameObject::~GameObject() = default;

const std::vector<Transform*>& GameObject::ChildTransforms() const {
    return m_transform->Children();
}
GameObject& GameObject::OwnerOf(Transform* t) {
    return t->GetGameObject();
}
Transform* GameObject::ParentOf(Transform* t) {
    return t->Parent();
}

void GameObject::SetTag(std::string_view tag) {
    if (!m_world->Settings().HasTag(tag)) {
        m_world->Log().Error("Tag: " + std::string(tag) + " is not defined.");
        return;
    }
    m_tag = std::string(tag);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer >= ProjectSettings::kLayerCount) {
        m_world->Log().Error("A game object can only be in one layer. The layer needs to be in the range [0...31]");
        return;
    }
    ChangeLayer(layer);
}

void GameObject::ChangeLayer(int layer) {
    if (layer != m_layer) {
        m_layer = layer;
        m_transform->NoteChange();  // its colliders filter by layer
    }
}

bool GameObject::SetLayer(std::string_view layerName) {
    int layer = m_world->Settings().NameToLayer(layerName);
    // A negative number means the name is unknown, and the object keeps its old layer.
    if (layer < 0) {
        m_world->Log().Error("Layer: " + std::string(layerName) + " is not defined.");
        return false;
    }
    ChangeLayer(layer);
    return true;
}

const std::string& GameObject::LayerName() const {
    return m_world->Settings().LayerToName(m_layer);
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) {
        return;
    }
    m_activeSelf = active;
    if (!m_live) {
        return;
    }
    World::Scope scope(*m_world);
    m_world->Lifecycle().PropagateActive(*this);
}

void GameObject::SetPersistent() {
    m_world->SetPersistent(*this);
}

bool GameObject::IsPersistent() const {
    // An object that is in no scene counts as not persistent.
    return m_scene && m_scene == &m_world->PersistentScene();
}

Component& GameObject::Attach(std::unique_ptr<Component> component, const ComponentType& type) {
    Component& c = *component;
    // Owner, type and sequence must be in place before Attached, which reads the owner and type
    // straight away and may run Awake.
    c.m_gameObject = this;
    c.m_type = &type;
    c.m_sequence = m_world->NextSequence();
    m_components.push_back(std::move(component));
    ++m_componentsVersion;
    if (m_live) {
        World::Scope scope(*m_world);
        m_world->Lifecycle().Attached(c);
    }
    return c;
}

Component* GameObject::AddComponent(std::string_view typeName) {
    const ComponentType* type = ComponentRegistry::Instance().Find(typeName);
    if (!type || !type->create) {
        m_world->Log().Error("AddComponent: no component type named '" + std::string(typeName) + "'");
        return nullptr;
    }
    return &Attach(type->create(), *type);
}

Component* GameObject::AddComponent(const ComponentType& type) {
    if (!type.create) {
        return nullptr;
    }
    return &Attach(type.create(), type);
}

Component* GameObject::GetComponent(std::string_view typeName) const {
    for (const auto& c : m_components) {
        // The name must match exactly: a base type's name does not find a derived component,
        // unlike GetComponent<T>.
        if (c->Type().name == typeName && !c->m_destroyQueued) {
            return c.get();
        }
    }
    return nullptr;
}

int GameObject::SendMessage(std::string_view method, const ArgSource& args) {
    World::Scope scope(*m_world);
    // The receivers are fixed as handles before the first call, since a method may add or remove
    // components and so upset a loop over m_components. A component destroyed by an earlier
    // receiver is skipped, and one added meanwhile gets no call.
    std::vector<Ref<Component>> targets;
    for (const auto& c : m_components) {
        if (c->Type().methods.Has(method)) {
            targets.emplace_back(c.get());
        }
    }
    int handled = 0;
    for (auto& t : targets) {
        if (Component* c = t.Get(); c && c->CallMethod(method, args)) {
            ++handled;
        }
    }
    return handled;
}

}  // namespace engine
