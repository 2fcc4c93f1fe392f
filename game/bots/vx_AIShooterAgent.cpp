// The bot as a networked soldier: its creation on every client, how a copy learns its name, team and weapon,
// its stream, how damage from any client reaches it, its death and who is credited, and its return to the pool.
#include "game/bots/vx_AIShooterAgent.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/files/EnumNames.h"
#include "engine/files/Instantiate.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkStream.h"
#include "engine/net/NetworkViewComponent.h"
#include "engine/physics/CharacterController.h"
#include "engine/pool/ObjectPool.h"
#include "engine/tools/Random.h"
#include "game/bots/vx_AIAnimation.h"
#include "game/bots/vx_AIMananger.h"
#include "game/core/MatchReferences.h"
#include "game/core/PendingCounters.h"
#include "game/core/PlayerProperties.h"
#include "game/core/vx_EventHandler.h"
#include "game/core/vx_GameData.h"
#include "game/core/vx_GameManager.h"
#include "game/core/vx_NetworkCallbacks.h"
#include "game/core/vx_NetworkGame.h"
#include "game/core/vx_RoomSettings.h"
#include "game/hud/vx_DrawName.h"
#include "game/hud/vx_MiniMapItem.h"
#include "game/hud/vx_UIReferences.h"
#include "game/modes/OperatorData.h"
#include "game/player/PlayerManager.h"
#include "game/player/vx_PlayerDamageManager.h"
#include "game/weapons/ThirdPersonWeapon.h"
#include "game/weapons/ThirdPersonWeaponManager.h"
#include "game/weapons/WeaponData.h"

