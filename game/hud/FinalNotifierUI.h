#pragma once
// The round banner and the round-result notice of the match screen.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tools/Color.h"
#include "game/core/GameMode.h"
#include "game/core/Team.h"

namespace engine {
class Image;
class Outline;
class Text;
}  // namespace engine

namespace game {

class FinalNotifierUI : public engine::Component {
public:
    engine::Ref<engine::GameObject> UIRoot;      // the result notice
    engine::Ref<engine::GameObject> SwitchSide;  // the sides switch
    engine::Ref<engine::Text> Team1Text;         // team scores, written by the rules keeper
    engine::Ref<engine::Text> Team2Text;
    engine::Ref<engine::Text> m_Text;  // the result
    engine::Ref<engine::Text> m_ReasonText;
    engine::Ref<engine::Image> m_Outside;
    engine::Ref<engine::Outline> m_Outline;
    engine::Ref<engine::GameObject> RoundRoot;  // the round banner
    engine::Ref<engine::Text> m_TeamText;
    engine::Ref<engine::Outline> m_TeamOutline;
    engine::Ref<engine::Text> m_RoundText;
    engine::Ref<engine::Text> m_SideText;
    // Entry 0 for a win or Delta, entry 1 for a loss or Recon.
    std::vector<engine::Color> BG_Color;
    std::vector<engine::Color> TextColor;
    std::vector<engine::Color> OutlineColor;
    engine::Ref<engine::GameObject> TeamScore;
    engine::Ref<engine::GameObject> TopPlayers;

    template <class V>
    void Fields(V& v) {
        v("UIRoot", UIRoot);
        v("SwitchSide", SwitchSide);
        v("Team1Text", Team1Text);
        v("Team2Text", Team2Text);
        v("m_Text", m_Text);
        v("m_ReasonText", m_ReasonText);
        v("m_Outside", m_Outside);
        v("m_Outline", m_Outline);
        v("RoundRoot", RoundRoot);
        v("m_TeamText", m_TeamText);
        v("m_TeamOutline", m_TeamOutline);
        v("m_RoundText", m_RoundText);
        v("m_SideText", m_SideText);
        v("BG_Color", BG_Color);
        v("TextColor", TextColor);
        v("OutlineColor", OutlineColor);
        v("TeamScore", TeamScore);
        v("TopPlayers", TopPlayers);
    }

    // The notice in the loss or the win colours.
    void ChangeTeamColor(bool lose);
    // The banner in the local team's colours (Recon entry 1, any other entry 0).
    void ChangeRoundTeamColor(Team localTeam);
    // The gun race shows its top players instead of the team scores.
    void SetGameModeUI(GameMode mode);
};

}  // namespace game
