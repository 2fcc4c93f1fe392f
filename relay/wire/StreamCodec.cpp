/*
 * Chooses how each value of a stream travels, writes it in that form and reads it back. KindOf,
 * PositionKind or RotationKind picks the kind, WriteStreamValue writes by it, and ReadStreamValue
 * has to be given the same kind, because apart from Tagged the bytes don't tell it. The read
 * helpers mark a fault on the Reader and carry on with some value; ReadStreamValue checks the
 * Reader once at the end and drops that value.
 */
#include "relay/wire/StreamCodec.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace relay {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kMillimetresPerMetre = 1000;
// Millimetres past the fixed-point limit are refused when read: only a faulty writer sends them (a coordinate
// just below the limit may round up to it).
constexpr int64_t kMaxMillimetres = static_cast<int64_t>(kFixedPointPositionLimit) * 1000;

// A turn about the up axis alone (the players' and bots' bodies): 15 bits for the angle, in two bytes with the
// form bit. Steps of 360/32768 degree leave at most 0.0055 degree.
constexpr uint32_t kTurnSteps = 1u << 15;
// Any other rotation: the three smallest components of the quaternion in 15 bits each, the index of the
// largest in 2, with the form bit in 6 bytes; at most 0.008 degree off.
constexpr uint32_t kComponentMax = (1u << 15) - 1;
// In a unit quaternion no component but the largest can exceed this: two that did would have
// squares adding up to more than 1.
const double kComponentLimit = 1 / std::sqrt(2.0);

bool IsFinite(float v) {
    return std::isfinite(v);
}

// Mirrors the low 23 bits, so 0x400000 becomes 1. Doing it twice gives the input back, which is
// why writer and reader share it.
uint32_t Reverse23(uint32_t v) {
    uint32_t out = 0;
    for (int i = 0; i < 23; ++i, v >>= 1) {
        out = (out << 1) | (v & 1);
    }
    return out;
}

// A float, exactly, in as few bytes as its bits allow: sign and exponent first, then the mantissa from its top
// bit down, so that 0, 1, -2 or 0.75 take a byte or two and only a float with a full mantissa takes five.
void WriteFloat(Writer& out, float v) {
    const auto bits = std::bit_cast<uint32_t>(v);
    // 0.75 has sign and exponent bits 126 and mantissa 0x400000, which mirrors to 1, so the number
    // sent is 126 | 1 << 9 = 638. Without the mirroring the mantissa's top bit would make every
    // such number large.
    out.VarUint(static_cast<uint64_t>(bits >> 23) | static_cast<uint64_t>(Reverse23(bits & 0x7FFFFF)) << 9);
}

float ReadFloat(Reader& in) {
    const uint64_t packed = in.VarUint();
    // WriteFloat fills 9 + 23 = 32 bits at most. Anything above is refused here, as the cast below
    // would silently cut it off.
    if (packed >> 32) {
        in.Fail(DropReason::BadValue);
        return 0;
    }
    const auto bits = static_cast<uint32_t>(packed);
    return std::bit_cast<float>((bits & 0x1FF) << 23 | Reverse23(bits >> 9));
}

// Lowest byte first, so that bit 0, the form bit of a rotation, arrives in the first byte, where
// ReadRotation needs it to know how many more to read.
void WriteFixed(Writer& out, uint64_t bits, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.U8(static_cast<uint8_t>(bits >> (8 * i)));
    }
}

void WritePosition(Writer& out, const Vector3& p) {
    for (float c : {p.x, p.y, p.z}) {
        // Rounds to the nearest millimetre, so 1.25 travels as 1250. The coordinates must have
        // passed PositionKind, since llround has no defined result for a NaN or an infinity.
        out.VarInt(std::llround(static_cast<double>(c) * kMillimetresPerMetre));
    }
}

Vector3 ReadPosition(Reader& in) {
    float c[3];
    for (float& v : c) {
        const int64_t mm = in.VarInt();
        // The limit itself is accepted: the largest float below 8192 is about 8191.99951, which
        // the writer rounds up to 8192000.
        if (mm < -kMaxMillimetres || mm > kMaxMillimetres) {
            in.Fail(DropReason::BadValue);
        }
        v = static_cast<float>(static_cast<double>(mm) / kMillimetresPerMetre);
    }
    return {c[0], c[1], c[2]};
}

