/*
 * Maps a finish reason or a game-mode name to the matching constant of vx_GameTexts. Both mode
 * getters go through TextsOf, which parses the name into a GameMode and picks name and description
 * as a pair; each getter then returns one half. The views point at string literals, so they stay
 * valid for the whole run, and nothing here keeps state.
 */
#include "game/core/vx_GameTexts.h"

#include <optional>

#include "engine/files/EnumNames.h"
#include "game/core/GameMode.h"

namespace game {

// There is no default label, so a compiler with switch warnings on can point out a new
// FinishReason without a case.
std::string_view vx_GameTexts::GetReasonText(FinishReason m_Reason) {
    switch (m_Reason) {
        case FinishReason::TimeUp:
            return TimeUpReason;
        case FinishReason::Plant:
            return PlantReason;
        case FinishReason::Defuse:
            return DefuseReason;
        case FinishReason::Eliminate:
            return EliminateReason;
        // The enumerator and the constant differ in name here: Dominated shows "AREA SECURED".
        case FinishReason::Dominated:
            return SecuredReason;
        case FinishReason::Surrender:
            return SurrenderReason;
        case FinishReason::HostageRescue:
            return HostageReason;
        case FinishReason::HostageKilled:
            return HostageKilledReason;
        case FinishReason::None:
            break;
    }
    return {};
}

namespace {
struct ModeTexts {
    std::string_view name, description;
};

// The result is nullopt both for a name that does not parse and for a mode without a case. For
// example, "SND" gives "Bomb Defuse" with its description.
std::optional<ModeTexts> TextsOf(std::string_view id) {
    const std::optional<GameMode> mode = engine::EnumFromName<GameMode>(id);
    if (!mode) {
        return std::nullopt;
    }
    switch (*mode) {
        case GameMode::TDM:
            return ModeTexts{vx_GameTexts::TDM, vx_GameTexts::TDMDescription};
        case GameMode::HR:
            return ModeTexts{vx_GameTexts::HR, vx_GameTexts::HRDescription};
        case GameMode::CP:
            return ModeTexts{vx_GameTexts::CP, vx_GameTexts::CPDescription};
        case GameMode::SND:
            return ModeTexts{vx_GameTexts::SND, vx_GameTexts::SNDDescription};
        case GameMode::GR:
            return ModeTexts{vx_GameTexts::GR, vx_GameTexts::GRDescription};
        case GameMode::HCTDM:
            return ModeTexts{vx_GameTexts::HCTDM, vx_GameTexts::HCTDMDescription};
        case GameMode::Conquest:
            return ModeTexts{vx_GameTexts::Conquest, vx_GameTexts::ConquestDescription};
        case GameMode::NightOps:
            return ModeTexts{vx_GameTexts::NVGOps, vx_GameTexts::NVGDescription};
    }
    return std::nullopt;
}
}  // namespace

std::string_view vx_GameTexts::GetGameModeName(std::string_view id) {
    auto texts = TextsOf(id);
    return texts ? texts->name : std::string_view();
}

std::string_view vx_GameTexts::GetGameModeDescription(std::string_view id) {
    auto texts = TextsOf(id);
    return texts ? texts->description : std::string_view();
}

}  // namespace game
