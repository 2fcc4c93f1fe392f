/*
 * Runs one world: it owns the objects, scenes, facilities and statics and drives them frame by
 * frame. New objects enter through Adopt, which wires the hierarchy before it wakes their
 * components. Step then runs starts, updates, timers, routines and facility phases in a fixed
 * order, with queued destroys carried out near its end. Step, Adopt and other entry points open a
 * Scope, which makes this world the current one for the thread. The destructor calls Shutdown to
 * empty the world before it releases facilities and statics.
 */
#include "engine/core/World.h"

#include <fmt/format.h>
#include <algorithm>
#include <stdexcept>

#include "engine/core/ObjectLifecycle.h"
#include "engine/core/ProjectSettings.h"

namespace engine {

namespace {
thread_local World* g_current = nullptr;
}

World& World::Current() {
    if (!g_current) {
        throw std::logic_error("no world is running on this thread");
    }
    return *g_current;
}

World* World::CurrentOrNull() {
    return g_current;
}

// Remembers the world that was current, so scopes can nest: when world B runs inside a call from
// world A, A is current again afterwards.
World::Scope::Scope(World& world) : m_previous(g_current) {
    g_current = &world;
}
World::Scope::~Scope() {
    g_current = m_previous;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (Transform* t : m_roots) {
        out.push_back(&t->GetGameObject());
    }
    return out;
}

World::World(WorldOptions options)
    : m_options(std::move(options)),
      m_log(m_options.name, m_options.logToConsole),
      m_random(m_options.seed),
      m_timers(m_log),
      m_routines(m_clock, m_log),
      m_lifecycle(std::make_unique<ObjectLifecycle>(*this)) {
    std::string error;
    m_settings =
        std::make_unique<ProjectSettings>(ProjectSettings::Load(m_options.assetsRoot / "ProjectSettings.json", error));
    if (!error.empty()) {
        m_log.Error(error);
    }
    m_activeScene = std::make_unique<Scene>("", m_nextSceneHandle++);
    m_persistentScene = std::make_unique<Scene>("DontDestroyOnLoad", m_nextSceneHandle++);
}

World::~World() {
    Shutdown();
    m_facilityOrder.clear();
    m_facilityBySlot.clear();
    m_facilities.clear();
    // Statics last, newest first: objects and facilities may still have used them while going.
    m_staticBySlot.clear();
    while (!m_staticOrder.empty()) {
        m_staticOrder.pop_back();
    }
}

void World::LogCallbackError(const Component& c, const char* what, const char* error) {
    m_log.Error(fmt::format("Exception in {}.{} on '{}': {}", c.Type().name, what, c.Name(), error));
}

void World::SortFacilities() {
    m_facilityOrder.clear();
    for (auto& f : m_facilities) {
        m_facilityOrder.push_back(f.get());
    }
    std::stable_sort(m_facilityOrder.begin(), m_facilityOrder.end(),
                     [](const Facility* a, const Facility* b) { return a->Order() < b->Order(); });
}

void World::RunPhase(FramePhase phase) {
    // A copy: a facility may be added (made on first use) while the phase runs.
    std::vector<Facility*> order = m_facilityOrder;
    for (Facility* f : order) {
        if (!f->Phases().Has(phase)) {
            continue;
        }
        try {
            f->OnPhase(phase);
        } catch (const std::exception& e) {
            m_log.Error(fmt::format("Exception in facility {} (phase {}): {}", DemangledName(typeid(*f)),
                                    static_cast<int>(phase), e.what()));
        }
    }
}

void World::RunStarts() {
    // Components enabled by a Start get theirs in the same pass.
    for (int round = 0; round < 64 && !m_pendingStart.empty(); ++round) {
        std::vector<Component*> batch;
        batch.swap(m_pendingStart);
        std::stable_sort(batch.begin(), batch.end(), ActsBefore);
        for (Component* c : batch) {
            c->m_startQueued = false;
        }
        // A Start may destroy others in the batch; a handle then gives null where a plain pointer
        // would dangle.
        std::vector<Ref<Component>> handles(batch.begin(), batch.end());
        for (auto& h : handles) {
            Component* c = h.Get();
            if (!c || c->m_started || !c->m_enabledState) {
                continue;
            }
            // Set before the call, so a component queued again during its own Start is not started
            // twice.
            c->m_started = true;
            Guard(*c, "Start", [&] { c->Start(); });
            // Joins the per-frame lists only now, after its Start.
            if (h.Get() && c->m_enabledState) {
                m_lifecycle->AddToLists(*c);
            }
        }
    }
}

void World::Step(double unscaledDeltaTime) {
    if (m_shutDown) {
        return;
    }
    Scope scope(*this);
    m_inFrame = true;
    // With 0 fixed steps the frame goes straight on to Update; with 3 the block below runs three
    // times before it.
    int fixedSteps = m_clock.BeginFrame(unscaledDeltaTime);
    RunPhase(FramePhase::Deliver);
    RunPhase(FramePhase::Input);

    for (int i = 0; i < fixedSteps; ++i) {
        m_clock.BeginFixedStep();
        // Starts run ahead of each fixed step, of Update and of LateUpdate, so a component made in
        // one stage can join the next within the same frame.
        RunStarts();
        m_fixedUpdates.ForEach([this](Component* c) { Guard(*c, "FixedUpdate", [c] { c->FixedUpdate(); }); });
        RunPhase(FramePhase::FixedStep);
        m_routines.Resume(RoutinePass::FixedUpdate);
        m_clock.EndFixedStep();
    }

    RunStarts();
    m_updates.ForEach([this](Component* c) { Guard(*c, "Update", [c] { c->Update(); }); });
    RunPhase(FramePhase::Update);

    m_timers.Fire(m_clock.FrameTime());
    m_routines.Resume(RoutinePass::Frame);

    RunStarts();
    m_lateUpdates.ForEach([this](Component* c) { Guard(*c, "LateUpdate", [c] { c->LateUpdate(); }); });
    RunPhase(FramePhase::LateUpdate);

    m_routines.Resume(RoutinePass::EndOfFrame);
    // Destroys wait until here, so an object queued during Update still exists for LateUpdate and
    // the end-of-frame routines.
    m_lifecycle->ProcessDestroys(m_clock.FrameTime());
    for (auto& hook : m_endOfFrameHooks) {
        hook();
    }
    // A second pass takes what the hooks queued, before the EndOfFrame and Render phases run.
    m_lifecycle->ProcessDestroys(m_clock.FrameTime());
    RunPhase(FramePhase::EndOfFrame);
    RunPhase(FramePhase::Render);
    RunPhase(FramePhase::Flush);
    m_inFrame = false;
}

void World::ApplicationEvent(const std::function<void(Component&)>& call) {
    Scope scope(*this);
    // Targets are gathered before the first call, because a callback may create or destroy objects
    // and so change the lists being walked. Handles let the loop below pass over those that have
    // gone.
    std::vector<Ref<Component>> targets;
    ForEachObject([&](GameObject& go) {
        for (auto& c : go.m_components) {
            if (c->m_awoken) {
                targets.emplace_back(c.get());
            }
        }
    });
    for (auto& t : targets) {
        if (Component* c = t.Get()) {
            call(*c);
        }
    }
}

void World::SetPaused(bool paused) {
    if (m_paused == paused) {
        return;
    }
    // Set before the callbacks, so they already read the new state.
    m_paused = paused;
    ApplicationEvent([&](Component& c) { Guard(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); }); });
}

