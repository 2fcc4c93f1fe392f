/*
 * Numbers the body states of a player and pairs each one with its text name.
 */
#pragma once
// The body state of a player: what its movement is doing, streamed as an integer.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace game {

// The numbers themselves are streamed, so changing or reusing one changes what a receiver reads.
enum class PlayerState : std::int32_t {
    Idle = 0,
    Walking = 1,
    Running = 2,
    Crouching = 3,
    Jumping = 4,
    Sliding = 5,
    Vaulting = 6,
    Climbing = 7,
    Knocked = 8,
    Proning = 9,
    Sprinting = 10,
};

// The unnamed parameter only selects this overload by type. The size must grow with the enum: a
// missing row leaves a trailing Idle with an empty name.
constexpr std::array<std::pair<PlayerState, std::string_view>, 11> EnumNames(PlayerState) {
    return {{{PlayerState::Idle, "Idle"},
             {PlayerState::Walking, "Walking"},
             {PlayerState::Running, "Running"},
             {PlayerState::Crouching, "Crouching"},
             {PlayerState::Jumping, "Jumping"},
             {PlayerState::Sliding, "Sliding"},
             {PlayerState::Vaulting, "Vaulting"},
             {PlayerState::Climbing, "Climbing"},
             {PlayerState::Knocked, "Knocked"},
             {PlayerState::Proning, "Proning"},
             {PlayerState::Sprinting, "Sprinting"}}};
}

}  // namespace game
