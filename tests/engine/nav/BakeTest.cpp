/*
 * Checks when the navigation mesh of a scene is baked, when it is read from the cache file next to
 * the scene, and what ends up in it. Load starts a new world for each run, so only the files in
 * the temporary directory carry over from one run to the next. Tests change or damage those files
 * between runs and then judge the outcome by the log lines and the mesh figures Load hands back.
 */
#include <fstream>

#include "NavFixture.h"
#include "TempDir.h"
#include "engine/files/SceneSystem.h"

namespace navtest {
namespace {

// WALL_X stands where the crate's x goes, so this text is not valid JSON until Arena has filled it
// in. The floor's top lies at y = 0, and the crate and the marker stand on it.
const char* kArena = R"({"objects": [
  {"name": "Navigation", "components": [{"type": "NavMeshSurface", "fields": {"agentRadius": 0.4, "voxelSize": 0.2}}]},
  {"name": "Floor", "layer": "Level", "position": [0, -0.5, 0],
   "components": [{"type": "BoxCollider", "fields": {"size": [20, 1, 20]}}]},
  {"name": "Crate", "layer": "Level", "position": [WALL_X, 1, 0],
   "components": [{"type": "BoxCollider", "fields": {"size": [2, 2, 2]}}]},
  {"name": "Marker", "layer": "Ignore Raycast", "position": [-5, 1, 0],
   "components": [{"type": "BoxCollider", "fields": {"size": [2, 2, 2]}}]}
]})";

class Bake : public testing::Test {
public:
    static std::string Arena(float crateX) {
        std::string text = kArena;
        // The 6 is the length of WALL_X. An x of 3 is written as 3.000000.
        text.replace(text.find("WALL_X"), 6, std::to_string(crateX));
        return text;
    }
    // Returns a value only so that it can initialise a member, which gets the files written before
    // a test body starts.
    static bool Write(const enginetest::TempDir& dir) {
        // The project's own settings are copied in because the scene refers to layers by name.
        std::ifstream settings("assets/ProjectSettings.json");
        dir.Write("ProjectSettings.json", std::string(std::istreambuf_iterator<char>(settings), {}));
        dir.Write("scenes/Arena.json", Arena(3));
        dir.Write("scenes/Bare.json",
                  R"({"objects": [{"name": "Navigation", "components": [{"type": "NavMeshSurface"}]}]})");
        return true;
    }
    // A fresh world (a new run of the game) that loads `scene` and says what its log said about navigation.
    std::string Load(const std::string& scene) {
        World w(enginetest::QuietWorld("run", dir.Path()));
        World::Scope s(w);
        EXPECT_TRUE(w.Static<SceneSystem>().LoadScene(scene));
        std::string said;
        for (const LogLine& line : w.Log().Lines()) {
            if (line.text.find("Navigation") != std::string::npos) {
                said += line.text + "\n";
            }
        }
        // Copied out because the world ends with this function; empty when the scene got no mesh.
        info = NavigationSystem::Of(w).Info();
        return said;
    }
    enginetest::TempDir dir;
    // Has to come after dir, which it writes into.
    bool written = Write(dir);
    std::optional<NavMeshInfo> info;
};

TEST_F(Bake, AMapIsBakedOnceAndReadFromItsCacheUntilItChanges) {
    EXPECT_THAT(Load("Arena"), testing::HasSubstr("Navigation mesh of 'Arena' baked"));
    ASSERT_TRUE(info.has_value());
    EXPECT_FALSE(info->fromCache);
    // 400 m² of floor less the crate and the marker, a strip of agent radius round each and the border.
    EXPECT_GT(info->walkableArea, 300.f);
    EXPECT_LT(info->walkableArea, 380.f);
    // Kept as a copy, since the next Load overwrites info.
    NavMeshInfo baked = *info;
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "scenes/Arena.navmesh"));

    EXPECT_THAT(Load("Arena"), testing::HasSubstr("Navigation mesh of 'Arena' read from its cache"));
    ASSERT_TRUE(info.has_value());
    EXPECT_TRUE(info->fromCache);
    EXPECT_EQ(info->polygons, baked.polygons);
    EXPECT_FLOAT_EQ(info->walkableArea, baked.walkableArea);

    dir.Write("scenes/Arena.json", Arena(4));  // the crate moved
    std::string said = Load("Arena");
    EXPECT_THAT(said, testing::HasSubstr("Navigation cache of 'Arena' is older than the map and is baked again"));
    EXPECT_THAT(said, testing::HasSubstr("baked:"));
    // Shows that the second bake also replaced the old cache file.
    EXPECT_THAT(Load("Arena"), testing::HasSubstr("read from its cache"));
}

TEST_F(Bake, ADamagedCacheIsReportedAndBakedAgain) {
    Load("Arena");
    std::string cache = dir.Read("scenes/Arena.navmesh");
    for (const auto& [what, damaged] : std::vector<std::pair<std::string, std::string>>{
             {"cut short", cache.substr(0, cache.size() / 2)},
             {"a byte changed", [&] { auto c = cache; c[c.size() - 9] ^= 0x5a; return c; }()},
             {"not a cache", std::string("hello")}}) {
        SCOPED_TRACE(what);
        dir.Write("scenes/Arena.navmesh", damaged);
        std::string said = Load("Arena");
        EXPECT_THAT(said, testing::HasSubstr("Navigation cache of 'Arena' cannot be used and is baked again"));
        EXPECT_THAT(said, testing::HasSubstr("baked:"));
        ASSERT_TRUE(info.has_value());
        // The comparison is byte for byte, so baking the same map again has to give the same file.
        EXPECT_EQ(dir.Read("scenes/Arena.navmesh"), cache) << "written again whole";
    }
}

TEST_F(Bake, LeftOutLayersAndMissingGroundShowInTheMesh) {
    Load("Arena");
    float withMarker = info->walkableArea;
    std::string text = Arena(3);
    // The 16 is the length of the text being replaced, which is put back with two more fields
    // behind it.
    text.replace(text.find("\"voxelSize\": 0.2"), 16,
                 "\"voxelSize\": 0.2, \"excludeLayers\": [\"Ignore Raycast\"], \"useCache\": false");
    dir.Write("scenes/Arena.json", text);
    // Without this the file of the first run would still be there, and the check below could not
    // show that useCache false writes none.
    std::filesystem::remove(dir.Path() / "scenes/Arena.navmesh");
    Load("Arena");
    ASSERT_TRUE(info.has_value());
    // The marker kept up to 7.84 m² off the floor, its footprint and the strip round it, so a gain
    // of more than 4 m² is expected.
    EXPECT_GT(info->walkableArea, withMarker + 4.f) << "the marker's floor is walkable now";
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "scenes/Arena.navmesh"));

    // The scene itself still loads, as Load checks; only the mesh is absent.
    EXPECT_THAT(
        Load("Bare"),
        testing::HasSubstr("Navigation mesh of 'Bare' could not be baked: there is no static geometry to walk on"));
    EXPECT_FALSE(info.has_value());
}

}  // namespace
}  // namespace navtest
