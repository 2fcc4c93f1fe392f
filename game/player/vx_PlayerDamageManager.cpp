/*
 * Carries a hit from the client that causes it to every copy of the victim and settles its
 * outcome. The damage entries build an amount and end in SendDamage; SyncDamage then lowers health
 * on each copy, and the owner's copy alone goes on to DecideOnLethalHit, which sends the
 * knock-down or death call. Health, Knocked, knockedcount and m_KnockedAttacker are shared by
 * these steps: who gets credit and whether a second lethal hit kills depend on them.
 * OnNetworkInstantiate must run before use, as it sets the maximum health and subscribes the
 * owner, and Reset undoes this state for pooling.
 */
#include "game/player/vx_PlayerDamageManager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/files/EnumNames.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkViewComponent.h"
#include "engine/physics/CharacterController.h"
#include "engine/pool/ObjectPool.h"
#include "engine/tools/Random.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/BotRoster.h"
#include "game/core/MatchReferences.h"
#include "game/core/PendingCounters.h"
#include "game/core/PlayerProperties.h"
#include "game/core/PropertiesKeys.h"
#include "game/core/vx_EventHandler.h"
#include "game/core/vx_GameData.h"
#include "game/core/vx_GameManager.h"
#include "game/core/vx_GameTexts.h"
#include "game/core/vx_NetworkCallbacks.h"
#include "game/core/vx_NetworkGame.h"
#include "game/core/vx_RoomSettings.h"
#include "game/hud/vx_UIReferences.h"
#include "game/modes/GunRaceLadder.h"
#include "game/modes/OperatorData.h"
#include "game/player/ThirdPersonInstancer.h"
#include "game/player/vx_BodyPartManager.h"
#include "game/player/vx_FirstPersonController.h"
#include "game/player/vx_PlayerAnimations.h"
#include "game/player/vx_PlayerSettings.h"
#include "game/player/vx_PlayerSync.h"
#include "game/weapons/BlastFeedback.h"
#include "game/weapons/vx_GunManager.h"

