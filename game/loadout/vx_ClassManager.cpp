/*
 * Keeps the player's loadout and cosmetics in step between the back end, the local preferences and
 * the scenes of one world. A waking store fills itself in layers: the scene's or the authored
 * loadouts, then the choices the previous store left in the world's statics, then the stored
 * records once BackendManager has the player's data. GetID and SaveClass read and write the same
 * dash-separated text, so the field order of one cannot change without the other.
 */
#include "game/loadout/vx_ClassManager.h"

#include <optional>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "engine/files/AssetStore.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/PropertiesKeys.h"
#include "game/loadout/ProfileData.h"
#include "game/lobby/BackendManager.h"
#include "game/lobby/DBManager.h"
#include "game/lobby/TextFields.h"

ENGINE_REGISTER_COMPONENT(game::vx_ClassManager, "vx_ClassManager", 0);

namespace game {

namespace {

// The choices of the world's last store, for the next scene's store.
struct KeptChoices {
    // BoosterKey and DefaultMeleeID are not kept; the next store has its own.
    std::int32_t currentOperatorId = 0;
    std::vector<AgentClassData> agentData;
    std::int32_t emblem = 0, killSign = 0, banner = 0;
};

struct StoreStatics {
    engine::Ref<vx_ClassManager> cache;
    std::optional<KeptChoices> kept;
};

StoreStatics& Statics() {
    return engine::World::Current().Static<StoreStatics>();
}

// A stored field as a value: whole numbers only, and within [0, count) when a count is given.
std::optional<std::int32_t> FieldValue(const std::vector<std::string_view>& fields, std::size_t at,
                                       std::optional<std::size_t> count = std::nullopt) {
    // A text with too few fields reads as absent here. With a count of 4, "3" is returned and "4"
    // gives nothing; without a count the range is left open.
    if (at >= fields.size()) {
        return std::nullopt;
    }
    const std::optional<std::int32_t> value = ParseWholeNumber(fields[at]);
    if (!value || (count && (*value < 0 || static_cast<std::size_t>(*value) >= *count))) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

vx_ClassManager* vx_ClassManager::Instance() {
    StoreStatics& statics = Statics();
    // The search runs again once the cached store is gone, as after a scene change.
    if (!statics.cache) {
        statics.cache = engine::FindObjectOfType<vx_ClassManager>();
    }
    return statics.cache.Get();
}

// AgentData has to be filled before SetUp, because GetID walks that list and refuses an operator
// id outside it. With an empty list the stored text would change no choice.
void vx_ClassManager::Awake() {
    StoreStatics& statics = Statics();
    statics.cache = this;
    if (AgentData.empty()) {
        if (auto defaults = engine::Resources::Load<LoadoutDefaults>("LoadoutDefaults")) {
            AgentData = defaults->AgentData;
            if (BoosterKey.empty()) {
                BoosterKey = defaults->BoosterKey;
            }
        }
    }
    if (statics.kept) {
        m_CurrentOperatorID = statics.kept->currentOperatorId;
        AgentData = statics.kept->agentData;
        CurrentEmblem = statics.kept->emblem;
        CurrentKillSign = statics.kept->killSign;
        CurrentBanner = statics.kept->banner;
    }
    // If the data came before this store existed, its event has already been raised, so the
    // records are read here.
    if (BackendManager::GetInstance()->IsReady) {
        SetUp();
    }
}

void vx_ClassManager::OnEnable() {
    BackendManager::GetInstance()->OnPlayerDataReady += Slot(&vx_ClassManager::OnPlayerDataReady);
}

void vx_ClassManager::OnDisable() {
    BackendManager::GetInstance()->OnPlayerDataReady -= Slot(&vx_ClassManager::OnPlayerDataReady);
}

void vx_ClassManager::OnDestroy() {
    // The copy lives in the world's statics, outside the scene, and reaches a store that wakes
    // after this one is destroyed.
    Statics().kept = KeptChoices{m_CurrentOperatorID, AgentData, CurrentEmblem, CurrentKillSign, CurrentBanner};
}

void vx_ClassManager::OnPlayerDataReady() {
    SetUp();
}

void vx_ClassManager::SetUp() {
    GetID();
    GetProfileCustomKey();
}

void vx_ClassManager::GetID() {
    const std::string& text = BackendManager::GetInstance()->LoadOutKey;
    if (text.empty()) {
        SaveClass();
        return;
    }
    // These are views into the gateway's text; Info takes copies of its own.
    const std::vector<std::string_view> fields = SplitFields(text, '-');
    Info.assign(fields.begin(), fields.end());
    bool damaged = false;
    const auto take = [&](std::size_t at, std::int32_t& value, std::optional<std::size_t> count = std::nullopt) {
        // A missing field and an unusable one both keep the old value, but only the unusable one
        // leads to the warning.
        if (std::optional<std::int32_t> read = FieldValue(fields, at, count)) {
            value = *read;
        } else if (at < fields.size()) {
            damaged = true;
        }
    };
    // Field 0 is the operator, and operator k has fields 4k+1 to 4k+4, so operator 2 reads 9 to
    // 12. With two entries, "3-0-1-5-3" keeps the old operator because 3 is outside the list,
    // gives operator 0 the ids 0, 1, 5 and 3, leaves operator 1 alone and logs the warning.
    take(0, m_CurrentOperatorID, AgentData.size());
    for (std::size_t k = 0; k < AgentData.size(); ++k) {
        const std::size_t lastId = 4 * k;
        take(lastId + 1, AgentData[k].PrimaryID);
        take(lastId + 2, AgentData[k].SecondaryID);
        take(lastId + 3, AgentData[k].MeleeID);
        take(lastId + 4, AgentData[k].GrenadeID);
    }
    if (damaged) {
        engine::Debug::LogWarning("The loadout text '{}' has fields that are not loadout values; they keep theirs.",
                                  text);
    }
}

void vx_ClassManager::SaveClass() {
    // Operator 1 with the single entry 0, 1, 5, 3 gives "1-0-1-5-3".
    cryped = std::to_string(m_CurrentOperatorID);
    for (const AgentClassData& entry : AgentData) {
        cryped += fmt::format("-{}-{}-{}-{}", entry.PrimaryID, entry.SecondaryID, entry.MeleeID, entry.GrenadeID);
    }
    BackendManager& gateway = *BackendManager::GetInstance();
    // UpdateLoadOutData sends LoadOutKey, so the new text has to be in it first.
    gateway.LoadOutKey = cryped;
    gateway.UpdateLoadOutData();
}

std::int32_t vx_ClassManager::GetBluePrintID(const std::string& m_Name, std::int32_t LoadOut) const {
    // The key has to match the one SaveBluePrintID builds: "Rifle" with operator 2 is
    // "Rifle-BluePrint-2".
    return engine::PlayerPrefs::GetInt(fmt::format("{}-BluePrint-{}", m_Name, LoadOut), 0);
}

void vx_ClassManager::SaveBluePrintID(const std::string& m_Name, std::int32_t LoadOut, std::int32_t ListID) {
    engine::PlayerPrefs::SetInt(fmt::format("{}-BluePrint-{}", m_Name, LoadOut), ListID);
    engine::PlayerPrefs::Save();
}

void vx_ClassManager::GetProfileCustomKey() {
    const std::string text = engine::PlayerPrefs::GetString(PropertiesKeys::ProfileCustomKey,
                                                            std::string(PropertiesKeys::DefaultProfileCustom));
    const std::vector<std::string_view> fields = SplitFields(text, '-');
    // Checked against the table when it is at hand: every reader indexes its lists with these.
    std::optional<std::size_t> killSigns;
    std::optional<std::size_t> banners;
    if (const ProfileData* table = ProfileData::Instance()) {
        killSigns = table->m_KillSign.size();
        banners = table->m_Banner.size();
    }
    // Field 0, the emblem, is passed over. With 3 kill signs and 5 banners, "4-2-7" sets kill sign
    // 2, keeps the current banner because 7 is too large, and logs the warning.
    const std::optional<std::int32_t> killSign = FieldValue(fields, 1, killSigns);
    const std::optional<std::int32_t> banner = FieldValue(fields, 2, banners);
    if (killSign) {
        CurrentKillSign = *killSign;
    }
    if (banner) {
        CurrentBanner = *banner;
    }
    if (!killSign || !banner) {
        engine::Debug::LogWarning("The stored profile cosmetics '{}' are not all of the table; the others stay.", text);
    }
}

void vx_ClassManager::SaveProfileCustom() {
    BackendManager::GetInstance()->UpdateEmblemID(CurrentEmblem);
    engine::PlayerPrefs::SetString(PropertiesKeys::ProfileCustomKey,
                                   fmt::format("{}-{}-{}", CurrentEmblem, CurrentKillSign, CurrentBanner));
    engine::PlayerPrefs::Save();
}

bool vx_ClassManager::IsXPBoosterEnable() const {
    const DBManager* db = DBManager::GetInstance();
    // A missing database or an empty product id counts as no booster.
    return db && !BoosterKey.empty() && db->GetPurchase(BoosterKey) > 0;
}

}  // namespace game
