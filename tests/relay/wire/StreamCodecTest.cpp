// The compact stream codec: poses in fixed point within their tolerance (and exactly where fixed point does not
// reach), every other value exactly, and readers that refuse what does not fit the shape.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "relay/client/Stream.h"

using namespace relay;

namespace {

constexpr double kPi = 3.14159265358979323846;

// The angle between two rotations in degrees, well conditioned near zero (and blind to the quaternion's sign).
double DegreesBetween(const Quaternion& a, const Quaternion& b) {
    // A quaternion and its negation are the same rotation, so the distance is taken to both signs
    // and the smaller one counts.
    auto chord = [&](double sign) {
        const double x = a.x - sign * b.x, y = a.y - sign * b.y, z = a.z - sign * b.z, w = a.w - sign * b.w;
        return std::sqrt(x * x + y * y + z * z + w * w);
    };
    // Unit quaternions of rotations t apart lie t/2 apart on the sphere, which makes the chord 2 *
    // sin(t/4); this solves for t. Half a turn gives a chord of 1.4142, an arcsine of 45 degrees
    // and so 180. The clamp keeps the arcsine in its domain when an input is longer than a unit.
    return 4 * std::asin(std::min(1.0, std::min(chord(1), chord(-1)) / 2)) * 180 / kPi;
}

Quaternion FromEuler(double pitch, double yaw, double roll) {
    // Degrees go straight to half angles in radians, which is what a quaternion is built from: 90
    // degrees becomes pi / 4.
    const double p = pitch * kPi / 360, y = yaw * kPi / 360, r = roll * kPi / 360;
    const double cp = std::cos(p), sp = std::sin(p), cy = std::cos(y), sy = std::sin(y), cr = std::cos(r),
                 sr = std::sin(r);
    // Yaw about the up axis, then pitch, then roll.
    return {static_cast<float>(cy * sp * cr + sy * cp * sr), static_cast<float>(sy * cp * cr - cy * sp * sr),
            static_cast<float>(cy * cp * sr - sy * sp * cr), static_cast<float>(cy * cp * cr + sy * sp * sr)};
}

// Takes turns beyond 360 degrees as they are: 90 gives y = w = 0.7071, while 360.004 gives a w
// near -1, the other sign of a rotation close to the identity.
Quaternion Yaw(double degrees) {
    return Quaternion{0, static_cast<float>(std::sin(degrees * kPi / 360)), 0,
                      static_cast<float>(std::cos(degrees * kPi / 360))};
}

// The callback must write exactly one value, since the reader has to be at its end after one read.
// The expectations here do not stop the test, so a failed read still returns a value; callers find
// that out by checking the pointer from As.
template <class Write>
Value RoundTrip(Write write) {
    StreamWriter w;
    write(w);
    const ByteArray bytes = w.Take();
    StreamReader r(bytes);
    Value v;
    EXPECT_TRUE(r.Read(v));
    EXPECT_TRUE(r.AtEnd());
    return v;
}

// Plain comparison will not do for exactness: it calls -0 and 0 equal and a NaN unequal to itself.
bool SameBits(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

}  // namespace

TEST(StreamCodec, PositionsArriveWithinAMillimetreOrExactlyBeyondTheFixedPointRange) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // The largest float still under the limit, so the cases below meet the boundary from both
    // sides without a gap.
    const float belowLimit = std::nextafter(kFixedPointPositionLimit, 0.f);
    struct Case {
        Vector3 sent;
        StreamKind kind;
    };
    // One component at or past the limit, infinite or not a number sends the whole vector as
    // floats, even when the other two would fit: {limit, 0, 0} is a Vector3.
    for (const Case& c : {
             Case{{0, 0, 0}, StreamKind::Position},
             {{0.0004f, 0.0005f, 0.0006f}, StreamKind::Position},  // around half a millimetre
             {{-0.0005f, -0.0015f, 0.0015f}, StreamKind::Position},
             {{1.2345678f, 123.4564f, -56.7891f}, StreamKind::Position},
             {{-0.f, 1e-9f, -1e-9f}, StreamKind::Position},
             {{belowLimit, -belowLimit, 4095.9995f}, StreamKind::Position},  // the map's farthest reach
             {{kFixedPointPositionLimit, 0, 0}, StreamKind::Vector3},        // past it: exact floats
             {{0, -kFixedPointPositionLimit, 0}, StreamKind::Vector3},
             {{1e6f, -3e7f, 0.1f}, StreamKind::Vector3},
             {{nan, 0, 0}, StreamKind::Vector3},
             {{0, inf, -inf}, StreamKind::Vector3},
         }) {
        SCOPED_TRACE(::testing::Message() << c.sent.x << " " << c.sent.y << " " << c.sent.z);
        EXPECT_EQ(PositionKind(c.sent), c.kind);
        const Value got = RoundTrip([&](StreamWriter& w) { w.WritePosition(c.sent); });
        // Both kinds come back as a plain Vector3, so the receiver need not know which form was
        // sent.
        const Vector3* p = got.As<Vector3>();
        ASSERT_TRUE(p);
        const float sent[] = {c.sent.x, c.sent.y, c.sent.z}, back[] = {p->x, p->y, p->z};
        for (int i = 0; i < 3; ++i) {
            // The difference is taken in double, so that rounding in the subtraction does not hide
            // or add to the codec's own error.
            if (c.kind == StreamKind::Position) {
                EXPECT_LT(std::fabs(static_cast<double>(back[i]) - sent[i]), kPositionToleranceMetres) << i;
            } else {
                EXPECT_TRUE(SameBits(back[i], sent[i])) << i << ": " << back[i];
            }
        }
    }
}

