/*
 * Works the toggle, drop-down, input field and colour fades from the outside, with taps, typing
 * and key presses, and checks what they store, show and report. Each test builds its elements
 * under the fixture's one canvas and then reaches them through the driver by path, made of object
 * names joined with slashes. Listeners append to local vectors, so the order and number of
 * notifications are compared along with the final state. Where a result depends on time, the test
 * advances frames itself.
 */
#include <gtest/gtest.h>

#include "UiKit.h"
#include "engine/core/Time.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/InterfaceSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace engine;
using uitest::MakeCanvas;
using uitest::MakeElement;
using uitest::MakeImage;
using uitest::Screen;

namespace {

// Members are built in the order they are declared: the driver and the canvas both need the world,
// and root is read from the canvas, so this order has to stay.
struct WidgetFixture : testing::Test {
    World world{enginetest::QuietWorld()};
    InterfaceDriver ui{world};
    Canvas& canvas = MakeCanvas(world);
    GameObject& root = canvas.GetGameObject();

    // The name given here becomes the last part of the path, so a field called Chat is tapped as
    // Canvas/Chat.
    InputField& MakeField(const char* name, Vector2 at) {
        GameObject& go = MakeImage(world, root, name, at, {300, 40});
        InputField& field = go.AddComponent<InputField>();
        return field;
    }
};

TEST_F(WidgetFixture, AToggleFlipsOnClickAndShowsItsMark) {
    GameObject& go = MakeImage(world, root, "Blood", {0, 0}, {60, 60});
    GameObject& mark = MakeImage(world, go, "Checkmark", {0, 0}, {40, 40});
    Toggle& toggle = go.AddComponent<Toggle>();
    toggle.SetGraphic(mark.GetComponent<Image>());
    std::vector<bool> heard;
    toggle.OnValueChanged().AddListener(Listener<bool>(&heard, [&](bool on) { heard.push_back(on); }));
    // A new toggle starts on without being told to, which is why the first tap turns it off and
    // the first value heard is false.
    EXPECT_TRUE(ui.IsVisible("Canvas/Blood/Checkmark"));
    ui.Tap("Canvas/Blood");
    EXPECT_EQ(ui.ValueOf("Canvas/Blood"), 0);
    EXPECT_FALSE(ui.IsVisible("Canvas/Blood/Checkmark")) << "no mark shows while it is off";
    ui.Tap("Canvas/Blood");
    // The silent setter turns the toggle off unheard, and SetIsOn(false) then finds nothing to
    // change. Neither adds an entry, so the list holds just the two taps.
    toggle.SetIsOnWithoutNotify(false);
    toggle.SetIsOn(false);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST_F(WidgetFixture, ADropDownOpensAListAboveEverythingAndPicksAnItem) {
    GameObject& go = MakeImage(world, root, "Quality", {0, 0}, {300, 40});
    GameObject& caption = MakeElement(world, go, "Label", {0, 0}, {300, 40});
    Text& captionText = caption.AddComponent<Text>();
    captionText.SetRaycastTarget(false);
    Dropdown& dropdown = go.AddComponent<Dropdown>();
    dropdown.SetCaptionText(&captionText);
    // The cover spans x from -200 to 200 and y from -150 to -50, wider than the 300-unit
    // drop-down. As a later sibling it would normally win a tap there.
    GameObject& cover = MakeImage(world, root, "Cover", {0, -100}, {400, 100});  // drawn over the list's place
    (void)cover;
    dropdown.AddOptions({"LOW", "MEDIUM", "HIGH"});
    std::vector<int> heard;
    dropdown.OnValueChanged().AddListener(Listener<int>(&heard, [&](int v) { heard.push_back(v); }));
    ui.Step();
    EXPECT_FALSE(dropdown.IsExpanded());

    ui.Tap("Canvas/Quality");
    ASSERT_TRUE(dropdown.IsExpanded());
    // Items are numbered from zero in the order the options were added, so Item 2 is the third
    // one, HIGH, and picking it makes the value 2.
    EXPECT_TRUE(ui.IsVisible("Canvas/Quality/Dropdown List/Item 2"));
    EXPECT_EQ(ui.TextOf("Canvas/Quality/Dropdown List/Item 2"), "HIGH");
    // Item 2 lies under the cover, but the open list draws over everything.
    ui.Tap("Canvas/Quality/Dropdown List/Item 2");
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(ui.ValueOf("Canvas/Quality"), 2);
    EXPECT_EQ(ui.TextOf("Canvas/Quality"), "HIGH") << "the caption shows the choice";
    EXPECT_EQ(heard, (std::vector<int>{2}));

    // A press anywhere else closes it without a choice.
    ui.Tap("Canvas/Quality");
    // This is pixel (1760, 940): still on the screen, but far from the 300 by 40 box at its
    // centre.
    ui.TapAt(Screen(800, 400));
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(heard.size(), 1u);
    // The drop-down counts as closed right after the press, but its list object is looked up only
    // once a further frame has passed.
    ui.Step();
    EXPECT_EQ(ui.Find("Canvas/Quality/Dropdown List"), nullptr) << "the list is gone";
    dropdown.SetValue(9);
    EXPECT_EQ(dropdown.Value(), 2) << "clamped to the options";
}

TEST_F(WidgetFixture, AnInputFieldTakesTypingAndSubmitsOnReturnOrKeypadEnter) {
    InputField& chat = MakeField("Chat", {0, 0});
    GameObject& shown = MakeElement(world, chat.GetGameObject(), "Text", {0, 0}, {300, 40});
    Text& shownText = shown.AddComponent<Text>();
    shownText.SetRaycastTarget(false);
    chat.SetTextComponent(&shownText);
    std::vector<std::string> ended, submitted;
    chat.OnEndEdit().AddListener(Listener<std::string>(&ended, [&](const std::string& t) { ended.push_back(t); }));
    chat.OnSubmit().AddListener(
        Listener<std::string>(&submitted, [&](const std::string& t) { submitted.push_back(t); }));
    ui.Type("ignored");
    EXPECT_EQ(chat.GetText(), "") << "not focused: typing goes nowhere";
    ui.Tap("Canvas/Chat");
    EXPECT_TRUE(chat.IsFocused());
    ui.Type("gg <b>wp");
    // Backspace takes off just the final p. The characters of the tag count as ordinary text, both
    // when stored and when shown.
    ui.PressKey(KeyCode::Backspace);
    EXPECT_EQ(ui.TextOf("Canvas/Chat"), "gg <b>w");
    EXPECT_EQ(shownText.ShownText(), "gg <b>w") << "typed tags show as typed";
    // Return does three things at once: it drops the focus, raises the submit event and raises the
    // end-of-edit event, both with the full text.
    ui.PressKey(KeyCode::Return);
    EXPECT_FALSE(chat.IsFocused());
    EXPECT_EQ(submitted, (std::vector<std::string>{"gg <b>w"}));
    EXPECT_EQ(ended, (std::vector<std::string>{"gg <b>w"}));

    ui.Tap("Canvas/Chat");
    // Focusing the field again keeps its old text, and new typing goes to the end, giving "gg
    // <b>w!".
    ui.Type("!");
    ui.PressKey(KeyCode::KeypadEnter);
    EXPECT_EQ(submitted.back(), "gg <b>w!");
    EXPECT_EQ(InterfaceSystem::Of(world).Selected(), nullptr);
}

TEST_F(WidgetFixture, EscapeCancelsAndAPressElsewhereEndsTheEdit) {
    InputField& name = MakeField("Name", {0, 100});
    MakeImage(world, root, "Elsewhere", {0, -200}, {100, 100});
    std::vector<std::string> ended;
    name.OnEndEdit().AddListener(Listener<std::string>(&ended, [&](const std::string& t) { ended.push_back(t); }));
    name.SetText("Bob");
    ui.Tap("Canvas/Name");
    ui.Type("by");
    // Escape brings back the text from before the edit, so "Bobby" returns to "Bob". The
    // end-of-edit event is still raised, with the restored text, which is the first entry in the
    // list.
    ui.PressKey(KeyCode::Escape);
    EXPECT_EQ(name.GetText(), "Bob");
    EXPECT_TRUE(name.WasCanceled());
    ui.Tap("Canvas/Name");
    ui.Type("by");
    // Pressing another element ends the edit without cancelling it, so the same typing is kept
    // this time and "Bobby" is the second entry.
    ui.Tap("Canvas/Elsewhere");
    EXPECT_FALSE(name.IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Bob", "Bobby"}));
}

TEST_F(WidgetFixture, ContentTypesAndLimitsKeepTheTextValid) {
    InputField& field = MakeField("Field", {0, 0});
    // A limit of 0 means no limit. Characters that don't fit are dropped and typing goes on: as an
    // integer, "-12a-3.4" loses the letter, the second minus and the dot, leaving "-1234". The
    // limit counts characters, not bytes: the accented letter takes two bytes, so four characters
    // fill five bytes.
    struct Case {
        InputContentType type;
        int limit;
        const char* typed;
        const char* kept;
    } cases[] = {
        {InputContentType::IntegerNumber, 0, "-12a-3.4", "-1234"},
        {InputContentType::DecimalNumber, 0, "3.1.4-", "3.14"},
        {InputContentType::Alphanumeric, 0, "ab_c d9!", "abcd9"},
        {InputContentType::Standard, 4, "h\xC3\xA9llo", "h\xC3\xA9ll"},
        {InputContentType::Standard, 0, "tab\tnew\nline", "tabnewline"},
    };
    for (const Case& c : cases) {
        // One field serves all cases, so what the last case left is cleared before the new type
        // and limit are set.
        field.SetTextWithoutNotify("");
        field.SetContentType(c.type);
        field.SetCharacterLimit(c.limit);
        ui.Tap("Canvas/Field");
        ui.Type(c.typed);
        EXPECT_EQ(field.GetText(), c.kept) << c.typed;
        // Ends this edit, so that the tap of the next case starts a new one.
        ui.PressKey(KeyCode::Return);
    }
    GameObject& shown = MakeElement(world, field.GetGameObject(), "Shown", {0, 0}, {300, 40});
    Text& text = shown.AddComponent<Text>();
    GameObject& hint = MakeElement(world, field.GetGameObject(), "Hint", {0, 0}, {300, 40});
    Text& placeholder = hint.AddComponent<Text>();
    field.SetTextComponent(&text);
    field.SetPlaceholder(&placeholder);
    field.SetContentType(InputContentType::Password);
    field.SetCharacterLimit(0);
    field.SetText("");
    EXPECT_TRUE(placeholder.Enabled()) << "the placeholder shows while the field is empty";
    field.SetText("h\xC3\xA9<i>");
    // The text is six bytes but five characters, hence five stars.
    EXPECT_EQ(text.ShownText(), "*****") << "a password shows a star per character";
    EXPECT_FALSE(placeholder.Enabled());
}

TEST_F(WidgetFixture, FadesRunOnScaledOrUnscaledTimeAndJumpWhenInactive) {
    GameObject& a = MakeImage(world, root, "Scaled", {0, 0}, {10, 10});
    GameObject& b = MakeImage(world, root, "Unscaled", {0, 50}, {10, 10});
    Image& scaled = *a.GetComponent<Image>();
    Image& unscaled = *b.GetComponent<Image>();
    scaled.SetColor(Color(1, 1, 1, 0.8f));
    world.Clock().SetTimeScale(0.5);
    // The third argument chooses real time over scaled time, and the fourth says whether alpha
    // takes part in the fade.
    scaled.CrossFadeColor(Color::red, 1, false, true);
    unscaled.CrossFadeColor(Color(0, 0, 1, 0), 1, true, false);
    // At 60 steps a second and a time scale of 0.5, the scaled fade has run 0.25 s of its 1 s, so
    // green falls from 1 to 0.75. The other has run 0.5 s, so red is at 0.5.
    ui.Step(30);  // 0.5 s of real time
    EXPECT_NEAR(ui.ColorOf("Canvas/Scaled").g, 0.75f, 0.02f) << "a quarter of the way on scaled time";
    EXPECT_NEAR(ui.ColorOf("Canvas/Unscaled").r, 0.5f, 0.02f) << "half way on real time";
    EXPECT_FLOAT_EQ(ui.ColorOf("Canvas/Unscaled").a, 1) << "alpha left alone";
    // That makes 61 steps, one past the full second, so the unscaled fade is over. Its target
    // alpha of 0 was never applied.
    ui.Step(31);
    EXPECT_TRUE(ui.ColorOf("Canvas/Unscaled") == Color::blue);
    EXPECT_TRUE(unscaled.FadeTint() == Color(0, 0, 1, 1));
    // After 121 steps scaled time stands just above 1 s, which ends the slower fade too.
    ui.Step(60);
    EXPECT_TRUE(ui.ColorOf("Canvas/Scaled") == Color(1, 0, 0, 0.8f)) << "colour x tint, alpha included";
    EXPECT_FALSE(scaled.IsFading());

    // A new fade replaces the running one; an inactive graphic takes the target at once.
    scaled.CrossFadeColor(Color::white, 1, true, true);
    // Six steps are 0.1 s, so the one-second fade to white is still running when the alpha fade
    // takes its place. The seven steps after that outlast its 0.1 s.
    ui.Step(6);
    scaled.CrossFadeAlpha(0, 0.1f, true);
    ui.Step(7);
    EXPECT_FALSE(ui.IsVisible("Canvas/Scaled")) << "faded out";
    a.SetActive(false);
    // No step follows: the five-second fade must already stand at its target when the call
    // returns.
    scaled.CrossFadeAlpha(1, 5, true);
    EXPECT_FLOAT_EQ(scaled.FadeTint().a, 1);
}

}  // namespace
