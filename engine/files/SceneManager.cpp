/*
 * Forwards free-function calls to the SceneSystem or active scene of whichever world is current at
 * the call, and keeps no state of its own.
 */
#include "engine/files/SceneManager.h"

#include "engine/core/World.h"
#include "engine/files/SceneSystem.h"

namespace engine::SceneManager {

bool LoadScene(std::string_view name) {
    return World::Current().Static<SceneSystem>().LoadScene(name);
}

std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name) {
    return World::Current().Static<SceneSystem>().LoadSceneAsync(name);
}

Scene& GetActiveScene() {
    return World::Current().ActiveScene();
}

}  // namespace engine::SceneManager
