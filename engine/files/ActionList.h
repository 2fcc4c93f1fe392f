#pragma once
// A list of calls bound in a file: target object, method name, optional argument. A component raises it
// (a button's press, a trigger's entry); each entry is sent to every component of its target that has the
// method (see GameObject::SendMessage).
//
//     "OnPressed": [{"target": "Menu", "method": "Open"}, {"target": "Hud", "method": "Show", "argument": 2}]
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Methods.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Object;

struct ActionEntry {
    Ref<GameObject> target;
    std::string method;
    std::optional<ArgValue> argument;
};

class ActionList {
public:
    void Add(ActionEntry entry) { m_entries.push_back(std::move(entry)); }
    void Clear() { m_entries.clear(); }
    const std::vector<ActionEntry>& Entries() const { return m_entries; }
    std::size_t Size() const { return m_entries.size(); }
    // Calls every entry whose target is alive, in order.
    void Raise() const;
    void Remap(const std::function<Object*(const Object*)>& copyOf);

private:
    std::vector<ActionEntry> m_entries;
};

}  // namespace engine
