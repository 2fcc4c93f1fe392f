/*
 * Checks that the objects each game mode needs are on the map, wired together and placed where
 * players can walk. ReportObjectives looks up the rules keeper once and runs one function per
 * subject: spawn locations, bomb defuse, hostage rescue, secure area, conquest, gun race and the
 * rules keeper itself. Each finds its manager in the world, files a problem for every broken part
 * and ends with a summary line; a missing manager ends only its own check. The place tests read
 * haveMesh from the Context, so the navigation check has to run earlier.
 */
#include "ObjectiveCheck.h"

#include <fmt/format.h>

#include <set>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/files/EnumNames.h"
#include "engine/net/NetworkViewComponent.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/core/vx_GameManager.h"
#include "game/core/vx_RoomSettings.h"
#include "game/core/vx_SpawnPoint.h"
#include "game/hud/vx_Hud.h"
#include "game/hud/vx_UIReferences.h"
#include "game/modes/BombActiveEffect.h"
#include "game/modes/BombDefuseManager.h"
#include "game/modes/ConquestManager.h"
#include "game/modes/ConquestPointBase.h"
#include "game/modes/HostageRescueManager.h"
#include "game/modes/vx_BombDefuse.h"
#include "game/modes/vx_GunRace.h"
#include "game/modes/vx_Hostage.h"
#include "game/modes/vx_SecureAreaManager.h"
#include "game/player/OutsideAreaTrigger.h"
#include "game/weapons/FirstPersonModelData.h"
#include "game/weapons/WeaponData.h"

