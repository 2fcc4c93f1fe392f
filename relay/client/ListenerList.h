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

    // A listener that throws ends this walk, but the list stays usable for the next one.
    template <class Fn>
    void ForEach(Fn&& fn) {
        struct Depth {
            ListenerList& list;
            explicit Depth(ListenerList& l) : list(l) { ++list.m_depth; }
            ~Depth() {
                if (--list.m_depth == 0) {
                    list.Compact();
                }
            }
        } depth(*this);
        const size_t count = m_entries.size();
        for (size_t i = 0; i < count; ++i) {
            if (Listener* listener = m_entries[i]) {
                fn(*listener);
            }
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
