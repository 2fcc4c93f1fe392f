#pragma once
// A widget's event (a button's click, a slider's change, an input field's end of editing): calls bound in the
// scene file, then listeners added in code.
//
// In a file it is an action list: [{"target": id, "method": name, "argument": value?}]. An entry with an
// "argument" calls the method with it; one without calls a method taking the widget's value (the slider's float,
// the toggle's flag, the drop-down's index, the input field's text) when the target has one, else a method
// taking nothing. A target without such a method is a fault of the file.
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/ui/WidgetBinding.h"

namespace engine {

template <class... A>
class WidgetEvent {
    static_assert(sizeof...(A) <= 1, "a widget event carries at most one value");

public:
    WidgetEvent() = default;
    // Copies (of objects made from others) take the bindings, not the code listeners.
    WidgetEvent(const WidgetEvent& other) : m_bindings(other.m_bindings) {}
    WidgetEvent& operator=(const WidgetEvent& other) {
        m_bindings = other.m_bindings;
        return *this;
    }

    void AddListener(Listener<A...> listener) { m_listeners += std::move(listener); }
    void RemoveListener(const Listener<A...>& listener) { m_listeners -= listener; }
    void RemoveAllListeners() { m_listeners.Clear(); }
    std::size_t ListenerCount() const { return m_listeners.Count(); }

    void AddBinding(WidgetBinding binding) { m_bindings.push_back(std::move(binding)); }
    const std::vector<WidgetBinding>& Bindings() const { return m_bindings; }
    std::vector<WidgetBinding>& MutableBindings() { return m_bindings; }

    void Invoke(const std::decay_t<A>&... value) const {
        std::vector<WidgetBinding> bindings = m_bindings;  // a call may change the list it came from
        for (const WidgetBinding& b : bindings) {
            GameObject* target = b.target.Get();
            if (!target) {
                continue;
            }
            if (b.argument) {
                target->SendMessage(b.method, Args({*b.argument}));
            } else if (b.passValue) {
                target->SendMessage(b.method, Args::Of(value...));
            } else {
                target->SendMessage(b.method);
            }
        }
        m_listeners(value...);
    }

private:
    std::vector<WidgetBinding> m_bindings;
    Event<A...> m_listeners;
};

}  // namespace engine

#include "engine/ui/WidgetEventCodec.h"