TEST(StreamCodec, RotationsArriveWithinAHundredthOfADegreeAcrossTheWrap) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        Quaternion sent;
        StreamKind kind;
    };
    // Small turns on either side of 0, 180 and 360 degrees try the places where an angle wraps or
    // a quaternion changes sign. The "other sign" case is Yaw(45) negated, as sin(22.5) is
    // 0.38268. In "largest component negative" w is sqrt(0.01) = 0.1, which leaves x = -0.9 as the
    // largest. The last three are not unit quaternions and must keep their exact floats.
    const Case cases[] = {
        {"identity", Quaternion{}, StreamKind::Rotation},
        {"a hair of a turn", Yaw(0.004), StreamKind::Rotation},
        {"just past a step", Yaw(0.006), StreamKind::Rotation},
        {"a right angle", Yaw(90), StreamKind::Rotation},
        {"just short of half a turn", Yaw(179.996), StreamKind::Rotation},
        {"half a turn", Yaw(180), StreamKind::Rotation},
        {"just past half a turn", Yaw(180.004), StreamKind::Rotation},
        {"just short of a whole turn", Yaw(359.996), StreamKind::Rotation},
        {"a whole turn and a hair", Yaw(360.004), StreamKind::Rotation},
        {"a negative turn", Yaw(-0.003), StreamKind::Rotation},
        {"the other sign of one rotation", Quaternion{0, -0.38268343f, 0, -0.9238795f}, StreamKind::Rotation},
        {"looking down and turned", FromEuler(45, 30, 0), StreamKind::Rotation},
        {"rolled and pitched", FromEuler(-89.99, 270, 12.5), StreamKind::Rotation},
        {"tumbling", FromEuler(179.99, -179.99, 179.99), StreamKind::Rotation},
        {"a hair off the axis", Quaternion{1e-7f, 0.7071068f, 0, 0.7071068f}, StreamKind::Rotation},
        {"largest component negative", Quaternion{-0.9f, 0.3f, 0.3f, std::sqrt(1 - 0.81f - 0.18f)},
         StreamKind::Rotation},
        {"not a unit quaternion", Quaternion{0, 0, 0, 2}, StreamKind::Quaternion},
        {"zero", Quaternion{0, 0, 0, 0}, StreamKind::Quaternion},
        {"not a number", Quaternion{nan, 0, 0, 1}, StreamKind::Quaternion},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RotationKind(c.sent), c.kind);
        const Value got = RoundTrip([&](StreamWriter& w) { w.WriteRotation(c.sent); });
        const Quaternion* q = got.As<Quaternion>();
        ASSERT_TRUE(q);
        if (c.kind == StreamKind::Rotation) {
            // The measure ignores the sign, so the codec is free to return either of the two
            // quaternions for a rotation.
            EXPECT_LE(DegreesBetween(*q, c.sent), kRotationToleranceDegrees);
            EXPECT_NEAR(q->x * q->x + q->y * q->y + q->z * q->z + q->w * q->w, 1, 1e-5) << "a unit quaternion";
        } else {
            EXPECT_TRUE(SameBits(q->x, c.sent.x) && SameBits(q->y, c.sent.y) && SameBits(q->z, c.sent.z) &&
                        SameBits(q->w, c.sent.w));
        }
    }
    // Over the whole sphere of rotations, not only at the chosen ones.
    uint32_t seed = 12345;
    // A linear congruential generator with a fixed start, so each run draws the same sequence.
    // Unsigned overflow supplies the modulus of 2^32, and the division maps the seed to [0, 1) and
    // then to [-180, 180): a seed of 2^31 gives 0.5 * 360 - 180 = 0.
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<double>(seed) / 4294967296.0 * 360 - 180;
    };
    double worst = 0;
    for (int i = 0; i < 20000; ++i) {
        // The compiler may evaluate the three draws in any order. That is harmless for the check,
        // as all three angles come from the same range.
        const Quaternion sent = FromEuler(next(), next(), next());
        const Value got = RoundTrip([&](StreamWriter& w) { w.WriteRotation(sent); });
        worst = std::max(worst, DegreesBetween(*got.As<Quaternion>(), sent));
    }
    // One check on the largest error reports how far off the codec is, instead of up to 20000
    // separate failures.
    EXPECT_LE(worst, kRotationToleranceDegrees);
}

