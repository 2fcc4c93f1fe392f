#pragma once
// The one binary codec of the relay: little-endian fixed-width numbers, LEB128 lengths, tagged values.
// Reading is bounds-checked everywhere; a reader that fails stays failed, keeps the reason of its first fault
// and yields defaults, so a decoder can read a whole message and check once at the end.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "relay/wire/DropReason.h"
#include "relay/wire/Value.h"

namespace relay {

// An unsigned number that takes as few bytes as it needs (LEB128), as a message field.
struct PackedUint {
    uint64_t value = 0;
    bool operator==(const PackedUint&) const = default;
};

struct CodecLimits {
    uint32_t maxDepth = 16;           // nesting of arrays and tables inside a value
    uint32_t maxCount = 4096;         // elements of one array or table
    uint32_t maxStringBytes = 16384;  // bytes of one string or byte array
    uint32_t maxValues = 65536;       // values in one message, all levels together
};

class Writer {
public:
    void U8(uint8_t v) { m_bytes.push_back(v); }
    void Bool(bool v) { U8(v ? 1 : 0); }
    void I32(int32_t v) { Fixed(static_cast<uint32_t>(v), 4); }
    void U32(uint32_t v) { Fixed(v, 4); }
    void I64(int64_t v) { Fixed(static_cast<uint64_t>(v), 8); }
    void F32(float v);
    void F64(double v);
    void VarUint(uint64_t v);
    // A signed number, zigzag-folded so that small magnitudes of either sign take few bytes.
    void VarInt(int64_t v) { VarUint((static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63)); }
    void String(std::string_view v);
    void Bytes(std::span<const uint8_t> v);
    void Write(const Value& v);
    // Bytes as they stand, without a length.
    void Raw(std::span<const uint8_t> v) { m_bytes.insert(m_bytes.end(), v.begin(), v.end()); }

    const std::vector<uint8_t>& Data() const { return m_bytes; }
    std::vector<uint8_t> Take() { return std::move(m_bytes); }
    size_t Size() const { return m_bytes.size(); }
    // Empties the writer and keeps its memory, for a writer used again and again.
    void Clear() { m_bytes.clear(); }

private:
    void Fixed(uint64_t v, int bytes);
    std::vector<uint8_t> m_bytes;
};

class Reader {
public:
    explicit Reader(std::span<const uint8_t> data, const CodecLimits& limits = {}) : m_data(data), m_limits(limits) {}

    uint8_t U8();
    bool Bool();
    int32_t I32() { return static_cast<int32_t>(Fixed(4)); }
    uint32_t U32() { return static_cast<uint32_t>(Fixed(4)); }
    int64_t I64() { return static_cast<int64_t>(Fixed(8)); }
    float F32();
    double F64();
    uint64_t VarUint();
    int64_t VarInt() {
        const uint64_t v = VarUint();
        return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1);
    }
    std::string String();
    ByteArray Bytes();
    // A length and the bytes it names, seen in place (valid as long as the input): nothing is copied.
    std::span<const uint8_t> BytesView();
    // The next `n` bytes in place.
    std::span<const uint8_t> Take(size_t n);
    Value Read();
    // A count of elements that each take at least `minBytes`: refused when it cannot fit the rest of the input
    // or passes the count limit, so no decoder ever reserves memory the input does not pay for.
    uint32_t Count(size_t minBytes = 1);

    // The next byte without taking it; 0 at the end.
    uint8_t Peek() const { return m_pos < m_data.size() && !m_failed ? m_data[m_pos] : 0; }
    // Starts the next of several messages in one input: the value limit counts per message.
    void StartMessage() { m_valuesRead = 0; }
    size_t Position() const { return m_pos; }

    bool Ok() const { return !m_failed; }
    bool AtEnd() const { return m_pos == m_data.size(); }
    size_t Remaining() const { return m_data.size() - m_pos; }
    // Only the first fault is kept: the later ones follow from it.
    void Fail(DropReason why) {
        if (!m_failed) {
            m_failed = true;
            m_fault = why;
        }
    }
    // Why reading failed; meaningful once Ok() is false.
    DropReason Fault() const { return m_fault; }
    const CodecLimits& Limits() const { return m_limits; }

private:
    uint64_t Fixed(int bytes);
    Value ReadAt(uint32_t depth);
    bool Need(size_t bytes, DropReason why = DropReason::TooShort);
    // A declared length of bytes: refused past the string limit or the input.
    bool NeedDeclared(uint64_t n);

    std::span<const uint8_t> m_data;
    size_t m_pos = 0;
    bool m_failed = false;
    DropReason m_fault = DropReason::TooShort;
    CodecLimits m_limits;
    uint32_t m_valuesRead = 0;
};

std::vector<uint8_t> EncodeValue(const Value& value);
// Decodes exactly one value filling the whole input; false on any fault.
bool DecodeValue(std::span<const uint8_t> data, Value& out, const CodecLimits& limits = {});

}  // namespace relay
