/*
 * Loads a complete interface from JSON, works it through the driver as a player would, and checks
 * the calls that arrive in a game component. Widgets name a target object by id and a method by
 * its registered name; the loader ties the two together, and MenuProbe writes each call into a
 * list. The later tests copy such a tree, to see where its bindings then point, and load faulty
 * files, which must report the fault and create nothing. MenuProbe has to be registered under the
 * type name used in the JSON, which the last line does.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "TempDir.h"
#include "UiKit.h"
#include "engine/core/Registration.h"
#include "engine/files/Instantiate.h"
#include "engine/files/SceneSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// A game component the interface calls by name, as a settings menu or a spawn screen would.
class MenuProbe : public Component {
public:
    // One entry per call with its argument, in order of arrival, so a test can compare the whole
    // history at once.
    std::vector<std::string> calls;
    // Both references are filled from the ids in the scene file. A probe added from code, or
    // loaded without these fields, leaves them unset.
    Ref<GameObject> SpawnMenu;
    Ref<Text> AmmoText;

    // Ties the field names in the file to the members; a new field must be listed here before a
    // scene can set it.
    template <class V>
    void Fields(V& v) {
        v("SpawnMenu", SpawnMenu);
        v("AmmoText", AmmoText);
    }
    // The names a binding may use. The parameters of each function count as well: a binding is
    // refused when no method of that name fits what it passes.
    template <class M>
    static void Methods(M& m) {
        m("OnSpawn", &MenuProbe::OnSpawn);
        m("OnSensitivityChange", &MenuProbe::OnSensitivityChange);
        m("OnChangeShowBlood", &MenuProbe::OnChangeShowBlood);
        m("ChangeGameQuality", &MenuProbe::ChangeGameQuality);
        m("OnChatFinish", &MenuProbe::OnChatFinish);
        m("ChangeWindow", &MenuProbe::ChangeWindow);
        m("Resume", &MenuProbe::Resume);
    }
    // Uses both references without checking them, so a scene that binds this method has to set
    // SpawnMenu and AmmoText.
    void OnSpawn() {
        calls.push_back("OnSpawn");
        SpawnMenu->SetActive(false);
        AmmoText->SetText("<color=#FFFFFF>30</color>/90");
    }
    // Keeps one decimal place as a whole number, cutting off the rest: 7.5 is recorded as 75.
    void OnSensitivityChange(float v) { calls.push_back("OnSensitivityChange " + std::to_string(int(v * 10))); }
    void OnChangeShowBlood(bool on) { calls.push_back(std::string("OnChangeShowBlood ") + (on ? "on" : "off")); }
    void ChangeGameQuality(int q) { calls.push_back("ChangeGameQuality " + std::to_string(q)); }
    void OnChatFinish(const std::string& text) { calls.push_back("OnChatFinish " + text); }
    void ChangeWindow(int id) { calls.push_back("ChangeWindow " + std::to_string(id)); }
    void Resume() { calls.push_back("Resume"); }
};

// The ids are what the references and bindings use, and Menu points at objects that appear further
// down, so an id may be used before its object is described. The tests rely on the paths, sizes
// and start values here; change them together. HUD fills the canvas but has no image to catch
// presses. Labels inside widgets turn RaycastTarget off, so a press lands on the widget's own
// image. Resume has two bindings, the first with a fixed argument.
const char* kInterface = R"({"objects": [
  {"name": "Menu", "id": "menu", "components": [{"type": "test.MenuProbe", "fields": {"SpawnMenu": "spawn", "AmmoText": "ammo"}}]},
  {"name": "Canvas", "components": [{"type": "Canvas", "fields": {"ReferenceResolution": [1280, 720]}}],
   "children": [
    {"name": "HUD", "components": [{"type": "RectTransform", "fields": {"AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0]}}],
     "children": [
      {"name": "HealthBar", "components": [
        {"type": "RectTransform", "fields": {"AnchorMin": [0, 0], "AnchorMax": [0, 0], "Pivot": [0, 0],
                                             "AnchoredPosition": [20, 20], "SizeDelta": [300, 24]}},
        {"type": "Image", "fields": {"Sprite": "HealthFill", "Type": "Filled", "FillAmount": 0.75, "Color": "00FF00"}}]},
      {"name": "AmmoText", "id": "ammo", "components": [
        {"type": "RectTransform", "fields": {"AnchorMin": [1, 0], "AnchorMax": [1, 0], "Pivot": [1, 0],
                                             "AnchoredPosition": [-20, 20], "SizeDelta": [200, 40]}},
        {"type": "Text", "fields": {"Text": "--/--", "FontSize": 28, "Alignment": "LowerRight"}}]}]},
    {"name": "SpawnMenu", "id": "spawn", "components": [
      {"type": "RectTransform", "fields": {"AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0]}},
      {"type": "CanvasGroup"}, {"type": "Image", "fields": {"Color": "#00000080"}}],
     "children": [
      {"name": "SpawnButton", "components": [
        {"type": "RectTransform", "fields": {"AnchoredPosition": [0, -200], "SizeDelta": [240, 60]}},
        {"type": "Image"},
        {"type": "Button", "fields": {"OnClick": [{"target": "menu", "method": "OnSpawn"}]}}],
       "children": [{"name": "Label", "components": [
         {"type": "RectTransform", "fields": {"AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0]}},
         {"type": "Text", "fields": {"Text": "<b>SPAWN</b>", "RaycastTarget": false}}]}]},
      {"name": "Settings", "components": [{"type": "RectTransform", "fields": {"AnchoredPosition": [0, 100], "SizeDelta": [600, 300]}}],
       "children": [
        {"name": "Sensitivity", "components": [
          {"type": "RectTransform", "fields": {"AnchoredPosition": [0, 100], "SizeDelta": [400, 30]}},
          {"type": "Image"},
          {"type": "Slider", "fields": {"MinValue": 0, "MaxValue": 10, "Value": 3,
                                        "OnValueChanged": [{"target": "menu", "method": "OnSensitivityChange"}]}}]},
        {"name": "Blood", "id": "blood", "components": [
          {"type": "RectTransform", "fields": {"AnchoredPosition": [-200, 40], "SizeDelta": [50, 50]}},
          {"type": "Image"},
          {"type": "Toggle", "fields": {"Graphic": "check", "OnValueChanged": [{"target": "menu", "method": "OnChangeShowBlood"}]}}],
         "children": [{"name": "Checkmark", "id": "check", "components": [
           {"type": "RectTransform", "fields": {"SizeDelta": [40, 40]}}, {"type": "Image", "fields": {"RaycastTarget": false}}]}]},
        {"name": "Quality", "components": [
          {"type": "RectTransform", "fields": {"AnchoredPosition": [150, 40], "SizeDelta": [200, 40]}},
          {"type": "Image"},
          {"type": "Dropdown", "fields": {"Options": [{"Text": "LOW"}, {"Text": "MEDIUM"}, {"Text": "HIGH"}], "Value": 1,
                                          "CaptionText": "qualityLabel", "ItemHeight": 30,
                                          "OnValueChanged": [{"target": "menu", "method": "ChangeGameQuality"}]}}],
         "children": [{"name": "Label", "id": "qualityLabel", "components": [
           {"type": "RectTransform", "fields": {"AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0]}},
           {"type": "Text", "fields": {"RaycastTarget": false}}]}]},
        {"name": "Chat", "components": [
          {"type": "RectTransform", "fields": {"AnchoredPosition": [0, -40], "SizeDelta": [400, 40]}},
          {"type": "Image"},
          {"type": "InputField", "fields": {"CharacterLimit": 60, "TextComponent": "chatText", "Placeholder": "chatHint",
                                            "OnEndEdit": [{"target": "menu", "method": "OnChatFinish"}]}}],
         "children": [
          {"name": "Text", "id": "chatText", "components": [{"type": "RectTransform"}, {"type": "Text", "fields": {"RaycastTarget": false}}]},
          {"name": "Placeholder", "id": "chatHint", "components": [{"type": "RectTransform"}, {"type": "Text", "fields": {"Text": "Say something", "RaycastTarget": false}}]}]},
        {"name": "Resume", "components": [
          {"type": "RectTransform", "fields": {"AnchoredPosition": [0, -100], "SizeDelta": [200, 40]}},
          {"type": "Image"},
          {"type": "Button", "fields": {"OnClick": [{"target": "menu", "method": "ChangeWindow", "argument": 2},
                                                    {"target": "menu", "method": "Resume"}]}}]}]}]}]}
]})";

// The path is relative, so the tests must run from the directory that holds assets. If the file
// cannot be opened, the result is an empty string and not an error here.
std::string ShippedProjectSettings() {
    std::ifstream in("assets/ProjectSettings.json");
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct SceneInterfaceFixture : testing::Test {
    // The members are already built when this body runs, so the world exists before the files are
    // written. Nothing reads the scene until SetUp, which comes after the constructor.
    SceneInterfaceFixture() {
        dir.Write("ProjectSettings.json", ShippedProjectSettings());
        dir.Write("scenes/Match.json", kInterface);
    }
    void SetUp() override {
        // Loading happens here and not in the constructor because ASSERT_TRUE has to return from a
        // void function. The last log line is read only if loading fails, when it should name the
        // fault.
        ASSERT_TRUE(world.Static<SceneSystem>().LoadScene("Match")) << world.Log().Lines().back().text;
        menu = world.Find("Menu")->GetComponent<MenuProbe>();
        // One frame passes before a test looks at the interface or touches it.
        ui.Step();
    }
    // Must stay above world, which takes its path; being destroyed in reverse order, the directory
    // also outlives the world that uses it.
    enginetest::TempDir dir;
    World world{enginetest::QuietWorld("w", dir.Path())};
    InterfaceDriver ui{world};
    MenuProbe* menu = nullptr;
};

TEST_F(SceneInterfaceFixture, AnInterfaceFromASceneIsPressedAndReadBack) {
    EXPECT_TRUE(ui.IsVisible("Canvas/SpawnMenu/SpawnButton"));
    // The button has no text of its own; the driver finds it on the Label child. TextOf leaves the
    // tags out and RichTextOf keeps them.
    EXPECT_EQ(ui.TextOf("Canvas/SpawnMenu/SpawnButton"), "SPAWN");
    EXPECT_EQ(ui.RichTextOf("Canvas/SpawnMenu/SpawnButton"), "<b>SPAWN</b>");
    EXPECT_FLOAT_EQ(ui.FillOf("Canvas/HUD/HealthBar"), 0.75f);
    EXPECT_TRUE(ui.ColorOf("Canvas/HUD/HealthBar") == Color::green);
    // Laid out from the file on a 1280 x 720 reference shown on the 1920 x 1080 screen: 1.5 pixels per unit.
    Vector2 bar = ui.ScreenCenterOf("Canvas/HUD/HealthBar");
    // The pivot is the bar's lower-left corner, so its centre is half the size further on: 170
    // units across and 32 up, or 255 and 48 pixels.
    EXPECT_NEAR(bar.x, (20 + 150) * 1.5f, 1e-2f);
    EXPECT_NEAR(bar.y, (20 + 12) * 1.5f, 1e-2f);
    Vector2 ammo = ui.ScreenCenterOf("Canvas/HUD/AmmoText");
    // Anchored by its lower-right corner 20 units in, the text has its centre another 100 units to
    // the left: 120 units are 180 pixels, so 1740.
    EXPECT_NEAR(ammo.x, 1920 - (20 + 100) * 1.5f, 1e-2f);

    ui.Tap("Canvas/SpawnMenu/SpawnButton");
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"OnSpawn"}));
    // OnSpawn switched off the whole SpawnMenu. The button is hidden through its parent, not by a
    // change of its own.
    EXPECT_FALSE(ui.IsVisible("Canvas/SpawnMenu/SpawnButton"));
    EXPECT_EQ(ui.TextOf("Canvas/HUD/AmmoText"), "30/90");
    // Gone from the screen, it cannot be pressed again.
    ui.Tap("Canvas/SpawnMenu/SpawnButton");
    EXPECT_EQ(menu->calls.size(), 1u);
}

TEST_F(SceneInterfaceFixture, WidgetEventsCallGameMethodsWithTheirValues) {
    EXPECT_FLOAT_EQ(ui.ValueOf("Canvas/SpawnMenu/Settings/Sensitivity"), 3);
    Vector2 slider = ui.ScreenCenterOf("Canvas/SpawnMenu/Settings/Sensitivity");
    // The offset is in screen pixels: the slider is 400 units or 600 pixels wide, so 150 pixels
    // right of its centre is three quarters of the range 0 to 10, which is 7.5.
    ui.PressAt(slider + Vector2(0.25f * 400 * 1.5f, 0));  // three quarters along
    ui.Release();
    EXPECT_FLOAT_EQ(ui.ValueOf("Canvas/SpawnMenu/Settings/Sensitivity"), 7.5f);

    // The file gives the toggle no start value and it begins switched on. The Graphic field makes
    // the checkmark follow its state.
    EXPECT_TRUE(ui.IsVisible("Canvas/SpawnMenu/Settings/Blood/Checkmark"));
    ui.Tap("Canvas/SpawnMenu/Settings/Blood");
    EXPECT_FALSE(ui.IsVisible("Canvas/SpawnMenu/Settings/Blood/Checkmark"));

    EXPECT_EQ(ui.TextOf("Canvas/SpawnMenu/Settings/Quality"), "MEDIUM");
    ui.Tap("Canvas/SpawnMenu/Settings/Quality");
    // The list is not in the scene file; it appears under the dropdown when that is opened, so the
    // first tap has to come before this path can be used. Items count from 0.
    ui.Tap("Canvas/SpawnMenu/Settings/Quality/Dropdown List/Item 0");
    EXPECT_EQ(ui.TextOf("Canvas/SpawnMenu/Settings/Quality"), "LOW");

    EXPECT_TRUE(ui.IsVisible("Canvas/SpawnMenu/Settings/Chat/Placeholder"));
    ui.Tap("Canvas/SpawnMenu/Settings/Chat");
    ui.Type("<color=red>gg</color>");
    EXPECT_FALSE(ui.IsVisible("Canvas/SpawnMenu/Settings/Chat/Placeholder"));
    // TextOf strips tags, so the typed tags show up here only because the field displays them as
    // plain characters. The method bound to OnEndEdit still gets the text without any escaping.
    EXPECT_EQ(ui.TextOf("Canvas/SpawnMenu/Settings/Chat/Text"), "<color=red>gg</color>") << "shown as typed";
    // Return ends the edit, and that sends OnChatFinish before the tap on Resume.
    ui.PressKey(KeyCode::Return);

    ui.Tap("Canvas/SpawnMenu/Settings/Resume");
    // The exact list also shows that loading the start values, 3 for the slider and MEDIUM for the
    // dropdown, called nothing. The two bindings of Resume run in the order of the file.
    EXPECT_EQ(menu->calls,
              (std::vector<std::string>{"OnSensitivityChange 75", "OnChangeShowBlood off", "ChangeGameQuality 0",
                                        "OnChatFinish <color=red>gg</color>", "ChangeWindow 2", "Resume"}));
}

TEST_F(SceneInterfaceFixture, CopiesOfAnInterfaceCallIntoTheirOwnTree) {
    // A panel whose button calls both a component outside it and one on the panel itself.
    GameObject& panel = ui.Get("Canvas/SpawnMenu");
    // This probe has no references set, so the test binds Resume on it, which uses none, and not
    // OnSpawn.
    MenuProbe& own = panel.AddComponent<MenuProbe>();
    // Comes second, after the binding to Menu from the file; the checks below count on that order.
    ui.Get("Canvas/SpawnMenu/SpawnButton").GetComponent<Button>()->OnClick().AddBinding({&panel, "Resume", {}, false});
    GameObject* copy = Instantiate(panel, &ui.Get("Canvas").GetTransform());
    ASSERT_NE(copy, nullptr);
    // Gives the copy a path of its own, since the original has the same name and the same parent.
    copy->SetName("SpawnMenuCopy");
    const auto& bindings =
        copy->GetTransform().Find("SpawnButton")->GetGameObject().GetComponent<Button>()->OnClick().Bindings();
    ASSERT_EQ(bindings.size(), 2u);
    // Only references to objects within the copied tree are moved over to the copy. Menu lies
    // outside, so both panels go on calling the same one.
    EXPECT_EQ(bindings[0].target.Get(), world.Find("Menu")) << "outside the copy: the same object";
    EXPECT_EQ(bindings[1].target.Get(), copy) << "inside the copy: the copy's own";
    // The copy lies over the original: a press there is the copy's.
    ui.Tap("Canvas/SpawnMenuCopy/SpawnButton");
    // The press runs both bindings: OnSpawn on the shared Menu, which hides the original panel,
    // then Resume on the copy's probe. The original's probe hears nothing.
    EXPECT_EQ(copy->GetComponent<MenuProbe>()->calls, (std::vector<std::string>{"Resume"}));
    EXPECT_TRUE(own.calls.empty());
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"OnSpawn"}));
}

TEST(SceneInterfaceFiles, BindingsToMissingMethodsAreFaultsOfTheFile) {
    // The widget is a piece of JSON put into an otherwise good scene, and the fault is a part of
    // the message expected in the log. A button must match the argument count exactly:
    // ChangeWindow needs one and Resume takes none. A slider may call a method that takes its
    // value or one that takes nothing, hence the different wording.
    struct Case {
        const char* widget;
        const char* fault;
    } cases[] = {
        {R"({"type": "Button", "fields": {"OnClick": [{"target": "menu", "method": "Nope"}]}})",
         "no component of 'menu' has a method 'Nope' taking 0 arguments"},
        {R"({"type": "Button", "fields": {"OnClick": [{"target": "menu", "method": "ChangeWindow"}]}})",
         "'ChangeWindow' taking 0 arguments"},
        {R"({"type": "Button", "fields": {"OnClick": [{"target": "menu", "method": "Resume", "argument": 1}]}})",
         "'Resume' taking 1 argument"},
        {R"({"type": "Slider", "fields": {"OnValueChanged": [{"target": "menu", "method": "Missing"}]}})",
         "taking the widget's value or nothing"},
        {R"({"type": "Button", "fields": {"OnClick": [{"target": "ghost", "method": "Resume"}]}})",
         "no object with the id 'ghost'"},
        {R"({"type": "Button", "fields": {"OnClick": [{"target": "menu", "method": "Resume", "delay": 1}]}})",
         "unknown field"},
        {R"({"type": "Text", "fields": {"Alignment": "Middle"}})", "'Middle' is not one of UpperLeft"},
    };
    for (const Case& c : cases) {
        // A new directory and world for each case, so that a fault logged by one cannot satisfy
        // the check of the next.
        enginetest::TempDir dir;
        dir.Write("ProjectSettings.json", ShippedProjectSettings());
        // The text stops inside W's component list; the widget is added as its last entry and the
        // tail closes the brackets. Added brackets in one part need their partners in the other.
        dir.Write("scenes/Bad.json", std::string(R"({"objects": [
          {"name": "Menu", "id": "menu", "components": [{"type": "test.MenuProbe"}]},
          {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "W", "components": [{"type": "RectTransform"}, )") +
                                         c.widget + "]}]}]}");
        World world(enginetest::QuietWorld("w", dir.Path()));
        EXPECT_FALSE(world.Static<SceneSystem>().LoadScene("Bad")) << c.widget;
        EXPECT_TRUE(world.Log().Contains(c.fault)) << c.widget << " should report: " << c.fault;
        // Canvas itself is described correctly and comes before the faulty widget, so finding it
        // would mean the loader had kept half a scene.
        EXPECT_EQ(world.Find("Canvas"), nullptr) << "nothing of a bad file is made";
    }
}

}  // namespace

// Gives the class the type name that the scene texts above use; without it they could not create
// the component.
ENGINE_REGISTER_COMPONENT(MenuProbe, "test.MenuProbe", 0);
