#pragma once
// One call bound in a file to a widget's event.
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"

namespace engine {

struct WidgetBinding {
    Ref<GameObject> target;
    std::string method;
    std::optional<ArgValue> argument;
    bool passValue = false;  // the method takes the widget's value
};

}  // namespace engine