namespace game {
namespace {

// A bot is recognised purely by its name being in the random-name list; the search is linear,
// which is fine at the rate of hits and kills.
bool IsBotName(const std::string& name) {
    const auto& names = vx_GameTexts::RandomNames;
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The local player's counters ("Kills", "Deaths") as the match posts them.
void PostCounter(std::string_view key) {
    vx_NetworkGame* channel = vx_NetworkGame::Instance();
    relay::RelayClient* client = vx_NetworkHelper::Client();
    const relay::Player* local = client ? client->LocalPlayer() : nullptr;
    // Without a match channel, its counters or a local player, the count is dropped silently
    // instead of being queued for later.
    if (channel && channel->Counters() && local) {
        channel->Counters()->Post(*local, key, 1);
    }
}

// Looked up afresh at each use and null when the match hub or its interface is absent, so callers
// must test the result.
vx_UIReferences* Interface() {
    MatchReferences* hub = MatchReferences::Instance();
    return hub ? hub->UIReferences.Get() : nullptr;
}

// The heads-up panels of a standing (true) or knocked (false) player.
void ShowStandingPanels(bool standing) {
    vx_UIReferences* ui = Interface();
    if (!ui) {
        return;
    }
    // The pick-up prompt is hidden on a knock-down but not brought back on standing up.
    if (!standing && ui->PickUpUI) {
        ui->PickUpUI->SetActive(false);
    }
    // The bar's parent is switched, not the bar itself, so whatever shares that holder appears and
    // disappears with it.
    if (ui->HealthBar) {
        if (engine::Transform* holder = ui->HealthBar->GetTransform().Parent()) {
            holder->GetGameObject().SetActive(standing);
        }
    }
    if (ui->KnockedPanel) {
        ui->KnockedPanel->SetActive(!standing);
    }
    if (ui->Normal_Panel) {
        ui->Normal_Panel->SetAlpha(standing ? 1.0f : 0.0f);
    }
}

}  // namespace

// The integer upper bound is exclusive: the draw gives 0, 1, 2 or 3, and just 0 counts. The result
// matters only once a hit is lethal, since SyncDamage does not look at it before.
bool vx_PlayerDamageManager::RollInstaKill() {
    return engine::Random::Range(0, 4) == 0;
}

// ---- helpers ----

const relay::Player* vx_PlayerDamageManager::OwnerPlayer() const {
    engine::net::NetworkViewComponent* view = View();
    return view ? view->Owner() : nullptr;
}

std::string vx_PlayerDamageManager::OwnerLabel() const {
    const relay::Player* owner = OwnerPlayer();
    return owner ? PlayerProperties::NickNameAndRole(*owner) : std::string();
}

std::string vx_PlayerDamageManager::LocalLabel() {
    const relay::RelayClient* client = Client();
    const relay::Player* local = client ? client->LocalPlayer() : nullptr;
    return local ? PlayerProperties::NickNameAndRole(*local) : std::string();
}

bool vx_PlayerDamageManager::IsTeamMateOfLocal() const {
    const relay::RelayClient* client = Client();
    const relay::Player* owner = OwnerPlayer();
    return client && owner && PlayerProperties::isTeamMate(*client, *owner);
}

bool vx_PlayerDamageManager::FromOwner(const engine::net::MessageInfo& info) const {
    engine::net::NetworkViewComponent* view = View();
    return view && info.senderActor == view->OwnerActor();
}

// Three conditions make a team-mate: another actor than the owner, the same team, and a real team.
// Without the last test, two players who both have Team::None would count as mates and could
// revive each other.
bool vx_PlayerDamageManager::FromTeamMate(const engine::net::MessageInfo& info) const {
    const relay::Player* sender = info.Sender();
    const relay::Player* owner = OwnerPlayer();
    return sender && owner && sender->actorNumber != owner->actorNumber &&
           PlayerProperties::GetPlayerTeam(*sender) == PlayerProperties::GetPlayerTeam(*owner) &&
           PlayerProperties::GetPlayerTeam(*owner) != Team::None;
}

// The owner is accepted first and without comparing names, because its client sends damage that
// names someone else: bleeding carries the name of the player who knocked it down. Bots have no
// client of their own, so their hits come from the master client.
bool vx_PlayerDamageManager::MayDealDamage(const std::string& from, const engine::net::MessageInfo& info) const {
    if (FromOwner(info)) {
        return true;
    }
    if (info.senderWasMaster && IsBotName(from)) {
        return true;
    }
    const relay::Player* sender = info.Sender();
    return sender && sender->nickname == from;
}

// Null before the third-person body is set and again after Die has dropped it, so a dead player no
// longer plays reactions.
vx_PlayerAnimations* vx_PlayerDamageManager::BodyAnimations() const {
    ThirdPersonInstancer* body = PlayerSync ? PlayerSync->TPInstance.Get() : nullptr;
    return body ? body->m_Animator.Get() : nullptr;
}

void vx_PlayerDamageManager::PlayHitReaction() const {
    if (vx_PlayerAnimations* animations = BodyAnimations()) {
        animations->OnGetHit();
    }
}

// ---- the damage entries ----

void vx_PlayerDamageManager::SendDamage(std::int32_t damage, const std::string& from, const std::string& weapon,
                                        engine::Vector3 direction, bool isHeatShot, bool ignore, bool instaKill) {
    // The amount is held to 0..500 here and cut again by the receiver, which also rejects negative
    // values. Without a network view nothing is sent.
    if (engine::net::NetworkViewComponent* view = View()) {
        view->RPC("SyncDamage", relay::RpcTarget::AllBuffered, std::clamp(damage, 0, kMaxDamage), from, weapon,
                  direction, isHeatShot, ignore, instaKill);
    }
}

void vx_PlayerDamageManager::GetDamage(const vx_OnDamageInfo& info, bool IgnoreShield) {
    // While damage is disabled nothing goes over the network; the shooter still sees the other
    // player's body flinch on this client.
    if (!DamageEnabled) {
        if (!isMine()) {
            PlayHitReaction();
        }
        return;
    }
    // Clamping comes before the cast so that the value fits an integer; the cast then drops the
    // fraction, so 37.9 travels as 37.
    float amount = std::clamp(info.mDamage, 0.0f, static_cast<float>(kMaxDamage));
    SendDamage(static_cast<std::int32_t>(amount), info.mFrom, info.mWeapon, info.mDirection, info.mHeatShot,
               IgnoreShield, info.InstaKill);
}

void vx_PlayerDamageManager::GetDamage(float t_damage, const std::string& t_from, const std::string& t_weapon,
                                       engine::Vector3 t_direction) {
    // The record is a member that is reused, so it is cleared first; otherwise a heat shot flag
    // left from earlier use could carry over into this hit.
    e = vx_OnDamageInfo{};
    e.mDamage = t_damage;
    e.mFrom = t_from;
    e.mWeapon = t_weapon;
    e.mDirection = t_direction;
    e.InstaKill = RollInstaKill();
    GetDamage(e);
}

// The owner names itself as the attacker. The last argument is a draw from 0 to 4, so one lethal
// fall in five kills outright and the others may still end in a knock-down.
void vx_PlayerDamageManager::GetFallDamage(float damage) {
    float amount = std::clamp(damage, 0.0f, static_cast<float>(kMaxDamage));
    SendDamage(static_cast<std::int32_t>(amount), LocalName(), "Fall", engine::Vector3::zero, false, true,
               engine::Random::Range(0, 5) == 4);
}

void vx_PlayerDamageManager::Suicide() {
    if (!isMine() || dead || !vx_GameManager::isAlive()) {
        return;
    }
    // 500 exceeds the armour ceiling of twice the maximum health for a maximum below 250, and the
    // last flag skips the knock-down, so the call leads straight to death.
    SendDamage(kMaxDamage, LocalName(), "", GetTransform().Position(), false, true, true);
}

void vx_PlayerDamageManager::DoRepeatingDamage(std::int32_t each, const vx_OnDamageInfo& info,
                                               const engine::Component& source, bool IsStickMine) {
    IsStickyBombOn = IsStickMine;
    if (IsStickMine && isMine()) {
        OnToxicEffect(true);
    }
    RepeatingDamage& entry = m_Repeating[&source];
    // The record is replaced even when the timer is already running, so the next tick uses the new
    // values. The interval of the running timer stays as it was: a new `each` takes effect only
    // when a routine is started.
    entry.info = &info;
    if (entry.source && entry.routine.IsRunning()) {
        return;
    }
    // Must be set before the routine starts: its first pass checks the source, and an empty one
    // would make it erase the entry and end without dealing damage.
    entry.source = const_cast<engine::Component*>(&source);
    // The interval is at least one second, so an `each` of 0 or less becomes 1 and cannot turn
    // into damage on every frame.
    entry.routine = StartCoroutine(RepeatDamage(&source, static_cast<float>(std::max(each, 1))));
}

engine::Routine vx_PlayerDamageManager::RepeatDamage(const engine::Component* key, float each) {
    while (true) {
        auto found = m_Repeating.find(key);
        // The source is tested before `info` is read, because the record lives only as long as the
        // source. The map key is just an address for the lookup and is not dereferenced.
        if (found == m_Repeating.end() || !found->second.source) {
            m_Repeating.erase(key);
            co_return;
        }
        // Repeating damage passes the shield. The entry is not used after this call, and the next
        // pass looks it up again.
        GetDamage(*found->second.info, true);
        co_await engine::WaitForSeconds(each);
    }
}

void vx_PlayerDamageManager::CancelRepeatingDamage(const engine::Component& source) {
    auto found = m_Repeating.find(&source);
    if (found == m_Repeating.end()) {
        return;
    }
    // The routine is stopped before the entry goes, since the entry holds the handle that is
    // needed to stop it.
    StopCoroutine(found->second.routine);
    m_Repeating.erase(found);
}

void vx_PlayerDamageManager::CancelRepeatingDamage() {
    for (auto& [key, entry] : m_Repeating) {
        StopCoroutine(entry.routine);
    }
    m_Repeating.clear();
}

// ---- the damage call ----

void vx_PlayerDamageManager::SyncDamage(std::int32_t damage, const std::string& from, const std::string& weapon,
                                        engine::Vector3 direction, bool isHeatShot, bool ignore, bool InstaKill,
                                        const engine::net::MessageInfo& info) {
    // These tests run on every copy. The owner sets `dead` before it sends Die, so hits that
    // arrive in between are ignored there and cannot cause a second death call.
    if (dead || !DamageEnabled || damage < 0 || !MayDealDamage(from, info)) {
        return;
    }
    if (!isMine()) {
        PlayHitReaction();
    }
    float amount = static_cast<float>(std::min(damage, kMaxDamage));
    // A blocked hit ends here on each copy that judges it blocked and leaves health alone. A
    // knocked player has no shield, which also lets bleeding through, as that is sent without the
    // ignore flag.
    if (!ignore && !Knocked && PlayerSync && PlayerSync->CanBlockDamage(direction)) {
        if (isMine()) {
            OnShieldHit();
        }
        return;
    }
    if (health > 0) {
        // Truncation keeps health whole after a hit, although regeneration leaves fractions. With
        // 87.4 health a hit of 30 leaves 57, and with 30.6 it leaves 0 instead of 0.6, which makes
        // it lethal.
        health = std::trunc(health - amount);
        if (isMine()) {
            ApplyOwnerHit(amount);
        } else if (from == LocalName()) {
            if (vx_UCrosshair* crosshair = vx_UIReferences::CrosshairOfMatch()) {
                crosshair->OnHit(health <= 0);
            }
            // Kept on the attacker's own copy of the victim, and the full amount counts even if
            // less health was left. Die turns it into assist points.
            LocalDamageGiven += amount;
            if (IsTeamMateOfLocal()) {
                vx_EventHandler::OnKillEvent("Friendly Fire", -5);
                if (vx_UIReferences* ui = Interface()) {
                    ui->ShowFriendlyUI();
                }
            }
        }
        if (ThirdPersonInstancer* body = PlayerSync ? PlayerSync->TPInstance.Get() : nullptr;
            body && weapon != "Fall") {
            body->OnHitPlayer(false);
        }
    }
    // Other copies may also reach zero health here, but they wait for the owner's call, so that
    // differing health values cannot produce differing outcomes.
    if (isMine() && health <= 0) {
        DecideOnLethalHit(from, isHeatShot, weapon, InstaKill);
    }
}

void vx_PlayerDamageManager::DecideOnLethalHit(const std::string& from, bool isHeatShot, const std::string& weapon,
                                               bool instaKill) {
    engine::net::NetworkViewComponent* view = View();
    if (!view) {
        return;
    }
    // Only the first lethal hit of a life can knock down, and only without a heat shot or an
    // instant kill. Since knockedcount survives a revive, a player who was knocked and healed dies
    // at the next lethal hit, whatever its kind.
    if (!Knocked && knockedcount == 0 && !isHeatShot && !instaKill) {
        m_KnockedAttacker = from;
        view->RPC("KnockedDown", relay::RpcTarget::All, from);
        return;
    }
    // Set before the call goes out, so that further damage is refused at once. Die therefore has
    // to accept an owner's copy that is already dead.
    health = 0;
    dead = true;
    view->RPC("Die", relay::RpcTarget::All, from, isHeatShot, weapon);
}

// ---- knock-down ----

void vx_PlayerDamageManager::KnockedDown(const std::string& t_from, const engine::net::MessageInfo& info) {
    if (dead || !FromOwner(info)) {
        return;
    }
    // Every copy remembers the attacker, because each client later compares this name with its own
    // to decide who scores.
    m_KnockedAttacker = t_from;
    Knocked = true;
    ++knockedcount;
    // The knocked player starts with a fresh 100 health, which bleeding and further hits use up.
    health = kKnockedHealth;
    if (vx_PlayerAnimations* animations = BodyAnimations()) {
        animations->OnKnockedPlayer(true);
    }
    if (isMine()) {
        // A running regeneration would refill the health that bleeding takes away, so it ends
        // before the bleeding starts.
        StopRegeneration();
        // The first loss comes after 3 s, then 20 more every 3 s: 100 health falls to 80, 60, 40,
        // 20 and reaches 0 after 15 s if nobody helps or hits.
        InvokeRepeating("KnockedSyncDamage", kBleedInterval, kBleedInterval);
        if (PlayerSync && PlayerSync->Controller) {
            PlayerSync->Controller->OnKnocked(true);
            if (vx_GunManager* guns = PlayerSync->Controller->GunManager()) {
                guns->OnKnocked(true);
            }
        }
        ShowStandingPanels(false);
        UpdateHealthBar();
        RadioLine(2);
        return;
    }
    if (m_KnockedAttacker == LocalName()) {
        vx_EventHandler::KillEvent(LocalLabel(), OwnerLabel(), "Knocked", myTeam());
        vx_EventHandler::OnKillEvent("Knocked Down", 25, true, 0);
    }
}

void vx_PlayerDamageManager::KnockedSyncDamage() {
    if (!Knocked || dead) {
        return;
    }
    // A revive pauses the bleeding by skipping ticks. The timer itself keeps running, so the loss
    // resumes at the next tick once the revive is broken off.
    if (IsReviveStarted) {
        return;
    }
    // Names the player who caused the knock-down, so that player is credited if the victim bleeds
    // out. The instant-kill flag makes the last tick fatal.
    SendDamage(kBleedDamage, m_KnockedAttacker, "Bleeding", GetTransform().Position(), false, false, true);
}

void vx_PlayerDamageManager::OnReviveStart(bool Started) {
    const relay::Player* owner = OwnerPlayer();
    engine::net::NetworkViewComponent* view = View();
    // Runs on the reviver's client but passes the victim's nickname, which SyncReviveState uses to
    // pick the copy that reacts.
    if (Knocked && owner && view) {
        view->RPC("SyncReviveState", relay::RpcTarget::All, Started, owner->nickname);
    }
}

void vx_PlayerDamageManager::SyncReviveState(bool IsStarted, const std::string& m_TargetPlayer,
                                             const engine::net::MessageInfo& info) {
    // Only the knocked player's own copy keeps the revive state, since that copy sends the
    // bleeding and shows the panel.
    if (m_TargetPlayer != LocalName() || !isMine() || !Knocked || dead || !FromTeamMate(info)) {
        return;
    }
    // A stop counts only from the actor whose start is recorded; another team-mate letting go does
    // not interrupt the running revive.
    if (!IsStarted && info.senderActor != m_ReviverActor) {
        return;
    }
    IsReviveStarted = IsStarted;
    m_ReviverActor = IsStarted ? info.senderActor : 0;
    // Update measures the timeout from here: with no stop or heal the revive is dropped after more
    // than 4 s, and bleeding goes on.
    m_ReviveStartedAt = engine::Time::CurrentTime();
    ShowRevivingPanel(IsStarted);
    vx_UIReferences* ui = Interface();
    if (const relay::Player* reviver = info.Sender(); IsStarted && ui && ui->RevivingText && reviver) {
        ui->RevivingText->SetText(
            fmt::format("<color=#18FFFFFF>{0}</color> IS REVIVING YOU", PlayerProperties::NickNameAndRole(*reviver)));
    }
}

// May be called when no revive is running; the panel is then left alone and the fields just return
// to their idle values.
void vx_PlayerDamageManager::EndRevive() {
    if (IsReviveStarted) {
        ShowRevivingPanel(false);
    }
    IsReviveStarted = false;
    m_ReviverActor = 0;
}

void vx_PlayerDamageManager::ShowRevivingPanel(bool show) {
    vx_UIReferences* ui = isMine() ? Interface() : nullptr;
    if (ui && ui->RevivingPanel) {
        ui->RevivingPanel->SetActive(show);
    }
}

// Someone who disconnects cannot send the stop, so the revive ends here at once instead of waiting
// for the timeout.
void vx_PlayerDamageManager::OnReviverLeft(const relay::Player& player) {
    if (IsReviveStarted && player.actorNumber == m_ReviverActor) {
        EndRevive();
    }
}

void vx_PlayerDamageManager::RevivePlayer(std::int32_t revivehealth) {
    engine::net::NetworkViewComponent* view = View();
    if (Knocked && view) {
        // Called on the reviver's client, hence its own name; HealPlayer compares it with the
        // nickname of the stamped sender.
        view->RPC("HealPlayer", relay::RpcTarget::All, LocalName(), revivehealth);
    }
}

void vx_PlayerDamageManager::HealPlayer(const std::string& t_from, std::int32_t ReviveHealth,
                                        const engine::net::MessageInfo& info) {
    const relay::Player* sender = info.Sender();
    if (!Knocked || dead || !sender || sender->nickname != t_from || !FromTeamMate(info)) {
        return;
    }
    EndRevive();
    // Knocked and the attacker's name are cleared on every copy, so a later death is not credited
    // to the earlier knock-down. knockedcount stays, which makes the next lethal hit final.
    Knocked = false;
    m_KnockedAttacker.clear();
    if (vx_PlayerAnimations* animations = BodyAnimations()) {
        animations->OnKnockedPlayer(false);
    }
    // At least 1, since a player healed to 0 would stand up with no health. With a maximum of 100,
    // a request for 150 gives 100 and one for -5 gives 1.
    health = static_cast<float>(std::clamp(ReviveHealth, 1, MaxHealth));
    if (isMine()) {
        CancelInvoke("KnockedSyncDamage");
        if (PlayerSync && PlayerSync->Controller) {
            PlayerSync->Controller->OnKnocked(false);
            if (vx_GunManager* guns = PlayerSync->Controller->GunManager()) {
                guns->OnKnocked(false);
            }
        }
        ShowStandingPanels(true);
        UpdateHealthBar();
        RadioLine(5);
        return;
    }
    if (t_from == LocalName()) {
        vx_EventHandler::KillEvent(LocalLabel(), OwnerLabel(), "Revived", myTeam());
        vx_EventHandler::OnKillEvent("Revive Player", 50, false, 0);
    }
}

// ---- death ----

void vx_PlayerDamageManager::Die(const std::string& from, bool isHeatShot, const std::string& weapon,
                                 const engine::net::MessageInfo& info) {
    // A second call is ignored on other copies. The owner's copy is let through although dead,
    // because DecideOnLethalHit has marked it before sending.
    if (!FromOwner(info) || (dead && !isMine())) {
        return;
    }
    dead = true;
    CancelInvoke("KnockedSyncDamage");
    if (PlayerSync) {
        if (PlayerSync->m_CController) {
            PlayerSync->m_CController->SetEnabled(false);
        }
        if (ThirdPersonInstancer* body = PlayerSync->TPInstance.Get()) {
            body->OnHitPlayer(true);
            if (body->m_BodyPartManager) {
                body->m_BodyPartManager->Ragdolled(isMine(), from, isHeatShot);
            }
            // Dropped after the ragdoll has started, so later lookups through this reference find
            // no body to animate.
            PlayerSync->TPInstance = nullptr;
        }
        if (PlayerSync->m_Setting) {
            PlayerSync->m_Setting->DisableObjects();
        }
    }
    MatchReferences* hub = MatchReferences::Instance();
    vx_RoomSettings* rules = hub ? hub->RoomSettings.Get() : nullptr;
    if (const relay::Player* owner = OwnerPlayer(); rules && owner && rules->IsObjectiveMatch()) {
        rules->CheckObjectivePlayer(*owner, true);
    }
    // Stands before the owner branch returns, because the master client may be the victim itself
    // and must still score the bot's kill.
    CreditBotKill(from, weapon);
    if (isMine()) {
        if (vx_GunManager* guns =
                PlayerSync && PlayerSync->Controller ? PlayerSync->Controller->GunManager() : nullptr) {
            guns->ResetReviveTarget();
        }
        // Written through the reference that isAlive returns; Suicide reads the same flag, so it
        // does nothing from here on.
        vx_GameManager::isAlive() = false;
        vx_EventHandler::PlayerLocalDeathEvent();
        PostCounter(PropertiesKeys::DeathsKey);
        if (from == LocalName()) {
            vx_EventHandler::KillEvent(LocalLabel(), "", "Killed In Action", myTeam());
        }
        // The object stays for a quarter of a second before the owner removes it over the network.
        Invoke("DestroyPlayer", 0.25f);
        return;
    }
    std::string local = LocalName();
    // True for whoever landed the last hit and for whoever knocked the victim down, also when the
    // name in the call belongs to someone else.
    if (from == local || m_KnockedAttacker == local) {
        AddKill(isHeatShot, weapon);
    }
    if (engine::ObjectPool& pool = GetWorld().Static<engine::ObjectPool>();
        IsTeamMateOfLocal() && pool.Has("DeathIcon")) {
        pool.Spawn("DeathIcon", GetTransform().Position(), engine::Quaternion::identity);
    }
    // Half the damage dealt becomes points, with the fraction dropped: 45 damage gives 22. Damage
    // of 5 or less earns nothing.
    if (from != local && LocalDamageGiven > 5) {
        vx_EventHandler::OnKillEvent("Assist", static_cast<std::int32_t>(LocalDamageGiven * 0.5f));
    }
}

void vx_PlayerDamageManager::CreditBotKill(const std::string& from, const std::string& weapon) {
    relay::RelayClient* client = Client(GetWorld());
    const relay::Player* victim = OwnerPlayer();
    // Every client runs this, but only the master goes on, so the score is raised once. A
    // knock-down by a real player leaves the credit to that player's client.
    if (!client || !client->IsMasterClient() || !victim || !IsBotName(from) ||
        (!m_KnockedAttacker.empty() && !IsBotName(m_KnockedAttacker))) {
        return;
    }
    MatchReferences* hub = MatchReferences::Instance();
    BotRoster* bots = hub ? hub->AIManager.Get() : nullptr;
    const BotRoster::BotsStats* killer = bots ? bots->GetStats(from) : nullptr;
    const Team victimTeam = PlayerProperties::GetPlayerTeam(*victim);
    // A bot that is no longer in the roster is taken to be the victim's opponent: a Delta victim
    // gives the point to Recon, any other victim to Delta.
    const Team botTeam = killer ? killer->Team : victimTeam == Team::Delta ? Team::Recon : Team::Delta;
    if (botTeam == victimTeam) {
        return;
    }
    vx_EventHandler::KillEvent(from, OwnerLabel(), weapon, std::string(engine::EnumToName(botTeam)));
    vx_RoomSettings* rules = hub ? hub->RoomSettings.Get() : nullptr;
    if (rules && rules->CanIncreaeScoreByKill()) {
        rules->IncreaseScore(botTeam, false);
    }
}

void vx_PlayerDamageManager::ClimbGunRace() {
    MatchReferences* hub = MatchReferences::Instance();
    vx_RoomSettings* rules = hub ? hub->RoomSettings.Get() : nullptr;
    if (rules && rules->m_GameMode == GameMode::GR && hub->UIReferences && hub->UIReferences->GunRace) {
        hub->UIReferences->GunRace->GetNextGun();
    }
}

void vx_PlayerDamageManager::AddKill(bool isHeatShot, const std::string& weapon) {
    vx_EventHandler::KillEvent(LocalLabel(), OwnerLabel(), weapon, myTeam());
    // A team kill costs 100 points and returns before the kill counter, the gun climb and the team
    // score.
    if (IsTeamMateOfLocal()) {
        vx_EventHandler::OnKillEvent("Friendly Fire", -100);
        return;
    }
    PostCounter(PropertiesKeys::KillsKey);
    ClimbGunRace();
    const vx_GameData* data = vx_GameData::Instance();
    std::int32_t perKill = data ? data->ScorePerKill : 50;
    // Die does not clear Knocked, so it still tells whether the victim was down. Finishing such a
    // player brings 25, whatever the normal kill score or a heat shot would give.
    if (Knocked) {
        vx_EventHandler::OnKillEvent("Confirm Kill", 25, true, 0);
    } else if (isHeatShot) {
        vx_EventHandler::OnKillEvent("HeadShot", data ? data->HeadShotScoreBonus : 25, true, 2);
        vx_EventHandler::OnKillEvent("Killed", perKill, false, 0);
    } else {
        vx_EventHandler::OnKillEvent("Killed", perKill, true, 1);
    }
    MatchReferences* hub = MatchReferences::Instance();
    vx_RoomSettings* rules = hub ? hub->RoomSettings.Get() : nullptr;
    const relay::Player* victim = OwnerPlayer();
    if (rules && victim && rules->CanIncreaeScoreByKill()) {
        // The point goes to the side opposite the victim's, derived from the victim's team and not
        // from the killer's.
        rules->IncreaseScore(PlayerProperties::GetPlayerTeam(*victim) == Team::Delta ? Team::Recon : Team::Delta,
                             false);
    }
}

void vx_PlayerDamageManager::DestroyPlayer() {
    if (isMine()) {
        engine::net::Destroy(GetGameObject());
    }
}

// ---- health ----

void vx_PlayerDamageManager::OnRegenerate() {
    if (!isMine() || dead || Knocked) {
        return;
    }
    HealthRegeneration = true;
    OnUpdateHealthBarColor();
    // The earlier routine is stopped first; two at once would each add health every frame and
    // double the rate.
    StopCoroutine(m_Regeneration);
    m_Regeneration = StartCoroutine(Regeneration());
}

engine::Routine vx_PlayerDamageManager::Regeneration() {
    if (vx_UIReferences* ui = Interface(); ui && ui->BarAlpha) {
        ui->BarAlpha->SetAlpha(1);
    }
    while (health < static_cast<float>(MaxHealth)) {
        // Scaled by frame time, so the rate is per second: at the default speed of 3, going from
        // 70 to 100 takes 10 s.
        health += engine::Time::DeltaTime() * RegenerationSpeed;
        UpdateHealthBar();
        LocalDamageGiven = 0;
        m_healthbaralpha = kHealthBarShowLevel;
        if (BreathSource && health > kLowHealth && BreathSource->IsPlaying()) {
            BreathSource->Stop();
        }
        float now = engine::Time::CurrentTime();
        // Health changes every frame but is sent at intervals, to keep the number of network calls
        // low.
        if (now - nextHealthSend > kHealthSendInterval) {
            nextHealthSend = now + kHealthSendInterval;
            SendHealth();
        }
        co_await engine::NextFrame();
    }
    HealthRegeneration = false;
    // The last step usually overshoots a little, so the value is set to the exact maximum.
    health = static_cast<float>(MaxHealth);
    OnUpdateHealthAlpha();
}

void vx_PlayerDamageManager::StopRegeneration() {
    HealthRegeneration = false;
    StopCoroutine(m_Regeneration);
}

void vx_PlayerDamageManager::OnPickArmor(std::int32_t Amount) {
    // Armour lifts health past the maximum, but never beyond twice it: the lethal amounts stay lethal.
    const float room = std::max(0.f, static_cast<float>(2 * MaxHealth) - health);
    OnPickUp(static_cast<std::int32_t>(std::min(static_cast<float>(Amount), room)));
    if (vx_UIReferences* ui = isMine() ? Interface() : nullptr) {
        ui->PlayScreenEffect(1);
    }
}

void vx_PlayerDamageManager::OnPickUp(std::int32_t amount) {
    if (isMine()) {
        health += static_cast<float>(amount);
        OnUpdateHealthAlpha();
    }
}

void vx_PlayerDamageManager::SendHealth() {
    if (engine::net::NetworkViewComponent* view = View()) {
        view->RPC("RpcSyncHealth", relay::RpcTarget::Others, health);
    }
}

void vx_PlayerDamageManager::RpcSyncHealth(float h, const engine::net::MessageInfo& info) {
    // A NaN would make `health > 0` false on this copy, so later hits would neither lower health
    // nor give the attacker feedback; such values are refused.
    if (!FromOwner(info) || dead || !std::isfinite(h)) {
        return;
    }
    health = h;
    // Damage dealt before a health report no longer counts toward an assist, as the owner has
    // recovered since.
    LocalDamageGiven = 0;
}

void vx_PlayerDamageManager::OnLocalPlayerEntered(const relay::Player& player) {
    if (engine::net::NetworkViewComponent* view = View(); view && isMine()) {
        // A player who joins late has not seen the earlier changes, so the owner sends its current
        // health to that player alone.
        view->RpcTo(player, "RpcSyncHealth", health);
    }
}

// ---- life cycle ----

void vx_PlayerDamageManager::OnNetworkInstantiate(const engine::net::MessageInfo&) {
    const relay::Player* owner = OwnerPlayer();
    const OperatorData* operators = OperatorData::Instance();
    if (owner && operators && !operators->Agents.empty()) {
        auto key = owner->props.find(PropertiesKeys::Operator);
        const std::int32_t* id = key != owner->props.end() ? key->second.As<std::int32_t>() : nullptr;
        // A missing, mistyped, negative or too large id falls back to the first agent: id 7 with
        // five agents gives index 0. The list is known not to be empty at this point.
        std::size_t index = id && *id >= 0 && static_cast<std::size_t>(*id) < operators->Agents.size()
                                ? static_cast<std::size_t>(*id)
                                : 0;
        MaxHealth = operators->Agents[index].Health;
    }
    // Only the owner listens to these events. If every copy did, one pick-up or damage event would
    // be handled once for each player object on the client.
    if (isMine()) {
        vx_GameManager::isAlive() = true;
        if (engine::net::NetworkViewComponent* view = View()) {
            vx_GameManager::m_view() = view->ViewId();
        }
        vx_EventHandler::OnPickUp() += Slot(&vx_PlayerDamageManager::OnPickUp);
        vx_EventHandler::OnRoundEnd() += Slot(&vx_PlayerDamageManager::OnMatchEnd);
        vx_EventHandler::OnDamage() += Slot(&vx_PlayerDamageManager::OnDamageEvent);
        vx_NetworkCallbacks::PlayerEnteredRoom() += Slot(&vx_PlayerDamageManager::OnLocalPlayerEntered);
        vx_NetworkCallbacks::PlayerLeftRoom() += Slot(&vx_PlayerDamageManager::OnReviverLeft);
        BlastFeedback::OnFlashBang() += Slot(&vx_PlayerDamageManager::FlashBang);
        BlastFeedback::OnDirtEffect() += Slot(&vx_PlayerDamageManager::OnDirtEffect);
        BlastFeedback::OnEyeRinging() += Slot(&vx_PlayerDamageManager::OnEyeRinging);
        isSuscribed = true;
    }
    // Follows the operator lookup, because a player must start with its own maximum and not the
    // default 100.
    health = static_cast<float>(MaxHealth);
    if (vx_UIReferences* ui = isMine() ? Interface() : nullptr; ui && ui->HealthBar) {
        ui->HealthBar->SetColor(CurColor);
    }
    UpdateHealthBar();
}

void vx_PlayerDamageManager::OnDisable() {
    Unsubscribe();
}

// Reached from both OnDisable and Reset; the flag makes the second call do nothing. The list must
// mirror the one in OnNetworkInstantiate, or a handler stays attached to a pooled object.
void vx_PlayerDamageManager::Unsubscribe() {
    if (!isSuscribed) {
        return;
    }
    vx_EventHandler::OnPickUp() -= Slot(&vx_PlayerDamageManager::OnPickUp);
    vx_EventHandler::OnRoundEnd() -= Slot(&vx_PlayerDamageManager::OnMatchEnd);
    vx_EventHandler::OnDamage() -= Slot(&vx_PlayerDamageManager::OnDamageEvent);
    vx_NetworkCallbacks::PlayerEnteredRoom() -= Slot(&vx_PlayerDamageManager::OnLocalPlayerEntered);
    vx_NetworkCallbacks::PlayerLeftRoom() -= Slot(&vx_PlayerDamageManager::OnReviverLeft);
    BlastFeedback::OnFlashBang() -= Slot(&vx_PlayerDamageManager::FlashBang);
    BlastFeedback::OnDirtEffect() -= Slot(&vx_PlayerDamageManager::OnDirtEffect);
    BlastFeedback::OnEyeRinging() -= Slot(&vx_PlayerDamageManager::OnEyeRinging);
    isSuscribed = false;
}

void vx_PlayerDamageManager::Update() {
    // Covers a lost stop or heal call: without it the victim would stay in the revive state and
    // its bleeding would remain paused.
    if (IsReviveStarted && engine::Time::CurrentTime() - m_ReviveStartedAt > kReviveTimeout) {
        EndRevive();
    }
}

void vx_PlayerDamageManager::Reset() {
    // Must come before the flags are cleared, since Unsubscribe returns early once isSuscribed is
    // false and would leave the handlers attached.
    Unsubscribe();
    // Ends regeneration and the repeating damage first; the map that holds the handles can then be
    // emptied without stopping each one.
    StopAllCoroutines();
    m_Repeating.clear();
    CancelInvoke("KnockedSyncDamage");
    dead = false;
    DamageEnabled = true;
    // A placeholder until the object is used again: OnNetworkInstantiate then sets health to the
    // maximum of the new owner's operator.
    health = 100;
    HealthRegeneration = isSuscribed = IsStickyBombOn = IsReviveStarted = Knocked = false;
    knockedcount = 0;
    LocalDamageGiven = 0;
    m_KnockedAttacker.clear();
    nextHealthSend = m_LastLowHealthTime = 0;
    m_ReviverActor = 0;
    ResetFeedback();
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::vx_PlayerDamageManager, "vx_PlayerDamageManager", 0);
