#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AnimationClip::SortEvents() {
    std::stable_sort(m_events.begin(), m_events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.Time < b.Time; });
}

std::vector<const AnimationEvent*> AnimationClip::EventsBetween(double from, double to, bool loop,
                                                                bool includeStart) const {
    std::vector<const AnimationEvent*> out;
    if (m_events.empty() || m_length <= 0) {
        return out;
    }
    bool forward = to >= from;
    double lo = forward ? from : to, hi = forward ? to : from;
    if (!loop) {
        lo = std::min(lo, static_cast<double>(m_length));
        hi = std::min(hi, static_cast<double>(m_length));
    }
    // Event times are authored as floats and plays add up frame times: a time within kTimeSlack of an end of
    // the step counts as reached at that end (and so is not passed again by the next step).
    auto first = loop ? static_cast<long long>(std::floor((lo - kTimeSlack) / m_length)) : 0;
    auto last = loop ? static_cast<long long>(std::floor((hi + kTimeSlack) / m_length)) : 0;
    // The end a step starts from is open (it was reached by the step before) unless `includeStart`.
    bool openAtLo = forward && !includeStart;
    bool openAtHi = !forward && !includeStart;
    for (long long k = forward ? first : last; forward ? k <= last : k >= first; k += forward ? 1 : -1) {
        for (std::size_t i = 0; i < m_events.size(); ++i) {
            const AnimationEvent& e = forward ? m_events[i] : m_events[m_events.size() - 1 - i];
            double at = static_cast<double>(k) * m_length + e.Time;
            bool above = openAtLo ? at > lo + kTimeSlack : at >= lo - kTimeSlack;
            bool below = openAtHi ? at < hi - kTimeSlack : at <= hi + kTimeSlack;
            if (above && below) {
                out.push_back(&e);
                if (out.size() >= kMaxEventsPerStep) {
                    return out;
                }
            }
        }
    }
    return out;
}

}  // namespace engine
