/*
 * Checks that animation clips and controllers load from JSON and that faulty ones are refused with
 * a message. Each test gives a world a root directory, either the shipped assets or a temporary
 * one, and makes it current with a Scope so that Resources::Load reads from that root. A failed
 * load returns null and leaves its reason in the world's log. One test also goes through the rules
 * by which a clip picks the events of a time span.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Recorder.h"
#include "TempDir.h"
#include "engine/anim/AnimatorController.h"
#include "engine/files/AssetStore.h"

using namespace engine;

namespace {

TEST(AnimationFiles, EveryShippedClipAndControllerLoads) {
    World world(enginetest::QuietWorld("w", "assets"));
    World::Scope scope(world);
    int clips = 0, controllers = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("assets/animation")) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        // Asset names are relative to the root and have no extension:
        // assets/animation/Rifle_Reload.json becomes animation/Rifle_Reload.
        std::string name = std::filesystem::relative(entry.path(), "assets").replace_extension().string();
        // The type to load is chosen by the file name's ending alone, so a controller has to be
        // named accordingly or it is loaded as a clip.
        bool controller = name.ends_with("Controller");
        bool loaded = controller ? Resources::Load<AnimatorController>(name) != nullptr
                                 : Resources::Load<AnimationClip>(name) != nullptr;
        // The log may be empty, and back() on an empty list is undefined, hence the test before
        // it.
        EXPECT_TRUE(loaded) << name << ": " << (world.Log().Lines().empty() ? "" : world.Log().Lines().back().text);
        ++(controller ? controllers : clips);
    }
    // Without these minimum counts an empty directory would pass, as the loop would check nothing.
    EXPECT_GE(clips, 10);
    EXPECT_GE(controllers, 2);
    auto rifle = Resources::Load<AnimatorController>("animation/RifleController");
    ASSERT_NE(rifle, nullptr);
    EXPECT_FLOAT_EQ(rifle->LengthOf(0, rifle->Layers()[0].FindState(AnimatorController::Hash("Reload"))), 3);
    auto reload = Resources::Load<AnimationClip>("animation/Rifle_Reload");
    ASSERT_EQ(reload->Events().size(), 3u);
    EXPECT_EQ(reload->Events()[1].Int, 1);
    // An event without an Int must stay distinguishable from one whose Int is 0.
    EXPECT_FALSE(Resources::Load<AnimationClip>("animation/Rifle_Fire")->Events()[0].HasInt());
}

TEST(AnimationFiles, EventsAreKeptInTimeOrderAndPassedOncePerLoop) {
    enginetest::TempDir dir;
    // Listed out of order on purpose of the test: sorted by time they are A at 0.25, B at 0.5 and
    // C at 1.
    dir.Write("c.json", R"({"Length": 1, "Loop": true,
        "Events": [{"Function": "B", "Time": 0.5}, {"Function": "A", "Time": 0.25}, {"Function": "C", "Time": 1}]})");
    World world(enginetest::QuietWorld("w", dir.Path()));
    World::Scope scope(world);
    auto clip = Resources::Load<AnimationClip>("c");
    ASSERT_NE(clip, nullptr);
    auto names = [](const std::vector<const AnimationEvent*>& events) {
        std::string out;
        for (auto* e : events) {
            out += e->Function;
        }
        return out;
    };
    EXPECT_EQ(names(clip->EventsBetween(0, 0.3, true, false)), "A");
    // Times run on over the loops, and a span leaves out its start but includes its end. From 0.3
    // to 2.6 that gives B 0.5, C 1, A 1.25, B 1.5, C 2, A 2.25 and B 2.5.
    EXPECT_EQ(names(clip->EventsBetween(0.3, 2.6, true, false)), "BCABCAB") << "C at the end of a loop";
    EXPECT_EQ(names(clip->EventsBetween(0.25, 0.25, true, true)), "A") << "an event on the first step's start";
    EXPECT_EQ(names(clip->EventsBetween(0.25, 0.25, true, false)), "");
    EXPECT_EQ(names(clip->EventsBetween(0.6, 0.2, true, false)), "BA") << "played backwards";
    EXPECT_EQ(names(clip->EventsBetween(0.6, 0.5, true, false)), "B") << "a backward step reaches its end";
    // The event at 0.5 went out with the step that ended there; leaving out the start keeps it
    // from firing twice.
    EXPECT_EQ(names(clip->EventsBetween(0.5, 0.3, true, false)), "") << "and does not pass it again";
    EXPECT_EQ(names(clip->EventsBetween(0.3, 7.0, false, false)), "BC") << "no loop: once";
    // A billion loops of three events would make three billion entries; the cap keeps one huge
    // step from building such a list.
    EXPECT_EQ(clip->EventsBetween(0, 1e9, true, false).size(), AnimationClip::kMaxEventsPerStep) << "bounded";
}

TEST(AnimationFiles, BadClipsAndControllersAreRefusedWithTheirFaults) {
    struct Case {
        const char* type;  // "clip" or "controller"
        const char* json;
        // Part of the text expected in the log, not the whole message.
        const char* fault;
    } cases[] = {
        {"clip", R"({"Length": 0})", "a clip lasts more than 0"},
        {"clip", R"({"Length": 1, "Events": [{"Function": "X", "Time": 1.5}]})", "'X' is not within the clip's length"},
        {"clip", R"({"Length": 1, "Events": [{"Time": 0.5}]})", "an event needs a Function name"},
        {"clip", R"({"Length": 1, "Events": [{"Function": "X", "Int": 3000000000}]})", "does not fit 32 bits"},
        {"clip", R"({"Length": 1, "Speed": 2})", "unknown field"},
        {"controller", R"({"Layers": []})", "at least one layer"},
        {"controller", R"({"Layers": [{"Name": "Base", "DefaultState": "Idle", "States": [{"Name": "Run"}]}]})",
         "no state 'Idle' to start in"},
        {"controller", R"({"Layers": [{"Name": "Base", "States": [{"Name": "A"}, {"Name": "A"}]}]})",
         "the state 'A' is declared twice"},
        {"controller", R"({"Layers": [{"Name": "Base", "States": [{"Name": "A"}],
            "Transitions": [{"From": "B", "To": "A", "ExitTime": 1}]}]})",
         "B -> A starts from no state"},
        {"controller", R"({"Layers": [{"Name": "Base", "States": [{"Name": "A"}],
            "Transitions": [{"From": "Any", "To": "C", "ExitTime": 1}]}]})",
         "Any -> C leads to no state"},
        {"controller", R"({"Layers": [{"Name": "Base", "States": [{"Name": "A"}, {"Name": "B"}],
            "Transitions": [{"From": "A", "To": "B"}]}]})",
         "needs an ExitTime or Conditions"},
        {"controller", R"({"Layers": [{"Name": "Base", "States": [{"Name": "A"}, {"Name": "B"}],
            "Transitions": [{"From": "A", "To": "B", "Conditions": [{"Parameter": "Go", "Mode": "If"}]}]}]})",
         "the undeclared parameter 'Go'"},
        {"controller", R"({"Parameters": [{"Name": "Speed", "Type": "Float"}],
            "Layers": [{"Name": "Base", "States": [{"Name": "A"}, {"Name": "B"}],
            "Transitions": [{"From": "A", "To": "B", "Conditions": [{"Parameter": "Speed", "Mode": "If"}]}]}]})",
         "the mode If does not fit the Float parameter 'Speed'"},
        {"controller", R"({"Parameters": [{"Name": "P", "Type": "Vector"}], "Layers": []})", "is not one of Float"},
        {"controller", R"({"Layers": [{"Name": "Base", "States": [{"Name": "A", "Clip": "animation/Missing"}]}]})",
         "asset 'animation/Missing'"},
    };
    // A new directory and world for each case, so neither an earlier log line nor an earlier asset
    // called "bad" can decide the result.
    for (const Case& c : cases) {
        enginetest::TempDir dir;
        dir.Write("bad.json", c.json);
        World world(enginetest::QuietWorld("w", dir.Path()));
        World::Scope scope(world);
        // The std::string makes this compare the text; two const char pointers would compare
        // addresses.
        bool loaded = std::string(c.type) == "clip" ? Resources::Load<AnimationClip>("bad") != nullptr
                                                    : Resources::Load<AnimatorController>("bad") != nullptr;
        EXPECT_FALSE(loaded) << c.json;
        EXPECT_TRUE(world.Log().Contains(c.fault)) << c.json << " should report: " << c.fault;
    }
}

}  // namespace