namespace game {

namespace {
// The object name doubles as the "not named yet" mark: RefreshAI looks for this text anywhere in
// the name, so a longer name that contains it counts as unnamed too.
constexpr std::string_view kPooledName = "AISoldier";
// Applied twice to each hit, by the client that sends it and by each client that receives it.
constexpr std::int32_t kMaxDamage = vx_PlayerDamageManager::kMaxDamage;
}  // namespace

vx_GameManager* vx_AIShooterAgent::Manager() const {
    return m_MatchRef ? m_MatchRef->m_Manager.Get() : nullptr;
}

// The match holds its manager as a wider type; the cast gives null when it is of another kind, so
// callers must check the result.
vx_AIMananger* vx_AIShooterAgent::BotManager() const {
    return m_MatchRef ? dynamic_cast<vx_AIMananger*>(m_MatchRef->AIManager.Get()) : nullptr;
}

// The object's own name is kept equal to _ainame because other code reads it: HasBotObject to find
// the bot, CreditKill to name the killer, and RefreshAI to see whether a name has come.
void vx_AIShooterAgent::SetAIName(const std::string& name) {
    _ainame = name;
    GetGameObject().SetName(name);
}

ThirdPersonWeapon* vx_AIShooterAgent::WeaponAnim() const {
    return m_WeaponAnim.Get();
}

// ---- life ----

void vx_AIShooterAgent::Awake() {
    m_MatchRef = MatchReferences::Instance();
}

// The object is pooled and switched on once per life, so each subscription here needs its match in
// OnDisable.
void vx_AIShooterAgent::OnEnable() {
    vx_NetworkCallbacks::PlayerEnteredRoom() += Slot(&vx_AIShooterAgent::OnNetworkPlayerConnected);
    BotRoster::OnBotStatUpdate() += Slot(&vx_AIShooterAgent::OnBotStatUpdate);
    vx_EventHandler::OnJoinTeam() += Slot(&vx_AIShooterAgent::RefreshAI);
    vx_EventHandler::OnLocalPlayerSpawn() += Slot(&vx_AIShooterAgent::OnSpawn);
    vx_EventHandler::OnLocalPlayerDeath() += Slot(&vx_AIShooterAgent::OnDeath);
}

void vx_AIShooterAgent::OnDisable() {
    vx_NetworkCallbacks::PlayerEnteredRoom() -= Slot(&vx_AIShooterAgent::OnNetworkPlayerConnected);
    BotRoster::OnBotStatUpdate() -= Slot(&vx_AIShooterAgent::OnBotStatUpdate);
    vx_EventHandler::OnJoinTeam() -= Slot(&vx_AIShooterAgent::RefreshAI);
    vx_EventHandler::OnLocalPlayerSpawn() -= Slot(&vx_AIShooterAgent::OnSpawn);
    vx_EventHandler::OnLocalPlayerDeath() -= Slot(&vx_AIShooterAgent::OnDeath);
    // Announces the departure before Reset, while the agent still has its name and state. The
    // handlers are already off by then, so no event reaches a half-cleared bot.
    RaiseActorChange(false);
    Reset();
}

void vx_AIShooterAgent::OnNetworkInstantiate(const engine::net::MessageInfo&) {
    if (!m_MatchRef) {
        m_MatchRef = MatchReferences::Instance();
    }
    // Must come before SetWeaponID, which reaches the weapon models through the body linked here.
    SetUpTPModel();
    relay::RelayClient* client = Client(GetWorld());
    const bool master = client && client->IsMasterClient();
    if (nma) {
        // Only the master steers the bot; on the other clients the position comes from the stream,
        // and an enabled navigation agent would move the bot by itself.
        nma->SetEnabled(master);
    }
    if (cc) {
        cc->SetEnabled(false);
    }
    isHardCore = GetGameMode() == GameMode::HCTDM;
    // A copy starts where the object was made, not at the origin, until the first stream arrives.
    correctPlayerPos = GetTransform().Position();
    correctPlayerRot = GetTransform().Rotation();
    if (master) {
        if (!m_AIWeapons.empty()) {
            // The master alone draws the weapon. The copies learn it from RpcSyncData, since a
            // draw of their own could give another one.
            WeaponID =
                m_AIWeapons[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(m_AIWeapons.size())))]
                    .GunID;
        }
        const vx_RoomSettings* rules = m_MatchRef ? m_MatchRef->RoomSettings.Get() : nullptr;
        const std::int32_t difficulty = rules ? rules->BotDifficulty() : 0;
        ShotTimeDelay = GetLastShotDelay(difficulty);
        lookingSpeed = GetBotLookSpeed(difficulty);
        SetWeaponID(WeaponID);
        StartCoroutine("NavigateAround");
    }
    // The manager names the bot only after the network instantiation returns. The delay lets that
    // happen, so InitAI sends the real name and not the pooled one.
    Invoke("InitAI", 0.1f);
}

void vx_AIShooterAgent::SetUpTPModel() {
    const OperatorData* operators = OperatorData::Instance();
    if (!operators || operators->AIAnimPrefab.Empty() || !TPRoot) {
        return;
    }
    const engine::TemplateRef& model = operators->AIAnimPrefab;
    engine::ObjectPool& pool = GetWorld().Static<engine::ObjectPool>();
    // A body from the pool is preferred; when the pool is unknown or gives nothing, a new one is
    // made under the root.
    engine::GameObject* body =
        pool.Has(model.name) ? pool.Spawn(model.name, engine::Vector3::zero, engine::Quaternion::identity) : nullptr;
    if (!body) {
        body = engine::Instantiate(model, TPRoot.Get());
    }
    vx_AIAnimation* anim = body ? body->GetComponent<vx_AIAnimation>() : nullptr;
    // A model without the animation component is destroyed and the bot goes on without a body,
    // which is why AIAnim is checked for null wherever it is used.
    if (!anim) {
        if (body) {
            engine::Destroy(body);
        }
        return;
    }
    body->GetTransform().SetParent(TPRoot.Get(), false);
    body->SetActive(false);
    anim->AI = this;
    body->GetTransform().SetLocalPosition(engine::Vector3::zero);
    body->GetTransform().SetLocalRotation(engine::Quaternion::identity);
    body->SetActive(true);
    // The body's own switch-off forgets its bot; it is linked again once it is on.
    anim->AI = this;
    AIAnim = anim;
    anim->SetUp();
}

