/*
 * Runs the scene loader, the template and asset loaders and object copying against small JSON
 * files in a temporary folder. SceneFixture writes a template, two scenes and an asset, then its
 * tests load them through the world's SceneSystem, or through the static SceneManager, Resources
 * and Instantiate calls. Results are read back from the Everything and HitCounter components, from
 * the world's log, and from a trace of life-cycle calls such as Awake and OnDestroy. Calls that
 * take no world need a World::Scope in effect, so tests open one before using them. Tests that
 * count log or trace lines clear them first when earlier steps could have added some.
 */
#include <gtest/gtest.h>

#include "FileComponents.h"
#include "TempDir.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Registration.h"
#include "engine/files/AssetStore.h"
#include "engine/files/Instantiate.h"
#include "engine/files/SceneManager.h"
#include "engine/files/SceneSystem.h"

using namespace engine;
using namespace enginetest;

// The quoted names are what the JSON below uses as component types, so renaming one here breaks
// the files that mention it.
ENGINE_REGISTER_COMPONENT(enginetest::Everything, "test.Everything", 0);
ENGINE_REGISTER_COMPONENT(enginetest::HitCounter, "test.HitCounter", 0);

namespace {

// Target uses the id "self", which the root gives itself, so an instance has to resolve it to its
// own root. The root has an Everything and the child Marker has a HitCounter; the faulty-file test
// relies on the root having no HitCounter.
const char* kTemplate = R"({
  "name": "SpawnPoint", "id": "self", "tag": "Player",
  "components": [{"type": "test.Everything", "fields": {"Label": "from template", "Count": 3, "Target": "self"}}],
  "children": [{"name": "Marker", "id": "marker", "components": [{"type": "test.HitCounter"}]}]
})";

// Sets the fields of Everything once, with references that point both down the tree (child) and
// ahead to objects declared later (spawnA, keeper), so ids can't be resolved in a single pass
// while objects are being made. SpawnA and SpawnB share a template but override different parts,
// and SpawnB starts inactive. Several tests count on exactly these objects, so adding an active
// Everything changes their Awake and OnDestroy counts.
const char* kArena = R"({"objects": [
  {"name": "Hub", "id": "hub", "layer": "Water", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
   "components": [{"type": "test.Everything", "fields": {
      "Flag": true, "Count": -4, "Small": 200, "Speed": 1.5, "Precise": 0.125, "Label": "hub", "Team": "Recon",
      "Size": [1, 2], "Where": [4, 5, 6], "Extra": [1, 2, 3, 4], "Turn": [0, 180, 0], "Tint": "#FF000080",
      "Mask": ["Water", "UI"], "Numbers": [1, 2, 3], "Spawns": [{"Name": "a", "Offset": [0, 1, 0]}, {"Name": "b"}],
      "Target": "child", "Peer": "spawnA", "Anchor": "child", "Scripts": ["keeper", "spawnA"], "Prefab": "SpawnPoint",
      "Config": "GameData",
      "OnFire": [{"target": "spawnA", "method": "Hit"}, {"target": "hub", "method": "Damage", "argument": 7}]}}],
   "children": [{"name": "Child", "id": "child", "active": false}]},
  {"template": "SpawnPoint", "id": "spawnA", "name": "SpawnA", "position": [10, 0, 0]},
  {"template": "SpawnPoint", "name": "SpawnB", "active": false, "fields": {"test.Everything": {"Count": 9}}},
  {"name": "Keeper", "id": "keeper", "persistent": true, "components": [{"type": "test.HitCounter"}]}
]})";

