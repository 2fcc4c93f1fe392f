#pragma once
// One finger on the screen as the game reads it in a frame. Screen positions are pixels from the lower-left
// corner.
#include <array>
#include <string_view>
#include <utility>

#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

constexpr std::array<std::pair<TouchPhase, std::string_view>, 5> EnumNames(TouchPhase) {
    return {{{TouchPhase::Began, "Began"},
             {TouchPhase::Moved, "Moved"},
             {TouchPhase::Stationary, "Stationary"},
             {TouchPhase::Ended, "Ended"},
             {TouchPhase::Canceled, "Canceled"}}};
}

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
