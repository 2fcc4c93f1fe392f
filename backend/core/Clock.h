#pragma once
// Time as the service sees it: injected so that tests and the many-worlds harness can run on virtual time.
#include <atomic>

#include "backend/api/Types.h"

namespace backend {

class Clock {
public:
    virtual ~Clock() = default;
    virtual Timestamp Now() const = 0;
};

class SystemClock final : public Clock {
public:
    Timestamp Now() const override;
};

// A clock its owner sets and advances.
class ManualClock final : public Clock {
public:
    explicit ManualClock(Timestamp start = 1'700'000'000) : m_now(start) {}
    Timestamp Now() const override { return m_now.load(); }
    void Set(Timestamp t) { m_now.store(t); }
    void Advance(Timestamp seconds) { m_now.fetch_add(seconds); }

private:
    std::atomic<Timestamp> m_now;
};

}  // namespace backend
