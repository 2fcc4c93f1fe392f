/*
 * Hands out move-only slots that count open connections under one mutex. Take raises the total and
 * the address's count and returns a slot; destroying or overwriting that slot calls Give, which
 * lowers both again. A slot points back at its table, so the table must outlive it.
 */
#include "backend/http/ConnectionTable.h"

#include <utility>

namespace backend {

ConnectionTable::ConnectionTable(std::size_t maxTotal, std::size_t maxPerAddress)
    : m_maxTotal(maxTotal), m_maxPerAddress(maxPerAddress) {}

ConnectionTable::Slot ConnectionTable::Take(const std::string& address, Refusal& refusal) {
    std::lock_guard lock(m_mutex);
    if (m_open >= m_maxTotal) {
        refusal = Refusal::ServerFull;
        return {};
    }
    std::size_t& count = m_perAddress[address];
    if (m_maxPerAddress > 0 && count >= m_maxPerAddress) {
        refusal = Refusal::AddressFull;
        return {};
    }
    ++count;
    ++m_open;
    refusal = Refusal::None;
    return Slot(this, address);
}

std::size_t ConnectionTable::Open() const {
    std::lock_guard lock(m_mutex);
    return m_open;
}

void ConnectionTable::Give(const std::string& address) {
    std::lock_guard lock(m_mutex);
    --m_open;
    const auto it = m_perAddress.find(address);
    // A count that falls to zero is erased, so the map does not grow with addresses that have
    // left.
    if (it != m_perAddress.end() && --it->second == 0) {
        m_perAddress.erase(it);
    }
}

ConnectionTable::Slot::Slot(Slot&& other) noexcept
    : m_table(std::exchange(other.m_table, nullptr)), m_address(std::move(other.m_address)) {}

ConnectionTable::Slot& ConnectionTable::Slot::operator=(Slot&& other) noexcept {
    if (this != &other) {
        // The place held so far goes back first; replacing the pointer alone would leave it
        // counted for good.
        Release();
        m_table = std::exchange(other.m_table, nullptr);
        m_address = std::move(other.m_address);
    }
    return *this;
}

ConnectionTable::Slot::~Slot() {
    Release();
}

void ConnectionTable::Slot::Release() {
    if (m_table) {
        m_table->Give(m_address);
        m_table = nullptr;
    }
}

}  // namespace backend