// Called by the master with its own draw, and on the copies each time RpcSyncData arrives. Each
// call also refills the clip.
void vx_AIShooterAgent::SetWeaponID(std::int32_t id) {
    WeaponID = id;
    Weapon.GunID = id;
    if (const WeaponData* table = WeaponData::Instance()) {
        Weapon.Info = table->GetWeapon(id);
    }
    ThirdPersonWeaponManager* guns = AIAnim ? AIAnim->m_GunManager.Get() : nullptr;
    if (guns) {
        m_WeaponAnim = guns->GetWeapon(id);
        if (ThirdPersonWeapon* model = m_WeaponAnim.Get()) {
            model->SetUp();
        }
        guns->SyncWeapon(id);
        if (ThirdPersonWeapon* model = m_WeaponAnim.Get()) {
            model->GetGameObject().SetActive(true);
        }
    }
    // Has to follow the table lookup, since the clip size comes from the Info found there.
    Weapon.Bullets = Weapon.Info.BulletsPerClip;
}

// Runs on every client: each one refreshes its own view of the bot, and the master then sends
// name, health and weapon to the rest.
void vx_AIShooterAgent::InitAI() {
    RefreshAI();
    relay::RelayClient* client = Client(GetWorld());
    if (client && client->IsMasterClient()) {
        SendSyncData(nullptr);
    }
}

// A null player means everyone else in the room; otherwise only that player gets the data.
void vx_AIShooterAgent::SendSyncData(const relay::Player* to) {
    engine::net::NetworkViewComponent* view = View();
    if (!view) {
        return;
    }
    if (to) {
        view->RpcTo(*to, "RpcSyncData", AIName(), Health, WeaponID);
    } else {
        view->RPC("RpcSyncData", relay::RpcTarget::Others, AIName(), Health, WeaponID);
    }
}

void vx_AIShooterAgent::RaiseActorChange(bool spawning) {
    vx_EventHandler::OnRemoteActorChange(m_PlayerManager.Get(), spawning, AITeam);
    if (vx_GameManager* manager = Manager()) {
        manager->OnRemoteActorChange(m_PlayerManager.Get(), View(), spawning, AITeam);
    }
}

// ---- naming ----

void vx_AIShooterAgent::RefreshAI() {
    // A copy with no name yet takes it from the statistics when they already name its object.
    vx_AIMananger* roster = BotManager();
    engine::net::NetworkViewComponent* view = View();
    // The name is tested at the start and again at the end: first to try the local statistics,
    // then, if they did not help, to ask the other clients.
    const bool unnamed = GetGameObject().Name().find(kPooledName) != std::string::npos;
    if (unnamed && roster && view) {
        if (const BotRoster::BotsStats* record = roster->GetStatsByViewID(view->ViewId())) {
            NameFrom(*record);
        }
    }
    const vx_GameManager* manager = Manager();
    // Worked out after the naming step, which may have changed AITeam. This method also runs on
    // OnJoinTeam, so icon, name tag and material follow the local player to a new team.
    m_isFriend = manager && AITeam == manager->LocalPlayerTeam;
    if (MiniMapItem) {
        const std::string& icon = m_isFriend ? FriendlyIcon : EnemyIcon;
        MiniMapItem->SetIcon(icon);
        MiniMapItem->SetEnabled(true);
    }
    if (DrawName) {
        DrawName->SetEnabled(m_isFriend);
        DrawName->m_PlayerName = GetGameObject().Name();
        DrawName->isFriend = m_isFriend;
    }
    if (AIAnim) {
        AIAnim->IgnoreCollider();
        AIAnim->Refresh();
    }
    // Sent on every refresh and not just the first, so listeners get repeated notices for the same
    // bot and must cope with them.
    RaiseActorChange(true);
    if (GetGameObject().Name().find(kPooledName) != std::string::npos && view) {
        // The request goes to all others, but only the master answers, with RpcSyncData. Once that
        // sets a name, later refreshes no longer ask.
        view->RPC("RequestRPCdata", relay::RpcTarget::Others);
    }
}

