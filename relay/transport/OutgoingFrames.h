#pragma once
// What a server's pass queues for one peer: messages one after the other in packets of at most kFrameBytes (a
// larger message is a packet of its own), one run of packets per delivery. The memory stays for the next pass.
#include <cstdint>
#include <span>
#include <vector>

#include "relay/transport/Transport.h"

namespace relay {

class OutgoingFrames {
public:
    // Appends one message; true when nothing was queued before it.
    bool Add(std::span<const uint8_t> message, Delivery delivery) {
        const bool first = Empty();
        Queue& queue = m_queues[static_cast<size_t>(delivery)];
        const size_t open = queue.bytes.size() - (queue.ends.empty() ? 0 : queue.ends.back());
        if (open > 0 && open + message.size() > kFrameBytes) {
            queue.ends.push_back(queue.bytes.size());
        }
        queue.bytes.insert(queue.bytes.end(), message.begin(), message.end());
        return first;
    }
    bool Empty() const { return m_queues[0].bytes.empty() && m_queues[1].bytes.empty(); }

    // Hands each packet to `send(std::span<const uint8_t>, Delivery)`, the reliable ones first, in order.
    template <class Send>
    void Drain(Send&& send) {
        for (size_t d = 0; d < 2; ++d) {
            Queue& queue = m_queues[d];
            if (queue.bytes.empty()) {
                continue;
            }
            queue.ends.push_back(queue.bytes.size());
            size_t start = 0;
            for (size_t end : queue.ends) {
                send(std::span<const uint8_t>(queue.bytes.data() + start, end - start), static_cast<Delivery>(d));
                start = end;
            }
            queue.bytes.clear();
            queue.ends.clear();
        }
    }

private:
    struct Queue {
        std::vector<uint8_t> bytes;
        std::vector<size_t> ends;  // where each closed packet ends
    };
    Queue m_queues[2];  // by Delivery
};

}  // namespace relay
