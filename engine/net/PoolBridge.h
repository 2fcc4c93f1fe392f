#pragma once
// The game's hook for network instantiation. Every object the relay makes or removes on this device goes
// through the installed bridge:
//
//     class NetworkSmartPoolBridge : public engine::Component, public engine::net::PoolBridge {
//         void Start() override { engine::net::Network::Current().SetPoolBridge(this); }
//         void OnDestroy() override { engine::net::Network::Current().RemovePoolBridge(this); }
//         engine::GameObject* Instantiate(std::string_view name, const engine::Vector3& p, const engine::Quaternion& r)
//         override; void Destroy(engine::GameObject& object) override;
//     };
//
// Instantiate gives an object (active or not: the glue activates it before its set-up) or null when it has
// none of that name; the object's views are taken in hierarchy order, which must be the same on every device.
// Destroy takes back an object the relay removes (its views are already unregistered). Without an installed
// bridge, a template of that name is made from the world's templates (assets/templates) and destroyed again.
#include <string_view>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}

namespace engine::net {

class PoolBridge {
public:
    virtual ~PoolBridge() = default;
    virtual GameObject* Instantiate(std::string_view templateName, const Vector3& position,
                                    const Quaternion& rotation) = 0;
    virtual void Destroy(GameObject& object) = 0;
};

}  // namespace engine::net
