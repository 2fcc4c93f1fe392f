// The physics components as scene and template files name them.
#include "engine/core/Registration.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

// The quoted name, not the C++ class name, is what ties stored data to a component. The class can
// be renamed freely, but changing the string cuts off the files that already use it.
ENGINE_REGISTER_COMPONENT(engine::BoxCollider, "BoxCollider", 0);
ENGINE_REGISTER_COMPONENT(engine::SphereCollider, "SphereCollider", 0);
ENGINE_REGISTER_COMPONENT(engine::CapsuleCollider, "CapsuleCollider", 0);
ENGINE_REGISTER_COMPONENT(engine::MeshCollider, "MeshCollider", 0);
ENGINE_REGISTER_COMPONENT(engine::CharacterController, "CharacterController", 0);
ENGINE_REGISTER_COMPONENT(engine::Rigidbody, "Rigidbody", 0);