// Members are built in order, so the folder exists before the world that is given its path, and
// the world is destroyed before the folder is removed. The constructor body runs after both, so
// the world is created while the folder is still empty and finds these files at load time.
struct SceneFixture : testing::Test {
    SceneFixture() {
        dir.Write("templates/SpawnPoint.json", kTemplate);
        dir.Write("scenes/Arena.json", kArena);
        dir.Write("scenes/Empty.json", R"({"objects": []})");
        dir.Write("GameData.json", R"({"ScorePerKill": 75, "Colors": ["00FF00", [0, 0, 1]]})");
    }
    SceneSystem& Scenes() { return world.Static<SceneSystem>(); }
    // Gives null both when no object is found and when the object has no Everything. world.Find
    // passes over inactive objects, so SpawnB can't be fetched this way.
    Everything* Get(const std::string& name) {
        GameObject* go = world.Find(name);
        return go ? go->GetComponent<Everything>() : nullptr;
    }
    TempDir dir;
    World world{QuietWorld("world", dir.Path())};
};

TEST_F(SceneFixture, EveryFieldKindReadsFromTheFile) {
    // On failure the last log line is printed, which tells why the load was refused.
    ASSERT_TRUE(Scenes().LoadScene("Arena")) << world.Log().Lines().back().text;
    Everything* hub = Get("Hub");
    ASSERT_NE(hub, nullptr);
    EXPECT_TRUE(hub->Flag);
    EXPECT_EQ(hub->Count, -4);
    // 200 is near the top of what this field takes: the faulty-file test below has 300 refused as
    // out of range.
    EXPECT_EQ(hub->Small, 200);
    EXPECT_FLOAT_EQ(hub->Speed, 1.5f);
    EXPECT_DOUBLE_EQ(hub->Precise, 0.125);
    EXPECT_EQ(hub->Label, "hub");
    EXPECT_EQ(hub->Team, Side::Recon);
    EXPECT_TRUE(hub->Size == Vector2(1, 2));
    EXPECT_TRUE(hub->Where == Vector3(4, 5, 6));
    EXPECT_TRUE(hub->Extra == Vector4(1, 2, 3, 4));
    // Three numbers for a rotation are Euler angles in degrees, not quaternion parts.
    EXPECT_TRUE(hub->Turn == Quaternion::Euler(0, 180, 0));
    // The last two hex digits are alpha: 80 is 128, so the value is 128 / 255, about 0.502.
    EXPECT_TRUE(hub->Tint == Color(1, 0, 0, 128 / 255.f));
    // A mask has one bit per layer index, so the two names in the file become two shifted bits
    // joined with OR.
    EXPECT_EQ(hub->Mask.value,
              (1u << world.Settings().NameToLayer("Water")) | (1u << world.Settings().NameToLayer("UI")));
    EXPECT_EQ(hub->Numbers, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(hub->Spawns.size(), 2u);
    EXPECT_TRUE(hub->Spawns[0].Offset == Vector3::up);
    EXPECT_EQ(hub->Spawns[1].Name, "b");
    // Target and Anchor both name the id "child" in the file, but Target yields the game object
    // and Anchor its Transform: the type of the field decides what an id turns into.
    EXPECT_EQ(hub->Target.Get(),
              hub->GetTransform().Find("Child") ? &hub->GetTransform().Find("Child")->GetGameObject() : nullptr);
    EXPECT_EQ(hub->Anchor.Get(), hub->GetTransform().GetChild(0));
    EXPECT_EQ(hub->Peer.Get(), Get("SpawnA"));
    ASSERT_EQ(hub->Scripts.size(), 2u);
    // An entry of Scripts names an object and gets that object's component: Keeper's HitCounter
    // for the first and SpawnA's Everything for the second. An object with just a Transform is
    // refused, as a faulty case below shows.
    EXPECT_EQ(hub->Scripts[0].Get(), world.Find("Keeper")->GetComponent<HitCounter>());
    EXPECT_EQ(hub->Scripts[1].Get(), Get("SpawnA"));
    EXPECT_EQ(hub->Prefab.name, "SpawnPoint");
    // Config.Get() takes no world, so this world is made the current one for the rest of the test.
    World::Scope scope(world);
    ASSERT_NE(hub->Config.Get(), nullptr);
    EXPECT_EQ(hub->Config.Get()->ScorePerKill, 75);
    // The second colour is written as the list [0, 0, 1] and the first as hex text without a "#";
    // both forms are accepted in one list.
    EXPECT_TRUE(hub->Config.Get()->Colors[1] == Color::blue);

    GameObject& hubObject = hub->GetGameObject();
    EXPECT_EQ(hubObject.LayerName(), "Water");
    EXPECT_TRUE(hubObject.GetTransform().Position() == Vector3(1, 2, 3));
    EXPECT_TRUE(hubObject.GetTransform().LossyScale() == Vector3(2, 2, 2));
    // Child is inactive, so it is reached through its parent's transform instead of world.Find.
    EXPECT_FALSE(hub->GetTransform().GetChild(0)->GetGameObject().ActiveSelf());
}

// Overrides come in two forms. Keys of the object itself, such as name, position and active,
// replace the template's values, while "fields" replaces single fields of a named component.
// SpawnB thus gets Count 9 but keeps the template's Label.
TEST_F(SceneFixture, TemplateInstancesTakeTheirOwnOverrides) {
    ASSERT_TRUE(Scenes().LoadScene("Arena"));
    Everything* a = Get("SpawnA");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Label, "from template");
    EXPECT_EQ(a->Count, 3);
    EXPECT_EQ(a->Target.Get(), &a->GetGameObject()) << "ids inside a template refer into the same instance";
    EXPECT_TRUE(a->GetTransform().Position() == Vector3(10, 0, 0));
    EXPECT_EQ(a->GetGameObject().Tag(), "Player");
    EXPECT_EQ(world.Find("SpawnB"), nullptr) << "inactive by override";
    // The argument true includes inactive objects; without it SpawnB would be missed.
    auto all = world.FindObjectsOfType<Everything>(true);
    auto b = std::find_if(all.begin(), all.end(), [](Everything* e) { return e->Name() == "SpawnB"; });
    ASSERT_NE(b, all.end());
    EXPECT_EQ((*b)->Count, 9);
    EXPECT_EQ((*b)->Label, "from template");
    // SpawnB has no id of its own in the scene, yet "self" still leads to its own root and not to
    // SpawnA.
    EXPECT_EQ((*b)->Target.Get(), &(*b)->GetGameObject());
}

