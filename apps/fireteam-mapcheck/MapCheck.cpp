/*
 * Loads one map into a private world, runs every check on it and returns the collected lines and
 * problems. CheckMap owns the world and the report and hands both to the checks through a Context.
 * Geometry comes first, then navigation, whose result is stored in haveMesh and decides whether
 * the later spawn and objective checks test places against the mesh. The checks don't stop one
 * another: each files what it finds and the next still runs.
 */
#include "MapCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "CheckContext.h"
#include "GadgetCheck.h"
#include "ObjectiveCheck.h"
#include "engine/core/World.h"
#include "engine/files/SceneSystem.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/nav/OffMeshLink.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace mapcheck {

using namespace engine;

// Recurses up to the root, whose own name starts the path without a slash.
std::string PathOf(const Transform& t) {
    return t.Parent() ? PathOf(*t.Parent()) + "/" + t.GetGameObject().Name() : t.GetGameObject().Name();
}

std::string At(Vector3 p) {
    return fmt::format("({:.1f}, {:.1f}, {:.1f})", p.x, p.y, p.z);
}

// SamplePosition accepts a hit up to 1 m away, and the second test then drops the height and
// limits the sideways part. A hit 0.3 m aside and 0.8 m below passes, while one 0.6 m aside at the
// same height fails.
bool OnMesh(Vector3 p) {
    NavMeshHit hit;
    return NavMesh::SamplePosition(p, hit, 1.f, NavMesh::AllAreas) &&
           Vector3(hit.position.x - p.x, 0, hit.position.z - p.z).Magnitude() <= 0.5f;
}

namespace {

// Metres. CheckSpawnPoint builds its standing capsule from these two, so a change here changes
// which spawn points count as blocked.
constexpr float kPlayerRadius = 0.4f;
constexpr float kPlayerHeight = 1.8f;

const char* KindName(ColliderShape::Kind kind) {
    switch (kind) {
        case ColliderShape::Kind::Box:
            return "boxes";
        case ColliderShape::Kind::Sphere:
            return "spheres";
        case ColliderShape::Kind::Capsule:
            return "capsules";
        case ColliderShape::Kind::Mesh:
            return "meshes";
    }
    return "other";
}

// Only solid colliders shape the size and the counts by kind; triggers are merely counted, so a
// large trigger volume can't inflate the map's size.
void ReportGeometry(Context& c) {
    std::map<std::string, int> kinds;
    int solid = 0, triggers = 0;
    Bounds bounds;
    for (Collider* collider : PhysicsWorld::Of(c.world).Colliders()) {
        if (collider->IsTrigger()) {
            ++triggers;
            continue;
        }
        ++kinds[KindName(collider->Shape().kind)];
        Bounds b = collider->GetBounds();
        // The first solid collider sets the box and later ones stretch it. Growing a default box
        // instead could take in a place where nothing stands.
        if (solid++ == 0) {
            bounds = b;
        } else {
            bounds.Encapsulate(b);
        }
    }
    if (solid == 0) {
        c.Problem("the map has no solid colliders");
        return;
    }
    Vector3 size = bounds.Size(), lo = bounds.Min(), hi = bounds.Max();
    c.Line(fmt::format("size: {:.1f} x {:.1f} x {:.1f} m (x {:.1f} to {:.1f}, y {:.1f} to {:.1f}, z {:.1f} to {:.1f})",
                       size.x, size.y, size.z, lo.x, hi.x, lo.y, hi.y, lo.z, hi.z));
    std::string parts;
    // The map is ordered by its keys, so the kinds print alphabetically, as in "12 boxes, 3
    // meshes".
    for (const auto& [kind, count] : kinds) {
        parts += fmt::format("{}{} {}", parts.empty() ? "" : ", ", count, kind);
    }
    c.Line(fmt::format("colliders: {} solid ({}), {} trigger volumes", solid, parts, triggers));
}

// Returns whether there is a mesh to test places against. On false the caller skips those tests,
// so one missing mesh doesn't turn into a problem for every spawn point.
bool ReportNavigation(Context& c) {
    auto& nav = NavigationSystem::Of(c.world);
    if (!c.world.FindObjectOfType<NavMeshSurface>()) {
        c.Problem("the map has no NavMeshSurface: nothing says how its navigation mesh is baked");
        return false;
    }
    auto info = nav.Info();
    if (!info) {
        std::string why = "see the log";
        // There is no break, so the last navigation error in the log gives the reason; "see the
        // log" stays when none is found.
        for (const LogLine& line : c.world.Log().Lines()) {
            if (line.level == LogLevel::Error && line.text.find("Navigation") != std::string::npos) {
                why = line.text;
            }
        }
        c.Problem("no navigation mesh: " + why);
        return false;
    }
    c.Line(fmt::format("navigation: {}, {} polygons, walkable area {:.0f} m², {} of {} off-mesh links connected",
                       info->fromCache ? "read from its cache" : "baked", info->polygons, info->walkableArea,
                       info->linksConnected, info->links));
    for (OffMeshLink* link : c.world.FindObjectsOfType<OffMeshLink>()) {
        if (nav.LinkEndsConnected(*link) < 2) {
            c.Problem(fmt::format("off-mesh link {} from {} to {} does not reach the mesh at both ends",
                                  PathOf(link->GetTransform()), At(link->StartPosition()), At(link->EndPosition())));
        }
    }
    return true;
}

// Files up to two problems for a point, off the mesh and inside geometry, and always one line with
// the verdict. Without a mesh the first test is skipped and "ok" speaks for the geometry alone.
void CheckSpawnPoint(Context& c, const std::string& name, const Transform& point, bool haveMesh) {
    Vector3 p = point.Position();
    std::string verdict = "ok";
    if (haveMesh) {
        if (!OnMesh(p)) {
            verdict = "off the mesh";
            c.Problem(fmt::format("spawn point {} at {} is off the navigation mesh", name, At(p)));
        }
    }
    // OverlapCapsule takes the centres of the two end spheres, so they sit one radius inside the
    // ends: 0.45 m and 1.4 m above the point, for a capsule from 0.05 m to 1.8 m. The 5 cm gap
    // keeps the floor underfoot from counting as an obstacle.
    Vector3 bottom = p + Vector3::up * (0.05f + kPlayerRadius);
    Vector3 top = p + Vector3::up * (kPlayerHeight - kPlayerRadius);
    std::vector<std::string> blocking;
    for (Collider* collider :
         Physics::OverlapCapsule(bottom, top, kPlayerRadius, Physics::AllLayers, QueryTriggerInteraction::Ignore)) {
        // Character controllers are colliders too, but a character standing there isn't map
        // geometry.
        if (!dynamic_cast<CharacterController*>(collider)) {
            blocking.push_back(PathOf(collider->GetTransform()));
        }
    }
    if (!blocking.empty()) {
        std::string list;
        for (const std::string& b : blocking) {
            list += (list.empty() ? "" : ", ") + b;
        }
        verdict = verdict == "ok" ? "inside geometry" : verdict + ", inside geometry";
        c.Problem(fmt::format("spawn point {} at {} is inside geometry: {}", name, At(p), list));
    }
    c.Line(fmt::format("  {} {} {}", name, At(p), verdict));
}

// A missing group gives an empty list, which ReportSpawns then reports as too few points.
std::vector<Transform*> SpawnPointsOf(Context& c, const std::string& team) {
    std::vector<Transform*> points;
    GameObject* group = c.world.Find("SpawnPoints/" + team);
    if (group) {
        for (Transform* child : group->GetTransform().Children()) {
            points.push_back(child);
        }
    }
    return points;
}

void ReportSpawns(Context& c, bool haveMesh) {
    std::map<std::string, std::vector<Transform*>> teams{{"Delta", SpawnPointsOf(c, "Delta")},
                                                         {"Recon", SpawnPointsOf(c, "Recon")}};
    c.Line(fmt::format("spawn points: Delta {}, Recon {}", teams["Delta"].size(), teams["Recon"].size()));
    // Half the room, rounded down, but at least one: 10 players need 5 points a team, 11 also need
    // 5, and 1 needs 1.
    std::size_t needed = static_cast<std::size_t>(std::max(1, c.options.players / 2));
    for (auto& [team, points] : teams) {
        if (points.size() < needed) {
            c.Problem(fmt::format("team {} has {} spawn points under SpawnPoints/{}; a room of {} needs {}", team,
                                  points.size(), team, c.options.players, needed));
        }
        for (Transform* point : points) {
            CheckSpawnPoint(c, team + "/" + point->GetGameObject().Name(), *point, haveMesh);
        }
    }
    auto& delta = teams["Delta"];
    auto& recon = teams["Recon"];
    if (!haveMesh || delta.empty() || recon.empty()) {
        return;
    }
    NavMeshPath path;
    // A path that stops short of the goal is no crossing, so the status must be complete as well.
    if (!NavMesh::CalculatePath(delta.front()->Position(), recon.front()->Position(), NavMesh::AllAreas, path) ||
        path.Status() != NavMeshPathStatus::PathComplete) {
        c.Problem("no path leads from the Delta spawn points to the Recon ones");
        return;
    }
    float length = 0;
    // Adds up the stretches between neighbouring corners. At 6 m/s a length of 90 m is reported as
    // 15 s.
    for (std::size_t i = 1; i < path.Corners().size(); ++i) {
        length += Vector3::Distance(path.Corners()[i - 1], path.Corners()[i]);
    }
    c.Line(fmt::format("crossing: {:.0f} m from Delta's first spawn point to Recon's, {:.0f} s at {:.1f} m/s", length,
                       length / c.options.runningSpeed, c.options.runningSpeed));
}

}  // namespace

