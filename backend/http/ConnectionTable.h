#pragma once
// The connections a server holds, counted in all and per client address, each within its limit. A connection
// holds a slot for as long as it lives; the slot gives its place back when it goes.
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace backend {

class ConnectionTable {
public:
    // maxPerAddress 0: no limit per address.
    ConnectionTable(std::size_t maxTotal, std::size_t maxPerAddress);

    class Slot {
    public:
        Slot() = default;
        Slot(Slot&& other) noexcept;
        Slot& operator=(Slot&& other) noexcept;
        ~Slot();
        explicit operator bool() const { return m_table != nullptr; }

    private:
        friend class ConnectionTable;
        Slot(ConnectionTable* table, std::string address) : m_table(table), m_address(std::move(address)) {}
        void Release();
        ConnectionTable* m_table = nullptr;
        std::string m_address;
    };

    enum class Refusal { None, ServerFull, AddressFull };
    // A slot for a new connection from address, or an empty one and why not.
    Slot Take(const std::string& address, Refusal& refusal);
    std::size_t Open() const;

private:
    void Give(const std::string& address);

    const std::size_t m_maxTotal;
    const std::size_t m_maxPerAddress;
    mutable std::mutex m_mutex;
    std::size_t m_open = 0;
    std::unordered_map<std::string, std::size_t> m_perAddress;
};

}  // namespace backend
