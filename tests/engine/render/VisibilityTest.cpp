/*
 * Steps small worlds and checks what their cameras see, as told by renderer callbacks and culling
 * group events, and how renderers share or copy materials. The visibility tests change a camera,
 * an object or a group and then step the world, because the new state shows only after a step.
 * Callbacks append to string lists or raise a counter, so a missing, repeated or misordered report
 * fails the comparison. The material tests step nothing: one loads a scene from JSON written to a
 * temporary folder, the other uses a bare Material.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "TempDir.h"
#include "engine/files/SceneSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/CullingGroup.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

// Hears the visibility callbacks of its object.
class Watcher : public Component {
public:
    std::vector<std::string> seen;
    bool destroyOnVisible = false;
    void OnBecameVisible() override {
        seen.push_back("visible");
        if (destroyOnVisible) {
            // Runs while the frame is still reporting visibility, so the object asks for its own
            // destruction in the middle of that work.
            GetWorld().Destroy(&GetGameObject());
        }
    }
    void OnBecameInvisible() override { seen.push_back("invisible"); }
};

// A camera left at its default place and a box ten units ahead of it along +Z, so the first step
// already finds the box in view. The world is initialised before the constructor body runs, which
// the body relies on. The raw pointers belong to objects of the world and are good only as long as
// those live.
struct VisibilityFixture : testing::Test {
    VisibilityFixture() {
        camera = &world.CreateGameObject("Cam").AddComponent<Camera>();
        GameObject& box = world.CreateGameObject("Box");
        box.GetTransform().SetPosition({0, 0, 10});
        renderer = &box.AddComponent<MeshRenderer>();
        watcher = &box.AddComponent<Watcher>();
    }
    void Frame() { world.Step(1.0 / 60); }
    World world{enginetest::QuietWorld()};
    Camera* camera = nullptr;
    Renderer* renderer = nullptr;
    Watcher* watcher = nullptr;
};

TEST_F(VisibilityFixture, RenderersHearWhenACameraStartsAndStopsSeeingThem) {
    EXPECT_FALSE(renderer->IsVisible()) << "nothing is seen before the first frame is drawn";
    Frame();
    EXPECT_TRUE(renderer->IsVisible());
    Frame();
    EXPECT_EQ(watcher->seen, (std::vector<std::string>{"visible"})) << "once per change";

    // The camera faces +Z, so a negative z puts the box behind it. Each change below gets its own
    // step; two changes before one step could cancel out and leave no report.
    renderer->GetTransform().SetPosition({0, 0, -10});
    Frame();
    EXPECT_FALSE(renderer->IsVisible());
    renderer->GetTransform().SetPosition({0, 0, 10});
    Frame();
    renderer->SetEnabled(false);
    Frame();
    renderer->SetEnabled(true);
    Frame();
    camera->SetCullingMask(0);
    Frame();
    // The mask is opened again so that the inactive camera alone keeps the box unseen. The box was
    // already invisible, so this step adds no seventh entry.
    camera->SetCullingMask(~0u);
    camera->GetGameObject().SetActive(false);
    Frame();
    EXPECT_EQ(watcher->seen,
              (std::vector<std::string>{"visible", "invisible", "visible", "invisible", "visible", "invisible"}))
        << "moved behind, back, disabled, enabled, masked out; the inactive camera sees nothing either";
}

TEST_F(VisibilityFixture, ACallbackMayDestroyTheObjectItHears) {
    watcher->destroyOnVisible = true;
    // Stands beside the box and in view as well, to show that the reports go on to the remaining
    // renderers after one object destroys itself.
    GameObject& second = world.CreateGameObject("Second");
    second.GetTransform().SetPosition({1, 0, 10});
    second.AddComponent<MeshRenderer>();
    Watcher& other = second.AddComponent<Watcher>();
    Frame();
    EXPECT_EQ(other.seen, (std::vector<std::string>{"visible"}));
    Frame();
    // By the end of the second step the box is gone, so the fixture's renderer and watcher
    // pointers must not be used from here on.
    EXPECT_EQ(world.Find("Box"), nullptr);
}

// Both objects name the same Rock file, so they must end up with one Material between them. The
// steps build on each other: the shared object is changed first, then b takes its own copy, and a
// takes its copies last, because the checks before that need a to hold the shared one still.
TEST(Materials, SharedMaterialsAreSharedAndOwnCopiesAreNot) {
    enginetest::TempDir dir;
    dir.Write("materials/Rock.json", R"({"Shader": "Mobile/Diffuse",
        "Floats": [{"Name": "_Glossiness", "Value": 0.5}],
        "Colors": [{"Name": "_Color", "Value": "FF0000"}],
        "Textures": [{"Name": "_MainTex", "Value": "rock_albedo"}]})");
    dir.Write("materials/Glow.json", R"({"Shader": "Particles/Additive"})");
    dir.Write("scenes/Yard.json", R"({"objects": [
        {"name": "A", "components": [{"type": "MeshRenderer", "fields": {"Materials": ["materials/Rock", "materials/Glow"]}}]},
        {"name": "B", "components": [{"type": "MeshRenderer", "fields": {"Materials": ["materials/Rock"]}}]}]})");
    World world(enginetest::QuietWorld("w", dir.Path()));
    ASSERT_TRUE(world.Static<SceneSystem>().LoadScene("Yard"));
    auto* a = world.Find("A")->GetComponent<Renderer>();
    auto* b = world.Find("B")->GetComponent<Renderer>();
    ASSERT_EQ(a->SharedMaterials().size(), 2u);
    EXPECT_EQ(a->SharedMaterial(), b->SharedMaterial());
    EXPECT_EQ(a->SharedMaterial()->Name(), "materials/Rock");
    EXPECT_FLOAT_EQ(b->SharedMaterial()->GetFloat("_Glossiness"), 0.5f);
    EXPECT_EQ(b->SharedMaterial()->GetTexture("_MainTex"), "rock_albedo");
    EXPECT_TRUE(b->SharedMaterial()->MainColor() == Color::red);

    // A shader swap or property change on the shared material reaches every renderer using it.
    a->SharedMaterial()->SetShader("Mobile/Unlit");
    a->SharedMaterial()->SetFloat("_Glossiness", 0.9f);
    EXPECT_EQ(b->SharedMaterial()->Shader(), "Mobile/Unlit");
    EXPECT_FLOAT_EQ(b->SharedMaterial()->GetFloat("_Glossiness"), 0.9f);

    // Own copies are the renderer's alone.
    std::shared_ptr<Material> own = b->GetMaterial();
    EXPECT_NE(own, a->SharedMaterial());
    EXPECT_EQ(own->Name(), "materials/Rock (Instance)");
    // MainColor reads the _Color property, so a copy that still pointed at shared data would turn
    // a's material blue too.
    own->SetColor("_Color", Color::blue);
    EXPECT_TRUE(a->SharedMaterial()->MainColor() == Color::red);
    EXPECT_EQ(b->GetMaterial(), own) << "made once";
    const auto& copies = a->GetMaterials();
    copies[1]->SetShader("Particles/Alpha");
    // The change made through the copies is seen through SharedMaterials, so after GetMaterials
    // the renderer's own slots hold the copies and no longer the loaded materials.
    EXPECT_EQ(world.Find("A")->GetComponent<Renderer>()->SharedMaterials()[1]->Shader(), "Particles/Alpha");
    EXPECT_FALSE(own->HasProperty("_Missing"));
    // Reading a property the material lacks gives 0 rather than an error.
    EXPECT_FLOAT_EQ(own->GetFloat("_Missing"), 0);
}

TEST(Materials, PropertiesByIdReachTheNamedPropertyAndAddNone) {
    Material material;
    // Setting by name adds the property to an empty material. Setting by id, further down, only
    // changes one that is there already.
    material.SetFloat("_RimSize", 1.f);
    material.SetColor("_RimColor", Color::red);
    const int size = Material::PropertyToID("_RimSize");
    EXPECT_EQ(size, Material::PropertyToID("_RimSize"));
    EXPECT_NE(size, Material::PropertyToID("_RimColor"));

    material.SetFloat(size, -3.f);
    material.SetColor(Material::PropertyToID("_RimColor"), Color::blue);
    EXPECT_FLOAT_EQ(material.GetFloat("_RimSize"), -3.f);
    EXPECT_FLOAT_EQ(material.GetFloat(size), -3.f);
    EXPECT_TRUE(material.GetColor("_RimColor") == Color::blue);

    // A colour id does not reach a float of the same name, and an id the material lacks adds nothing.
    material.SetFloat(Material::PropertyToID("_RimColor"), 7.f);
    material.SetFloat(Material::PropertyToID("_UseRim"), 2.f);
    EXPECT_FALSE(material.HasProperty("_UseRim"));
    EXPECT_FLOAT_EQ(material.GetFloat(Material::PropertyToID("_UseRim")), 0.f);
    EXPECT_TRUE(material.GetColor(Material::PropertyToID("_Missing")) == Color::clear);
}

TEST_F(VisibilityFixture, CullingGroupsReportEachSphereThatChanges) {
    // The group below is constructed without naming a world, so it takes the one in scope.
    World::Scope scope(world);
    std::vector<std::string> events;
    auto group = std::make_unique<CullingGroup>();
    group->SetTargetCamera(camera);
    // Sphere 0 is ahead of the camera and sphere 1 behind it. Sphere 2 is straight ahead too, so
    // only the count of 2 can keep it from being reported.
    group->SetBoundingSpheres({{{0, 0, 10}, 1}, {{0, 0, -10}, 1}, {{0, 0, 20}, 1}});
    group->SetBoundingSphereCount(2);
    group->SetOnStateChanged([&](const CullingGroupEvent& e) {
        events.push_back(std::to_string(e.index) + (e.HasBecomeVisible() ? " visible" : "") +
                         (e.HasBecomeInvisible() ? " invisible" : ""));
    });
    EXPECT_FALSE(group->IsVisible(0)) << "spheres start invisible";
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"0 visible"})) << "sphere 2 is beyond the count";
    EXPECT_TRUE(group->IsVisible(0));
    EXPECT_FALSE(group->IsVisible(2));
    // Half a turn swaps the two counted spheres: 0 leaves the view and 1 enters it, reported in
    // index order.
    camera->GetTransform().SetRotation(Quaternion::Euler(0, 180, 0));
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"0 visible", "0 invisible", "1 visible"}));
    // Turning back while disabled reports nothing, and the group keeps its last state, with sphere
    // 1 visible. That is why losing the camera below reports only sphere 1: sphere 0 was invisible
    // already.
    group->SetEnabled(false);
    camera->GetTransform().SetRotation(Quaternion::identity);
    Frame();
    EXPECT_EQ(events.size(), 3u) << "a disabled group is not tested";
    group->SetEnabled(true);
    group->SetTargetCamera(nullptr);
    Frame();
    EXPECT_EQ(events.back(), "1 invisible") << "no camera sees nothing";
    group.reset();
    Frame();  // a destroyed group is no longer tested
    EXPECT_EQ(events.size(), 4u);
}

TEST(CullingGroups, MayDisposeThemselvesInTheirCallbackAndOutliveTheirWorld) {
    auto world = std::make_unique<World>(enginetest::QuietWorld());
    Camera& camera = world->CreateGameObject("Cam").AddComponent<Camera>();
    auto first = std::make_unique<CullingGroup>(*world);
    auto second = std::make_unique<CullingGroup>(*world);
    int calls = 0;
    for (auto* g : {first.get(), second.get()}) {
        g->SetTargetCamera(&camera);
        g->SetBoundingSpheres({{{0, 0, 5}, 1}});
    }
    // Both groups see their sphere in the first step. The first to be told removes the second
    // before its turn and then disposes itself, so the count stops at 1 even after another step.
    // Dispose is used on itself instead of reset, so the object stays owned by its pointer while
    // its callback is running.
    first->SetOnStateChanged([&](const CullingGroupEvent&) {
        ++calls;
        second.reset();  // the other one goes during the walk over the groups
        first->Dispose();
    });
    second->SetOnStateChanged([&](const CullingGroupEvent&) { ++calls; });
    world->Step(0.02);
    world->Step(0.02);
    EXPECT_EQ(calls, 1);
    auto late = std::make_unique<CullingGroup>(*world);
    world.reset();
    // The group is still used after its world has gone: setting spheres and destroying it must
    // both work without a world. The disposed first group also outlives the world, until the test
    // ends.
    late->SetBoundingSpheres({{{0, 0, 5}, 1}});
    late.reset();  // after its world: nothing to leave
}

}  // namespace
