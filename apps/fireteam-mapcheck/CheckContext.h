#pragma once
// What the parts of a map's check share: the map's world, the report being written and the options, and how a
// place or an object is named in the report.
#include <string>

#include "MapCheck.h"
#include "engine/core/Transform.h"

namespace engine {
class World;
}

namespace mapcheck {

struct Context {
    engine::World& world;
    Report& report;
    const Options& options;
    bool haveMesh = false;  // the navigation mesh was baked or read
    void Line(std::string text) { report.lines.push_back(std::move(text)); }
    void Problem(std::string text) { report.problems.push_back(std::move(text)); }
};

// "Parent/Child/Object", from the scene's root.
std::string PathOf(const engine::Transform& t);
std::string At(engine::Vector3 p);
// A player standing at `p` would stand on the navigation mesh: within half a metre across, a metre up or down.
bool OnMesh(engine::Vector3 p);

}  // namespace mapcheck
