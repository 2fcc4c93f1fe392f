#pragma once
// The loadout store's side of choosing an operator on the loadout screen, in the lobby and in a match: who owns
// which operator, which operator buttons a side gets and in which panel, which one the screen shows first and
// which a press may choose. The screen itself (buttons, panels, models) builds on this.
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/Team.h"

namespace game {

// Where an operator button goes: the lobby's single list, or the match screen's defender and attacker panels.
enum class OperatorPanel : std::int32_t { List = 0, Defender = 1, Attacker = 2 };

struct OperatorButton {
    std::int32_t ID = 0;  // operator id
    OperatorPanel Panel = OperatorPanel::List;
    bool Locked = false;
};

class OperatorChoice {
public:
    OperatorChoice() = delete;

    // An operator bought with credits is owned under its product id + "_Credit", with gold under the id itself.
    static std::string GetOperatorCreditID(const std::string& ProductID);
    static bool IsPurchasedCharacter(const std::string& ProductID);
    // Ownership at the screen's set-up: every owned operator is unlocked in the catalogue (for the world's life);
    // every profile cosmetic with a product key is locked exactly when the player does not own it.
    static void CheckUnlock();

    // The buttons for a team value, in catalogue order: locked operators that are not for sale are left out,
    // Recon (2) gets no Defender and Delta (1) no Attacker. With a single list (the lobby) each operator has one
    // button; otherwise an Attacker goes to the attacker panel, a Defender to the defender panel, and a Common
    // operator gets one in each (defender first).
    static std::vector<OperatorButton> OperatorButtons(Team m_TargetTeam, bool singleList);
    // The operator the screen shows first: the store's default, or 0 when that one is locked.
    static std::int32_t FirstShownOperator();
    // A press on operator `ID`'s button shows it in the lobby always, in a match only when it is not locked.
    static bool CanSelect(std::int32_t ID, bool inMatch);
};

}  // namespace game
