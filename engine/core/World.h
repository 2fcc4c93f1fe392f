#pragma once
// Everything one device has: scenes and objects, clocks, timers and routines, preference store, pools, asset
// cache, random generator, log, facilities, and every value game code treats as static (Static<T>).
//
// Frame order of Step(dt):
//   Deliver, Input phases
//   per due fixed step (0.02 s, scaled time): pending Start, FixedUpdate, FixedStep phase, WaitForFixedUpdate
//   pending Start, Update, Update phase
//   timers (Invoke), routines (in start order)
//   pending Start, LateUpdate, LateUpdate phase
//   end-of-frame routines, deferred destroys, scene switches, EndOfFrame phase
//   Render phase, Flush phase
// World::Current() is this world for the whole step, and during every call the world makes into game code.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Facility.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/TimerScheduler.h"
#include "engine/core/TransformChanges.h"
#include "engine/core/TypeSlot.h"
#include "engine/core/UpdateList.h"
#include "engine/core/WorldLog.h"
#include "engine/tools/RandomGenerator.h"

namespace engine {

class ProjectSettings;
class ObjectLifecycle;

struct WorldOptions {
    std::string name = "world";
    std::uint64_t seed = 1;
    // Folder of ProjectSettings.json, scenes/, templates/ and authored assets.
    std::filesystem::path assetsRoot = "assets";
    // Folder of the preference and credential files; empty keeps preferences in memory only.
    std::filesystem::path profileDir;
    bool logToConsole = true;
};

class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world whose frame or call is running on this thread. Throws std::logic_error outside any world.
    static World& Current();
    static World* CurrentOrNull();
    // Makes a world current for a block (tests that call game code between frames use it).
    class Scope {
    public:
        explicit Scope(World& world);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        World* m_previous;
    };

    const WorldOptions& Options() const { return m_options; }

    // ---- the loop ----
    void Step(double unscaledDeltaTime);
    bool InFrame() const { return m_inFrame; }
    // Application events: sent to every live component.
    void SetPaused(bool paused);
    void SetFocused(bool focused);
    bool IsPaused() const { return m_paused; }
    void RequestQuit() { m_quitRequested = true; }
    bool QuitRequested() const { return m_quitRequested; }
    // OnApplicationQuit to every component, then everything is destroyed. Also done by the destructor.
    void Shutdown();
    bool IsShutDown() const { return m_shutDown; }
    int TargetFrameRate() const { return m_targetFrameRate; }
    void SetTargetFrameRate(int fps) { m_targetFrameRate = fps; }

    // ---- objects ----
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    // Object or component; takes effect at the end of the frame (or after `delay` seconds of scaled time).
    void Destroy(Object* target, float delay = 0.f);
    void SetPersistent(GameObject& object);  // survives scene loads

