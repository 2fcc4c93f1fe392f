#pragma once
// A view's observed data: the owner writes values in order, every other client reads them in the same order.
// A reader may stop early; reading past the end or a value of another type gives false and leaves the target.
// The kinds of the values (the shape) travel apart from the values, once per change (StreamCodec.h); a pose
// written with WritePosition and WriteRotation arrives within 1 mm and 0.01 degree, every other value exactly.
#include <span>
#include <vector>

#include "relay/wire/Codec.h"
#include "relay/wire/StreamCodec.h"

namespace relay {

class StreamWriter {
public:
    void Write(const Value& value) { Add(KindOf(value), value); }
    // A position or a rotation of the writer's pose (what TransformSmoother writes).
    void WritePosition(const Vector3& position) { Add(PositionKind(position), Value(position)); }
    void WriteRotation(const Quaternion& rotation) { Add(RotationKind(rotation), Value(rotation)); }

    size_t Count() const { return m_shape.size(); }
    // The kinds of the values written, one byte each, and the values.
    const std::vector<uint8_t>& Shape() const { return m_shape; }
    const std::vector<uint8_t>& Values() const { return m_values.Data(); }
    // The stream on its own, its shape ahead of its values; a StreamReader of these bytes reads it back.
    ByteArray Take();
    // Empties the writer for the next send and keeps its memory.
    void Clear() {
        m_shape.clear();
        m_values.Clear();
    }

private:
    void Add(StreamKind kind, const Value& value) {
        m_shape.push_back(static_cast<uint8_t>(kind));
        WriteStreamValue(m_values, kind, value);
    }
    std::vector<uint8_t> m_shape;
    Writer m_values;
};

class StreamReader {
public:
    // A stream on its own (StreamWriter::Take).
    explicit StreamReader(std::span<const uint8_t> stream, const CodecLimits& limits = {});
    // The values of a stream whose shape arrived apart.
    StreamReader(std::span<const uint8_t> shape, std::span<const uint8_t> values, const CodecLimits& limits = {})
        : m_shape(shape), m_reader(values, limits) {}

    bool Read(Value& out) {
        if (AtEnd()) {
            return false;
        }
        Value v = ReadStreamValue(m_reader, m_shape[m_next++]);
        if (!m_reader.Ok()) {
            return false;
        }
        out = std::move(v);
        return true;
    }
    template <class T>
    bool Read(T& out) {
        Value v;
        if (!Read(v)) {
            return false;
        }
        const T* typed = v.As<T>();
        if (!typed) {
            return false;
        }
        out = *typed;
        return true;
    }
    bool AtEnd() const { return m_next >= m_shape.size() || !m_reader.Ok(); }

private:
    std::span<const uint8_t> m_shape;
    size_t m_next = 0;
    Reader m_reader;
};

inline ByteArray StreamWriter::Take() {
    Writer out;
    out.Bytes(m_shape);
    out.Raw(m_values.Data());
    Clear();
    return out.Take();
}

inline StreamReader::StreamReader(std::span<const uint8_t> stream, const CodecLimits& limits)
    : m_reader(stream, limits) {
    m_shape = m_reader.BytesView();
}

}  // namespace relay
