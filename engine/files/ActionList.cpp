#include "engine/files/ActionList.h"

#include "engine/core/GameObject.h"

namespace engine {

void ActionList::Raise() const {
    // Entries as they are now: a call may change the list it came from.
    std::vector<ActionEntry> entries = m_entries;
    for (const ActionEntry& e : entries) {
        GameObject* target = e.target.Get();
        if (!target) {
            continue;
        }
        if (e.argument) {
            target->SendMessage(e.method, Args({*e.argument}));
        } else {
            target->SendMessage(e.method);
        }
    }
}

void ActionList::Remap(const std::function<Object*(const Object*)>& copyOf) {
    for (ActionEntry& e : m_entries) {
        if (GameObject* t = e.target.Get()) {
            if (Object* copy = copyOf(t)) {
                e.target = static_cast<GameObject*>(copy);
            }
        }
    }
}

}  // namespace engine