void World::SetFocused(bool focused) {
    if (m_focused == focused) {
        return;
    }
    m_focused = focused;
    ApplicationEvent([&](Component& c) { Guard(c, "OnApplicationFocus", [&] { c.OnApplicationFocus(focused); }); });
}

void World::Shutdown() {
    if (m_shutDown) {
        return;
    }
    Scope scope(*this);
    ApplicationEvent([&](Component& c) { Guard(c, "OnApplicationQuit", [&] { c.OnApplicationQuit(); }); });
    // Set only after the quit callbacks, which still see a running world; from here on Step
    // returns at once.
    m_shutDown = true;
    m_inFrame = false;
    for (Scene* scene : {m_activeScene.get(), m_persistentScene.get()}) {
        ForEachFacility([&](Facility& f) { f.OnSceneUnloading(*scene); });
        // Each destroy has to take its object out of the root list for this to end. The list is
        // read afresh every time, because callbacks may change it.
        while (!scene->m_roots.empty()) {
            m_lifecycle->DestroyNow(scene->m_roots.back()->GetGameObject());
        }
        scene->m_loaded = false;
    }
    // Takes the objects that stand under neither scene's roots.
    while (!m_objects.empty()) {
        m_lifecycle->DestroyNow(*m_objects.begin()->second);
    }
}

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
    Scope scope(*this);
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* go = owned.get();
    std::vector<std::unique_ptr<GameObject>> objects;
    objects.push_back(std::move(owned));
    Adopt(std::move(objects), {go}, parent, nullptr);
    return *go;
}

