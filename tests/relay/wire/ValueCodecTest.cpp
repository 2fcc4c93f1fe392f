/*
 * Encodes values and decodes them again to check that what was sent comes back unchanged, then
 * feeds the decoder input it has to refuse. The refusals cover cut, malformed and oversized data,
 * the last under limits the test sets very low. The remaining tests look at the decoded side:
 * filter matching on tables and typed reads, neither of which converts between types.
 */
#include <gtest/gtest.h>

#include <limits>

#include "relay/wire/Codec.h"

using namespace relay;

namespace {

// Wraps an integer in the given number of one-element arrays; a depth of 0 gives the bare integer.
Value Nested(int depth) {
    Value v = int32_t{7};
    for (int i = 0; i < depth; ++i) {
        v = ValueArray{v};
    }
    return v;
}

Value EveryKind() {
    return Table{
        {"null", Value()},
        {"bool", true},
        {"byte", uint8_t{200}},
        {"int", int32_t{-5}},
        {"long", int64_t{1} << 40},
        {"float", 1.5f},
        {"double", -2.25},
        {"text", "Delta"},
        {"vector", Vector3{1, 2, 3}},
        {"rotation", Quaternion{0, 0.7071f, 0, 0.7071f}},
        {"player", PlayerRef{4}},
        {"values", ValueArray{int32_t{1}, "two", Value()}},
        {"ints", IntArray{1, -2, 3}},
        {"texts", StringArray{"a", "", "c"}},
        {"bytes", ByteArray{0, 255, 7}},
        {"byInt", IntTable{{-1, "minus"}, {10, Table{{"mt", int32_t{1}}}}}},
    };
}

}  // namespace

TEST(ValueCodec, EveryKindRoundTripsExactly) {
    const Value original = EveryKind();
    Value decoded;
    ASSERT_TRUE(DecodeValue(EncodeValue(original), decoded));
    EXPECT_EQ(decoded, original) << ToDebugString(decoded);
}

TEST(ValueCodec, FloatBitsSurvive) {
    for (float f : {0.0f, -0.0f, std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(),
                    std::numeric_limits<float>::infinity()}) {
        Value decoded;
        ASSERT_TRUE(DecodeValue(EncodeValue(f), decoded));
        ASSERT_NE(decoded.As<float>(), nullptr);
        // The bits are compared because == would accept 0 in place of -0.
        EXPECT_EQ(std::bit_cast<uint32_t>(*decoded.As<float>()), std::bit_cast<uint32_t>(f));
    }
}

TEST(ValueCodec, EveryTruncationIsRefused) {
    const std::vector<uint8_t> bytes = EncodeValue(EveryKind());
    // Starts at the empty prefix and stops one byte short of the whole, so the complete encoding
    // is not among the refused ones.
    for (size_t n = 0; n < bytes.size(); ++n) {
        Value out;
        EXPECT_FALSE(DecodeValue(std::span(bytes.data(), n), out)) << "prefix of " << n << " bytes";
    }
}

TEST(ValueCodec, MalformedInputsAreRefused) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const uint8_t table = static_cast<uint8_t>(ValueType::Table);
    const uint8_t str = static_cast<uint8_t>(ValueType::String);
    const uint8_t ints = static_cast<uint8_t>(ValueType::IntArray);
    // Lengths and counts are varints of seven bits per byte, low bits first: FF FF FF 0F announces
    // 33,554,431 integers with no bytes behind it. The repeated key is a table of two entries that
    // both spell a key of length 1, 'k'.
    const Case cases[] = {
        {"unknown tag", {0xEE}},
        {"bool that is neither 0 nor 1", {static_cast<uint8_t>(ValueType::Bool), 2}},
        {"trailing byte", {static_cast<uint8_t>(ValueType::Null), 0}},
        {"string longer than the input", {str, 10, 'a'}},
        {"count far beyond the input", {ints, 0xFF, 0xFF, 0xFF, 0x0F}},
        {"length varint of eleven bytes", {str, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01}},
        {"repeated table key", {table, 2, 1, 'k', 0, 1, 'k', 0}},
    };
    for (const Case& c : cases) {
        Value out;
        EXPECT_FALSE(DecodeValue(c.bytes, out)) << c.what;
    }
}

TEST(ValueCodec, LimitsAreEnforced) {
    CodecLimits limits;
    limits.maxDepth = 4;
    limits.maxCount = 3;
    limits.maxStringBytes = 5;
    // The last case below breaks this limit alone: nine integers, three inner arrays and the outer
    // one make 13 values, while no array holds more than three elements. The nine integers would
    // pass by themselves, so containers count too.
    limits.maxValues = 10;
    struct Case {
        const char* what;
        Value value;
        bool accepted;
    };
    const Case cases[] = {
        {"depth at the limit", Nested(4), true},
        {"depth over the limit", Nested(5), false},
        {"count at the limit", IntArray{1, 2, 3}, true},
        {"count over the limit", IntArray{1, 2, 3, 4}, false},
        {"string at the limit", "12345", true},
        {"string over the limit", "123456", false},
        {"too many values in all", ValueArray{ValueArray{1, 2, 3}, ValueArray{1, 2, 3}, ValueArray{1, 2, 3}}, false},
    };
    for (const Case& c : cases) {
        Value out;
        // Encoding takes no limits, so oversized values can be built here and the refusal comes
        // from the decoder.
        EXPECT_EQ(DecodeValue(EncodeValue(c.value), out, limits), c.accepted) << c.what;
    }
}

TEST(ValueCodec, TableContainsMatchesEveryFilterKey) {
    const Table content{{"mt", int32_t{1}}, {"starttime", 12.5f}};
    // An empty filter asks for nothing and so matches any table.
    EXPECT_TRUE(TableContains(content, {}));
    EXPECT_TRUE(TableContains(content, {{"mt", int32_t{1}}}));
    EXPECT_FALSE(TableContains(content, {{"mt", int32_t{2}}}));
    EXPECT_FALSE(TableContains(content, {{"mt", int64_t{1}}})) << "a value of another type is another value";
    EXPECT_FALSE(TableContains(content, {{"mt", int32_t{1}}, {"other", true}}));
}

TEST(ValueCodec, ReadersDoNotConvertTypes) {
    // A read as another type gives the fallback, even where the number 3 would convert without
    // loss.
    const Value v = int32_t{3};
    EXPECT_EQ(v.Or<int32_t>(0), 3);
    EXPECT_EQ(v.Or<float>(-1.f), -1.f);
    EXPECT_EQ(Value().Or<std::string>("none"), "none");
}
