/*
 * Colours the result notice and the round banner, and swaps the team scores for the top players by
 * game mode. The notice picks its table entry by outcome and the banner by team, but both read the
 * same text and outline tables, so an edit to one entry changes both.
 */
#include "game/hud/FinalNotifierUI.h"

#include "engine/core/Registration.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"

namespace game {

namespace {
// Entry `index` of a two-colour table; nothing when the scene gives fewer.
const engine::Color* Entry(const std::vector<engine::Color>& colors, std::size_t index) {
    // Points into the caller's vector, so the result holds only until that vector changes.
    return index < colors.size() ? &colors[index] : nullptr;
}
}  // namespace

void FinalNotifierUI::ChangeTeamColor(bool lose) {
    const std::size_t entry = lose ? 1 : 0;
    // Each part is checked by itself: a short table or an unset widget leaves that part's colour
    // as it was and the others still change.
    if (const engine::Color* c = Entry(BG_Color, entry); c && m_Outside) {
        m_Outside->SetColor(*c);
    }
    if (const engine::Color* c = Entry(TextColor, entry); c && m_Text) {
        m_Text->SetColor(*c);
    }
    if (const engine::Color* c = Entry(OutlineColor, entry); c && m_Outline) {
        m_Outline->SetEffectColor(*c);
    }
}

void FinalNotifierUI::ChangeRoundTeamColor(Team localTeam) {
    const std::size_t entry = localTeam == Team::Recon ? 1 : 0;
    if (const engine::Color* c = Entry(TextColor, entry); c && m_TeamText) {
        m_TeamText->SetColor(*c);
    }
    if (const engine::Color* c = Entry(OutlineColor, entry); c && m_TeamOutline) {
        m_TeamOutline->SetEffectColor(*c);
    }
}

void FinalNotifierUI::SetGameModeUI(GameMode mode) {
    const bool gunGame = mode == GameMode::GR;
    if (TopPlayers) {
        TopPlayers->SetActive(gunGame);
    }
    if (TeamScore) {
        TeamScore->SetActive(!gunGame);
    }
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::FinalNotifierUI, "FinalNotifierUI", 0);
