#pragma once
// The embedded door: calls run at once against a back end in the same process (so the service sees them in
// the order they are made), and their replies are held until the next Poll().
#include <deque>
#include <utility>

#include "backend/client/Transport.h"

namespace backend {
class Dispatcher;
}

namespace backend::client {

class InProcessTransport final : public Transport {
public:
    explicit InProcessTransport(const Dispatcher& dispatcher) : m_dispatcher(dispatcher) {}

    void Send(const std::string& operation, std::string body, const std::string& ticket, ReplyHandler onReply) override;
    void Poll() override;
    std::size_t Pending() const override { return m_ready.size(); }

private:
    const Dispatcher& m_dispatcher;
    std::deque<std::pair<ReplyHandler, RawReply>> m_ready;
};

}  // namespace backend::client
