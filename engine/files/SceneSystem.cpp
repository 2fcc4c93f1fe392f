/*
 * Loads scene files in two steps: Prepare reads the file and builds its objects apart from the
 * world, and Activate swaps them in. LoadScene prepares at once and, during a frame, parks the
 * result in m_blocking; LoadSceneAsync only checks that the file exists and queues the name in
 * m_background. EndOfFrame, hooked into the world by the constructor, activates the blocking load
 * first and then moves each background load one step on.
 */
#include "engine/files/SceneSystem.h"

#include <fmt/format.h>
#include <filesystem>

#include "engine/core/World.h"
#include "engine/files/AssetNames.h"
#include "engine/files/ObjectBuilder.h"

namespace engine {

// doc is declared first and so destroyed last, after the builder that was given nodes of it.
struct SceneSystem::Prepared {
    std::shared_ptr<DataDocument> doc;
    std::unique_ptr<ObjectBuilder> builder;
};

// The hook captures this, so the system must stay at its address for as long as the world can run
// the hook.
SceneSystem::SceneSystem(World& world) : m_world(world) {
    m_world.AddEndOfFrameHook([this] { EndOfFrame(); });
}

SceneSystem::~SceneSystem() = default;

static std::filesystem::path ScenePath(const World& world, std::string_view name) {
    return world.Options().assetsRoot / "scenes" / (std::string(name) + ".json");
}

bool SceneSystem::Exists(std::string_view name) const {
    std::error_code ec;
    // The name is checked before it becomes part of a path. Passing ec makes a file system failure
    // count as "not there" instead of throwing.
    return InvalidAssetName(name).empty() && std::filesystem::is_regular_file(ScenePath(m_world, name), ec);
}

Scene& SceneSystem::ActiveScene() const {
    return m_world.ActiveScene();
}

std::unique_ptr<SceneSystem::Prepared> SceneSystem::Prepare(std::string_view name, std::string& error) {
    if (std::string why = InvalidAssetName(name); !why.empty()) {
        error = "Scene '" + std::string(name) + "' couldn't be loaded: " + why;
        return nullptr;
    }
    if (!Exists(name)) {
        error = "Scene '" + std::string(name) + "' couldn't be loaded: no file " + ScenePath(m_world, name).string();
        return nullptr;
    }
    auto prepared = std::make_unique<Prepared>();
    prepared->doc = DataDocument::Load(ScenePath(m_world, name), error);
    if (!prepared->doc) {
        return nullptr;
    }
    std::string file = ScenePath(m_world, name).string();
    Data root = prepared->doc->Root();
    prepared->builder = std::make_unique<ObjectBuilder>(m_world, file);
    std::optional<Data> objects;
    if (!root.IsObject()) {
        error = file + ": expected an object with \"objects\"";
        return nullptr;
    }
    for (const std::string& key : root.Keys()) {
        if (key != "objects") {
            error = fmt::format("{}: field '{}': unknown field", file, key);
            return nullptr;
        }
    }
    objects = root.Find("objects");
    // A file without "objects" passes and gives an empty scene. Otherwise the builder's errors are
    // joined, one to a line.
    if (objects && !prepared->builder->BuildList(*objects)) {
        error.clear();
        for (const auto& e : prepared->builder->Errors()) {
            error += (error.empty() ? "" : "\n") + e;
        }
        return nullptr;
    }
    return prepared;
}

// The order matters: the new scene must exist before Adopt puts objects in it, and listeners hear
// of it last, when the objects are in place.
void SceneSystem::Activate(std::string name, std::unique_ptr<Prepared> prepared) {
    World::Scope scope(m_world);
    Scene& scene = m_world.ReplaceActiveScene(std::move(name));
    ObjectBuilder& builder = *prepared->builder;
    std::vector<GameObject*> roots = builder.Roots();
    std::vector<GameObject*> persistent = builder.PersistentRoots();
    m_world.Adopt(builder.TakeObjects(), roots, nullptr, &scene);
    for (GameObject* go : persistent) {
        // Adopting an object can run its game code, which may have destroyed it by now.
        if (go->IsAlive()) {
            m_world.SetPersistent(*go);
        }
    }
    m_world.NotifySceneLoaded(scene);
    SceneLoaded(scene);
}

bool SceneSystem::LoadScene(std::string_view name) {
    std::string error;
    auto prepared = Prepare(name, error);
    if (!prepared) {
        m_world.Log().Error(error);
        return false;
    }
    if (m_world.InFrame()) {
        // Only one blocking load can wait; a second one in the same frame replaces the first.
        m_blocking = Pending{std::string(name), nullptr, std::move(prepared)};
    } else {
        Activate(std::string(name), std::move(prepared));
    }
    return true;
}

std::shared_ptr<AsyncOperation> SceneSystem::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    // Only a bad name or a missing file fails here. Faults inside the file surface in EndOfFrame,
    // through the same operation.
    if (!Exists(name)) {
        std::string error =
            "Scene '" + std::string(name) + "' couldn't be loaded: " +
            (InvalidAssetName(name).empty() ? "no file " + ScenePath(m_world, name).string() : InvalidAssetName(name));
        m_world.Log().Error(error);
        op->Finish(error);
        return op;
    }
    m_background.push_back(Pending{std::string(name), op, nullptr});
    return op;
}

void SceneSystem::EndOfFrame() {
    if (m_blocking) {
        // Moved out and cleared before Activate, since a SceneLoaded listener may call LoadScene
        // and fill m_blocking anew; clearing afterwards would lose that request.
        Pending p = std::move(*m_blocking);
        m_blocking.reset();
        Activate(std::move(p.name), std::move(p.prepared));
    }
    // Background loads: prepare in the first end of frame, switch in the first one with activation allowed.
    for (std::size_t i = 0; i < m_background.size();) {
        Pending& p = m_background[i];
        if (!p.prepared) {
            std::string error;
            p.prepared = Prepare(p.name, error);
            if (!p.prepared) {
                m_world.Log().Error(error);
                // The operation is held separately because erase destroys the entry that p refers
                // to.
                auto op = p.operation;
                m_background.erase(m_background.begin() + static_cast<std::ptrdiff_t>(i));
                op->Finish(error);
                continue;
            }
            p.operation->SetProgress(0.9f);
            ++i;
            // Leaves activation to a later end of frame, even if it is already allowed.
            continue;
        }
        if (p.operation->AllowSceneActivation()) {
            // Taken out of the list before Activate: listeners may start another background load,
            // and growing the vector would leave p dangling.
            Pending done = std::move(p);
            m_background.erase(m_background.begin() + static_cast<std::ptrdiff_t>(i));
            Activate(std::move(done.name), std::move(done.prepared));
            done.operation->Finish();
            continue;
        }
        ++i;
    }
}

}  // namespace engine