TEST(StreamCodec, EveryOtherValueArrivesExactlyAsWritten) {
    const float denormal = std::numeric_limits<float>::denorm_min();
    // The extremes of each number type stand beside values where the encoded length can change,
    // such as 63 and 64: seven signed bits reach from -64 to 63.
    const Value values[] = {
        Value(),
        Value(true),
        Value(false),
        Value(uint8_t{255}),
        Value(int32_t{0}),
        Value(int32_t{-1}),
        Value(int32_t{63}),
        Value(int32_t{64}),
        Value(std::numeric_limits<int32_t>::min()),
        Value(std::numeric_limits<int32_t>::max()),
        Value(std::numeric_limits<int64_t>::min()),
        Value(std::numeric_limits<int64_t>::max()),
        Value(0.f),
        Value(-0.f),
        Value(1.f),
        Value(-1.f),
        Value(0.1f),
        Value(357.519f),
        Value(denormal),
        Value(std::numeric_limits<float>::max()),
        Value(-std::numeric_limits<float>::infinity()),
        Value(0.1),
        Value(std::numeric_limits<double>::lowest()),
        Value(""),
        Value("Delta - Ürün"),
        Value(Vector3{0, -9.81f, 1e-30f}),  // a velocity: not a pose
        Value(Quaternion{0.1f, 0.2f, 0.3f, 0.4f}),
        Value(PlayerRef{7}),
        Value(ValueArray{int32_t{1}, "two"}),
        Value(Table{{"mt", int32_t{3}}}),
        Value(ByteArray{0, 1, 255}),
    };
    StreamWriter w;
    for (const Value& v : values) {
        w.Write(v);
    }
    const ByteArray bytes = w.Take();
    StreamReader r(bytes);
    for (const Value& sent : values) {
        Value got;
        ASSERT_TRUE(r.Read(got)) << ToDebugString(sent);
        // Bit for bit: -0 stays -0.
        EXPECT_EQ(EncodeValue(got), EncodeValue(sent)) << ToDebugString(sent) << " came as " << ToDebugString(got);
    }
    // All values share one stream, so a reader that took a byte too many or too few for one of
    // them would fail on a later value or here.
    EXPECT_TRUE(r.AtEnd());
    Value past;
    EXPECT_FALSE(r.Read(past));
}