    // Scene search: active objects of the loaded scenes in hierarchy order (active scene, then persistent).
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // An active object by name, or by a path "Root/Child" from a root.
    GameObject* Find(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    // Every live object in hierarchy order.
    void ForEachObject(const std::function<void(GameObject&)>& visit, bool includeInactive = true) const;

    Scene& ActiveScene() const { return *m_activeScene; }
    Scene& PersistentScene() const { return *m_persistentScene; }

    // ---- per-world statics: a T made on first use (from World& when it takes one), destroyed with the world
    // after its objects, newest first ----
    template <class T>
    T& Static();

    // ---- facilities ----
    template <class T, class... A>
    T& AddFacility(A&&... args);
    template <class T>
    T* GetFacility() const;
    // The facility of type T, added on first use (made from World& when it takes one). Safe at any time, also
    // from inside a phase or a notice: a facility added then takes part from the next phase on.
    template <class T>
    T& EnsureFacility();

    // ---- parts ----
    FrameClock& Clock() { return m_clock; }
    const FrameClock& Clock() const { return m_clock; }
    WorldLog& Log() { return m_log; }
    RandomGenerator& Rng() { return m_random; }
    TimerScheduler& Timers() { return m_timers; }
    RoutineScheduler& Routines() { return m_routines; }
    const ProjectSettings& Settings() const { return *m_settings; }
    // What moved since the physics last synced (tracked only once the world has physics).
    TransformChanges& ChangedTransforms() { return m_transformChanges; }

    // ---- for the engine's loaders and facilities ----
    std::uint64_t NextSequence() { return m_nextSequence++; }
    // Puts objects built off-world (all components made, fields read) into the world, under `parent` or at the
    // root of `scene` (default: the active one), places the first root at the given world pose, and runs their
    // Awake/OnEnable in execution order.
    void Adopt(std::vector<std::unique_ptr<GameObject>> objects, const std::vector<GameObject*>& roots,
               Transform* parent, Scene* scene, const Vector3* position = nullptr,
               const Quaternion* rotation = nullptr);
    // Replaces the active scene by a new empty one named `name` (persistent objects stay) and returns it.
    Scene& ReplaceActiveScene(std::string name);
    void NotifySceneLoaded(Scene& scene);
    ObjectLifecycle& Lifecycle() { return *m_lifecycle; }
    // Runs at the end of every frame, after the deferred destroys (the scene manager switches scenes here).
    void AddEndOfFrameHook(std::function<void()> hook) { m_endOfFrameHooks.push_back(std::move(hook)); }
    const std::vector<std::unique_ptr<Facility>>& Facilities() const { return m_facilities; }
    // Calls `f` on every facility, in order. A facility added meanwhile is called from the next pass on.
    template <class F>
    void ForEachFacility(F&& f) {
        std::vector<Facility*> order = m_facilityOrder;
        for (Facility* facility : order) {
            f(*facility);
        }
    }
    // Runs a game callback; an exception is logged with `what` and does not escape.
    template <class F>
    void Guard(const Component& c, const char* what, F&& call) {
        struct Depth {
            int& depth;
            explicit Depth(int& d) : depth(d) { ++depth; }
            ~Depth() { --depth; }
        } depth(m_callbackDepth);
        try {
            call();
        } catch (const std::exception& e) {
            LogCallbackError(c, what, e.what());
        } catch (...) {
            LogCallbackError(c, what, "unknown exception");
        }
    }
    // True while a game callback runs (the engine's own code below it still holds its objects).
    bool InCallback() const { return m_callbackDepth > 0; }

private:
    friend class ObjectLifecycle;
    friend class GameObject;
    friend class Transform;
    friend class Component;

    void LogCallbackError(const Component& c, const char* what, const char* error);
    void RunPhase(FramePhase phase);
    void RunStarts();
    void SortFacilities();
    void* FindStatic(std::size_t slot) const { return slot < m_staticBySlot.size() ? m_staticBySlot[slot] : nullptr; }
    void AddStatic(std::size_t slot, std::shared_ptr<void> value);
    void ApplicationEvent(const std::function<void(Component&)>& call);

    WorldOptions m_options;
    WorldLog m_log;
    FrameClock m_clock;
    RandomGenerator m_random;
    std::uint64_t m_nextSequence = 1;
    std::unique_ptr<ProjectSettings> m_settings;
    TransformChanges m_transformChanges;  // before the objects: their transforms leave it as they go

    std::map<std::uint64_t, std::unique_ptr<GameObject>> m_objects;
    std::unique_ptr<Scene> m_activeScene;
    std::unique_ptr<Scene> m_persistentScene;
    std::vector<std::unique_ptr<Scene>> m_unloadedScenes;
    int m_nextSceneHandle = 1;

    UpdateList m_fixedUpdates, m_updates, m_lateUpdates;
    std::vector<Component*> m_pendingStart;
    TimerScheduler m_timers;
    RoutineScheduler m_routines;
    std::unique_ptr<ObjectLifecycle> m_lifecycle;

    std::vector<std::function<void()>> m_endOfFrameHooks;
    std::vector<std::unique_ptr<Facility>> m_facilities;
    std::vector<Facility*> m_facilityOrder;
    // What GetFacility found for a type (by TypeSlot), known = asked since the last facility came.
    struct FoundFacility {
        bool known = false;
        void* facility = nullptr;
    };
    mutable std::vector<FoundFacility> m_facilityBySlot;

    std::vector<void*> m_staticBySlot;                 // by TypeSlot
    std::vector<std::shared_ptr<void>> m_staticOrder;  // owns them; destroyed in reverse creation order

    bool m_inFrame = false;
    int m_callbackDepth = 0;
    bool m_paused = false;
    bool m_focused = true;
    bool m_quitRequested = false;
    bool m_shutDown = false;
    int m_targetFrameRate = -1;
};

// Scene search of World::Current(), as game code calls it.
template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

// ---- templates ----

template <class T>
T* FindObjectOfType(bool includeInactive) {
    return World::Current().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    return World::Current().FindObjectsOfType<T>(includeInactive);
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    ForEachObject(
        [&](GameObject& go) {
            if (found) {
                return;
            }
            if (T* c = go.GetComponent<T>()) {
                if (includeInactive || c->IsActiveAndEnabled()) {
                    found = c;
                }
            }
        },
        includeInactive);
    return found;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    ForEachObject(
        [&](GameObject& go) {
            for (T* c : go.GetComponents<T>()) {
                if (includeInactive || c->IsActiveAndEnabled()) {
                    out.push_back(c);
                }
            }
        },
        includeInactive);
    return out;
}

template <class T>
T& World::Static() {
    const std::size_t slot = TypeSlot<T>();
    if (void* p = FindStatic(slot)) {
        return *static_cast<T*>(p);
    }
    std::shared_ptr<T> value;
    if constexpr (std::is_constructible_v<T, World&>) {
        value = std::make_shared<T>(*this);
    } else {
        value = std::make_shared<T>();
    }
    T& ref = *value;
    AddStatic(slot, std::move(value));
    return ref;
}

template <class T, class... A>
T& World::AddFacility(A&&... args) {
    static_assert(std::is_base_of_v<Facility, T>, "AddFacility needs a Facility type");
    auto facility = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *facility;
    m_facilities.push_back(std::move(facility));
    m_facilityBySlot.clear();
    SortFacilities();
    return ref;
}

template <class T>
T* World::GetFacility() const {
    const std::size_t slot = TypeSlot<T>();
    if (slot < m_facilityBySlot.size() && m_facilityBySlot[slot].known) {
        return static_cast<T*>(m_facilityBySlot[slot].facility);
    }
    T* found = nullptr;
    for (const auto& f : m_facilities) {
        if ((found = dynamic_cast<T*>(f.get()))) {
            break;
        }
    }
    if (slot >= m_facilityBySlot.size()) {
        m_facilityBySlot.resize(slot + 1);
    }
    m_facilityBySlot[slot] = {true, found};
    return found;
}

template <class T>
T& World::EnsureFacility() {
    if (T* existing = GetFacility<T>()) {
        return *existing;
    }
    if constexpr (std::is_constructible_v<T, World&>) {
        return AddFacility<T>(*this);
    } else {
        return AddFacility<T>();
    }
}

}  // namespace engine