namespace mapcheck {

namespace {

using namespace engine;
using namespace game;

// The bomb anchors of a spawn location and the sites in the bomb manager's list are both held to
// this number, so that each site has an anchor to go to.
constexpr std::size_t kBombSites = 2;
constexpr std::size_t kConquestPoints = 3;

// Looks at this object's own colliders only. A trigger on a child doesn't count here;
// ChildTriggerWith covers that case.
bool HasTrigger(const GameObject& object) {
    for (Collider* collider : object.GetComponents<Collider>()) {
        if (collider->IsTrigger()) {
            return true;
        }
    }
    return false;
}

// A trigger volume among the object's children carrying component T.
template <class T>
bool ChildTriggerWith(const GameObject& object) {
    // The trigger has to sit on the very object that carries T. A trigger elsewhere below the root
    // doesn't satisfy the check.
    T* child = object.GetComponentInChildren<T>(true);
    return child && HasTrigger(child->GetGameObject());
}

// A source without a clip counts as no sound, just like a missing source.
bool HasSound(const Ref<AudioSource>& source) {
    return source && !source->Clip().Empty();
}

// A place an objective is put: it must be where a player can walk to it.
void CheckReachable(Context& c, const std::string& what, const Transform& place) {
    // Without a mesh this files nothing, because ReportNavigation has already reported the cause.
    if (c.haveMesh && !OnMesh(place.Position())) {
        c.Problem(fmt::format("{} at {} is off the navigation mesh", what, At(place.Position())));
    }
}

// Walks the match manager's Delta spawn locations and checks the places each one offers to the
// round modes: bomb anchors, a hostage point and a secure-area point. Each location on the map
// gets one summary line, with "none" for what it lacks.
void ReportLocations(Context& c) {
    auto* manager = c.world.FindObjectOfType<vx_GameManager>(true);
    if (!manager) {
        c.Problem("the map has no vx_GameManager: nothing lists the Delta spawn locations the objectives stand at");
        return;
    }
    if (manager->DeltaSpawnPoint.empty()) {
        c.Problem("the match manager lists no Delta spawn locations: the round modes have nowhere to put objectives");
    }
    for (const Ref<vx_SpawnLocation>& location : manager->DeltaSpawnPoint) {
        if (!location) {
            c.Problem("the match manager lists a Delta spawn location that is not on the map");
            continue;
        }
        const std::string name = PathOf(location->GetTransform());
        std::string anchors;
        // The first anchor's parent is the one the others are compared with. Null is also a
        // possible value here, for an anchor at the scene's root.
        const Transform* parent = nullptr;
        bool oneParent = true;
        for (std::size_t i = 0; i < location->BombPosition.size(); ++i) {
            const Transform* anchor = location->BombPosition[i].Get();
            if (!anchor) {
                continue;
            }
            anchors += fmt::format("{}{}", anchors.empty() ? "" : ", ", At(anchor->Position()));
            // Anchors are numbered from 1 in the report, while bomb sites and conquest points are
            // numbered from 0 to match their IDs.
            CheckReachable(c, fmt::format("bomb anchor {} of {}", i + 1, name), *anchor);
            if (i == 0) {
                parent = anchor->Parent();
            } else if (anchor->Parent() != parent) {
                oneParent = false;
            }
        }
        // Counts the anchors that are really set, not the length of the list: a list of two with
        // one null entry gives 1 and is reported as 1 of 2.
        std::size_t set = 0;
        for (const auto& anchor : location->BombPosition) {
            set += anchor ? 1 : 0;
        }
        // The parent is judged only when the count is right, so a location gets one of these two
        // problems, not both. The test for a null parent is needed because two anchors at the
        // scene's root agree on their parent and still form no group.
        if (set != kBombSites) {
            c.Problem(fmt::format("{} has {} of the {} bomb anchors the sites need", name, set, kBombSites));
        } else if (!oneParent || !parent) {
            c.Problem(fmt::format("the bomb anchors of {} are not under one parent: they are shown as a group", name));
        }
        if (location->HostagePoint) {
            CheckReachable(c, fmt::format("the hostage point of {}", name), *location->HostagePoint);
        } else {
            c.Problem(fmt::format("{} has no hostage point", name));
        }
        if (location->SecureAreaPoint) {
            CheckReachable(c, fmt::format("the secure-area point of {}", name),
                           location->SecureAreaPoint->GetTransform());
        } else {
            c.Problem(fmt::format("{} has no secure-area point", name));
        }
        c.Line(
            fmt::format("  {}: bomb anchors {}; hostage {}; secure area {}", name, anchors.empty() ? "none" : anchors,
                        location->HostagePoint ? At(location->HostagePoint->Position()) : "none",
                        location->SecureAreaPoint ? At(location->SecureAreaPoint->GetTransform().Position()) : "none"));
    }
}

// Checks the manager, then each site in its list, then the device and the sound. Only a missing
// manager ends the check early; the other faults are all filed in one run, and the summary line is
// still written.
void ReportBombDefuse(Context& c) {
    auto* bomb = c.world.FindObjectOfType<BombDefuseManager>(true);
    if (!bomb) {
        c.Problem("the map has no BombDefuseManager: bomb defuse cannot be played on it");
        return;
    }
    if (!bomb->Root) {
        c.Problem("the bomb manager has no Root: nothing holds its sites");
    }
    // A wrong count doesn't stop the loop below, so the sites that are listed still get checked.
    if (bomb->AllBomb.size() != kBombSites) {
        c.Problem(fmt::format("the bomb manager has {} of its {} sites", bomb->AllBomb.size(), kBombSites));
    }
    std::string sites;
    for (std::size_t i = 0; i < bomb->AllBomb.size(); ++i) {
        const vx_BombDefuse* site = bomb->AllBomb[i].Get();
        if (!site) {
            c.Problem(fmt::format("bomb site {} is not on the map", i));
            continue;
        }
        const std::string name = PathOf(site->GetTransform());
        sites += (sites.empty() ? "" : ", ") + site->GetGameObject().Name();
        const Transform* parent = site->GetTransform().Parent();
        // The name must match exactly, and it is the direct parent that counts, not an ancestor
        // further up.
        if (!parent || parent->GetGameObject().Name() != "Bomb_Object") {
            c.Problem(fmt::format("bomb site {} is not under \"Bomb_Object\"", name));
        }
        // A site's ID must equal its index in AllBomb. If the site at index 1 had ID 0, two sites
        // could answer to 0 and none to 1.
        if (site->ID != static_cast<std::int32_t>(i)) {
            c.Problem(fmt::format("bomb site {} has ID {} but stands at {} in the manager's list", name, site->ID, i));
        }
        if (!ChildTriggerWith<BombTrigger>(site->GetGameObject())) {
            c.Problem(fmt::format("bomb site {} has no plant zone (a trigger with BombTrigger)", name));
        }
        if (!site->m_HUD) {
            c.Problem(fmt::format("bomb site {} has no marker", name));
        }
        // The effect must be on BombObject itself, not on a child. A missing object and a missing
        // component both leave this null, so they share one problem.
        const BombActiveEffect* effect =
            site->BombObject ? site->BombObject->GetComponent<BombActiveEffect>() : nullptr;
        if (!effect) {
            c.Problem(fmt::format("bomb site {} has no bomb (an object with BombActiveEffect)", name));
        } else if (effect->RedLight.empty()) {
            c.Problem(fmt::format("the bomb of site {} has no red lights", name));
        }
    }
    if (bomb->BombTeam != Team::Recon) {
        c.Problem("the bomb manager's BombTeam is not Recon: the prompts would offer the plant to the defenders");
    }
    const GameObject* device = bomb->Defuser.Get();
    // The null test stands first because the other two read the device. All three faults give the
    // same message, which names what the field needs.
    if (!device || !device->GetComponent<DefuserTrigger>() || !HasTrigger(*device)) {
        c.Problem("the bomb manager has no device (Defuser: a trigger with DefuserTrigger)");
    }
    if (!bomb->m_DefuserCol) {
        c.Problem("the bomb manager has no device collider (m_DefuserCol)");
    }
    if (!bomb->Defuser_Icon) {
        c.Problem("the bomb manager has no device marker (Defuser_Icon)");
    }
    if (!HasSound(bomb->m_Sources)) {
        c.Problem("the bomb manager has no beep (m_Sources with a clip)");
    }
    c.Line(
        fmt::format("  bomb defuse: sites {}; device {}; planted by {}, {} s to plant, {} s to go off, {} s to defuse",
                    sites.empty() ? "none" : sites, device ? PathOf(device->GetTransform()) : "none",
                    EnumToName(bomb->BombTeam), bomb->PlantDuration, bomb->DetonationTime, bomb->DefuseDuration));
}

// Takes the rules keeper as well, because the extraction area is held there and not by the hostage
// manager. It may be null; the last two problems are then filed and the hostage is checked all the
// same.
void ReportHostageRescue(Context& c, const vx_RoomSettings* rules) {
    auto* manager = c.world.FindObjectOfType<HostageRescueManager>(true);
    if (!manager) {
        c.Problem("the map has no HostageRescueManager: hostage rescue cannot be played on it");
        return;
    }
    const GameObject& root = manager->GetGameObject();
    // Both the exact name and a place at the scene's root are required. The problem prints the
    // full path, which shows which of the two is wrong.
    if (root.Name() != "HostageManager" || root.GetTransform().Parent()) {
        c.Problem(fmt::format("the hostage manager is {}; it is the root object \"HostageManager\"",
                              PathOf(root.GetTransform())));
    }
    // The view must be on the manager's own object and be a scene view. One borrowed from another
    // object fails even if it is valid there.
    if (!manager->m_View || &manager->m_View->GetGameObject() != &root || !manager->m_View->IsSceneView()) {
        c.Problem("the hostage manager has no network view of its own (a NetworkView with a ViewID on it)");
    }
    // Declared outside the branch because the summary line prints it even when there is no
    // hostage, as 0.
    std::size_t boxes = 0;
    const vx_Hostage* hostage = manager->m_Hostage.Get();
    if (!hostage) {
        c.Problem("the hostage manager has no hostage");
    } else {
        const std::string name = PathOf(hostage->GetTransform());
        if (!HasTrigger(hostage->GetGameObject())) {
            c.Problem(fmt::format("the hostage {} has no reach trigger", name));
        }
        // The Animator is looked for on the object that holds m_Anim, so a model whose Animator is
        // on another object is reported.
        if (!hostage->m_Anim || !hostage->m_Anim->GetGameObject().GetComponent<Animator>()) {
            c.Problem(fmt::format("the hostage {} has no animator", name));
        }
        if (!hostage->m_Icon) {
            c.Problem(fmt::format("the hostage {} has no marker", name));
        }
        for (HostageBodyPart* part : hostage->GetGameObject().GetComponentsInChildren<HostageBodyPart>(true)) {
            const GameObject& box = part->GetGameObject();
            // Layer, tag and collider must all be right, and one message covers the three. A
            // faulty box is still counted below, so "no hit boxes" is filed only when there are no
            // body parts at all.
            if (box.LayerName() != "HitBox" || !box.CompareTag("BodyPart") || box.GetComponents<Collider>().empty()) {
                c.Problem(
                    fmt::format("hostage hit box {} is not a collider on layer HitBox tagged \"BodyPart\": "
                                "shots pass it",
                                PathOf(box.GetTransform())));
            }
            ++boxes;
        }
        if (boxes == 0) {
            c.Problem(fmt::format("the hostage {} has no hit boxes (HostageBodyPart): it cannot be shot", name));
        }
    }
    // A null rules keeper gives a null area, so the test below needs no case of its own for it.
    const GameObject* extraction = rules ? rules->OutSide_Trigger.Get() : nullptr;
    if (!extraction || !extraction->GetComponent<OutsideAreaTrigger>() || !HasTrigger(*extraction)) {
        c.Problem("the rules keeper has no extraction area (OutSide_Trigger: a trigger with OutsideAreaTrigger)");
    }
    if (!rules || !rules->OutSide_Area) {
        c.Problem("the rules keeper has no outside area (OutSide_Area)");
    }
    c.Line(fmt::format("  hostage rescue: hostage {} with {} hit boxes; extraction area {}",
                       hostage ? PathOf(hostage->GetTransform()) : "none", boxes,
                       extraction ? At(extraction->GetTransform().Position()) : "none"));
}

// Two early exits: without a manager or without an area there is nothing more to inspect, and no
// summary line is written.
void ReportSecureArea(Context& c) {
    auto* manager = c.world.FindObjectOfType<vx_SecureAreaManager>(true);
    if (!manager) {
        c.Problem("the map has no vx_SecureAreaManager: secure area cannot be played on it");
        return;
    }
    const SecurePointLogic* area = manager->Points.Get();
    if (!area) {
        c.Problem("the secure-area manager has no area (Points)");
        return;
    }
    const std::string name = PathOf(area->GetTransform());
    const Transform* parent = area->GetTransform().Parent();
    if (!parent || parent->GetGameObject().Name() != "Secure_Object") {
        c.Problem(fmt::format("the secure area {} is not under \"Secure_Object\"", name));
    }
    if (area->BaseRenderer.empty()) {
        c.Problem(fmt::format("the secure area {} has no renderers to tint", name));
    }
    // An empty list was reported above; this catches a list that has entries of which some point
    // to nothing, one problem for each.
    for (const Ref<Renderer>& renderer : area->BaseRenderer) {
        if (!renderer) {
            c.Problem(fmt::format("the secure area {} lists a renderer that is not on the map", name));
        }
    }
    if (!ChildTriggerWith<SecureAreaTrigger>(area->GetGameObject())) {
        c.Problem(fmt::format("the secure area {} has no trigger with SecureAreaTrigger", name));
    }
    if (!area->m_Icon) {
        c.Problem(fmt::format("the secure area {} has no marker", name));
    }
    if (!HasSound(area->aSource)) {
        c.Problem(fmt::format("the secure area {} has no alarm (aSource with a clip)", name));
    }
    // HasSound doesn't fit here, since the clip is a field of the manager and not taken from the
    // source. The two are checked separately.
    if (!manager->Source || manager->CoverPointSound.Empty()) {
        c.Problem("the secure-area manager has no capture sound (Source and CoverPointSound)");
    }
    c.Line(fmt::format("  secure area: {}, {} s to secure", name, manager->TimeToCoverPoint));
}

// Checks the list of points as a whole, then each point for its name, ID, trigger, marker and
// place. The summary names only points that have an object on the map.
void ReportConquest(Context& c) {
    auto* manager = c.world.FindObjectOfType<ConquestManager>(true);
    if (!manager) {
        c.Problem("the map has no ConquestManager: conquest cannot be played on it");
        return;
    }
    if (manager->objetivePoints.size() != kConquestPoints) {
        c.Problem(fmt::format("conquest has {} of its {} points", manager->objetivePoints.size(), kConquestPoints));
    }
    std::set<std::string> names;
    std::string list;
    for (std::size_t i = 0; i < manager->objetivePoints.size(); ++i) {
        const ConquestPointInfo& point = manager->objetivePoints[i];
        // insert returns false in second when the name is already there. For the names "A", "A"
        // and "", the second point is reported as repeated and the third as having none; the empty
        // name is tested first and never enters the set.
        if (point.Name.empty() || !names.insert(point.Name).second) {
            c.Problem(fmt::format("conquest point {} has {} name", i, point.Name.empty() ? "no" : "a repeated"));
        }
        const ConquestPointBase* base = point.pointBase.Get();
        if (!base) {
            c.Problem(fmt::format("conquest point {} has no point on the map (pointBase)", i));
            // The name was checked above, but without the object there is no ID, trigger or place
            // left to check.
            continue;
        }
        const std::string where = PathOf(base->GetTransform());
        // PointID must equal the index in objetivePoints, the same rule the bomb sites follow.
        if (base->PointID != static_cast<std::int32_t>(i)) {
            c.Problem(fmt::format("conquest point {} has PointID {} but stands at {} in the manager's list", where,
                                  base->PointID, i));
        }
        if (!HasTrigger(base->GetGameObject())) {
            c.Problem(fmt::format("conquest point {} has no trigger", where));
        }
        if (!base->m_Icon || !base->BaseRenderer) {
            c.Problem(fmt::format("conquest point {} lacks its marker or its tinted renderer", where));
        }
        CheckReachable(c, fmt::format("conquest point {}", where), base->GetTransform());
        list += fmt::format("{}{} {}", list.empty() ? "" : ", ", point.Name, At(base->GetTransform().Position()));
    }
    if (!HasSound(manager->Source)) {
        c.Problem("the conquest manager has no capture sound (Source with a clip)");
    }
    c.Line(fmt::format("  conquest: {}; {} s to capture, {} tickets every {} s per point", list.empty() ? "none" : list,
                       manager->TimeToDominatePoint, manager->TicketsPerBase, manager->TicketsEachSeconds));
}

// A shield passes IsWeapon but is ruled out here, so it can't be a rung of the gun race.
bool IsFirearm(GunType type) {
    return IsWeapon(type) && type != GunType::Shield;
}

// Checks that the hub points to this gun race, then that each rung but the last is a firearm of
// the weapon table with a first-person model. Both tables may be missing: without the weapon table
// every checked rung is reported as no firearm, and without the model table every firearm is
// reported as having no model.
void ReportGunRace(Context& c) {
    auto* race = c.world.FindObjectOfType<vx_GunRace>(true);
    if (!race) {
        c.Problem("the map has no vx_GunRace: the gun game cannot be played on it");
        return;
    }
    auto* hub = c.world.FindObjectOfType<vx_UIReferences>(true);
    // The hub must hold this very object; a reference to some other gun race is reported too.
    if (!hub || hub->GunRace.Get() != race) {
        c.Problem("the hub (vx_UIReferences) does not hold the gun race");
    }
    if (race->GunOrderList.size() < 2) {
        c.Problem("the gun race's ladder has fewer than two rungs: the first kills would win");
    }
    const WeaponData* weapons = WeaponData::Instance();
    const FirstPersonModelData* models = FirstPersonModelData::Instance();
    // Collects the rung names for the summary line. The loop below compares i + 1 with the size,
    // because size() - 1 would wrap round to a huge number on an empty list. With 5 entries it
    // checks indexes 0 to 3.
    std::string ladder;
    // The last rung is the operator's melee weapon, whatever the list says.
    for (std::size_t i = 0; i + 1 < race->GunOrderList.size(); ++i) {
        const std::int32_t id = race->GunOrderList[i];
        // The id is tested for being negative before the cast, since -1 as a size_t would be a
        // huge number. GetWeapon is called only when this is true, here and in the summary text.
        const bool known = weapons && id >= 0 && static_cast<std::size_t>(id) < weapons->AllWeapons.size();
        if (!known || !IsFirearm(weapons->GetWeapon(id).Type)) {
            // This branch also takes ids outside the table, so the message prints the number and
            // not a name that may not exist.
            c.Problem(fmt::format("rung {} of the gun race is weapon {}, which is not a firearm of the weapon table",
                                  i + 1, id));
        } else if (!models || !models->GetWeapon(id, 0)) {
            c.Problem(fmt::format("rung {} of the gun race, {}, has no first-person model", i + 1,
                                  weapons->GetWeapon(id).Name));
        }
        // An unknown id is shown as "?", which keeps the rungs in their places. A known weapon
        // that is no firearm still appears by name.
        ladder += fmt::format("{}{}", ladder.empty() ? "" : ", ", known ? weapons->GetWeapon(id).Name : "?");
    }
    if (race->ParticleEffects.Empty() || race->LevelUpClip.Empty()) {
        c.Problem("the gun race has no level-up effect or sound");
    }
    // The count includes the last rung, shown as melee: a list of three prints two weapon names
    // and then "melee".
    c.Line(
        fmt::format("  gun race: {} rungs: {}{}melee", race->GunOrderList.size(), ladder, ladder.empty() ? "" : ", "));
}

// Checks that the rules keeper is there and holds a reference to each of four modes. It writes no
// summary line, only problems.
void ReportRulesKeeper(Context& c, const vx_RoomSettings* rules) {
    if (!rules) {
        c.Problem("the map has no vx_RoomSettings: nothing keeps the modes' rules");
        return;
    }
    // Pairs a field's name with whether it is set, so one loop can report all four. A new mode
    // reference needs an entry in the list below to be checked.
    struct Held {
        const char* field;
        bool set;
    };
    for (const Held& h : {Held{"CoverPoint", static_cast<bool>(rules->CoverPoint)},
                          Held{"BombDefuse", static_cast<bool>(rules->BombDefuse)},
                          Held{"HostageManager", static_cast<bool>(rules->HostageManager)},
                          Held{"ConquestMode", static_cast<bool>(rules->ConquestMode)}}) {
        if (!h.set) {
            c.Problem(fmt::format("the rules keeper's {} is not set: that mode's objective never starts", h.field));
        }
    }
}

}  // namespace

void ReportObjectives(Context& c) {
    // Looked up once and passed on, possibly as null. ReportHostageRescue copes with that, and
    // ReportRulesKeeper files the missing keeper as a problem.
    const auto* rules = c.world.FindObjectOfType<vx_RoomSettings>(true);
    // A heading for the indented lines the calls below add, so their order is the order in the
    // report.
    c.Line("objectives:");
    ReportLocations(c);
    ReportBombDefuse(c);
    ReportHostageRescue(c, rules);
    ReportSecureArea(c);
    ReportConquest(c);
    ReportGunRace(c);
    ReportRulesKeeper(c, rules);
}

}  // namespace mapcheck
