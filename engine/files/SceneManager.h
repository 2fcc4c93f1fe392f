#pragma once
// Scene loading of World::Current() (see SceneSystem.h).
#include <memory>
#include <string_view>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"

namespace engine::SceneManager {

bool LoadScene(std::string_view name);
std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
Scene& GetActiveScene();

}  // namespace engine::SceneManager