void vx_AIShooterAgent::NameFrom(const BotRoster::BotsStats& record) {
    SetAIName(record.Name);
    AITeam = record.Team;
}

// The event reaches each bot in the world; the view id picks the one the record belongs to.
void vx_AIShooterAgent::OnBotStatUpdate(const BotRoster::BotsStats& record) {
    engine::net::NetworkViewComponent* view = View();
    if (!view || record.ViewID != view->ViewId()) {
        return;
    }
    NameFrom(record);
    RefreshAI();
}

// The reverse of OnBotStatUpdate: here the record was found by name, and this object writes its
// view id into it, so later lookups by view id succeed.
void vx_AIShooterAgent::UpdateBotInfo(BotRoster::BotsStats& record) {
    if (engine::net::NetworkViewComponent* view = View()) {
        record.ViewID = view->ViewId();
    }
    NameFrom(record);
    RefreshAI();
}

void vx_AIShooterAgent::RpcSyncData(const std::string& m_AIName, std::int32_t _health, std::int32_t weaponId,
                                    const engine::net::MessageInfo& info) {
    // Only data from a client that was master when it sent counts; any other sender is ignored.
    if (!info.senderWasMaster) {
        return;
    }
    SetAIName(m_AIName);
    Health = std::clamp(_health, 0, 100);
    SetWeaponID(weaponId);
    // Team and look come from the record. If the statistics have not arrived yet, the bot keeps
    // its name and waits for OnBotStatUpdate to supply the rest.
    if (vx_AIMananger* roster = BotManager()) {
        if (BotRoster::BotsStats* record = roster->GetStats(m_AIName)) {
            UpdateBotInfo(*record);
        }
    }
}

void vx_AIShooterAgent::RequestRPCdata(const engine::net::MessageInfo& info) {
    relay::RelayClient* client = Client(GetWorld());
    const relay::Player* sender = info.Sender();
    // All other clients receive the request; this test leaves one answer, sent to the asker alone.
    if (client && client->IsMasterClient() && sender) {
        SendSyncData(sender);
    }
}

// A player who joins later missed the broadcast of InitAI, so the master sends each living or
// dying bot's data to that player directly.
void vx_AIShooterAgent::OnNetworkPlayerConnected(const relay::Player& player) {
    relay::RelayClient* client = Client(GetWorld());
    const relay::Player* self = client ? client->LocalPlayer() : nullptr;
    if (client && client->IsMasterClient() && self && player.userId != self->userId) {
        SendSyncData(&player);
    }
}

// ---- stream ----

void vx_AIShooterAgent::OnNetworkSerializeView(engine::net::NetworkStream& stream, const engine::net::MessageInfo&) {
    if (stream.IsWriting()) {
        // The reading half below must take the same values in the same order; a field added on one
        // side has to be added at the same place on the other.
        stream.SendNext(GetTransform().Position());
        stream.SendNext(GetTransform().Rotation());
        stream.SendNext(UpperState);
        stream.SendNext(HeadRotation);
        stream.SendNext(localVelocity);
        return;
    }
    // Kept as a target and not written to the transform here.
    stream.ReceiveNext(correctPlayerPos);
    stream.ReceiveNext(correctPlayerRot);
    stream.ReceiveNext(UpperState);
    stream.ReceiveNext(HeadRotation);
    stream.ReceiveNext(localVelocity);
}

// ---- damage ----

void vx_AIShooterAgent::DoDamage(std::int32_t damage, const std::string& wn, engine::Vector3 direction, std::int32_t vi,
                                 bool fromBot, Team team) {
    // Saves a message for hits that cannot count. It does not replace the test in RpcDoDamage,
    // because the bot may die while the message is on its way.
    if (death || team == AITeam) {
        return;
    }
    // Through the server, so that every client, the sender's too, takes the hits of one moment in one order and
    // agrees on the one that killed.
    if (engine::net::NetworkViewComponent* view = View()) {
        view->RPC("RpcDoDamage", relay::RpcTarget::AllViaServer, std::clamp(damage, 0, kMaxDamage), wn, direction, vi,
                  fromBot);
    }
}

