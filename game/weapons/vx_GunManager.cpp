// The weapon side of the gun manager: the loadout, switching, the ammunition display, recoil and fields of view.
#include "game/weapons/vx_GunManager.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/files/Instantiate.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameMode.h"
#include "game/core/MatchReferences.h"
#include "game/core/vx_EventHandler.h"
#include "game/core/vx_GameManager.h"
#include "game/hud/vx_UIReferences.h"
#include "game/loadout/vx_ClassManager.h"
#include "game/loadout/vx_ReadCustom.h"
#include "game/modes/GunRaceLadder.h"
#include "game/modes/OperatorData.h"
#include "game/player/HeadManager.h"
#include "game/player/vx_CameraShaker.h"
#include "game/player/vx_FirstPersonController.h"
#include "game/player/vx_PlayerDamageManager.h"
#include "game/player/vx_PlayerSync.h"
#include "game/player/vx_TouchHelper.h"
#include "game/weapons/FirstPersonModelData.h"
#include "game/weapons/HandAnim.h"
#include "game/weapons/SwayGunManager.h"
#include "game/weapons/WeaponData.h"
#include "game/weapons/WeaponOptions.h"
#include "game/weapons/vx_Gun.h"

// Owns the player's first-person weapons: three slots, a melee weapon, a grenade and a hands rig.
// SetUp builds them from the operator's loadout and Reset gives them up again. A slot weapon
// passes through MakeWeapon, SetUpWeapon and TakeWeapon, whose activation starts the gun's own
// draw. m_Current names the slot in use, CurrentGun caches its gun, and CanSwich closes switching
// during transitions. Update eases recoil back, moves both cameras toward the fields of view the
// guns ask for, and passes the held weapon and the lean to the player sync.
ENGINE_REGISTER_COMPONENT(game::vx_GunManager, "vx_GunManager", 0);

