/*
 * Builds small worlds from QuietWorld and checks their rules for statics, the current world,
 * lookups, tags, layers, facilities and application callbacks. Tests call a world directly or
 * through Step, then read return values, the world's log or the line list from TraceOf. Recorder
 * components and Probe facilities write to that same list, so one comparison covers the order
 * between them. Step makes its world current; code that needs a current world outside a step opens
 * a World::Scope. The last test loads project settings from disk and uses no world.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Recorder.h"
#include "TempDir.h"
#include "engine/core/Debug.h"
#include "engine/core/LayerMask.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Time.h"

using namespace engine;
using namespace enginetest;

namespace {

// The live count shows destruction without touching a dead object, and value starts at 0 so that a
// write in one world would be noticed in another.
struct Counted {
    static inline int alive = 0;
    Counted() { ++alive; }
    ~Counted() { --alive; }
    int value = 0;
};

TEST(World, StaticsArePerWorldAndGoWithTheWorld) {
    {
        World a(QuietWorld()), b(QuietWorld());
        a.Static<Counted>().value = 7;
        EXPECT_EQ(b.Static<Counted>().value, 0);
        EXPECT_EQ(&a.Static<Counted>(), &a.Static<Counted>());
        // Four Static calls have run, three on a and one on b, yet there is just one object per
        // world.
        EXPECT_EQ(Counted::alive, 2);
    }
    EXPECT_EQ(Counted::alive, 0);
}

TEST(World, CurrentIsTheWorldWhoseCallIsRunning) {
    World a(QuietWorld("a")), b(QuietWorld("b"));
    // Who logs through static calls that name no world, so Debug and Time both have to find the
    // one being stepped.
    struct Who : Component {
        World* seen = nullptr;
        void Update() override {
            seen = &World::Current();
            Debug::Log("frame {}", Time::FrameCount());
        }
    };
    auto& wa = a.CreateGameObject("x").AddComponent<Who>();
    auto& wb = b.CreateGameObject("x").AddComponent<Who>();
    // Unequal step counts tell the worlds apart: a ends at frame 1 and b at frame 2, so "frame 2"
    // in a's log would mean that a message or a count had crossed over.
    a.Step(0.1);
    b.Step(0.1);
    b.Step(0.1);
    EXPECT_EQ(wa.seen, &a);
    EXPECT_EQ(wb.seen, &b);
    EXPECT_TRUE(a.Log().Contains("frame 1"));
    EXPECT_TRUE(b.Log().Contains("frame 2"));
    EXPECT_FALSE(a.Log().Contains("frame 2"));
    // No world is current once Step has returned. CurrentOrNull answers that with null and Current
    // by throwing.
    EXPECT_EQ(World::CurrentOrNull(), nullptr);
    EXPECT_THROW(World::Current(), std::logic_error);
}

TEST(World, SceneSearchFindsFirstActiveComponentInHierarchyOrder) {
    World w(QuietWorld());
    GameObject& off = w.CreateGameObject("Off");
    off.AddComponent<Recorder>();
    off.SetActive(false);
    GameObject& root = w.CreateGameObject("Root");
    GameObject& disabledHolder = w.CreateGameObject("Disabled", &root.GetTransform());
    disabledHolder.AddComponent<Recorder>().SetEnabled(false);
    GameObject& second = w.CreateGameObject("Second", &root.GetTransform());
    second.AddComponent<Recorder>();
    // Off comes first in the hierarchy but is inactive, and Disabled has its component switched
    // off, which leaves Second. Passing true lifts both filters: Off is the first hit and the
    // count goes from 1 to 3.
    EXPECT_EQ(&w.FindObjectOfType<Recorder>()->GetGameObject(), &second);
    EXPECT_EQ(&w.FindObjectOfType<Recorder>(true)->GetGameObject(), &off);
    EXPECT_EQ(w.FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(w.FindObjectsOfType<Recorder>(true).size(), 3u);
    EXPECT_EQ(w.Find("Off"), nullptr) << "Find sees active objects only";
    // Object lookups skip inactive objects but not disabled components.
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), disabledHolder.GetComponent<Recorder>());
    // Off stays inactive under its new parent, so a search from Second finds 1 component, or 2
    // with inactive objects included.
    off.GetTransform().SetParent(&second.GetTransform());
    EXPECT_EQ(second.GetComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(second.GetComponentsInChildren<Recorder>(true).size(), 2u);
    // The upward search starts at the object itself, so this is Second's own Transform and not
    // Root's.
    EXPECT_EQ(second.GetComponentInParent<Transform>(), &second.GetTransform());
}

// Classes for looking components up by a base or an interface: each class's answer is learnt once and must hold
// for every object and every class asked about.
struct Weapon : Component {};
struct Rifle : Weapon {};
// Not a Component. In MarkedWeapon it is a second base beside Weapon, so its address can differ
// from the component's and a lookup has to convert the pointer.
struct Marked {
    virtual ~Marked() = default;
    int mark = 7;
};
struct MarkedWeapon : Weapon, Marked {};

TEST(World, ComponentLookupsFindClassesByTheirBasesAndInterfaces) {
    World w(QuietWorld());
    GameObject& a = w.CreateGameObject("A");
    Recorder& recorder = a.AddComponent<Recorder>();
    Rifle& rifle = a.AddComponent<Rifle>();
    MarkedWeapon& marked = a.AddComponent<MarkedWeapon>();
    GameObject& b = w.CreateGameObject("B");
    Weapon& plain = b.AddComponent<Weapon>();

    for (int round = 0; round < 2; ++round) {  // the second round answers from what the first learnt
        // Both rifle and marked are Weapons; rifle was added first, so the single lookup returns
        // it, and the list below keeps the order of adding.
        EXPECT_EQ(a.GetComponent<Weapon>(), &rifle);
        EXPECT_EQ(a.GetComponent<Rifle>(), &rifle);
        EXPECT_EQ(a.GetComponent<Recorder>(), &recorder);
        EXPECT_EQ(a.GetComponents<Weapon>(), (std::vector<Weapon*>{&rifle, &marked}));
        EXPECT_EQ(a.GetComponents<Component>().size(), 4u) << "the Transform and the three added";
        Marked* found = a.GetComponent<Marked>();
        // ASSERT ends the test here because found is dereferenced next; reading 7 then shows that
        // the pointer reaches the Marked part.
        ASSERT_EQ(found, static_cast<Marked*>(&marked)) << "an interface is reached by a cross-cast";
        EXPECT_EQ(found->mark, 7);
        EXPECT_EQ(b.GetComponent<Weapon>(), &plain);
        EXPECT_EQ(b.GetComponent<Rifle>(), nullptr) << "a base is not its derived class";
        EXPECT_EQ(b.GetComponent<Marked>(), nullptr);
        EXPECT_EQ(b.GetComponent<Recorder>(), nullptr);
    }
    // No Step runs before the next lookup, so rifle has to drop out with the Destroy call itself,
    // whatever the rounds above learnt about its class.
    w.Destroy(&rifle);
    EXPECT_EQ(a.GetComponent<Weapon>(), &marked) << "a component on its way out is not found";
}

TEST(World, TagsAndLayersAreCheckedAgainstTheTables) {
    World w(QuietWorld());
    World::Scope scope(w);
    GameObject& go = w.CreateGameObject("G");
    go.SetTag("Player");
    go.SetTag("NoSuchTag");
    EXPECT_EQ(go.Tag(), "Player");
    EXPECT_TRUE(w.Log().Contains("Tag: NoSuchTag is not defined."));
    EXPECT_TRUE(go.SetLayer(std::string_view("Water")));
    EXPECT_EQ(go.Layer(), 4);
    EXPECT_FALSE(go.SetLayer(std::string_view("Nope")));
    // The table holds 32 names, so 31 is the last index; 32 is refused and Water's 4 stays.
    go.SetLayer(32);
    EXPECT_EQ(go.Layer(), 4);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::LayerToName(2), "Ignore Raycast");
    // An unknown name adds no bit, so the mask is 1 + 16 = 17.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Water", "Nope"}).value, (1u << 0) | (1u << 4));
}

// Records the phases and notices it gets, with the frame order of components around them.
class Probe : public Facility {
public:
    explicit Probe(std::vector<std::string>& out, int order, std::string name)
        : m_out(out), m_order(order), m_name(std::move(name)) {}
    PhaseMask Phases() const override {
        return {FramePhase::Deliver,    FramePhase::FixedStep, FramePhase::Update, FramePhase::LateUpdate,
                FramePhase::EndOfFrame, FramePhase::Render,    FramePhase::Flush};
    }
    int Order() const override { return m_order; }
    void OnPhase(FramePhase p) override {
        // Indexed by the enum's value, so the names must stay in FramePhase order, and Input keeps
        // its place although Phases does not ask for it.
        static const char* names[] = {"Deliver",    "Input",      "FixedStep", "Update",
                                      "LateUpdate", "EndOfFrame", "Render",    "Flush"};
        m_out.push_back(m_name + "." + names[static_cast<int>(p)]);
        EXPECT_NE(World::CurrentOrNull(), nullptr);
    }
    void OnObjectActivated(GameObject& go) override { m_out.push_back(m_name + ".activated " + go.Name()); }
    void OnObjectDeactivated(GameObject& go) override { m_out.push_back(m_name + ".deactivated " + go.Name()); }
    void OnObjectDestroyed(GameObject& go) override { m_out.push_back(m_name + ".destroyed " + go.Name()); }

private:
    std::vector<std::string>& m_out;
    int m_order;
    std::string m_name;
};

TEST(World, FacilitiesRunInTheirPhasesAndHearObjectChanges) {
    World w(QuietWorld());
    auto& trace = TraceOf(w).lines;
    // Added in the opposite order to their Order values, so the trace shows that the lower Order
    // runs first, not the earlier addition.
    w.AddFacility<Probe>(trace, 10, "late");
    w.AddFacility<Probe>(trace, -10, "early");
    EXPECT_NE(w.GetFacility<Probe>(), nullptr);
    GameObject& go = w.CreateGameObject("G");
    go.AddComponent<Recorder>();
    trace.clear();
    w.Step(0.02);
    // A step of 0.02 s holds one fixed step. In FixedStep, Update and LateUpdate the component is
    // called before the facilities.
    EXPECT_EQ(trace,
              (std::vector<std::string>{"early.Deliver", "late.Deliver", "G.Start", "G.FixedUpdate", "early.FixedStep",
                                        "late.FixedStep", "G.Update", "early.Update", "late.Update", "G.LateUpdate",
                                        "early.LateUpdate", "late.LateUpdate", "early.EndOfFrame", "late.EndOfFrame",
                                        "early.Render", "late.Render", "early.Flush", "late.Flush"}));
    trace.clear();
    go.SetActive(false);
    go.SetActive(true);
    w.Destroy(&go);
    // Components hear a change before the facilities do. Destroying the active G sends it
    // OnDisable and OnDestroy, but the facilities get just the destroyed notice, without a
    // deactivated one.
    EXPECT_EQ(trace, (std::vector<std::string>{"G.OnDisable", "early.deactivated G", "late.deactivated G", "G.OnEnable",
                                               "early.activated G", "late.activated G", "G.OnDisable", "G.OnDestroy",
                                               "early.destroyed G", "late.destroyed G"}));
}

// A facility made on first use may appear while other facilities run: during a phase or a notice.
TEST(World, FacilitiesAddedWhileFacilitiesRunJoinFromTheNextPass) {
    struct Late : Facility {
        std::vector<std::string>& out;
        explicit Late(std::vector<std::string>& o) : out(o) {}
        PhaseMask Phases() const override { return {FramePhase::Update}; }
        void OnPhase(FramePhase) override { out.push_back("late.Update"); }
    };
    // Adds facilities from inside a phase and from inside a notice. AddFacility makes a new Late
    // on each call, duplicates included.
    struct Maker : Facility {
        World& world;
        std::vector<std::string>& out;
        Maker(World& w, std::vector<std::string>& o) : world(w), out(o) {}
        PhaseMask Phases() const override { return {FramePhase::Update}; }
        void OnPhase(FramePhase) override {
            // Enough additions to move the facility list while it is being walked.
            for (int i = 0; i < 16; ++i) world.AddFacility<Late>(out);
        }
        void OnObjectActivated(GameObject&) override { world.AddFacility<Late>(out); }
    };
    World w(QuietWorld());
    auto& trace = TraceOf(w).lines;
    w.AddFacility<Maker>(w, trace);
    w.Step(0.02);
    // The 16 Late facilities were added during Update, so none of them may run in that same pass.
    EXPECT_TRUE(trace.empty());
    w.CreateGameObject("G");
    trace.clear();
    w.Step(0.02);
    // The 16 from the first step and the 1 added when G was activated run now; the 16 that Maker
    // adds in this step wait for the next.
    EXPECT_EQ(trace.size(), 17u);
}

TEST(World, EnsureFacilityMakesOneAndThenFindsIt) {
    struct Made : Facility {
        explicit Made(World& w) { TraceOf(w).Add("made"); }
    };
    World w(QuietWorld());
    // No argument is passed, yet the constructor takes a World: EnsureFacility hands over its own.
    Made& made = w.EnsureFacility<Made>();
    EXPECT_EQ(&w.EnsureFacility<Made>(), &made);
    EXPECT_EQ(TraceOf(w).lines, std::vector<std::string>{"made"});
}

TEST(World, ApplicationPauseAndFocusReachEveryComponent) {
    World w(QuietWorld());
    struct App : Component {
        std::vector<std::string> seen;
        void OnApplicationPause(bool p) override { seen.push_back(p ? "paused" : "resumed"); }
        void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
    };
    auto& app = w.CreateGameObject("A").AddComponent<App>();
    w.SetPaused(true);
    w.SetPaused(true);
    w.SetFocused(false);
    w.SetPaused(false);
    // No Step runs, so the callbacks come from the setters themselves. The second SetPaused(true)
    // changes nothing and sends nothing, hence a single "paused".
    EXPECT_EQ(app.seen, (std::vector<std::string>{"paused", "blur", "resumed"}));
    World::Scope scope(w);
    EXPECT_FALSE(w.QuitRequested());
    w.RequestQuit();
    EXPECT_TRUE(w.QuitRequested());
}

}  // namespace

namespace {

TEST(ProjectSettings, TheShippedTableLoadsAndBadTablesAreReported) {
    std::string error;
    // The path is relative, so the tests have to be started from the directory that holds assets.
    ProjectSettings shipped = ProjectSettings::Load("assets/ProjectSettings.json", error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(shipped.NameToLayer("Ignore Raycast"), 2);
    EXPECT_TRUE(shipped.HasTag("MainCamera"));

    TempDir dir;
    struct Case {
        const char* text;
        const char* expected;
    };
    for (auto [text, expected] : {
             Case{"{", "not valid JSON"},
             Case{R"({"layers": ["Default"]})", "expected 32 names"},
             Case{R"({"tags": ["Player"]})", "\"Untagged\" is missing"},
             Case{R"({"tagz": []})", "unknown field 'tagz'"},
         }) {
        dir.Write("ProjectSettings.json", text);
        // Load reports through error, which is reused between rounds; the expected texts differ,
        // so a message left from the round before would fail the check.
        ProjectSettings::Load(dir.Path() / "ProjectSettings.json", error);
        EXPECT_NE(error.find(expected), std::string::npos) << error;
        EXPECT_NE(error.find("ProjectSettings.json"), std::string::npos);
    }
}

}  // namespace
