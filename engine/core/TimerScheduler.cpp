/*
 * Keeps timers in a map ordered by due time and, for equal times, by a rising number, so the next
 * one to fire is at the front. Each component carries a count of its own timers, which lets Cancel
 * and IsInvoking return without a search when it is zero. Schedule and Erase keep that count in
 * step with the map, and Fire calls the methods by name and logs failures.
 */
#include "engine/core/TimerScheduler.h"

#include <fmt/format.h>

#include "engine/core/Component.h"
#include "engine/core/FrameClock.h"
#include "engine/core/WorldLog.h"

namespace engine {

void TimerScheduler::Schedule(Component& owner, std::string_view method, double due, double period) {
    m_timers.emplace(Key{due, m_next++}, Timer{&owner, std::string(method), period});
    ++owner.m_timerCount;
}

void TimerScheduler::Erase(std::map<Key, Timer>::iterator it) {
    --it->second.owner->m_timerCount;
    m_timers.erase(it);
}

void TimerScheduler::Cancel(Component& owner) {
    if (owner.m_timerCount == 0) {
        return;
    }
    for (auto it = m_timers.begin(); it != m_timers.end();) {
        // Taken before the erase, which makes the current iterator invalid.
        auto next = std::next(it);
        if (it->second.owner == &owner) {
            Erase(it);
        }
        it = next;
    }
}

void TimerScheduler::Cancel(Component& owner, std::string_view method) {
    if (owner.m_timerCount == 0) {
        return;
    }
    for (auto it = m_timers.begin(); it != m_timers.end();) {
        auto next = std::next(it);
        if (it->second.owner == &owner && it->second.method == method) {
            Erase(it);
        }
        it = next;
    }
}

bool TimerScheduler::IsInvoking(const Component& owner) const {
    return owner.m_timerCount > 0;
}

bool TimerScheduler::IsInvoking(const Component& owner, std::string_view method) const {
    if (owner.m_timerCount == 0) {
        return false;
    }
    for (const auto& [key, t] : m_timers) {
        if (t.owner == &owner && t.method == method) {
            return true;
        }
    }
    return false;
}

void TimerScheduler::Fire(double now) {
    while (!m_timers.empty() && now + FrameClock::kDeadlineSlack >= m_timers.begin()->first.first) {
        auto it = m_timers.begin();
        Key key = it->first;
        // A copy, because the map entry is gone before the method runs.
        Timer timer = it->second;
        if (timer.period >= 0) {
            // Re-armed before the call, so that the method can cancel itself.
            m_timers.erase(it);
            // The next due time counts from the old one, not from now: due 2.0 with period 0.5
            // gives 2.5, so late frames add no drift. The owner's count stays as it is, since one
            // entry replaces another.
            m_timers.emplace(Key{key.first + timer.period, m_next++}, timer);
        } else {
            Erase(it);
        }
        try {
            if (!timer.owner->CallMethod(timer.method)) {
                m_log.Warning(fmt::format("Trying to Invoke method: {}.{} couldn't be called.",
                                          timer.owner->Type().name, timer.method));
            }
        } catch (const std::exception& e) {
            m_log.Error(fmt::format("Exception in {}.{}: {}", timer.owner->Type().name, timer.method, e.what()));
        }
    }
}

}  // namespace engine
