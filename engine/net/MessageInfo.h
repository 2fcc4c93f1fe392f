#pragma once
// What a networked method learns of a message: the server's stamp (the real sender, whether it was the master
// client when it sent, the server time) and the view it came for. A remote-call method takes it as an extra
// last parameter when it wants it:
//
//     template <class M> static void Methods(M& m) { m("RadioVoice", &vx_PlayerSync::RadioVoice); }
//     void RadioVoice(int line, const engine::net::MessageInfo& info);    // called with one argument
#include <cstdint>

#include "relay/client/Records.h"

namespace relay {
class RelayClient;
}

namespace engine::net {

class NetworkViewComponent;

struct MessageInfo {
    std::int32_t senderActor = 0;
    bool senderWasMaster = false;
    double serverTime = 0;                 // seconds since the room's creation, when the server relayed it
    NetworkViewComponent* view = nullptr;  // the view it came for (calls, streams, instantiations)
    const relay::RelayClient* client = nullptr;

    // The sender as the room knows it now; null once it has left.
    const relay::Player* Sender() const;

    static MessageInfo From(const relay::MessageInfo& stamp, const relay::RelayClient& client,
                            NetworkViewComponent* view = nullptr);
};

}  // namespace engine::net