TEST(StreamCodec, AnUpdateCarriesOnlyValuesAndAsFewBytesAsTheyTake) {
    // The player's stream of the game: its pose, then weapon state, weapon, lean, head pitch and body state.
    StreamWriter w;
    // In millimetres this is 12500, 100 and -31250. One signed varint byte reaches from -64 to 63
    // and two reach from -8192 to 8191, hence three, two and three bytes.
    w.WritePosition({12.5f, 0.1f, -31.25f});
    w.WriteRotation(Yaw(211));
    // The comma operator evaluates left to right, so the values enter the stream in the order
    // written. A float has no fixed length: 0 takes one byte and 357.519 takes five.
    w.Write(int32_t{1}), w.Write(int32_t{3}), w.Write(0.f), w.Write(357.519f), w.Write(int32_t{0});
    // The shape holds one kind byte per value and no lengths; here 11 is the position, 12 the
    // rotation, 3 an Int32 and 5 a float.
    EXPECT_EQ(w.Shape(), (std::vector<uint8_t>{11, 12, 3, 3, 5, 5, 3}));
    // Three, two and three bytes of millimetres, two of the turn, a byte for each small integer and the plain
    // lean, five for the pitch.
    EXPECT_EQ(w.Values().size(), 8u + 2 + 1 + 1 + 1 + 5 + 1);
}

TEST(StreamCodec, ValuesThatDoNotFitTheirShapeAreRefused) {
    StreamWriter w;
    w.Write(int32_t{5});
    w.WritePosition({1, 2, 3});
    const std::vector<uint8_t> shape = w.Shape(), values = w.Values();
    struct Case {
        const char* what;
        std::vector<uint8_t> shape, values;
        size_t readable;  // values read before the refusal
    };
    Writer wide;
    wide.VarInt(int64_t{1} << 40);
    Writer far;
    // One millimetre past the limit, a number that fits its varint well but that no position may
    // hold.
    far.VarInt(static_cast<int64_t>(kFixedPointPositionLimit) * 1000 + 1), far.VarInt(0), far.VarInt(0);
    // Cutting the last byte damages the position alone, so the integer before it still reads and
    // the count is 1. An unknown first kind gives 0 although all the value bytes are there.
    const Case cases[] = {
        {"whole", shape, values, 2},
        {"cut short", shape, {values.begin(), values.end() - 1}, 1},
        {"no values", shape, {}, 0},
        {"an unknown kind", {200}, values, 0},
        {"an integer wider than 32 bits", {static_cast<uint8_t>(StreamKind::Int32)}, wide.Data(), 0},
        {"a position past the fixed-point range", {static_cast<uint8_t>(StreamKind::Position)}, far.Data(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StreamReader r(c.shape, c.values);
        size_t read = 0;
        for (Value v; r.Read(v);) {
            ++read;
        }
        EXPECT_EQ(read, c.readable);
        // A refusal also puts the reader at its end, even with bytes left over, so nothing after a
        // bad value is taken for data.
        EXPECT_TRUE(r.AtEnd());
    }
    // A reader takes a typed value only when the kind matches, and a pose reads as its plain type.
    StreamReader typed(shape, values);
    float notAnInt = 0;
    // A mismatch still uses up the value: the integer 5 is passed over, and so the next read finds
    // the position.
    EXPECT_FALSE(typed.Read(notAnInt));
    Vector3 position;
    EXPECT_TRUE(typed.Read(position));
    EXPECT_EQ(position, (Vector3{1, 2, 3}));
}