void World::Adopt(std::vector<std::unique_ptr<GameObject>> objects, const std::vector<GameObject*>& roots,
                  Transform* parent, Scene* scene, const Vector3* position, const Quaternion* rotation) {
    Scope scope(*this);
    if (!scene) {
        scene = parent ? parent->GetGameObject().GetScene() : m_activeScene.get();
    }
    for (auto& o : objects) {
        o->m_live = true;
        std::uint64_t key = o->m_sequence;
        m_objects.emplace(key, std::move(o));
    }
    std::vector<GameObject*> order;
    // Active means that the object and everything above it are switched on: below a child that is
    // off, a grandchild that is on still counts as inactive. Parents come before their children in
    // the order.
    std::function<void(GameObject&, bool)> walk = [&](GameObject& go, bool above) {
        go.m_activeInHierarchy = above && go.m_activeSelf;
        order.push_back(&go);
        for (Transform* child : go.GetTransform().Children()) {
            walk(child->GetGameObject(), go.m_activeInHierarchy);
        }
    };
    for (GameObject* root : roots) {
        Transform& t = root->GetTransform();
        if (parent) {
            t.AttachTo(parent);
        } else {
            // The scene has to be set first: without a parent, AttachTo adds the transform to the
            // roots of its object's scene.
            t.SetSceneOfSubtree(scene);
            t.AttachTo(nullptr);
        }
        // Position and rotation are world values for the first root alone. They are applied after
        // the attach, so that the setters convert them with the right parent.
        if (root == roots.front()) {
            if (position) {
                t.SetPosition(*position);
            }
            if (rotation) {
                t.SetRotation(*rotation);
            }
        }
        bool above = parent ? parent->GetGameObject().m_activeInHierarchy : true;
        walk(*root, above);
    }
    std::vector<Component*> components;
    for (GameObject* go : order) {
        if (go->m_activeInHierarchy) {
            for (auto& c : go->m_components) {
                components.push_back(c.get());
            }
        }
    }
    // Runs last, when all the roots are in place, so an Awake finds the complete hierarchy.
    // Components on inactive objects are not in the list.
    m_lifecycle->AwakeAndEnable(std::move(components));
}

void World::Destroy(Object* target, float delay) {
    Scope scope(*this);
    m_lifecycle->QueueDestroy(target, delay);
}

void World::SetPersistent(GameObject& object) {
    if (!object.m_live) {
        return;
    }
    Transform& t = object.GetTransform();
    if (t.Parent()) {
        // Only roots move between scenes, so the object leaves its parent first, keeping its world
        // pose. The child of an already persistent object becomes a persistent root by this alone.
        t.SetParent(nullptr);
    }
    if (object.IsPersistent()) {
        return;
    }
    // Leaves the old root list while the object's scene still leads to it; after the scene
    // changes, Siblings would look in the wrong list.
    t.DetachFromSiblings();
    t.SetSceneOfSubtree(m_persistentScene.get());
    t.AttachTo(nullptr);
}

