#pragma once
// Listeners of a client's callbacks. Adding or removing during a delivery is safe: a listener removed during
// a delivery is not called again, one added during it is called from the next delivery on. A listener added
// twice is registered twice and called twice; Remove takes back its latest registration.
#include <cstddef>
#include <vector>

namespace relay {

template <class Listener>
class ListenerList {
public:
    void Add(Listener& listener) { m_entries.push_back(&listener); }

    void Remove(Listener& listener) {
        for (size_t i = m_entries.size(); i-- > 0;) {
            if (m_entries[i] == &listener) {
                m_entries[i] = nullptr;
                break;
            }
        }
        if (m_depth == 0) {
            Compact();
        }
    }

    template <class Fn>
    void ForEach(Fn&& fn) {
        ++m_depth;
        const size_t count = m_entries.size();
        for (size_t i = 0; i < count; ++i) {
            if (Listener* listener = m_entries[i]) {
                fn(*listener);
            }
        }
        if (--m_depth == 0) {
            Compact();
        }
    }

    size_t Count() const {
        size_t n = 0;
        for (Listener* l : m_entries) {
            n += l != nullptr;
        }
        return n;
    }

private:
    void Compact() { std::erase(m_entries, nullptr); }

    std::vector<Listener*> m_entries;
    int m_depth = 0;
};

}  // namespace relay
