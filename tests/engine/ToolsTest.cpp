/*
 * Checks the value tools apart from any world: number formatting, colours, curves, gradients,
 * random numbers and noise. Formatting and hex parsing run through tables of input and expected
 * result, and the rest compare a few points worked out by hand. The random and noise tests sample
 * many values, check their bounds, and then check that the samples really spread.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <set>

#include "engine/math/Mathf.h"
#include "engine/tools/AnimationCurve.h"
#include "engine/tools/Color.h"
#include "engine/tools/Gradient.h"
#include "engine/tools/NumberFormat.h"
#include "engine/tools/RandomGenerator.h"

using namespace engine;

namespace {

// Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. 1.005 gives 1.01 although the
// nearest double lies slightly below it, so rounding works on the decimal digits. A placeholder
// with no matching argument stays in the text, as "{1}" does.
TEST(NumberFormat, TheFormatsOfTheGameTexts) {
    struct Case {
        std::string got, expected;
    };
    for (const auto& [got, expected] : {
             Case{Format("{0:00}:{1:00}", 3, 7), "03:07"},
             Case{Format("{0:00}:{1:00}", 10, 0), "10:00"},
             Case{Format("{0:D2}H:{1:D2}M", 1, 2), "01H:02M"},
             Case{Format("{0:N0}", 1234567), "1,234,567"},
             Case{Format("{0:N0}", 999.5), "1,000"},
             Case{Format("{0:N2}", -1234.5), "-1,234.50"},
             Case{Format("Join Into {0}", "Delta"), "Join Into Delta"},
             Case{Format("{0} + {0} = {1}", 2, 4), "2 + 2 = 4"},
             Case{Format("{{literal}} {0,5}|{0,-5}|", 42), "{literal}    42|42   |"},
             Case{Format("{1}", 5), "{1}"},
             Case{ToString(7, "000"), "007"},
             Case{ToString(1234, "0000"), "1234"},
             Case{ToString(12345, "0000"), "12345"},
             Case{ToString(1234, "00:00"), "12:34"},
             Case{ToString(5, "00:00"), "00:05"},
             Case{ToString(-5, "D2"), "-05"},
             Case{ToString(2.5, "F0"), "3"},
             Case{ToString(-2.5, "F0"), "-3"},
             Case{ToString(0.125f, "F2"), "0.13"},
             Case{ToString(1.005, "F2"), "1.01"},
             Case{ToString(-0.4, "0"), "0"},
             Case{ToString(0.5f, "F1"), "0.5"},
             Case{ToString(3.14159, "0.##"), "3.14"},
             Case{ToString(3.0, "0.##"), "3"},
             Case{ToString(3.1, "0.00"), "3.10"},
             Case{ToString(0.256, "0%"), "26%"},
             Case{ToString(0.5, "P0"), "50 %"},
             Case{ToString(1234567.0, "#,0"), "1,234,567"},
             Case{ToString(1234567.0, "#,##0,K"), "1,235K"},
             Case{ToString(255, "X4"), "00FF"},
             Case{ToString(-3.0, "0;(0);zero"), "(3)"},
             Case{ToString(0.0, "0;(0);zero"), "zero"},
             Case{ToString(0.1f + 0.2f, ""), "0.3"},
             Case{ToString(0.1 + 0.2, "G"), "0.3"},
             Case{ToString(1e20, "G"), "1E+20"},
             Case{ToString(12345.678, "E2"), "1.23E+004"},
             Case{ToString(0.0, "#"), ""},
         }) {
        EXPECT_EQ(got, expected);
    }
    // Zero-padded integers take a short way: it must give what the general formatter gives.
    for (const char* pattern : {"0", "00", "000", "0000"}) {
        // The D format needs the digit count: "000" becomes "D3", and both turn -59 into "-059".
        const std::string digits = "D" + std::to_string(std::strlen(pattern));
        // The smallest 64-bit value matters here: its positive counterpart doesn't fit the type,
        // so plain negation would overflow.
        for (std::int64_t v : {std::int64_t{0}, std::int64_t{-1}, std::int64_t{7}, std::int64_t{-59}, std::int64_t{60},
                               std::int64_t{1234}, std::int64_t{-98765}, std::numeric_limits<std::int64_t>::max(),
                               std::numeric_limits<std::int64_t>::min()}) {
            EXPECT_EQ(ToString(v, pattern), ToString(v, digits)) << pattern << " " << v;
            // Adding a section for negative numbers asks for the same text in a second way:
            // "000;-000" also gives "-059".
            EXPECT_EQ(ToString(v, pattern), ToString(v, std::string(pattern) + ";-" + pattern)) << pattern << " " << v;
        }
    }
}

TEST(Color, HexParsingAndFormatting) {
    struct Case {
        const char* text;
        std::optional<Color> expected;
    };
    for (const auto& [text, expected] : {
             Case{"FF0000", Color::red},
             Case{"#00ff00", Color::green},
             Case{"0000FF80", Color(0, 0, 1, 128 / 255.f)},
             Case{"#FFF", std::nullopt},
             Case{"GG0000", std::nullopt},
             Case{"", std::nullopt},
         }) {
        SCOPED_TRACE(text);
        auto got = Color::FromHex(text);
        // Stops here on a mismatch; when both are empty, the comparison below is skipped.
        ASSERT_EQ(got.has_value(), expected.has_value());
        if (got) {
            EXPECT_TRUE(*got == *expected);
        }
    }
    // 0.5 * 255 is 127.5, which rounds up to 128, or 80 in hex.
    EXPECT_EQ(Color(1, 0.5f, 0).ToHexRGB(), "FF8000");
    EXPECT_EQ(Color(0, 0, 0, 0.5f).ToHexRGBA(), "00000080");
    EXPECT_TRUE(Color::Lerp(Color::black, Color::white, 0.5f) == Color(0.5f, 0.5f, 0.5f, 1));
}

TEST(AnimationCurve, KeysWithTangentsAndFlatEnds) {
    AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 10);
    EXPECT_FLOAT_EQ(linear.Evaluate(1), 5);
    // Outside its keys a curve holds the value of the nearest end and doesn't continue the slope.
    EXPECT_FLOAT_EQ(linear.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(linear.Evaluate(3), 10);
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f) << "slow start";
    // An infinite tangent makes a step: the value stays 1 right up to the next key instead of
    // moving towards 2.
    AnimationCurve stepped({{0, 1, 0, Mathf::Infinity}, {1, 2, 0, 0}});
    EXPECT_FLOAT_EQ(stepped.Evaluate(0.99f), 1);
    // The key for time 0 is given last but is still found, so keys need not be passed in time
    // order.
    AnimationCurve unordered({{1, 4, 0, 0}, {0, 2, 0, 0}});
    EXPECT_FLOAT_EQ(unordered.Evaluate(0), 2);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(5), 0);
}

TEST(Gradient, BlendAndFixedModes) {
    Gradient g;
    // Colour and alpha have separate keys, each with its time last: alpha is 1 at time 0 and 0 at
    // time 1. Halfway, both are mixed to 0.5.
    g.SetKeys({{Color::red, 0}, {Color::blue, 1}}, {{1, 0}, {0, 1}});
    EXPECT_TRUE(g.Evaluate(0.5f) == Color(0.5f, 0, 0.5f, 0.5f));
    EXPECT_TRUE(g.Evaluate(-1) == Color(1, 0, 0, 1));
    g.mode = GradientMode::Fixed;
    // Fixed mode takes the next key instead of mixing: at 0.5 that is the pair at time 1, blue
    // with alpha 0.
    EXPECT_TRUE(g.Evaluate(0.5f) == Color(0, 0, 1, 0));
    EXPECT_TRUE(Gradient().Evaluate(0.3f) == Color::white);
}

TEST(RandomGenerator, SeededRangesAndDeterminism) {
    // a and b share a seed and must give the same numbers; c has another and must not.
    RandomGenerator a(42), b(42), c(43);
    std::vector<std::uint32_t> sa, sc;
    for (int i = 0; i < 8; ++i) {
        sa.push_back(a.NextUInt());
        EXPECT_EQ(sa.back(), b.NextUInt());
        sc.push_back(c.NextUInt());
    }
    EXPECT_NE(sa, sc);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // The upper end is left out for whole numbers but allowed for floats, hence LT here and LE
        // below.
        int v = a.Range(3, 7);
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 7);
        seen.insert(v);
        float f = a.Range(-2.f, 2.f);
        EXPECT_GE(f, -2.f);
        EXPECT_LE(f, 2.f);
        EXPECT_LE(a.InsideUnitSphere().SqrMagnitude(), 1.f);
        EXPECT_NEAR(a.OnUnitSphere().Magnitude(), 1.f, 1e-5f);
    }
    // Exactly 3, 4, 5 and 6 turned up, so no value of the range is out of reach.
    EXPECT_EQ(seen.size(), 4u);
    // An empty range gives its lower end.
    EXPECT_EQ(a.Range(5, 5), 5);
}

TEST(PerlinNoise, StaysInUnitRangeAndIsSmoothAndRepeatable) {
    float last = Mathf::PerlinNoise(0.3f, 0.7f);
    EXPECT_EQ(last, Mathf::PerlinNoise(0.3f, 0.7f));
    // At whole coordinates this noise is exactly in the middle, so sampling just those would look
    // constant.
    EXPECT_FLOAT_EQ(Mathf::PerlinNoise(3, 5), 0.5f);
    // Start at the opposite ends so that the first sample replaces them.
    float lo = 1, hi = 0;
    for (int i = 1; i < 5000; ++i) {
        // y runs from about -20 to 15, so negative coordinates are covered too.
        float x = i * 0.013f, y = i * 0.007f - 20;
        float v = Mathf::PerlinNoise(x, y);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        EXPECT_GE(v, 0.f);
        EXPECT_LE(v, 1.f);
    }
    // A constant 0.5 would pass the bounds above; these two checks demand real variation.
    EXPECT_LT(lo, 0.3f);
    EXPECT_GT(hi, 0.7f);
    EXPECT_LT(std::abs(Mathf::PerlinNoise(10.0f, 1.0f) - Mathf::PerlinNoise(10.001f, 1.0f)), 0.01f);
}

}  // namespace
