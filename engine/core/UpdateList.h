#pragma once
// Components that receive one per-frame callback, kept in (execution order, creation order). Entries removed
// while the list is being walked leave a hole; entries added meanwhile join after the walk.
#include <vector>

namespace engine {

class Component;

class UpdateList {
public:
    void Add(Component* c);
    void Remove(Component* c);
    template <class F>
    void ForEach(F&& f) {
        m_walking = true;
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            if (Component* c = m_items[i]) {
                f(c);
            }
        }
        m_walking = false;
        Settle();
    }
    std::size_t Size() const;

private:
    void Settle();
    void Insert(Component* c);
    std::vector<Component*> m_items;
    std::vector<Component*> m_pending;
    bool m_walking = false;
    bool m_holes = false;
};

// True when a acts before b.
bool ActsBefore(const Component* a, const Component* b);

}  // namespace engine
