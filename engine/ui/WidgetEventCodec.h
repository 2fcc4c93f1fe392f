#pragma once
// How a WidgetEvent field is read from a file and pointed into copies (see WidgetEvent.h).
#include <vector>

#include "engine/files/FieldVisitors.h"
#include "engine/ui/WidgetBinding.h"

namespace engine {

template <class... A>
class WidgetEvent;

namespace ui {
// Reads an action list into bindings; `carriesValue` lets entries without an argument call a method taking the
// widget's value. Reports faults and leaves `out` as it was when there are any.
void ReadWidgetBindings(const Data& d, std::vector<WidgetBinding>& out, bool carriesValue, ReadContext& ctx);
}  // namespace ui

template <class... A>
struct FieldCodec<WidgetEvent<A...>> {
    static void Read(const Data& d, WidgetEvent<A...>& value, ReadContext& ctx) {
        ui::ReadWidgetBindings(d, value.MutableBindings(), sizeof...(A) == 1, ctx);
    }
    static void Remap(WidgetEvent<A...>& value, const RemapTable& table) {
        for (WidgetBinding& b : value.MutableBindings()) {
            if (GameObject* t = b.target.Get()) {
                if (Object* copy = table.Find(t)) {
                    b.target = static_cast<GameObject*>(copy);
                }
            }
        }
    }
};

}  // namespace engine