void WriteRotation(Writer& out, const Quaternion& q) {
    double x = q.x, y = q.y, z = q.z, w = q.w;
    const double n = std::sqrt(x * x + y * y + z * z + w * w);
    // RotationKind lets through lengths slightly off 1, while the steps below assume a unit
    // quaternion. The same check keeps n away from zero.
    x /= n, y /= n, z /= n, w /= n;
    if (q.x == 0 && q.z == 0) {
        // q and -q are one rotation: with w >= 0 the turn lies within [-180, 180] degrees.
        if (w < 0) {
            y = -y, w = -w;
        }
        const double degrees = 2 * std::atan2(y, w) * 180 / kPi;
        // A turn of 90 degrees gives 270 * 32768 / 360 = step 24576. A turn of 180 gives 32768,
        // one past the 15 bits, and wraps to 0, which reads back as -180, the same rotation.
        const auto step = static_cast<uint32_t>(std::lround((degrees + 180) * kTurnSteps / 360)) % kTurnSteps;
        // The shift leaves bit 0 clear, which marks the two-byte form.
        WriteFixed(out, static_cast<uint64_t>(step) << 1, 2);
        return;
    }
    const double c[4] = {x, y, z, w};
    int largest = 0;
    for (int i = 1; i < 4; ++i) {
        if (std::fabs(c[i]) > std::fabs(c[largest])) {
            largest = i;
        }
    }
    // The largest component isn't sent and the reader takes its positive root, so when it is
    // negative the signs of the other three are turned instead; q and -q are the same rotation.
    const double sign = c[largest] < 0 ? -1 : 1;
    // Bit 0 set marks the six-byte form and bits 1 and 2 hold the index. The components follow at
    // bits 3, 18 and 33 and end at bit 47, filling the six bytes exactly.
    uint64_t bits = 1 | static_cast<uint64_t>(largest) << 1;
    int shift = 3;
    for (int i = 0; i < 4; ++i) {
        if (i == largest) {
            continue;
        }
        // Maps the range from -kComponentLimit to kComponentLimit onto 0 to 1; the clamp takes up
        // rounding just past either end. A component of 0 becomes 16383.5, is sent as 16384 and
        // reads back as about 0.00002.
        const double unit = (c[i] * sign + kComponentLimit) / (2 * kComponentLimit);
        const auto v = static_cast<uint64_t>(std::lround(std::clamp(unit, 0.0, 1.0) * kComponentMax));
        bits |= v << shift;
        shift += 15;
    }
    WriteFixed(out, bits, 6);
}

Quaternion ReadRotation(Reader& in) {
    const uint8_t first = in.U8();
    if ((first & 1) == 0) {
        const uint32_t step = (static_cast<uint32_t>(first) | static_cast<uint32_t>(in.U8()) << 8) >> 1;
        // Undoes the writer's step: 24576 gives 270 - 180 = 90 degrees, halved to 45 because a
        // quaternion holds the sine and cosine of half the angle.
        const double half = (static_cast<double>(step) * 360 / kTurnSteps - 180) / 2 * kPi / 180;
        return {0, static_cast<float>(std::sin(half)), 0, static_cast<float>(std::cos(half))};
    }
    uint64_t bits = first;
    for (int i = 1; i < 6; ++i) {
        bits |= static_cast<uint64_t>(in.U8()) << (8 * i);
    }
    const int largest = static_cast<int>((bits >> 1) & 3);
    double c[4];
    double sum = 0;
    int shift = 3;
    // Must visit the components in the writer's order and skip the same index, or the shifts no
    // longer line up.
    for (int i = 0; i < 4; ++i) {
        if (i == largest) {
            continue;
        }
        const auto v = static_cast<double>((bits >> shift) & kComponentMax);
        c[i] = v / kComponentMax * 2 * kComponentLimit - kComponentLimit;
        sum += c[i] * c[i];
        shift += 15;
    }
    // Three components near the limit can have squares adding up to as much as 1.5. The max then
    // gives 0 where the root of a negative number would be NaN, and the division by n brings the
    // result back to unit length.
    c[largest] = std::sqrt(std::max(0.0, 1 - sum));
    const double n = std::sqrt(sum + c[largest] * c[largest]);
    return {static_cast<float>(c[0] / n), static_cast<float>(c[1] / n), static_cast<float>(c[2] / n),
            static_cast<float>(c[3] / n)};
}

}  // namespace

// Never gives Position or Rotation: a plain Vector3 or Quaternion stays exact, and fixed point
// comes only from the two functions below. Arrays and tables fall to Tagged.
StreamKind KindOf(const Value& value) {
    switch (value.Type()) {
        case ValueType::Null:
            return StreamKind::Null;
        case ValueType::Bool:
            return StreamKind::Bool;
        case ValueType::Byte:
            return StreamKind::Byte;
        case ValueType::Int32:
            return StreamKind::Int32;
        case ValueType::Int64:
            return StreamKind::Int64;
        case ValueType::Float:
            return StreamKind::Float;
        case ValueType::Double:
            return StreamKind::Double;
        case ValueType::String:
            return StreamKind::String;
        case ValueType::Vector3:
            return StreamKind::Vector3;
        case ValueType::Quaternion:
            return StreamKind::Quaternion;
        case ValueType::PlayerRef:
            return StreamKind::PlayerRef;
        default:
            return StreamKind::Tagged;
    }
}