// The cancel before the start makes a second call replace the running damage instead of adding a
// second timer. The first hit comes without delay, then one each second until
// CancelRepeatingDamage or Reset stops it.
void vx_AIShooterAgent::DoRepeatingDamage(const vx_OnDamageInfo& info) {
    RepeatingDamageInfo = info;
    CancelInvoke("MakeDamageRepeating");
    InvokeRepeating("MakeDamageRepeating", 0.f, 1.f);
}

void vx_AIShooterAgent::CancelRepeatingDamage() {
    CancelInvoke("MakeDamageRepeating");
}

// Each tick is sent as a hit by the local player, with that player's view and team. The amount
// loses its fraction: 7.9 becomes 7.
void vx_AIShooterAgent::MakeDamageRepeating() {
    const vx_GameManager* manager = Manager();
    DoDamage(static_cast<std::int32_t>(RepeatingDamageInfo.mDamage), RepeatingDamageInfo.mWeapon,
             RepeatingDamageInfo.mDirection, vx_GameManager::m_view(), false,
             manager ? manager->LocalPlayerTeam : Team::None);
}

// Each receiving client decides this for itself. A bot's shot counts only from the master, which
// runs the bots; a player's hit is judged by the sender's team in the player properties, not by a
// team named in the message. While the bot's own team is unknown, player hits are let through.
bool vx_AIShooterAgent::MayDamage(bool fromBot, const engine::net::MessageInfo& info) const {
    if (fromBot) {
        return info.senderWasMaster;
    }
    const relay::Player* sender = info.Sender();
    if (!sender) {
        return false;
    }
    const bool teamKnown = AITeam == Team::Delta || AITeam == Team::Recon;
    return !teamKnown || PlayerProperties::GetPlayerTeam(*sender) != AITeam;
}

// Runs on every client for each hit, and health is counted down on each of them separately. Three
// hits of 40 take 100 to 60, 20 and -20: the third kills, and a fourth is dropped because death is
// set.
void vx_AIShooterAgent::RpcDoDamage(std::int32_t damage, const std::string& wn, engine::Vector3 /*direction*/,
                                    std::int32_t viewID, bool fromBot, const engine::net::MessageInfo& info) {
    if (death || !MayDamage(fromBot, info)) {
        return;
    }
    relay::RelayClient* client = Client(GetWorld());
    // The local player's own hit: its client sent it, as a player.
    const bool byLocalPlayer = !fromBot && client && info.senderActor == client->LocalActor();
    // The lower bound keeps a negative amount from healing. Health may end below zero, so death is
    // tested with "not above 0".
    Health -= std::clamp(damage, 0, kMaxDamage);
    if (byLocalPlayer) {
        if (vx_UCrosshair* crosshair = vx_UIReferences::CrosshairOfMatch()) {
            crosshair->OnHit(Health <= 0);
        }
    }
    if (Health > 0) {
        if (AIAnim) {
            AIAnim->OnGetHit();
            if (m_isFriend) {
                AIAnim->OnPlayRaioVoice(1);
            }
        }
        return;
    }
    // Reached once per life, as Die sets death and the first test of this method then turns
    // further hits away.
    Die(wn, viewID, fromBot, byLocalPlayer);
}

