#pragma once
// Scene loading of one world (assets/scenes/<name>.json: {"objects": [...]}, see ObjectBuilder.h).
//
// A load reads and checks the whole file and makes every object off-world first; only a file without faults
// replaces the active scene (persistent objects stay), so a bad file changes nothing. A blocking load asked for
// during a frame switches at the end of that frame, outside a frame at once. A background load prepares at the
// end of the frame it was asked in, then holds at progress 0.9 until activation is allowed; the switch happens
// at the end of a frame. New objects get Awake/OnEnable at the switch and Start before their first Update.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"

namespace engine {

class World;
class Scene;
class GameObject;
class ObjectBuilder;

class SceneSystem {
public:
    explicit SceneSystem(World& world);
    ~SceneSystem();

    // False (and the reason in the world's log) when the scene cannot be loaded; the current scene stays.
    bool LoadScene(std::string_view name);
    // Failed at once (IsDone, Failed) for an unknown name; otherwise done when the new scene is active.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    bool Exists(std::string_view name) const;
    Scene& ActiveScene() const;

    // Raised after a loaded scene's objects are awake.
    Event<Scene&> SceneLoaded;

private:
    struct Prepared;
    struct Pending {
        std::string name;
        std::shared_ptr<AsyncOperation> operation;  // null for a blocking load
        std::unique_ptr<Prepared> prepared;
    };
    std::unique_ptr<Prepared> Prepare(std::string_view name, std::string& error);
    void Activate(std::string name, std::unique_ptr<Prepared> prepared);
    void EndOfFrame();

    World& m_world;
    std::optional<Pending> m_blocking;
    std::vector<Pending> m_background;
};

}  // namespace engine
