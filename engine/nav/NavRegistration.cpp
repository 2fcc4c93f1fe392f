// The navigation components as scene and template files name them.
#include "engine/core/Registration.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/OffMeshLink.h"

ENGINE_REGISTER_COMPONENT(engine::NavMeshSurface, "NavMeshSurface", 0);
ENGINE_REGISTER_COMPONENT(engine::NavMeshAgent, "NavMeshAgent", 0);
ENGINE_REGISTER_COMPONENT(engine::OffMeshLink, "OffMeshLink", 0);