// Runs on every client for the same hit. Each one puts its own copy to rest; team score, respawn
// and removal are left to the master, or they would happen once per client.
void vx_AIShooterAgent::Die(const std::string& wn, std::int32_t viewID, bool fromBot, bool byLocalPlayer) {
    applyRootMotion = false;
    death = true;
    if (cc) {
        cc->SetEnabled(false);
    }
    if (nma) {
        nma->SetEnabled(false);
    }
    if (m_PlayerManager) {
        m_PlayerManager->OnSpectate(false);
    }
    if (vx_AIAnimation* body = AIAnim.Get()) {
        // The link is cut before the body takes its death pose. Otherwise the later Reset would
        // find it and pool the body at once, cutting the pose short.
        AIAnim = nullptr;
        body->Ragdolled();
    }
    // Movement, vault and reload routines would go on driving a dead bot until the object is
    // removed.
    StopCoroutine("NavigateAround");
    StopCoroutine("ExecuteVault");
    StopCoroutine("VaultDone");
    StopCoroutine("Reload");
    if (MiniMapItem) {
        MiniMapItem->HideItem();
    }
    CreditKill(wn, viewID, fromBot, byLocalPlayer);
    relay::RelayClient* client = Client(GetWorld());
    if (client && client->IsMasterClient()) {
        vx_RoomSettings* rules = m_MatchRef ? m_MatchRef->RoomSettings.Get() : nullptr;
        if (rules && rules->CanIncreaeScoreByKill()) {
            // The point goes to the other side: a Delta bot's death scores for Recon, any other
            // for Delta.
            rules->IncreaseScore(AITeam == Team::Delta ? Team::Recon : Team::Delta, false);
        }
        if (vx_AIMananger* manager = BotManager()) {
            // Starts the respawn timer in the manager, which will make a new networked object;
            // this one is only removed, by the call scheduled next.
            manager->OnBotDeath(this, nullptr);
        }
        Invoke("DestroyRpc", kDeathRemoveDelay);
    }
    if (DrawName) {
        DrawName->SetEnabled(false);
    }
    if (MiniMapItem) {
        MiniMapItem->SetEnabled(false);
    }
    engine::ObjectPool& pool = GetWorld().Static<engine::ObjectPool>();
    // Only a team-mate's death leaves an icon, and only if the pool knows one.
    if (m_isFriend && m_PlayerManager && pool.Has("DeathIcon")) {
        pool.Spawn("DeathIcon", m_PlayerManager->m_CenterPos().Position(), engine::Quaternion::identity);
    }
}

// Sees to it that one client reports the kill: the killer's own for a player's hit, the master for
// a bot's. All the others return without doing anything.
void vx_AIShooterAgent::CreditKill(const std::string& wn, std::int32_t viewID, bool fromBot, bool byLocalPlayer) {
    if (!byLocalPlayer) {
        relay::RelayClient* client = Client(GetWorld());
        if (!fromBot || !client || !client->IsMasterClient()) {
            return;
        }
        vx_AIMananger* manager = BotManager();
        // Stays in use when the killer is no longer among the actors or has no view. The kill is
        // then credited to nobody, but the bot's death is still counted.
        std::string killer = "Unknown";
        if (const vx_GameManager::AllOtherActors* actor = Manager() ? Manager()->GetActor(viewID) : nullptr) {
            if (engine::net::NetworkViewComponent* view = actor->m_View()) {
                killer = view->GetGameObject().Name();
                if (manager) {
                    manager->SetBotKill(killer);
                }
            }
        }
        if (manager) {
            manager->SetBotDeath(AIName());
        }
        // The killer's team is taken as the one opposite the dead bot's: a Recon bot gives Delta.
        vx_EventHandler::KillEvent(killer, AIName(), wn,
                                   std::string(engine::EnumToName(AITeam == Team::Recon ? Team::Delta : Team::Recon)));
        return;
    }
    relay::RelayClient* client = Client(GetWorld());
    const relay::Player* local = client ? client->LocalPlayer() : nullptr;
    const vx_GameManager* manager = Manager();
    if (!local) {
        return;
    }
    vx_EventHandler::KillEvent(PlayerProperties::NickNameAndRole(*local), AIName(), wn,
                               std::string(engine::EnumToName(manager ? manager->LocalPlayerTeam : Team::None)));
    // The kill is posted only when the game channel and its counters exist; the feed line above
    // and the local rewards below do not depend on it.
    if (vx_NetworkGame* channel = vx_NetworkGame::Instance(); channel && channel->Counters()) {
        PlayerProperties::PostKill(*channel->Counters(), *local, 1);
    }
    const vx_GameData* data = vx_GameData::Instance();
    // Falls back to 50 points when the game data is not loaded.
    vx_EventHandler::OnKillEvent("Killed", data ? data->ScorePerKill : 50, true, 1);
    vx_PlayerDamageManager::ClimbGunRace();
    if (vx_UIReferences* ui = m_MatchRef ? m_MatchRef->UIReferences.Get() : nullptr) {
        ui->IncreaseKillCount();
    }
}

