#pragma once
// A field naming an object template (assets/templates/<name>.json); checked when its file loads.
#include <string>

namespace engine {

struct TemplateRef {
    std::string name;

    bool Empty() const { return name.empty(); }
    bool operator==(const TemplateRef&) const = default;
};

}  // namespace engine
