/*
 * Builds the record from the relay's stamp, with unowned pointers to view and client, and looks
 * the sender up afresh on each call.
 */
#include "engine/net/MessageInfo.h"

#include "relay/client/RelayClient.h"

namespace engine::net {

const relay::Player* MessageInfo::Sender() const {
    return client ? client->FindPlayer(senderActor) : nullptr;
}

MessageInfo MessageInfo::From(const relay::MessageInfo& stamp, const relay::RelayClient& client,
                              NetworkViewComponent* view) {
    return MessageInfo{stamp.senderActor, stamp.senderWasMaster, stamp.serverTime, view, &client};
}

}  // namespace engine::net