Scene& World::ReplaceActiveScene(std::string name) {
    Scope scope(*this);
    Scene& old = *m_activeScene;
    ForEachFacility([&](Facility& f) { f.OnSceneUnloading(old); });
    while (!old.m_roots.empty()) {
        m_lifecycle->DestroyNow(old.m_roots.back()->GetGameObject());
    }
    old.m_loaded = false;
    // The old scene object is kept, so references to it stay valid after its objects are gone.
    m_unloadedScenes.push_back(std::move(m_activeScene));
    m_activeScene = std::make_unique<Scene>(std::move(name), m_nextSceneHandle++);
    m_clock.MarkLevelLoaded();
    return *m_activeScene;
}

void World::NotifySceneLoaded(Scene& scene) {
    Scope scope(*this);
    ForEachFacility([&](Facility& f) { f.OnSceneLoaded(scene); });
}

void World::ForEachObject(const std::function<void(GameObject&)>& visit, bool includeInactive) const {
    std::function<void(Transform&)> walk = [&](Transform& t) {
        GameObject& go = t.GetGameObject();
        // Returning here skips the whole subtree, as nothing below an inactive object is active.
        if (!includeInactive && !go.ActiveInHierarchy()) {
            return;
        }
        visit(go);
        // Goes by index and reads the size each time, since the visitor may add children and make
        // the vector reallocate.
        for (std::size_t i = 0; i < t.Children().size(); ++i) {
            walk(*t.Children()[i]);
        }
    };
    for (Scene* scene : {m_activeScene.get(), m_persistentScene.get()}) {
        for (std::size_t i = 0; i < scene->m_roots.size(); ++i) {
            walk(*scene->m_roots[i]);
        }
    }
}

GameObject* World::Find(std::string_view nameOrPath) const {
    // A name with a slash is a path from a root: "/A/B" loses its first slash, A is matched
    // against the roots and B is looked for below it, while "/A" gives the root itself. If several
    // roots share the name, each is tried until one leads to an active object.
    if (nameOrPath.find('/') != std::string_view::npos) {
        std::string_view path = nameOrPath;
        if (path.front() == '/') {
            path.remove_prefix(1);
        }
        std::size_t slash = path.find('/');
        std::string_view rootName = path.substr(0, slash);
        for (Scene* scene : {m_activeScene.get(), m_persistentScene.get()}) {
            for (Transform* root : scene->m_roots) {
                if (root->GetGameObject().Name() != rootName) {
                    continue;
                }
                Transform* t = slash == std::string_view::npos ? root : root->Find(path.substr(slash + 1));
                if (t && t->GetGameObject().ActiveInHierarchy()) {
                    return &t->GetGameObject();
                }
            }
        }
        return nullptr;
    }
    GameObject* found = nullptr;
    ForEachObject(
        [&](GameObject& go) {
            // The walk cannot be stopped early, so this test keeps the first match.
            if (!found && go.Name() == nameOrPath) {
                found = &go;
            }
        },
        false);
    return found;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    ForEachObject(
        [&](GameObject& go) {
            if (!found && go.CompareTag(tag)) {
                found = &go;
            }
        },
        false);
    return found;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    ForEachObject(
        [&](GameObject& go) {
            if (go.CompareTag(tag)) {
                out.push_back(&go);
            }
        },
        false);
    return out;
}

void World::AddStatic(std::size_t slot, std::shared_ptr<void> value) {
    // Slot 5 in a table of 2 entries grows it to 6, with null in the slots between. The table only
    // points at the value; m_staticOrder owns it and keeps the order for the destructor.
    if (slot >= m_staticBySlot.size()) {
        m_staticBySlot.resize(slot + 1);
    }
    m_staticBySlot[slot] = value.get();
    m_staticOrder.push_back(std::move(value));
}

}  // namespace engine
