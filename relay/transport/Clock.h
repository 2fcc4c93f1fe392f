#pragma once
// Time as the relay's server and client see it. In virtual time the owner moves a ManualClock; nothing in the
// relay reads the wall clock then.
namespace relay {

class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() const = 0;  // seconds from an arbitrary start
};

class SteadyClock final : public Clock {
public:
    SteadyClock();
    double Now() const override;

private:
    double m_start;
};

class ManualClock final : public Clock {
public:
    double Now() const override { return m_now; }
    void Advance(double seconds) {
        if (seconds > 0) {
            m_now += seconds;
        }
    }

private:
    double m_now = 0;
};

}  // namespace relay
