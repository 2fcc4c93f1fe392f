#pragma once
// How the values of a view's stream travel. The kinds of a stream's values (its shape) seldom change from one
// send of a view to the next, so the owner declares the shape once and each update carries the values alone:
// integers and floats in as few bytes as their bits need and everything exactly as written, except a pose
// written as one (StreamWriter::WritePosition, WriteRotation), which travels in fixed point within the
// tolerances below.
#include <cstdint>
#include <span>

#include "relay/wire/Codec.h"
#include "relay/wire/Value.h"

namespace relay {

// One byte each in a shape.
enum class StreamKind : uint8_t {
    Null,
    Bool,
    Byte,
    Int32,
    Int64,
    Float,
    Double,
    String,
    Vector3,
    Quaternion,
    PlayerRef,
    Position,  // a Vector3 in whole millimetres
    Rotation,  // a unit Quaternion within the rotation tolerance; its sign may come out flipped
    Tagged,    // any other value, with the codec's own tag
    Last = Tagged,
};

// What a reader may rely on for a pose: each coordinate within 1 mm, the rotation within 0.01 degree.
inline constexpr double kPositionToleranceMetres = 0.001;
inline constexpr double kRotationToleranceDegrees = 0.01;
// A coordinate of at least this magnitude, or one that is not finite, sends its position as exact floats.
inline constexpr float kFixedPointPositionLimit = 8192;

// The kind a plain value travels as.
StreamKind KindOf(const Value& value);
// The kind a pose travels as: fixed point when it fits, otherwise exactly as a Vector3 or a Quaternion.
StreamKind PositionKind(const Vector3& position);
StreamKind RotationKind(const Quaternion& rotation);

// Writes `value` as `kind`, which must be the one of the three functions above for it.
void WriteStreamValue(Writer& out, StreamKind kind, const Value& value);
// Reads one value of `kind`; an unknown kind or a fault leaves `in` failed and gives null.
Value ReadStreamValue(Reader& in, uint8_t kind);

}  // namespace relay
