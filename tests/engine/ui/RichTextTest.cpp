/*
 * Pins down the markup that Text accepts: Strip gives the readable characters, Parse gives runs
 * with their colour, size and boldness, and Escape makes typed text immune to both. A tag counts
 * only when it is well formed; anything else stays in the text as ordinary characters. The last
 * test follows the runs through a Text component, where fades and canvas groups multiply into
 * their alpha.
 */
#include <gtest/gtest.h>

#include "UiKit.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

TEST(RichText, TagsComeOutOfTheTextAPersonReads) {
    // Tag names match in either case, and an opening tag needs no closing one. A known tag with an
    // unknown colour name still disappears. An unmatched closing tag, an unknown tag name, an
    // empty value, a value on b or a missing > leaves the characters as they are.
    struct Case {
        const char* text;
        const char* shown;
    } cases[] = {
        {"<color=#18FFFFFF>Bob</color> IS REVIVING YOU", "Bob IS REVIVING YOU"},
        {"REQUEST KICK <COLOR=green>2/3</COLOR>", "REQUEST KICK 2/3"},
        {"B\n<color=whie><size=13>12m</size></color>", "B\n12m"},
        {"<b><i>bold</i></b> and <Size=20>big", "bold and big"},
        {"a < b and c > d", "a < b and c > d"},
        {"stray </color> closing", "stray </color> closing"},
        {"<colour=red>x</colour>", "<colour=red>x</colour>"},
        {"<color=>x", "<color=>x"},
        {"<b=1>x", "<b=1>x"},
        {"<color=red", "<color=red"},
        {"<<color=red>x</color>", "<x"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RichText::Strip(c.text), c.shown) << c.text;
    }
}

TEST(RichText, RunsCarryColourSizeAndStyleWithNestingAndUnclosedTags) {
    // The closing color tag comes while size is still open and must end only the colour, so gh is
    // white again but still 30 high. B and the last color are never closed and run to the end.
    auto runs =
        RichText::Parse("ab<color=red>cd<size=30>ef</color>gh</size><B>ij<color=#00FF0080>kl", Color::white, 14);
    // Stops the test on a wrong count, since the loop below indexes want by the number of runs.
    ASSERT_EQ(runs.size(), 6u);
    struct Want {
        const char* text;
        Color color;
        int size;
        bool bold;
    } want[] = {{"ab", Color::white, 14, false}, {"cd", Color::red, 14, false},
                {"ef", Color::red, 30, false},   {"gh", Color::white, 30, false},
                {"ij", Color::white, 14, true},  {"kl", Color(0, 1, 0, 128 / 255.f), 14, true}};
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].text, want[i].text);
        EXPECT_TRUE(runs[i].color == want[i].color) << want[i].text;
        EXPECT_EQ(runs[i].size, want[i].size) << want[i].text;
        EXPECT_EQ(runs[i].bold, want[i].bold) << want[i].text;
    }
    // The name green in markup means 008000, a darker shade than the full 00FF00 of Color::green.
    EXPECT_TRUE(RichText::Parse("<color=GREEN>x", Color::white, 1)[0].color == *Color::FromHex("008000"));
    EXPECT_TRUE(RichText::Parse("<color=nope>x", Color::blue, 1)[0].color == Color::blue)
        << "an unknown colour keeps the colour";
    // A size of 0 is ignored and the base size stays, though the tag itself is still taken out.
    EXPECT_EQ(RichText::Parse("<size=0>x", Color::blue, 9)[0].size, 9);
}

TEST(RichText, EscapedUserTextShowsExactlyAsTyped) {
    const char* typed[] = {"<color=red>pwned</color>", "<b>",  "</size>", "a<b>c</b>", "<\xE2\x80\x8B", "<<<>>>",
                           "<size=500>HUGE",           "plain"};
    for (const char* t : typed) {
        std::string escaped = RichText::Escape(t);
        EXPECT_EQ(RichText::Strip(escaped), t);
        // The escaped text sits inside a real tag, as a name in a chat line would. A tag that
        // survived would split the run, change its look or close the outer colour early.
        auto runs = RichText::Parse("<color=#FF0000>" + escaped + "</color>", Color::white, 14);
        ASSERT_EQ(runs.size(), 1u) << t;
        EXPECT_TRUE(runs[0].color == Color::red && runs[0].size == 14 && !runs[0].bold) << "no tag took effect: " << t;
    }
}

TEST(RichText, ATextShowsItsRunsThroughFadesAndGroups) {
    World world(enginetest::QuietWorld());
    Canvas& canvas = uitest::MakeCanvas(world);
    CanvasGroup& group = canvas.GetGameObject().AddComponent<CanvasGroup>();
    GameObject& label = uitest::MakeElement(world, canvas.GetGameObject(), "Label", {0, 0}, {200, 40});
    Text& text = label.AddComponent<Text>();
    text.SetText("<color=#FF000080>KILLED</color> by you");
    text.SetColor(Color(1, 1, 1, 1));
    group.SetAlpha(0.5f);
    // A duration of 0 takes effect at once, so the runs can be read without stepping the world.
    text.CrossFadeAlpha(0.5f, 0, true);
    auto runs = text.ShownRuns();
    ASSERT_EQ(runs.size(), 2u);
    // The tag's own alpha (0x80, 128 / 255), the group's 0.5 and the fade's 0.5 multiply to about
    // 0.125. The second run starts from the text's alpha of 1 and ends at 0.25.
    EXPECT_NEAR(runs[0].color.a, (128 / 255.f) * 0.5f * 0.5f, 1e-4f);
    EXPECT_NEAR(runs[1].color.a, 0.25f, 1e-4f);
    EXPECT_EQ(text.ShownText(), "KILLED by you");
    text.SetSupportRichText(false);
    EXPECT_EQ(text.ShownText(), "<color=#FF000080>KILLED</color> by you");
    std::string huge(Text::kMaxLength + 10, 'x');
    text.SetText(huge);
    // Text over the limit is cut, not refused: the ten extra characters are dropped.
    EXPECT_EQ(text.GetText().size(), Text::kMaxLength);
}

}  // namespace
