/*
 * Goes through a map's object pools and files a problem for each thing that would keep a gadget
 * from working in a match. ReportGadgets first runs CheckRing over the projectile, blast and
 * damage-zone rings, which counts ready entries and reports bad ones. It then follows each
 * projectile name from LaunchedProjectiles to its ring, and from the ring's entries to the pool of
 * what they explode into. Last it looks at the item registry's network view. Everything found goes
 * into the shared Context, and nothing on the map is changed.
 */
#include "GadgetCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "engine/core/World.h"
#include "engine/net/NetworkViewComponent.h"
#include "game/core/CustomPoolManager.h"
#include "game/core/MatchReferences.h"
#include "game/modes/vx_ItemManager.h"
#include "game/player/vx_DamageArea.h"
#include "game/weapons/WeaponData.h"
#include "game/weapons/vx_Blast.h"
#include "game/weapons/vx_Grenade.h"

namespace mapcheck {

namespace {

using namespace engine;
using namespace game;

// The projectiles a weapon of the table launches from the pools: thrown and launched ones, and under-barrel rounds.
std::set<std::string> LaunchedProjectiles() {
    // A set, since several weapons may launch the same projectile and it should be checked once.
    // Without a weapon table it stays empty, and ReportGadgets then has no launched names to look
    // up.
    std::set<std::string> names;
    if (const WeaponData* table = WeaponData::Instance()) {
        for (const vx_GunInfo& weapon : table->AllWeapons) {
            if (weapon.Type != GunType::C4 && weapon.Type != GunType::DeployGadget && weapon.Projectile != "Bullet" &&
                !weapon.Projectile.empty()) {
                names.insert(weapon.Projectile);
            }
        }
    }
    return names;
}

// Returns how many entries passed every test. The tests are chained, so an entry files at most its
// first fault: a ring of 5 with one null entry and one without m_MatchRef files two problems and
// returns 3.
template <class T>
std::size_t CheckRing(Context& c, const PoolRingObject<T>& ring, const char* kind) {
    std::size_t ready = 0;
    for (std::size_t i = 0; i < ring.m_Current.PoolList.size(); ++i) {
        const T* item = ring.m_Current.PoolList[i].Get();
        if (!item) {
            c.Problem(fmt::format("entry {} of the {} ring \"{}\" is not on the map", i + 1, kind, ring.Name));
        } else if (item->GetGameObject().Name() != ring.Name) {
            c.Problem(fmt::format("{} in the {} ring \"{}\" is named otherwise: it could not return to its ring",
                                  PathOf(item->GetTransform()), kind, ring.Name));
        } else if (!item->m_MatchRef) {
            c.Problem(fmt::format("{} in the {} ring \"{}\" has no m_MatchRef", PathOf(item->GetTransform()), kind,
                                  ring.Name));
        } else {
            ++ready;
        }
    }
    if (ring.m_Current.PoolList.empty()) {
        c.Problem(fmt::format("the {} ring \"{}\" is empty", kind, ring.Name));
    }
    return ready;
}

// T is deduced from the list, so one lookup serves projectiles and blasts. The result points into
// the caller's vector and holds only while that vector is unchanged; null means no ring has the
// name.
template <class T>
const PoolRingObject<T>* Ring(const std::vector<PoolRingObject<T>>& rings, const std::string& name) {
    for (const PoolRingObject<T>& ring : rings) {
        if (ring.Name == name) {
            return &ring;
        }
    }
    return nullptr;
}

}  // namespace

void ReportGadgets(Context& c) {
    // Without the manager there are no rings to read, so the whole check ends here, the registry
    // part included.
    auto* pools = c.world.FindObjectOfType<CustomPoolManager>(true);
    if (!pools) {
        c.Problem("the map has no CustomPoolManager: nothing is thrown, launched or exploded on it");
        return;
    }
    // CheckRing runs inside the format calls, so the problems are filed while the summary text is
    // being built.
    std::string rings;
    for (const PoolGrenadeObject& ring : pools->GrenadePooled) {
        rings += fmt::format("{}{} {}", rings.empty() ? "" : ", ", ring.Name, CheckRing(c, ring, "projectile"));
    }
    for (const PoolExplosionObject& ring : pools->ExplosionPooled) {
        rings += fmt::format("{}{} {}", rings.empty() ? "" : ", ", ring.Name, CheckRing(c, ring, "blast"));
    }
    for (const PoolDamageAreaObject& ring : pools->DamageAreaPooled) {
        rings += fmt::format("{}{} {}", rings.empty() ? "" : ", ", ring.Name, CheckRing(c, ring, "damage zone"));
    }
    c.Line(fmt::format("gadgets: rings {}", rings.empty() ? "none" : rings));

    for (const std::string& name : LaunchedProjectiles()) {
        const PoolGrenadeObject* ring = Ring(pools->GrenadePooled, name);
        if (!ring) {
            c.Problem(fmt::format("the weapon table launches \"{}\" but no projectile ring has that name", name));
            continue;
        }
        // Entries of one ring usually share a blast. Collecting names in a set gives one problem
        // per missing blast instead of one per entry.
        std::set<std::string> missing;
        for (const Ref<vx_Grenade>& entry : ring->m_Current.PoolList) {
            // A null entry was already reported by CheckRing, and a projectile that names no
            // explosion needs no pool.
            if (!entry || entry->explosion.Empty()) {
                continue;
            }
            const std::string& blast = entry->explosion.name;
            // Smoke is looked up by m_Name in NetworkPool, other types among the blast rings, so a
            // smoke effect listed only as a blast ring still counts as missing.
            const bool smoke = entry->m_Type == ProjectileType::Smoke;
            const bool found = smoke ? std::any_of(pools->NetworkPool.begin(), pools->NetworkPool.end(),
                                                   [&](const PoolObject& p) { return p.m_Name == blast; })
                                     : Ring(pools->ExplosionPooled, blast) != nullptr;
            if (!found) {
                missing.insert(blast);
            }
        }
        for (const std::string& blast : missing) {
            c.Problem(fmt::format("the projectile \"{}\" explodes into \"{}\", which no pool holds", name, blast));
        }
    }

    const auto* hub = c.world.FindObjectOfType<MatchReferences>(true);
    // A missing hub also leaves this null, so both cases end in the one problem below.
    const vx_ItemManager* items = hub ? hub->ItemManager.Get() : nullptr;
    if (!items) {
        c.Problem("the reference hub has no item registry (ItemManager)");
        return;
    }
    const auto* view = items->GetGameObject().GetComponent<engine::net::NetworkViewComponent>();
    const auto* match = hub->GetGameObject().GetComponent<engine::net::NetworkViewComponent>();
    if (!view || &items->GetGameObject() == &hub->GetGameObject() || view == match) {
        c.Problem("the item registry has no network view of its own");
    }
}

}  // namespace mapcheck