TEST_F(SceneFixture, ActionListsAndMessagesReachEveryComponentWithTheMethod) {
    ASSERT_TRUE(Scenes().LoadScene("Arena"));
    Everything* hub = Get("Hub");
    Everything* a = Get("SpawnA");
    // Added after the scene was loaded, so the hit counted below shows that Raise looks up the
    // target's components when it runs, not when the file is read.
    a->GetGameObject().AddComponent<HitCounter>();
    hub->OnFire.Raise();
    EXPECT_EQ(a->received, (std::vector<std::string>{"Hit"}));
    EXPECT_EQ(a->GetGameObject().GetComponent<HitCounter>()->hits, 1);
    // The second entry of OnFire targets the hub itself and carries the argument 7 from the file.
    EXPECT_EQ(hub->received, (std::vector<std::string>{"Damage 7"}));

    GameObject& go = hub->GetGameObject();
    // The result is the number of components that were called, here the hub's Everything.
    EXPECT_EQ(go.SendMessage("Sync", Args::Of(12, "bob", Vector3(1, 0, 0), true)), 1);
    EXPECT_EQ(hub->received.back(), "Sync 12 bob 1.000000 head");
    // The second argument is the number 3 where the accepted call above passed the text "bob".
    EXPECT_EQ(go.SendMessage("Sync", Args::Of(12, 3, Vector3(1, 0, 0), true)), 0) << "a wrong type is not called";
    // 1 << 40 is 1,099,511,627,776, while a 32-bit int ends at 2,147,483,647. The call is dropped
    // instead of cutting the number down.
    EXPECT_EQ(go.SendMessage("Damage", Args::Of(std::int64_t{1} << 40)), 0) << "out of an int's range";
    EXPECT_EQ(go.SendMessage("NoSuchMethod"), 0);
    // Still "Damage 7" and the one good Sync: the refused messages left no entry.
    EXPECT_EQ(hub->received.size(), 2u);
}

