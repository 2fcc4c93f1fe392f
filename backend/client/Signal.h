#pragma once
// A list of listeners raised in the order they were added. Adding or removing during a raise is safe: a
// listener removed during a raise is not called after its removal; one added is called from the next raise on.
#include <functional>
#include <memory>
#include <vector>

namespace backend::client {

template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    int Add(Listener listener) {
        m_entries.push_back(std::make_shared<Entry>(Entry{++m_lastId, std::move(listener), true}));
        return m_lastId;
    }

    void Remove(int id) {
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->live = false;
                m_entries.erase(it);
                return;
            }
        }
    }

    void Raise(Args... args) {
        const auto snapshot = m_entries;
        for (const auto& entry : snapshot) {
            if (entry->live) {
                entry->listener(args...);
            }
        }
    }

    std::size_t Size() const { return m_entries.size(); }

private:
    struct Entry {
        int id;
        Listener listener;
        bool live;
    };
    std::vector<std::shared_ptr<Entry>> m_entries;
    int m_lastId = 0;
};

}  // namespace backend::client