Report CheckMap(const std::filesystem::path& assets, const std::string& map, const Options& options) {
    Report report;
    WorldOptions worldOptions;
    worldOptions.name = "mapcheck";
    worldOptions.assetsRoot = assets;
    worldOptions.logToConsole = false;
    World world(worldOptions);
    // The NavMesh and Physics calls in the checks name no world, so this scope is entered before
    // loading and has to last until the checks are done.
    World::Scope scope(world);
    if (!world.Static<SceneSystem>().LoadScene(map)) {
        // When loading fails, the logged errors are the whole result: no lines are written and
        // loaded stays false.
        for (const LogLine& line : world.Log().Lines()) {
            if (line.level == LogLevel::Error) {
                report.problems.push_back(line.text);
            }
        }
        return report;
    }
    report.loaded = true;
    Context c{world, report, options};
    c.Line(fmt::format("map '{}' ({})", map, (assets / "scenes" / (map + ".json")).string()));
    ReportGeometry(c);
    // Must come before the spawn and objective checks, because haveMesh starts false and they
    // would silently skip their mesh tests.
    c.haveMesh = ReportNavigation(c);
    ReportSpawns(c, c.haveMesh);
    ReportObjectives(c);
    ReportGadgets(c);
    // Read last, so errors logged during the checks are included. Navigation errors are left out
    // because ReportNavigation quotes one itself when there is no mesh.
    for (const LogLine& line : world.Log().Lines()) {
        if (line.level == LogLevel::Error && line.text.find("Navigation") == std::string::npos) {
            report.problems.push_back(line.text);
        }
    }
    return report;
}

}  // namespace mapcheck