TEST_F(SceneFixture, LoadReplacesTheSceneAndKeepsPersistentObjects) {
    ASSERT_TRUE(Scenes().LoadScene("Arena"));
    GameObject* keeper = world.Find("Keeper");
    ASSERT_NE(keeper, nullptr);
    EXPECT_TRUE(keeper->IsPersistent());
    // Keeper is made persistent by the file and Mine by code, so both ways are covered.
    GameObject& mine = world.CreateGameObject("Mine");
    mine.SetPersistent();
    // A Ref turns false once its object is destroyed, so it can be tested after the switch, when a
    // raw pointer would dangle.
    Ref<GameObject> hub = world.Find("Hub");
    // Moves the level clock to 1 second so that the reset to 0 after the next load can be seen.
    world.Step(1.0);
    EXPECT_FLOAT_EQ(world.Clock().TimeSinceLevelLoad(), 1.f);
    TraceOf(world).lines.clear();

    World::Scope scope(world);
    // Outside a frame the switch is complete when LoadScene returns: the checks that follow need
    // no Step.
    ASSERT_TRUE(SceneManager::LoadScene("Empty"));
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Empty");
    EXPECT_FALSE(hub);
    // Hub and SpawnA; SpawnB never woke up, so it gets no OnDestroy either.
    EXPECT_EQ(TraceOf(world).With("OnDestroy").size(), 2u);
    EXPECT_NE(world.Find("Keeper"), nullptr);
    EXPECT_NE(world.Find("Mine"), nullptr);
    EXPECT_FLOAT_EQ(world.Clock().TimeSinceLevelLoad(), 0.f);
}