namespace game {

void vx_GunManager::Awake() {
    // The bare base value, in use until SetUp adds the player's option.
    DefaultFog = 75;
}

// ---------------------------------------------------------------------------------------------------------------
// Set-up and reset

void vx_GunManager::SetUp() {
    CurrentFog = DefaultFog;
    CurrentWCFog = DefaultWCFog;
    SetUpWeaponModels();
    // The option is an offset on the base of 75: a setting of 10 gives 85. OnChangeFOV applies the
    // same sum when the option changes later.
    DefaultFog = WeaponOptions::WeaponFOV() + 75;
    DefaultWCFog = WeaponOptions::ViewmodelFOV();
    PutCameraUnderRoot();
}

// The choice is looked up by weapon name and operator. Without the store or the weapon table the
// answer is 0, the first blueprint in a weapon's list.
std::int32_t vx_GunManager::GetBluePrintID(std::int32_t weaponId) const {
    const vx_ClassManager* store = vx_ClassManager::Instance();
    const WeaponData* table = WeaponData::Instance();
    if (!store || !table) {
        return 0;
    }
    return store->GetBluePrintID(table->GetWeapon(weaponId).Name, CurrentOperator());
}

// Creates a weapon under the manager and returns it inactive and not yet initialised; it has to go
// through SetUpWeapon before it is drawn. Null means that there is no model or no gun on it, and
// callers must test for that.
vx_Gun* vx_GunManager::MakeWeapon(std::int32_t weaponId, std::int32_t blueprint) {
    const FirstPersonModelData* models = FirstPersonModelData::Instance();
    const engine::TemplateRef* model = models ? models->GetWeapon(weaponId, blueprint) : nullptr;
    if (!model) {
        return nullptr;
    }
    engine::GameObject* object = engine::Instantiate(*model, &GetTransform());
    if (!object) {
        return nullptr;
    }
    object->SetActive(false);
    vx_Gun* gun = object->GetComponent<vx_Gun>();
    // Destroying a model that carries no gun keeps a stray object from staying under the manager.
    if (!gun) {
        engine::Destroy(object);
    }
    return gun;
}

// GManager goes first because InitWeapon asks it for the operator. Call this once per gun, as
// InitWeapon changes the gun's figures in place.
void vx_GunManager::SetUpWeapon(vx_Gun& gun) {
    gun.GManager = this;
    gun.InitWeapon(true);
    gun.GetGameObject().SetActive(false);
}

void vx_GunManager::SetUpWeaponModels() {
    const std::int32_t op = CurrentOperator();
    const vx_ClassManager* store = vx_ClassManager::Instance();
    const OperatorData* operators = OperatorData::Instance();
    // Without a class entry for the operator nothing is equipped. Negative numbers are refused
    // before the cast, which would turn -1 into a huge index.
    if (!store || op < 0 || static_cast<std::size_t>(op) >= store->AgentData.size()) {
        return;
    }
    const AgentClassData& loadout = store->AgentData[static_cast<std::size_t>(op)];
    // The agent's record may be missing; the gadget slot then stays empty.
    const AgentInfo* agent = operators && static_cast<std::size_t>(op) < operators->Agents.size()
                                 ? &operators->Agents[static_cast<std::size_t>(op)]
                                 : nullptr;
    if (isGunRace()) {
        const GunRaceLadder* race = GunRaceLadder::Instance();
        if (!race) {
            return;
        }
        // The race weapon goes into slot 0 alone. Slots 1 and 2 and the grenade are not filled,
        // and SwitchNext refuses to switch in this mode.
        const std::int32_t id = race->GetCurrentGun(loadout.MeleeID);
        PlayerEquip[0] = MakeWeapon(id, GetBluePrintID(id));
        m_Current = 0;
        if (PlayerEquip[0]) {
            SetUpWeapon(*PlayerEquip[0]);
        }
    } else {
        PlayerEquip[0] = MakeWeapon(loadout.PrimaryID, GetBluePrintID(loadout.PrimaryID));
        // This operator's slot 1 stays empty, which SwitchNext allows for by testing the slot.
        if (op != kNoSecondaryOperator) {
            PlayerEquip[1] = MakeWeapon(loadout.SecondaryID, GetBluePrintID(loadout.SecondaryID));
        }
        if (agent && agent->UseGadgetWeapon) {
            PlayerEquip[2] = MakeWeapon(agent->SpecialGadget, 0);
        }
        Grenade = MakeWeapon(loadout.GrenadeID, 0);
        if (Grenade) {
            Grenade->DisableInput = true;
        }
        // The slot weapons are initialised before one is drawn below: the draw uses their GManager
        // and starts a reload when the magazine is empty.
        for (const engine::Ref<vx_Gun>& gun : PlayerEquip) {
            if (gun) {
                SetUpWeapon(*gun);
            }
        }
    }
    if (vx_Gun* drawn = SlotGun(static_cast<std::size_t>(m_Current))) {
        TakeWeapon(*drawn);
        vx_EventHandler::ChangeWeaponEvent(drawn->GunID);
    }
    Melee = MakeWeapon(loadout.MeleeID, 0);
    PrepareHandsRig();
    if (Melee) {
        SetUpWeapon(*Melee);
    }
    if (Grenade) {
        SetUpWeapon(*Grenade);
    }
    CurrentGun = SlotGun(static_cast<std::size_t>(m_Current));
    m_GadgetCount = 1;
    UIUpdate();
    if (IsRoundMode(GetGameMode()) && m_Manager() && m_Manager()->LocalPlayerTeam == Team::Recon) {
        DroneCount = 1;
    }
}

void vx_GunManager::PrepareHandsRig() {
    const FirstPersonModelData* models = FirstPersonModelData::Instance();
    if (!models || models->CommonHandAnim.Empty()) {
        return;
    }
    engine::GameObject* rig = engine::World::Current().Static<engine::ObjectPool>().Spawn(
        models->CommonHandAnim.name, engine::Vector3::zero, engine::Quaternion::identity);
    if (!rig) {
        // A map without a pool for the hands rig makes its own.
        rig = engine::Instantiate(models->CommonHandAnim);
    }
    // Hand stays null when there is no rig or the rig lacks the component, and HandsShown then
    // answers false.
    Hand = rig ? rig->GetComponent<HandAnim>() : nullptr;
    if (!Hand) {
        return;
    }
    rig->SetActive(false);
    rig->GetTransform().SetParent(m_HandAnimRoot ? m_HandAnimRoot.Get() : &GetTransform(), false);
    rig->GetTransform().SetLocalPosition(engine::Vector3::zero);
    rig->GetTransform().SetLocalRotation(engine::Quaternion::identity);
    Hand->Init(*this);
}

// Takes the reference itself, so the slot is emptied together with its object.
void vx_GunManager::DestroyWeapon(engine::Ref<vx_Gun>& gun) {
    if (gun) {
        engine::Destroy(&gun->GetGameObject());
    }
    gun = nullptr;
}

void vx_GunManager::Reset() {
    for (engine::Ref<vx_Gun>& gun : PlayerEquip) {
        DestroyWeapon(gun);
    }
    DestroyWeapon(Melee);
    DestroyWeapon(Grenade);
    if (Hand) {
        engine::GameObject& rig = Hand->GetGameObject();
        engine::ObjectPool& pool = engine::World::Current().Static<engine::ObjectPool>();
        // The rig leaves the way it came: back to the pool when spawned from it, destroyed when
        // PrepareHandsRig had to make its own.
        if (pool.IsSpawned(&rig)) {
            pool.Despawn(&rig);
        } else {
            engine::Destroy(&rig);
        }
    }
    Hand = nullptr;
    if (SwayGun) {
        SwayGun->Reset();
    }
    ResetReviveTarget();
    NextID = 0;
    m_LastSpotTime = 0;
    m_LastEngageTime = 0;
    LastScan = 0;
    IsGadgetActive = false;
    m_Current = 0;
    DroneCount = 1;
    m_GadgetCount = 1;
    HealTimer = kHealCooldown;
    CurrentGun = nullptr;
    RangeKnocked = nullptr;
    // Switching stays closed until a weapon is taken or the manager is enabled again.
    CanSwich = false;
    CachePlayer = nullptr;
    if (Knocked_Anim) {
        Knocked_Anim->SetActive(false);
    }
    m_ReviveTimer = 0;
    IsReviving = false;
    WasReviveTarget = false;
    // Also ends TargetScan and a recoil still being applied; OnEnable starts the scan again.
    StopAllCoroutines();
    if (Shaker) {
        Shaker->Reset();
    }
}

void vx_GunManager::OnEnable() {
    vx_TouchHelper::PressEvent() += Slot(&vx_GunManager::OnInteract);
    vx_TouchHelper::OnClickGadgetBar() += Slot(&vx_GunManager::OnUseGadget);
    vx_TouchHelper::OnSwitchWeapon() += Slot(&vx_GunManager::OnSwitchWeapon);
    // The slot weapon may have been left inactive; activating it runs its own reset and draw.
    if (vx_Gun* gun = GetCurrentWeapon(); gun && !gun->GetGameObject().ActiveSelf()) {
        gun->GetGameObject().SetActive(true);
    }
    StartCoroutine("TargetScan");
    ShowHands(false);
    if (Knocked_Anim && IsKnocked()) {
        Knocked_Anim->SetActive(true);
    }
    CanSwich = true;
}

// Must mirror OnEnable: a slot added there has to be removed here.
void vx_GunManager::OnDisable() {
    vx_TouchHelper::PressEvent() -= Slot(&vx_GunManager::OnInteract);
    vx_TouchHelper::OnClickGadgetBar() -= Slot(&vx_GunManager::OnUseGadget);
    vx_TouchHelper::OnSwitchWeapon() -= Slot(&vx_GunManager::OnSwitchWeapon);
}

// ---------------------------------------------------------------------------------------------------------------
// Switching and drawing

vx_Gun* vx_GunManager::SlotGun(std::size_t slot) const {
    // A slot out of range gives null, and so does a negative one: cast to std::size_t, -1 becomes
    // the largest value and fails the test.
    return slot < PlayerEquip.size() ? PlayerEquip[slot].Get() : nullptr;
}

bool vx_GunManager::IsShown(const engine::Ref<vx_Gun>& gun) const {
    return gun && gun->GetGameObject().ActiveSelf();
}

bool vx_GunManager::HandsShown() const {
    return Hand && Hand->GetGameObject().ActiveSelf();
}

// Needs no transition in progress, no input block and no hands animation on show. A missing
// controller does not block.
bool vx_GunManager::CanSwitchWeapon() const {
    return CanSwich && !(controller && controller->BlockPlayerInput()) && !HandsShown();
}

// Activating the object runs the gun's OnEnable, which resets it and starts the draw. This also
// opens CanSwich, so a caller that wants switching closed has to clear it afterwards.
void vx_GunManager::TakeWeapon(vx_Gun& gun) {
    gun.GetGameObject().SetActive(true);
    if (PlayerSync) {
        PlayerSync->SetHeldWeaponType(gun.Info.Type);
    }
    CanSwich = true;
}

void vx_GunManager::HideWeapon() {
    // The current gun is shut down while still active, which stops its flame, sound and
    // coroutines; after that the slots are deactivated.
    if (vx_Gun* gun = GetCurrentWeapon()) {
        gun->DisableWeapon();
    }
    for (const engine::Ref<vx_Gun>& gun : PlayerEquip) {
        if (gun) {
            gun->GetGameObject().SetActive(false);
        }
    }
}

// HideWeapon deactivates every slot, the next gun's included, so TakeWeapon has to come after it.
// CanSwich is closed in between and opened again by TakeWeapon. The caller keeps m_Current in
// step.
void vx_GunManager::ChangeGun(vx_Gun& next, std::int32_t slot) {
    if (Melee) {
        Melee->GetGameObject().SetActive(false);
    }
    CanSwich = false;
    HideWeapon();
    TakeWeapon(next);
    if (vx_Gun* gun = SlotGun(static_cast<std::size_t>(slot))) {
        vx_EventHandler::ChangeWeaponEvent(gun->GunID);
    }
    UIUpdate();
}

// Steps between the first two slots and returns the slot in use afterwards: 0 goes to 1, 1 to 0,
// and the gadget in slot 2 to 1. A refused switch returns the unchanged slot, and a gun race its
// single slot 0.
std::int32_t vx_GunManager::SwitchNext() {
    if (!CanSwitchWeapon()) {
        return m_Current;
    }
    if (isGunRace()) {
        return 0;
    }
    if (IsKnocked()) {
        return m_Current;
    }
    std::int32_t target = NextID;
    if (m_Current == 1) {
        target = NextID = 0;
    } else if (SlotGun(1)) {
        target = NextID = 1;
    }
    // With slot 1 empty, slot 0 can end up targeting itself. That is ignored unless the melee
    // weapon is out, when the switch brings the same gun back.
    if (target == m_Current && !IsShown(Melee)) {
        return m_Current;
    }
    vx_Gun* next = SlotGun(static_cast<std::size_t>(target));
    if (!next) {
        return m_Current;
    }
    ChangeGun(*next, NextID);
    // Set after the target gun is known to exist, so a switch to an empty slot leaves m_Current as
    // it was.
    m_Current = NextID;
    CurrentGun = next;
    return m_Current;
}

void vx_GunManager::OnSwitchWeapon() {
    SwitchNext();
}

// Goes straight to a given slot. Asking for the slot already in use just puts the melee weapon
// away.
void vx_GunManager::ChangeGunTo(std::int32_t slot) {
    if (Melee) {
        Melee->GetGameObject().SetActive(false);
    }
    if (slot != m_Current) {
        m_Current = slot;
        if (vx_Gun* next = SlotGun(static_cast<std::size_t>(slot))) {
            ChangeGun(*next, slot);
        }
    }
}

void vx_GunManager::ChangeTo(std::int32_t weaponId) {
    if (Melee) {
        Melee->GetGameObject().SetActive(false);
    }
    vx_Gun* gun = MakeWeapon(weaponId, GetBluePrintID(weaponId));
    // The new gun is made before the old one is touched, so the slot keeps its gun when this
    // fails.
    if (!gun) {
        return;
    }
    gun->GetGameObject().GetTransform().SetPosition(GetTransform().Position());
    gun->GetGameObject().GetTransform().SetRotation(GetTransform().Rotation());
    SetUpWeapon(*gun);
    const std::size_t slot = static_cast<std::size_t>(std::clamp<std::int32_t>(m_Current, 0, 2));
    if (PlayerEquip[slot]) {
        // Deactivating first lets the old gun's OnDisable drop its subscriptions and coroutines
        // before the new gun is drawn.
        PlayerEquip[slot]->GetGameObject().SetActive(false);
        DestroyWeapon(PlayerEquip[slot]);
    }
    PlayerEquip[slot] = gun;
    CurrentGun = gun;
    // A player who is knocked or in a takedown gets the gun in the slot but not in the hands;
    // OnReturnWeapon can draw it later.
    const bool takenDown = PlayerSync && PlayerSync->TakeDown;
    if (!IsKnocked() && !takenDown) {
        TakeWeapon(*gun);
    }
    vx_EventHandler::ChangeWeaponEvent(gun->GunID);
    UIUpdate();
}

// The knocked-down player's hands take the knife's small crosshair.
constexpr std::int32_t kKnockedCrosshairStyle = 1;

void vx_GunManager::ReleaseWeapons() {
    CanSwich = true;
    if (vx_UCrosshair* crosshair = vx_UIReferences::CrosshairOfMatch()) {
        crosshair->SetBlock(false);
    }
}

void vx_GunManager::SetActiveUB() {
    if (vx_Gun* gun = SlotGun(static_cast<std::size_t>(m_Current))) {
        gun->OnActiveUnderBarrel();
    }
}

// Common way back to the slot weapon: the camera returns to its pivot, grenade, melee and hands
// are put away, and the gun is drawn. A knocked player gets no weapon; CanSwich is opened even so,
// and SwitchNext makes its own check for that.
void vx_GunManager::OnReturnWeapon() {
    PutCameraUnderRoot();
    if (Grenade) {
        Grenade->GetGameObject().SetActive(false);
    }
    if (Melee) {
        Melee->GetGameObject().SetActive(false);
    }
    ShowHands(false);
    if (vx_Gun* gun = GetCurrentWeapon(); gun && !IsKnocked()) {
        TakeWeapon(*gun);
    }
    CanSwich = true;
}

void vx_GunManager::OnParkour(bool start) {
    if (start) {
        if (vx_Gun* gun = GetCurrentWeapon()) {
            gun->OnParkour();
        }
    }
    // Closed from the start of the vault until the matching call with false.
    CanSwich = !start;
}

void vx_GunManager::OnKnocked(bool knocked) {
    if (Knocked_Anim) {
        Knocked_Anim->SetActive(knocked);
    }
    if (!knocked) {
        // OnReturnWeapon tests IsKnocked again, so the damage manager's Knocked has to be cleared
        // before this call or no weapon is drawn.
        OnReturnWeapon();
        return;
    }
    if (vx_Gun* gun = GetCurrentWeapon()) {
        gun->GetGameObject().SetActive(false);
    }
    ResetCurrentState();
    if (vx_UCrosshair* crosshair = vx_UIReferences::CrosshairOfMatch()) {
        crosshair->Change(kKnockedCrosshairStyle);
    }
}

// Drops whatever the player was doing, from a lean or a throw to a revive, and lifts the movement
// block. It draws nothing; OnReturnWeapon does that.
void vx_GunManager::ResetCurrentState() {
    CurrentGun = SlotGun(static_cast<std::size_t>(m_Current));
    if (CurrentGun) {
        CurrentGun->GetGameObject().SetActive(false);
    }
    ShowHands(false);
    if (HeadAnim) {
        HeadAnim->OnDisableLean();
    }
    vx_EventHandler::GadgetActiveEvent(CurrentOperator(), false);
    if (Grenade) {
        Grenade->GetGameObject().SetActive(false);
    }
    if (Melee) {
        Melee->GetGameObject().SetActive(false);
    }
    if (controller) {
        controller->ForceBlockMovement = false;
    }
    IsReviving = false;
    ResetReviveTarget();
    if (vx_UIReferences* ui = UIReferences(); ui && ui->ActiveBar) {
        ui->ActiveBar->GetGameObject().SetActive(false);
    }
    // Put on the camera at once, without the blend in Update, so a player knocked down while
    // aiming does not stay zoomed in.
    CurrentFog = DefaultFog;
    if (engine::Camera* camera = PlayerCamera()) {
        camera->SetFieldOfView(CurrentFog);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Queries

vx_Gun* vx_GunManager::GetCurrentWeapon() const {
    // Gives the slot gun even while the melee weapon or the grenade is in the hands;
    // GetCurrentGunID tells what is shown. The slot is looked up directly while CurrentGun is
    // empty, as after Reset.
    if (CurrentGun) {
        return CurrentGun.Get();
    }
    return SlotGun(static_cast<std::size_t>(std::max(0, m_Current)));
}

std::int32_t vx_GunManager::GetCurrentGunID() const {
    // Melee comes first, then the grenade, then the slot gun, and 0 stands for none. Update passes
    // the result to the player sync.
    if (IsShown(Melee)) {
        return Melee->GunID;
    }
    if (IsShown(Grenade)) {
        return Grenade->GunID;
    }
    const vx_Gun* gun = GetCurrentWeapon();
    return gun ? gun->GunID : 0;
}

// Searches the slots and then the grenade. The melee weapon is not covered, so its ID gives null
// unless a slot holds the same weapon.
vx_Gun* vx_GunManager::GetEquipedWeapon(std::int32_t weaponId) const {
    for (const engine::Ref<vx_Gun>& gun : PlayerEquip) {
        if (gun && gun->GunID == weaponId) {
            return gun.Get();
        }
    }
    return Grenade && Grenade->GunID == weaponId ? Grenade.Get() : nullptr;
}

bool vx_GunManager::isGunRace() {
    return GetGameMode() == GameMode::GR;
}

bool vx_GunManager::isHardCore() {
    return IsHardCore(GetGameMode());
}

MatchReferences* vx_GunManager::m_MatchRef() const {
    // The player's own reference comes first and the global instance stands in for it. The
    // accessors below build on this and pass a null on, so their callers have to test.
    if (PlayerSync && PlayerSync->m_MatchRef) {
        return PlayerSync->m_MatchRef.Get();
    }
    return MatchReferences::Instance();
}

vx_GameManager* vx_GunManager::m_Manager() const {
    MatchReferences* hub = m_MatchRef();
    return hub ? hub->m_Manager.Get() : nullptr;
}

vx_UIReferences* vx_GunManager::UIReferences() const {
    MatchReferences* hub = m_MatchRef();
    return hub ? hub->UIReferences.Get() : nullptr;
}

engine::Camera* vx_GunManager::PlayerCamera() const {
    vx_GameManager* manager = m_Manager();
    return manager ? manager->m_RoomCamera.Get() : nullptr;
}

engine::Camera* vx_GunManager::WeaponCamera() const {
    vx_GameManager* manager = m_Manager();
    return manager ? manager->m_WeaponCamera.Get() : nullptr;
}

// Prefers the room camera, then the controller's camera transform, then the camera root, and can
// still be null when none is set.
engine::Transform* vx_GunManager::CameraPosition() const {
    if (engine::Camera* camera = PlayerCamera()) {
        return &camera->GetTransform();
    }
    if (controller && controller->PlayerCamera) {
        return controller->PlayerCamera.Get();
    }
    return CameraRoot.Get();
}

void vx_GunManager::PutCameraUnderRoot() const {
    engine::Camera* camera = PlayerCamera();
    // The look pitches its own camera transform under the camera root and the camera kick turns its kick pivot:
    // the room camera rides on the innermost of them.
    engine::Transform* pivot = Shaker && Shaker->KickRoot               ? Shaker->KickRoot.Get()
                               : controller && controller->PlayerCamera ? controller->PlayerCamera.Get()
                                                                        : CameraRoot.Get();
    if (!camera || !pivot) {
        return;
    }
    engine::Transform& t = camera->GetTransform();
    // Reparenting is skipped when the camera is already in place, but the local pose is cleared
    // each time, which removes any offset left on it.
    if (t.Parent() != pivot) {
        t.SetParent(pivot, false);
    }
    t.SetLocalPosition(engine::Vector3::zero);
    t.SetLocalRotation(engine::Quaternion::identity);
}

// The match's agent wins, and the stored choice serves while there is no game manager.
// SetUpWeaponModels uses the result as an index and checks its range.
std::int32_t vx_GunManager::CurrentOperator() const {
    if (const vx_GameManager* manager = m_Manager()) {
        return manager->CurrentAgent;
    }
    const vx_ClassManager* store = vx_ClassManager::Instance();
    return store ? store->m_CurrentOperatorID : 0;
}

vx_PlayerDamageManager* vx_GunManager::OwnDamage() const {
    return PlayerSync ? PlayerSync->PDM.Get() : nullptr;
}

// Without a sync or a damage manager the player counts as standing.
bool vx_GunManager::IsKnocked() const {
    const vx_PlayerDamageManager* damage = OwnDamage();
    return damage && damage->Knocked;
}

bool vx_GunManager::IsLeaning() const {
    return HeadAnim && (HeadAnim->LeaningLeft || HeadAnim->LeaningRight);
}

engine::Transform& vx_GunManager::PlayerRoot() const {
    return PlayerSync ? PlayerSync->GetTransform() : GetTransform();
}

// ---------------------------------------------------------------------------------------------------------------
// Ammunition display

std::int32_t vx_GunManager::LowBulletCount() const {
    // The highest round count that still brings up LOW AMMO. -1 switches that notice off, as a
    // magazine with rounds in it is never at or below it.
    const vx_Gun* gun = GetCurrentWeapon();
    if (!gun || gun->ActiveUnderBarrel) {
        return -1;
    }
    switch (gun->Info.Type) {
        case GunType::Burst:
        case GunType::Machinegun:
        case GunType::Pistol:
            // Small pistols use a fixed limit: one with 7 rounds warns from 3 down, one with 8
            // uses isLowBullet like the rifles.
            return gun->Info.Type == GunType::Pistol && gun->Info.BulletsPerClip < 8 ? 3 : isLowBullet;
        case GunType::Shotgun:
        case GunType::Sniper:
            return isLowBulletSniper;
        default:
            return -1;
    }
}

AmmoDisplay vx_GunManager::GetAmmoDisplay() {
    AmmoDisplay display;
    vx_Gun* gun = GetCurrentWeapon();
    if (!gun) {
        return display;
    }
    // Melee and full-body shields show dashes and return before a notice is chosen.
    if (IsShown(Melee) || gun->IsFullBodyShield) {
        display.AmmoText = "--/--";
        display.Icon = gun->IsFullBodyShield && Melee ? Melee->Info.GunIcon : gun->Info.GunIcon;
        return display;
    }
    if (gun->bulletsLeft <= 0 || (gun->ActiveUnderBarrel && gun->UBbulletsLeft <= 0)) {
        display.NoticeText = "NO AMMO";
    } else if (gun->bulletsLeft <= LowBulletCount()) {
        display.NoticeText = "LOW AMMO";
    }
    // The text is kept even when it is not shown; a reload or a hardcore mode just hides it.
    display.NoticeShown = !display.NoticeText.empty() && !gun->isReloading && !isHardCore();
    if (gun->Info.Type == GunType::Knife) {
        display.AmmoText = "--/--";
    } else if (gun->ActiveUnderBarrel) {
        display.AmmoText = std::to_string(gun->UBbulletsLeft) + "/" + std::to_string(gun->UnderBarrelAmmo);
    } else {
        // Both numbers are rounds, not magazines: 12 loaded with 90 in reserve reads 12/90.
        display.AmmoText = std::to_string(gun->bulletsLeft) + "/" + std::to_string(gun->numberOfClips);
    }
    display.Icon = gun->Info.GunIcon;
    return display;
}

void vx_GunManager::UIUpdate() {
    if (!GetCurrentWeapon()) {
        return;
    }
    // Stored before the interface is looked up, so Display is current even when there is none.
    Display = GetAmmoDisplay();
    vx_UIReferences* ui = UIReferences();
    if (!ui) {
        return;
    }
    if (ui->AmmoText) {
        ui->AmmoText->SetText(Display.AmmoText);
    }
    if (ui->LowAmmoNotice) {
        ui->LowAmmoNotice->SetText(Display.NoticeText);
        ui->LowAmmoNotice->GetGameObject().SetActive(Display.NoticeShown);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Recoil and fields of view

engine::Routine vx_GunManager::WeaponApplyRecoil(engine::Vector2 recoil) {
    if (!controller) {
        co_return;
    }
    MouseLook& look = controller->m_MouseLook;
    // Each step is computed between this fixed start and end, not from the current value, so the
    // pull back in Update does not add up while the kick is applied.
    const engine::Quaternion start = look.RecoilValue;
    // recoil.y goes to the first Euler angle and the negated recoil.x to the second. Multiplying
    // onto start puts the new kick on top of the recoil still left from earlier shots.
    const engine::Quaternion end = start * engine::Quaternion::Euler(recoil.y, -recoil.x, 0);
    // An apply time of 0.1 s gives a rate of 10, so a frame of 0.02 s advances progress by 0.2.
    // Zero or less takes 1000 instead of dividing by zero, which completes within a frame of 1 ms
    // or longer.
    const float rate = recoilApplyTime > 0 ? 1 / recoilApplyTime : 1000;
    float progress = 0;
    while (progress < 1) {
        progress += engine::Time::DeltaTime() * rate;
        look.RecoilValue = engine::Quaternion::Slerp(start, end, std::min(progress, 1.f));
        co_await engine::NextFrame();
    }
}

// Runs on the manager and not on the gun, so hiding the gun in the middle of a kick does not cut
// the kick off.
void vx_GunManager::StartWeaponRecoil(engine::Vector2 recoil) {
    StartCoroutine(WeaponApplyRecoil(recoil));
}

void vx_GunManager::OnChangeFOV(float value) {
    DefaultFog = value + 75;
}

void vx_GunManager::OnChangeViewModelFOV(float value) {
    DefaultWCFog = value;
}

void vx_GunManager::Update() {
    // Looked up anew each frame, so the cache follows a changed m_Current or a replaced gun.
    CurrentGun = SlotGun(static_cast<std::size_t>(std::max(0, m_Current)));
    if (controller) {
        MouseLook& look = controller->m_MouseLook;
        // Recoil fades by a share of what is left: a return speed of 5 and a frame of 0.02 s take
        // off a tenth per frame.
        look.RecoilValue = engine::Quaternion::Slerp(look.RecoilValue, engine::Quaternion::identity,
                                                     engine::Time::DeltaTime() * recoilReturnSpeed);
    }
    const vx_Gun* gun = GetCurrentWeapon();
    const bool posed =
        gun && gun->Info.Type != GunType::C4 && gun->Info.Type != GunType::Knife && gun->Info.Type != GunType::Flamer;
    // A posed gun lends the cameras its own blend, so zoom and model arrive together; once that
    // blend is over LerpTime is at least 1 and a new target is taken at once. C4, knives, flamers
    // and empty hands use a rate by frame time instead: 0.016 s gives 0.16.
    const float blend = posed ? engine::Mathf::Clamp01(gun->LerpTime()) : engine::Time::DeltaTime() * 10;
    if (engine::Camera* camera = PlayerCamera()) {
        camera->SetFieldOfView(engine::Mathf::Lerp(camera->FieldOfView(), CurrentFog, blend));
    }
    if (engine::Camera* camera = WeaponCamera()) {
        camera->SetFieldOfView(engine::Mathf::Lerp(camera->FieldOfView(), CurrentWCFog, blend));
    }
    if (PlayerSync && gun) {
        PlayerSync->CurNetGun = GetCurrentGunID();
    }
    if (PlayerSync && HeadAnim) {
        PlayerSync->Leaning = HeadAnim->LeaningAmount;
    }
}

}  // namespace game