StreamKind PositionKind(const Vector3& p) {
    for (float c : {p.x, p.y, p.z}) {
        // The finite test is needed for NaN, which compares false with the limit and would
        // otherwise pass as fixed point.
        if (!IsFinite(c) || std::fabs(c) >= kFixedPointPositionLimit) {
            return StreamKind::Vector3;
        }
    }
    return StreamKind::Position;
}

StreamKind RotationKind(const Quaternion& q) {
    for (float c : {q.x, q.y, q.z, q.w}) {
        if (!IsFinite(c)) {
            return StreamKind::Quaternion;
        }
    }
    // Only a unit quaternion is a rotation; any other is the writer's own value and keeps every bit.
    const double n = std::sqrt(static_cast<double>(q.x) * q.x + static_cast<double>(q.y) * q.y +
                               static_cast<double>(q.z) * q.z + static_cast<double>(q.w) * q.w);
    // A length of 1.0005 still counts as a rotation and is normalised when written; 1.002 is sent
    // as it stands.
    return std::fabs(n - 1) <= 1e-3 ? StreamKind::Rotation : StreamKind::Quaternion;
}

// As gives nullptr for another type and its result is used unchecked here, so kind and value must
// match. Position and Rotation expect the value to hold a Vector3 and a Quaternion.
void WriteStreamValue(Writer& out, StreamKind kind, const Value& value) {
    switch (kind) {
        case StreamKind::Null:
            return;
        case StreamKind::Bool:
            return out.Bool(*value.As<bool>());
        case StreamKind::Byte:
            return out.U8(*value.As<uint8_t>());
        case StreamKind::Int32:
            return out.VarInt(*value.As<int32_t>());
        case StreamKind::Int64:
            return out.VarInt(*value.As<int64_t>());
        case StreamKind::Float:
            return WriteFloat(out, *value.As<float>());
        case StreamKind::Double:
            return out.F64(*value.As<double>());
        case StreamKind::String:
            return out.String(*value.As<std::string>());
        case StreamKind::Vector3: {
            const Vector3& v = *value.As<Vector3>();
            WriteFloat(out, v.x), WriteFloat(out, v.y), WriteFloat(out, v.z);
            return;
        }
        case StreamKind::Quaternion: {
            const Quaternion& q = *value.As<Quaternion>();
            out.F32(q.x), out.F32(q.y), out.F32(q.z), out.F32(q.w);
            return;
        }
        case StreamKind::PlayerRef:
            return out.VarInt(value.As<PlayerRef>()->actorNumber);
        case StreamKind::Position:
            return WritePosition(out, *value.As<Vector3>());
        case StreamKind::Rotation:
            return WriteRotation(out, *value.As<Quaternion>());
        case StreamKind::Tagged:
            return out.Write(value);
    }
}

Value ReadStreamValue(Reader& in, uint8_t kind) {
    auto int32 = [&in]() {
        const int64_t v = in.VarInt();
        // A varint can carry more than 32 bits: 2147483648 fails here, where the cast alone would
        // turn it into -2147483648.
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
            in.Fail(DropReason::BadValue);
        }
        return static_cast<int32_t>(v);
    };
    // Tested before the cast, so that the switch below meets declared kinds only.
    if (kind > static_cast<uint8_t>(StreamKind::Last)) {
        in.Fail(DropReason::UnknownKind);
        return {};
    }
    Value out;
    switch (static_cast<StreamKind>(kind)) {
        case StreamKind::Null:
            break;
        case StreamKind::Bool:
            out = Value(in.Bool());
            break;
        case StreamKind::Byte:
            out = Value(in.U8());
            break;
        case StreamKind::Int32:
            out = Value(int32());
            break;
        case StreamKind::Int64:
            out = Value(in.VarInt());
            break;
        case StreamKind::Float:
            out = Value(ReadFloat(in));
            break;
        case StreamKind::Double:
            out = Value(in.F64());
            break;
        case StreamKind::String:
            out = Value(in.String());
            break;
        case StreamKind::Vector3: {
            Vector3 v;
            // Assignments joined by commas run from left to right, which keeps x, y, z in wire
            // order; as arguments of one function call the reads could run in any order.
            v.x = ReadFloat(in), v.y = ReadFloat(in), v.z = ReadFloat(in);
            out = Value(v);
            break;
        }
        case StreamKind::Quaternion: {
            Quaternion q;
            q.x = in.F32(), q.y = in.F32(), q.z = in.F32(), q.w = in.F32();
            out = Value(q);
            break;
        }
        case StreamKind::PlayerRef:
            out = Value(PlayerRef{int32()});
            break;
        case StreamKind::Position:
            out = Value(ReadPosition(in));
            break;
        case StreamKind::Rotation:
            out = Value(ReadRotation(in));
            break;
        case StreamKind::Tagged:
            out = in.Read();
            break;
    }
    // A failed read may have left a half-filled or made-up value in out, so it is replaced by
    // null.
    return in.Ok() ? out : Value();
}

}  // namespace relay
