/*
 * Runs each call to its end inside Send and parks the reply in m_ready for Poll; nothing here
 * locks, so both belong on one thread.
 */
#include "backend/client/InProcessTransport.h"

#include "backend/core/Dispatcher.h"
#include "backend/client/ReplyBatch.h"

namespace backend::client {

void InProcessTransport::Send(const std::string& operation, std::string body, const std::string& ticket,
                              ReplyHandler onReply) {
    Result<std::string> result = m_dispatcher.Call(operation, body, CallContext{ticket, ""});
    RawReply reply;
    reply.ok = result.Ok();
    if (reply.ok) {
        reply.body = std::move(result).Value();
    } else {
        reply.error = result.GetError();
    }
    m_ready.emplace_back(std::move(onReply), std::move(reply));
}

void InProcessTransport::Poll() {
    std::deque<std::pair<ReplyHandler, RawReply>> ready;
    // A handler may call Send, which appends to m_ready; swapping first keeps the delivery loop
    // from reaching those replies, so it ends.
    ready.swap(m_ready);
    DeliverBatch(
        ready,
        [](std::pair<ReplyHandler, RawReply>& item) {
            if (item.first) {
                item.first(std::move(item.second));
            }
        },
        [this](std::deque<std::pair<ReplyHandler, RawReply>>& rest) { Requeue(m_ready, rest); });
}

}  // namespace backend::client
