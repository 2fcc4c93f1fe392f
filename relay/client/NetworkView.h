#pragma once
// The seams between the relay client and the game's networked objects.
//
// NetworkView: the game's network-view component derives from it. The client gives it its id and owner,
// delivers remote calls to it, asks the owner's copy for its stream at its send rate and hands the stream to
// every other copy. A view unregisters itself when it is destroyed.
//
// NetworkObject and TemplatePool: network instantiation goes through the game's pool. The client asks the pool
// for an object of a template, assigns the ids it allocated to the object's views in their order, registers
// them and only then runs the object's instantiate callback with the server-stamped sender.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "relay/client/Records.h"
#include "relay/client/Stream.h"
#include "relay/wire/Value.h"

namespace relay {

class RelayClient;

class NetworkView {
public:
    NetworkView() = default;
    NetworkView(const NetworkView&) = delete;
    NetworkView& operator=(const NetworkView&) = delete;
    virtual ~NetworkView();

    int32_t ViewId() const { return m_viewId; }
    // The owning actor; for a scene view (an id below the first block) the room's current master.
    int32_t OwnerActor() const;
    bool IsMine() const;
    bool IsRegistered() const { return m_client != nullptr; }
    // Stream messages per second sent by the owner's copy; 0 sends none.
    double SendRate() const { return m_sendRate; }
    void SetSendRate(double perSecond) { m_sendRate = perSecond < 0 ? 0 : perSecond; }

    // A remote call for this view. The game's view hands it to every component of its object that has the
    // method and drops it quietly when none has.
    virtual void OnRemoteCall(std::string_view method, const ValueArray& args, const MessageInfo& info) = 0;
    // Owner's copy: write this send's values. Writing nothing sends nothing.
    virtual void OnStreamWrite(StreamWriter& stream) { (void)stream; }
    // Other copies: read the owner's values, in the order they were written.
    virtual void OnStreamRead(StreamReader& stream, const MessageInfo& info) { (void)stream, (void)info; }

private:
    friend class RelayClient;
    void ForgetShapes() {
        m_sentShape.clear();
        m_shape.clear();
        m_shapeSender = 0;
    }
    RelayClient* m_client = nullptr;
    int32_t m_viewId = 0;
    int32_t m_owner = 0;  // 0 for scene views
    double m_sendRate = 10;
    double m_nextSend = 0;  // the room's server time
    // The owner's stream shape as it last declared it, and that declaration's number (never reused for the id
    // in the room).
    std::vector<uint8_t> m_sentShape;
    uint64_t m_sentVersion = 0;
    // The shape of the other copies' updates: who declared it, as which number.
    std::vector<uint8_t> m_shape;
    int32_t m_shapeSender = 0;
    uint64_t m_shapeVersion = 0;
};

struct InstantiateInfo {
    MessageInfo message;  // who instantiated it, stamped by the server (or the local player at once)
    std::string templateName;
    uint8_t group = 0;
    Value data;
};

class NetworkObject {
public:
    NetworkObject() = default;
    NetworkObject(const NetworkObject&) = delete;
    NetworkObject& operator=(const NetworkObject&) = delete;
    // An object destroyed while the client still knows it is forgotten (its views unregister themselves).
    virtual ~NetworkObject();
    // The object's views, in an order that is the same on every device for one template.
    virtual std::vector<NetworkView*> Views() = 0;
    // Runs once the views have their ids and are registered.
    virtual void OnNetworkInstantiate(const InstantiateInfo& info) = 0;

private:
    friend class RelayClient;
    RelayClient* m_client = nullptr;
};

class TemplatePool {
public:
    virtual ~TemplatePool() = default;
    // An enabled object of the template at the pose, or null when the pool knows no such template.
    virtual NetworkObject* Instantiate(std::string_view templateName, const Vector3& position,
                                       const Quaternion& rotation) = 0;
    // Takes back an object the client removes; its views are already unregistered.
    virtual void Destroy(NetworkObject& object) = 0;
};

// The game's scene loader, used by RelayClient::LoadLevel.
class SceneLoader {
public:
    virtual ~SceneLoader() = default;
    virtual void LoadScene(std::string_view sceneName) = 0;
};

}  // namespace relay