TEST_F(SceneFixture, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
    ASSERT_TRUE(Scenes().LoadScene("Empty"));
    auto op = Scenes().LoadSceneAsync("Arena");
    // Has to come before the first Step, or the load could finish before it is held.
    op->SetAllowSceneActivation(false);
    EXPECT_FALSE(op->IsDone());
    bool completed = false;
    // The flag becomes true just when the callback runs and reports success, so checking it later
    // covers both.
    op->OnCompleted([&](AsyncOperation& o) { completed = !o.Failed(); });
    for (int i = 0; i < 5; ++i) {
        world.Step(0.1);
        EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
        EXPECT_FALSE(op->IsDone());
        EXPECT_EQ(world.ActiveScene().Name(), "Empty");
        EXPECT_TRUE(TraceOf(world).lines.empty()) << "nothing of the new scene is awake yet";
    }
    op->SetAllowSceneActivation(true);
    // One frame after permission is enough to activate the scene, run the callback and bring
    // progress from 0.9 to 1.
    world.Step(0.1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(op->Progress(), 1.f);
    EXPECT_EQ(world.ActiveScene().Name(), "Arena");
    EXPECT_NE(Get("Hub"), nullptr);
}

TEST_F(SceneFixture, AnUnknownSceneFailsAndTellsTheCaller) {
    ASSERT_TRUE(Scenes().LoadScene("Empty"));
    EXPECT_FALSE(Scenes().LoadScene("Nowhere"));
    // Seen from the scenes folder, this path leads to the existing Empty.json, so it is refused
    // for its form and not for a missing file.
    EXPECT_FALSE(Scenes().LoadScene("../scenes/Empty"));
    auto op = Scenes().LoadSceneAsync("Nowhere");
    // A load that can't start is done at once, without a Step, so a caller has to check Failed()
    // as well as IsDone().
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(op->Failed());
    // Two lines: one from the blocking call and one from the background call for the same name.
    EXPECT_EQ(world.Log().CountOf("Scene 'Nowhere' couldn't be loaded"), 2u);
    EXPECT_EQ(world.ActiveScene().Name(), "Empty");
}

TEST_F(SceneFixture, BlockingLoadDuringAFrameSwitchesAtItsEnd) {
    // Asks for a load from inside its own Update. The flag is cleared before the call, so later
    // updates don't ask again.
    struct Loader : Component {
        bool wanted = true;
        int updatesAfter = 0;
        void Update() override {
            if (!wanted) {
                return;
            }
            wanted = false;
            EXPECT_TRUE(World::Current().Static<SceneSystem>().LoadScene("Arena"));
            // LoadScene has already returned true, but the old unnamed scene stays active until
            // the frame ends, so code after the call still runs in the old scene.
            EXPECT_EQ(World::Current().ActiveScene().Name(), "");
        }
    };
    GameObject& go = world.CreateGameObject("Loader");
    go.AddComponent<Loader>();
    // Persistent, so the object whose Update asked for the switch isn't removed by it.
    go.SetPersistent();
    world.Step(0.1);
    EXPECT_EQ(world.ActiveScene().Name(), "Arena");
    EXPECT_EQ(TraceOf(world).With("Awake").size(), 2u) << "Hub, SpawnA; SpawnB is inactive";
}

// The copy is taken from the live object, so changes made after loading are carried over, not the
// values in the scene file. References into the copied tree are moved to the copy, and those
// leading out of it are kept.
TEST_F(SceneFixture, InstantiateCopiesFieldsAndPointsInnerReferencesIntoTheCopy) {
    ASSERT_TRUE(Scenes().LoadScene("Arena"));
    Everything* hub = Get("Hub");
    hub->Label = "changed at run time";
    hub->Target = &hub->GetGameObject();  // inside the copied tree
    hub->OnFire.Clear();
    // A target inside an action list counts as an inner reference too. No argument is given, so
    // Hit is called without one.
    hub->OnFire.Add({&hub->GetGameObject(), "Hit", std::nullopt});
    GameObject* copy = Instantiate(hub->GetGameObject(), Vector3(0, 5, 0), Quaternion::identity);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Hub(Clone)");
    Everything* c = copy->GetComponent<Everything>();
    EXPECT_EQ(c->Label, "changed at run time");
    EXPECT_EQ(c->Spawns.size(), 2u);
    EXPECT_EQ(c->Target.Get(), copy);
    EXPECT_EQ(c->Anchor.Get(), copy->GetTransform().GetChild(0));
    EXPECT_EQ(c->Peer.Get(), Get("SpawnA")) << "a reference outside the copy stays";
    // The given position replaces the hub's own (1, 2, 3).
    EXPECT_TRUE(copy->GetTransform().Position() == Vector3(0, 5, 0));
    EXPECT_TRUE(c->received.empty()) << "run-time state that is not a field is not copied";
    c->OnFire.Raise();
    EXPECT_EQ(c->received, (std::vector<std::string>{"Hit"}));
    // Had the copied action still pointed at the original, the hub would have received the Hit
    // instead.
    EXPECT_TRUE(hub->received.empty());
}

TEST_F(SceneFixture, InstantiateATemplateByName) {
    Transform& parent = world.CreateGameObject("Parent").GetTransform();
    parent.SetPosition({100, 0, 0});
    World::Scope scope(world);
    // The position is in world space even with a parent: under a parent at x = 100 the new object
    // ends up at x = 1, which is -99 locally.
    GameObject* go = Instantiate(TemplateRef{"SpawnPoint"}, Vector3(1, 0, 0), Quaternion::identity, &parent);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->Name(), "SpawnPoint(Clone)");
    EXPECT_TRUE(go->GetTransform().Position() == Vector3(1, 0, 0));
    EXPECT_EQ(go->GetTransform().Parent(), &parent);
    EXPECT_EQ(go->GetComponent<Everything>()->Count, 3);
    // A missing template gives null and a log line, so callers have to check the result.
    EXPECT_EQ(Instantiate(TemplateRef{"Missing"}), nullptr);
    EXPECT_TRUE(world.Log().Contains("no template named 'Missing'"));
}

