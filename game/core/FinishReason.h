/*
 * Gives each way a round or match can end a fixed number and a text name; since the number is what
 * travels, existing values must keep their meaning.
 */
#pragma once
// Why a round or a match ended; travels as its value.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace game {

enum class FinishReason : std::int32_t {
    None = 0,
    TimeUp = 1,
    Plant = 2,
    Defuse = 3,
    Eliminate = 4,
    Dominated = 5,
    Surrender = 6,
    HostageRescue = 7,
    HostageKilled = 8,
};

// The argument's value is ignored; its type alone selects this overload. The size must grow with
// the enumeration: too small fails to compile, too large pads the table with None under an empty
// name.
constexpr std::array<std::pair<FinishReason, std::string_view>, 9> EnumNames(FinishReason) {
    return {{{FinishReason::None, "None"},
             {FinishReason::TimeUp, "TimeUp"},
             {FinishReason::Plant, "Plant"},
             {FinishReason::Defuse, "Defuse"},
             {FinishReason::Eliminate, "Eliminate"},
             {FinishReason::Dominated, "Dominated"},
             {FinishReason::Surrender, "Surrender"},
             {FinishReason::HostageRescue, "HostageRescue"},
             {FinishReason::HostageKilled, "HostageKilled"}}};
}

}  // namespace game
