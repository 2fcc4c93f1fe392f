#pragma once
// Timers by method name: Invoke and InvokeRepeating of every component of one world.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class Component;
class WorldLog;

class TimerScheduler {
public:
    explicit TimerScheduler(WorldLog& log) : m_log(log) {}

    // period < 0: once.
    void Schedule(Component& owner, std::string_view method, double due, double period);
    void Cancel(Component& owner);
    void Cancel(Component& owner, std::string_view method);
    bool IsInvoking(const Component& owner) const;
    bool IsInvoking(const Component& owner, std::string_view method) const;
    // Fires every timer due at `now` in due order (ties: scheduling order).
    void Fire(double now);
    std::size_t Count() const { return m_timers.size(); }

private:
    struct Timer {
        Component* owner;
        std::string method;
        double period;
    };
    using Key = std::pair<double, std::uint64_t>;
    void Erase(std::map<Key, Timer>::iterator it);
    WorldLog& m_log;
    std::map<Key, Timer> m_timers;
    std::uint64_t m_next = 0;
};

}  // namespace engine