TEST_F(SceneFixture, AssetsLoadOnceByNameAndBadOnesGiveNothing) {
    World::Scope scope(world);
    auto a = Resources::Load<Settings>("GameData");
    ASSERT_NE(a, nullptr);
    // Compares pointers: a second load by the same name returns the same object.
    EXPECT_EQ(a, Resources::Load<Settings>("GameData"));
    EXPECT_TRUE(a->Colors[0] == Color::green);
    Resources::Unload("GameData");
    // After Unload the file is loaded into a new object, so the pointer differs from the earlier
    // one.
    EXPECT_NE(a, Resources::Load<Settings>("GameData"));

    // Two faults in one file, and both are reported: reading goes on after the first bad field.
    dir.Write("Broken.json", R"({"ScorePerKill": "many", "Extra": 1})");
    EXPECT_EQ(Resources::Load<Settings>("Broken"), nullptr);
    EXPECT_TRUE(world.Log().Contains("Broken.json, field 'ScorePerKill': expected a whole number, found a text"));
    EXPECT_TRUE(world.Log().Contains("Broken.json, field 'Extra': unknown field"));

    auto request = Resources::LoadAsync<Settings>("GameData");
    // The asset was loaded again just above, yet the request still isn't done until the next Step,
    // so callers can rely on it completing in a later frame.
    EXPECT_FALSE(request->IsDone());
    world.Step(0.1);
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->asset->ScorePerKill, 75);
}

