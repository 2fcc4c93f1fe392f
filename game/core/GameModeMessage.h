#pragma once
// The game-mode channel (custom event 104): its message types, the "mt" of each message, and the enumerations its
// messages carry as values.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace game {

enum class GameModeMessageType : std::int32_t {
    SecureAreaData = 0,
    BombDefuseData = 1,
    PointVisibleEvent = 2,
    BombVisibleEvent = 3,
    SecureEvent = 4,
    PlantEvent = 5,
    DefusedEvent = 6,
    DefuserDefusedEvent = 7,
    PointBusyEvent = 8,
    PointCountDownEvent = 9,
    BombStateEvent = 10,
    DefuserEvent = 11,
    DefuserDropEvent = 12,
    ConquestMatchData = 13,
    SyncPointStatus = 14,
    HostageStatus = 15,
    HostageDeath = 16,
    HostageStateEvent = 17,
    HRData = 18,
    HostageVisibleEvent = 19,
};

inline constexpr std::int32_t kGameModeMessageCount = 20;

enum class HostageState : std::int32_t { Dropped = 0, PickUp = 1, Injured = 2, Revived = 3, Dead = 4 };

constexpr std::array<std::pair<HostageState, std::string_view>, 5> EnumNames(HostageState) {
    return {{{HostageState::Dropped, "Dropped"},
             {HostageState::PickUp, "PickUp"},
             {HostageState::Injured, "Injured"},
             {HostageState::Revived, "Revived"},
             {HostageState::Dead, "Dead"}}};
}

// A conquest point's status. A sender only ever asks for Taking (it entered) or Eviction (it left or died there).
enum class CovertPointStatus : std::int32_t { Untaked = 0, Taking = 1, Contested = 2, Taked = 3, Eviction = 4 };

constexpr std::array<std::pair<CovertPointStatus, std::string_view>, 5> EnumNames(CovertPointStatus) {
    return {{{CovertPointStatus::Untaked, "Untaked"},
             {CovertPointStatus::Taking, "Taking"},
             {CovertPointStatus::Contested, "Contested"},
             {CovertPointStatus::Taked, "Taked"},
             {CovertPointStatus::Eviction, "Eviction"}}};
}

}  // namespace game
