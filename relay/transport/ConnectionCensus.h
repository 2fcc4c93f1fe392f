#pragma once
// What the ENet hosts of one process hold of each IP address, so that the limits per address count the whole
// process however many hosts it runs. A host admits a connection request against its own slots, which it
// counts exactly, and the others' counts as they last reported them; what it admits counts for the others at
// once. Thread-safe.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace relay {

class ConnectionCensus {
public:
    struct Counts {
        size_t connections = 0;  // slots taken, handshakes under way included
        size_t pending = 0;      // of those, the handshakes under way
    };
    using ByAddress = std::unordered_map<uint32_t, Counts>;

    explicit ConnectionCensus(size_t hosts) : m_hosts(hosts) {}

    // Whether `host`, which holds `own` of `address`, may take one more connection from it.
    bool Admit(size_t host, uint32_t address, Counts own, size_t maxConnections, size_t maxPending) {
        std::lock_guard lock(m_mutex);
        Counts total = own;
        for (size_t h = 0; h < m_hosts.size(); ++h) {
            if (h == host) {
                continue;
            }
            auto it = m_hosts[h].find(address);
            if (it != m_hosts[h].end()) {
                total.connections += it->second.connections;
                total.pending += it->second.pending;
            }
        }
        if (total.connections >= maxConnections || total.pending >= maxPending) {
            return false;
        }
        m_hosts[host][address] = Counts{own.connections + 1, own.pending + 1};
        return true;
    }

    // Everything `host` holds now, in place of what it reported before.
    void Report(size_t host, ByAddress counts) {
        std::lock_guard lock(m_mutex);
        m_hosts[host] = std::move(counts);
    }

private:
    std::mutex m_mutex;
    std::vector<ByAddress> m_hosts;
};

}  // namespace relay