// A scene with one fault: the load fails with a line naming file, object and field, and changes nothing.
TEST_F(SceneFixture, AFaultyFileIsRefusedWholeWithTheFaultNamed) {
    // objects is the JSON list put into the scene file, and expected is a piece of text the first
    // log line must contain.
    struct Case {
        const char* objects;
        const char* expected;
    };
    // Messages give the object's path from its root, as in 'A/B', and the place inside a field, as
    // in 'Spawns[0].Nmae' or 'Mask[1]', with indexes counted from 0.
    const Case cases[] = {
        {R"([{"name": "A",, }])", "Bad.json: line 1, column 27"},
        {R"([{"name": "A", "colour": 1}])", "Bad.json: object 'A', field 'colour': unknown field"},
        {R"([{"name": "A", "components": [{"type": "test.Everything", "fields": {"Cout": 1}}]}])",
         "object 'A', component 'test.Everything', field 'Cout': unknown field"},
        {R"([{"name": "A", "children": [{"name": "B", "components": [{"type": "test.Everything",
             "fields": {"Count": "one"}}]}]}])",
         "object 'A/B', component 'test.Everything', field 'Count': expected a whole number, found a text"},
        {R"([{"name": "A", "components": [{"type": "test.Everything", "fields": {"Small": 300}}]}])",
         "field 'Small': the number 300 is out of range"},
        {R"([{"name": "A", "components": [{"type": "test.Everything", "fields": {"Team": "Blue"}}]}])",
         "field 'Team': 'Blue' is not one of None, Delta, Recon"},
        {R"([{"name": "A", "components": [{"type": "test.Everything", "fields": {"Where": [1, 2]}}]}])",
         "field 'Where': expected a list of 3 numbers, found a list of 2"},
        {R"([{"name": "A", "components": [{"type": "test.Everything", "fields": {"Mask": ["UI", "Lava"]}}]}])",
         "field 'Mask[1]': expected the name of a layer of the project settings, found a text"},
        {R"([{"name": "A", "components": [{"type": "test.Everything", "fields": {"Mask": -1}}]}])",
         "field 'Mask': the number -1 is out of range"},
        {R"([{"name": "A", "components": [{"type": "test.Everything", "fields": {"Spawns": [{"Nmae": "x"}]}}]}])",
         "field 'Spawns[0].Nmae': unknown field"},
        {R"([{"name": "A", "components": [{"type": "test.Everything", "fields": {"Target": "ghost"}}]}])",
         "field 'Target': no object with the id 'ghost' in this file"},
        {R"([{"name": "A", "id": "a", "components": [{"type": "test.Everything", "fields": {"Peer": "b"}}]},
            {"name": "B", "id": "b"}])",
         "field 'Peer': object 'b' has no"},
        {R"([{"name": "A", "id": "a", "components": [{"type": "test.Everything", "fields": {"Scripts": ["b"]}}]},
            {"name": "B", "id": "b"}])",
         "field 'Scripts[0]': object 'b' has no component besides its Transform"},
        {R"([{"name": "A", "id": "a", "components": [{"type": "test.Everything",
             "fields": {"OnFire": [{"target": "a", "method": "Fly"}]}}]}])",
         "field 'OnFire[0]': no component of 'a' has a method 'Fly' taking 0 arguments"},
        {R"([{"name": "A", "components": [{"type": "test.Everything", "fields": {"Prefab": "Nope"}}]}])",
         "field 'Prefab': template 'Nope': no template named 'Nope'"},
        {R"([{"name": "A", "components": [{"type": "test.Everything", "fields": {"Config": "NoAsset"}}]}])",
         "field 'Config': asset 'NoAsset': no file"},
        {R"([{"name": "A", "components": [{"type": "NoSuchType"}]}])",
         "object 'A', field 'components[0]': unknown component type 'NoSuchType'"},
        {R"([{"name": "A", "layer": "Lava"}])", "field 'layer': 'Lava' is not a layer"},
        {R"([{"name": "A", "tag": "Boss"}])", "field 'tag': 'Boss' is not a tag"},
        {R"([{"name": "A", "children": [{"name": "B", "persistent": true}]}])", "only root objects can be persistent"},
        {R"([{"template": "BadTemplate"}])",
         "BadTemplate.json: object 'T', component 'test.Everything', field 'Count'"},
        {R"([{"template": "SpawnPoint", "fields": {"test.HitCounter": {}}}])", "the template's root has no component"},
    };
    // Count is 1.5 where a whole number is needed. The fault is reported under BadTemplate.json,
    // the file that holds it, although the scene is what was being loaded.
    dir.Write("templates/BadTemplate.json",
              R"({"name": "T", "components": [{"type": "test.Everything", "fields": {"Count": 1.5}}]})");
    ASSERT_TRUE(Scenes().LoadScene("Empty"));
    // Not marked persistent, so it stands for the objects that a real switch would replace.
    world.CreateGameObject("Existing");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.objects);
        // Columns count from the start of the whole file: the 12 characters of the wrapper put the
        // list's "[" in column 13 and the second comma of the first case in column 27. The same
        // file is rewritten for each case, so a load has to read it from disk again.
        dir.Write("scenes/Bad.json", std::string(R"({"objects": )") + c.objects + "}");
        // Emptied for each case, so the first line found below belongs to this load.
        world.Log().Clear();
        TraceOf(world).lines.clear();
        EXPECT_FALSE(Scenes().LoadScene("Bad"));
        // Stops the test here if nothing was logged, since front() on an empty list is undefined.
        ASSERT_FALSE(world.Log().Lines().empty());
        EXPECT_NE(world.Log().Lines().front().text.find(c.expected), std::string::npos)
            << world.Log().Lines().front().text;
        EXPECT_EQ(world.ActiveScene().Name(), "Empty");
        EXPECT_NE(world.Find("Existing"), nullptr);
        EXPECT_TRUE(TraceOf(world).lines.empty()) << "no object of the bad file woke up";
    }
}

}  // namespace
