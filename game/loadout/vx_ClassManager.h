#pragma once
// The loadout store: the signed-in player's choices every match needs: the default operator, one primary,
// secondary, melee and grenade weapon id per operator, the three profile cosmetics in use and the score booster's
// product id. It keeps them in three stored records:
//   - the loadout text, player data "LoadoutInfo": the default operator, then per operator
//     "-primary-secondary-melee-grenade" (operator 3 and two default entries: "3-0-1-5-3-0-1-5-3");
//   - each weapon's blueprint per operator, preference "{weapon name}-BluePrint-{operator id}" (absent: 0);
//   - the profile cosmetics, preference "ProfileCustom" = "emblem-kill sign-banner" (absent: "0-0-0"), the emblem
//     also as the statistic "Emblem", which is where the emblem is read from.
//
// One store per scene (menu and map). A store takes the choices of the world's previous store when it is made,
// and reads the stored records again whenever the player's data arrives (and at once when it has already
// arrived), so the map's store holds what the menu's held.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

// One operator's loadout; the list index in the store is the operator id.
struct AgentClassData {
    std::string AgentName;  // a label for the author; not read
    std::int32_t PrimaryID = 0;
    std::int32_t SecondaryID = 1;
    std::int32_t MeleeID = 5;
    std::int32_t GrenadeID = 3;  // the grenade or gadget weapon, published as "GadgetWeapon"

    template <class V>
    void Fields(V& v) {
        v("AgentName", AgentName);
        v("PrimaryID", PrimaryID);
        v("SecondaryID", SecondaryID);
        v("MeleeID", MeleeID);
        v("GrenadeID", GrenadeID);
    }
};

// The authored loadouts a store starts from when its scene gives it none ("LoadoutDefaults"): one entry per
// operator of the catalogue, and the score booster's product id.
struct LoadoutDefaults {
    std::vector<AgentClassData> AgentData;
    std::string BoosterKey;

    template <class V>
    void Fields(V& v) {
        v("AgentData", AgentData);
        v("BoosterKey", BoosterKey);
    }
};

class vx_ClassManager : public engine::Component {
public:
    std::int32_t m_CurrentOperatorID = 0;  // the player's default operator
    std::int32_t DefaultMeleeID = 5;
    std::vector<AgentClassData> AgentData;  // index: operator id
    std::int32_t CurrentEmblem = 0;         // index into ProfileData's m_Emblem
    std::int32_t CurrentKillSign = 0;       // index into m_KillSign
    std::int32_t CurrentBanner = 0;         // index into m_Banner
    std::string BoosterKey;                 // the score booster's product id

    std::vector<std::string> Info;  // the fields of the loadout text last read
    std::string cryped;             // the loadout text last built

    template <class V>
    void Fields(V& v) {
        v("m_CurrentOperatorID", m_CurrentOperatorID);
        v("DefaultMeleeID", DefaultMeleeID);
        v("AgentData", AgentData);
        v("CurrentEmblem", CurrentEmblem);
        v("CurrentKillSign", CurrentKillSign);
        v("CurrentBanner", CurrentBanner);
        v("BoosterKey", BoosterKey);
    }

    // The world's store: the cached one while it lives, otherwise the first one the loaded scenes hold (null when
    // there is none).
    static vx_ClassManager* Instance();

    // Reads the loadout text and the profile cosmetics.
    void SetUp();
    // Reads the gateway's loadout text; an empty one makes the current values the player's first text. A text
    // that holds fewer entries fills those it has; fields that are not whole numbers, and a default operator
    // outside the store, keep their values.
    void GetID();
    // Builds the loadout text, keeps it as the gateway's and writes it to the back end.
    void SaveClass();
    std::int32_t GetBluePrintID(const std::string& m_Name, std::int32_t LoadOut) const;
    void SaveBluePrintID(const std::string& m_Name, std::int32_t LoadOut, std::int32_t ListID);
    // Takes the kill sign and the banner from the stored text (the emblem comes from the back end).
    void GetProfileCustomKey();
    // Writes the emblem statistic, then the stored text.
    void SaveProfileCustom();
    // The local database owns at least one score booster.
    bool IsXPBoosterEnable() const;

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPlayerDataReady();
};

}  // namespace game