void vx_AIShooterAgent::DestroyRpc() {
    Remove();
}

// The common end for a bot: the timed removal after a death, DeleteBot and DestroyAllBots all come
// through here.
void vx_AIShooterAgent::Remove() {
    engine::net::Destroy(GetGameObject());
}

// ---- reset ----

void vx_AIShooterAgent::Reset() {
    // The next bot that uses this object must count as unnamed, and HasBotObject must no longer
    // find the old one. All that belongs to a single life is put back below, so a new per-life
    // field needs a line here.
    GetGameObject().SetName(std::string(kPooledName));
    // Without a name it cancels each pending call, among them InitAI, the repeating damage and
    // DestroyRpc, so none of them fires into the next life.
    CancelInvoke();
    StopAllCoroutines();
    // A body is still linked only if the bot is removed alive. After a death the link is already
    // cut, and the body goes back to its pool in its own time.
    if (vx_AIAnimation* body = AIAnim.Get()) {
        AIAnim = nullptr;
        body->PoolThis();
    }
    if (cc) {
        // Switched on as the pooled default; OnNetworkInstantiate then sets both components for
        // the client's role.
        cc->SetEnabled(true);
    }
    if (nma) {
        nma->SetEnabled(true);
        nma->SetUpdatePosition(true);
        nma->SetUpdateRotation(true);
        nma->SetVelocity(engine::Vector3::zero);
    }
    applyRootMotion = false;
    if (DrawName) {
        DrawName->SetEnabled(false);
    }
    if (MiniMapItem) {
        MiniMapItem->SetEnabled(false);
    }
    m_isFriend = false;
    enemyToAttack = nullptr;
    knownEnemies.clear();
    UpperState = 0;
    death = false;
    Health = 100;
    isReloading = false;
    wasOffMeshTraverseStarted = false;
    // Set to the present moment and not to 0, so the time since the last scan starts from nothing
    // in the next life.
    offMeshLinkStartedAt = lastScanForEnemies = engine::Time::CurrentTime();
    targetVector = engine::Vector3::zero;
    LookAtRot = engine::Quaternion::identity;
    localVelocity = engine::Vector3::zero;
    m_WeaponAnim = nullptr;
    lastShot = 0;
    LastCanSeeTime = LastCouldSeeTime = 0;
    LastCanSeeBool = LastCouldSeeBool = false;
    RepeatingDamageInfo = {};
    // No weapon until SetWeaponID gives one.
    WeaponID = -1;
    ShotCount = HitCount = 0;
    HeadRotation = m_TargetHeadRot = 0;
}

// ---- the difficulty table ----

float vx_AIShooterAgent::GetLastShotDelay(std::int32_t difficulty) {
    // A higher level means a shorter delay: 3, 1.5 and 0.5 for levels 0 to 2. A level outside the
    // table gets 1, which lies between levels 1 and 2.
    switch (difficulty) {
        case 0:
            return 3.0f;
        case 1:
            return 1.5f;
        case 2:
            return 0.5f;
        default:
            return 1.f;
    }
}

float vx_AIShooterAgent::GetBotLookSpeed(std::int32_t difficulty) {
    // Grows with the level, 3, 5 and 7. An unknown level gets 1, slower than level 0, so here the
    // fallback is not a middle value as it is for the shot delay.
    switch (difficulty) {
        case 0:
            return 3;
        case 1:
            return 5;
        case 2:
            return 7;
        default:
            return 1;
    }
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::vx_AIShooterAgent, "vx_AIShooterAgent", 0);
