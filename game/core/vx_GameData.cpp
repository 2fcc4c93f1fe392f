/*
 * Looks things up in the one settings asset of the running world: object templates by name, rarity
 * colours, staff entries and the rich-text tags built from them. Instance loads the asset on
 * demand and the other lookups read its fields. CheckPlayerName leaves its result in
 * CurrentTeamUser, which RolePrefix reads afterwards, so the two calls belong together.
 */
#include "game/core/vx_GameData.h"

#include <memory>

#include "engine/core/World.h"
#include "engine/files/AssetStore.h"
#include "game/core/RichText.h"

namespace game {

namespace {
// The asset stays with the world for its whole life, whatever happens to the engine's asset cache.
struct GameDataCache {
    std::shared_ptr<vx_GameData> asset;
};
}  // namespace

vx_GameData* vx_GameData::Instance() {
    auto& cache = engine::World::Current().Static<GameDataCache>();
    if (!cache.asset) {
        cache.asset = engine::Resources::Load<vx_GameData>("GameData");
    }
    return cache.asset.get();
}

const engine::TemplateRef* vx_GameData::GetNetworkTemplate(std::string_view m_ID) const {
    // An unset template is skipped before its name is compared, so an empty m_ID cannot match one.
    for (const engine::TemplateRef* t : {&PlayerTemplate, &AITemplate, &DroneTemplate}) {
        if (!t->Empty() && t->name == m_ID) {
            return t;
        }
    }
    return nullptr;
}

engine::Color vx_GameData::GetRarityColor(Rarity m_Rarity) {
    const vx_GameData* data = Instance();
    const auto index = static_cast<std::size_t>(m_Rarity);  // a negative value wraps past the end
    // The cast makes one comparison cover both ends: with five colours, index 5 and a rarity of -1
    // both give white.
    if (!data || index >= data->RarityColor.size()) {
        return engine::Color::white;
    }
    return data->RarityColor[index];
}

const GameTeamInfo* vx_GameData::FindTeamUser(std::string_view name) const {
    for (const GameTeamInfo& user : GameTeam) {
        if (user.UserName == name) {
            return &user;
        }
    }
    return nullptr;
}

bool vx_GameData::CheckPlayerName(std::string_view pName) {
    // Cleared first, so a failed check does not leave the previous caller's staff entry behind for
    // RolePrefix.
    CurrentTeamUser.reset();
    if (const GameTeamInfo* user = FindTeamUser(pName)) {
        CurrentTeamUser = *user;
        return true;
    }
    return false;
}

std::string vx_GameData::RoleTag(const GameTeamInfo& user) {
    return " <color=#" + user.m_Color.ToHexRGBA() + ">[" + engine::EnumToName(user.m_Role) + "]</color>";
}

std::string vx_GameData::RolePrefix() const {
    return CurrentTeamUser ? RoleTag(*CurrentTeamUser) : std::string();
}

std::string vx_GameData::ClanTag(std::string_view clanName) const {
    if (clanName.empty()) {
        return {};
    }
    return "<color=#" + ClanColor.ToHexRGBA() + ">[" + EscapeRichText(clanName) + "]</color>";
}

}  // namespace game
