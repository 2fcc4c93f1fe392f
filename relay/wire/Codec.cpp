/*
 * Turns numbers, strings and tagged values into bytes and back. Writing only appends to a buffer.
 * Reading moves one position through a borrowed span, and each read passes Need before it touches
 * the input, so after the first fault the later ones take nothing. Write and ReadAt mirror each
 * other case by case: a change to the layout of one type has to be made in both, or the bytes
 * after it are misread.
 */
#include "relay/wire/Codec.h"

#include <bit>
#include <cstring>

namespace relay {

// Low byte first, whatever the machine's own order: 0x0102 in 4 bytes is appended as 02 01 00 00.
void Writer::Fixed(uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        m_bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
}

void Writer::F32(float v) {
    U32(std::bit_cast<uint32_t>(v));
}
void Writer::F64(double v) {
    Fixed(std::bit_cast<uint64_t>(v), 8);
}

// Seven bits go into each byte, lowest group first, with the high bit set on all but the last. 300
// becomes AC 02: 300 | 0x80 cut to a byte is AC, and 300 >> 7 leaves 2. Zero skips the loop and
// still takes one byte.
void Writer::VarUint(uint64_t v) {
    while (v >= 0x80) {
        m_bytes.push_back(static_cast<uint8_t>(v | 0x80));
        v >>= 7;
    }
    m_bytes.push_back(static_cast<uint8_t>(v));
}

void Writer::String(std::string_view v) {
    VarUint(v.size());
    m_bytes.insert(m_bytes.end(), v.begin(), v.end());
}

void Writer::Bytes(std::span<const uint8_t> v) {
    VarUint(v.size());
    m_bytes.insert(m_bytes.end(), v.begin(), v.end());
}

// The tag goes first because ReadAt picks its branch from it; a null is the tag alone. Limits are
// applied on reading only, so a value past a reader's CodecLimits is encoded here and refused
// there.
void Writer::Write(const Value& value) {
    U8(static_cast<uint8_t>(value.Type()));
    std::visit(
        [this](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
            } else if constexpr (std::is_same_v<T, bool>) {
                Bool(v);
            } else if constexpr (std::is_same_v<T, uint8_t>) {
                U8(v);
            } else if constexpr (std::is_same_v<T, int32_t>) {
                I32(v);
            } else if constexpr (std::is_same_v<T, int64_t>) {
                I64(v);
            } else if constexpr (std::is_same_v<T, float>) {
                F32(v);
            } else if constexpr (std::is_same_v<T, double>) {
                F64(v);
            } else if constexpr (std::is_same_v<T, std::string>) {
                String(v);
            } else if constexpr (std::is_same_v<T, Vector3>) {
                F32(v.x), F32(v.y), F32(v.z);
            } else if constexpr (std::is_same_v<T, Quaternion>) {
                F32(v.x), F32(v.y), F32(v.z), F32(v.w);
            } else if constexpr (std::is_same_v<T, PlayerRef>) {
                I32(v.actorNumber);
            } else if constexpr (std::is_same_v<T, ValueArray>) {
                VarUint(v.size());
                for (const Value& e : v) {
                    Write(e);
                }
            } else if constexpr (std::is_same_v<T, IntArray>) {
                // Elements carry no tag of their own, as the array's tag fixes their type: two
                // ints take 1 + 1 + 8 bytes.
                VarUint(v.size());
                for (int32_t e : v) {
                    I32(e);
                }
            } else if constexpr (std::is_same_v<T, StringArray>) {
                VarUint(v.size());
                for (const std::string& e : v) {
                    String(e);
                }
            } else if constexpr (std::is_same_v<T, ByteArray>) {
                Bytes(v);
            } else if constexpr (std::is_same_v<T, Table>) {
                VarUint(v.size());
                for (const auto& [key, e] : v) {
                    String(key), Write(e);
                }
            } else if constexpr (std::is_same_v<T, IntTable>) {
                VarUint(v.size());
                for (const auto& [key, e] : v) {
                    I32(key), Write(e);
                }
            }
        },
        value.Raw());
}

// When this returns true, `bytes` bytes can be read at m_pos. It compares with what remains
// instead of adding to the position, so a huge request cannot wrap around.
bool Reader::Need(size_t bytes, DropReason why) {
    if (m_failed) {
        return false;
    }
    if (Remaining() < bytes) {
        Fail(why);
        return false;
    }
    return true;
}

bool Reader::NeedDeclared(uint64_t n) {
    if (m_failed) {
        return false;
    }
    // The limit comes first, so a length past both bounds is reported as OverLimit, and the cast
    // below gets a number that fits 32 bits. With the default limits 20000 is OverLimit; 100 with
    // 40 bytes left is BadLength.
    if (n > m_limits.maxStringBytes) {
        Fail(DropReason::OverLimit);
        return false;
    }
    return Need(static_cast<size_t>(n), DropReason::BadLength);
}

uint64_t Reader::Fixed(int bytes) {
    // A short input takes nothing: the position stays where it was and the result is 0.
    if (!Need(static_cast<size_t>(bytes))) {
        return 0;
    }
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) {
        v |= static_cast<uint64_t>(m_data[m_pos + i]) << (8 * i);
    }
    m_pos += static_cast<size_t>(bytes);
    return v;
}

uint8_t Reader::U8() {
    return static_cast<uint8_t>(Fixed(1));
}

bool Reader::Bool() {
    uint8_t v = U8();
    // Just 0 and 1 are accepted, so a flag has one encoding for each state.
    if (v > 1) {
        Fail(DropReason::BadValue);
    }
    return v == 1;
}

float Reader::F32() {
    return std::bit_cast<float>(U32());
}
double Reader::F64() {
    return std::bit_cast<double>(Fixed(8));
}

uint64_t Reader::VarUint() {
    uint64_t v = 0;
    // The shifts run from 0 to 63, which allows ten bytes; if the tenth still has its high bit
    // set, the number is refused. AC 02 reads as 0x2C + (2 << 7) = 300.
    for (int shift = 0; shift < 64; shift += 7) {
        if (!Need(1)) {
            return 0;
        }
        uint8_t b = m_data[m_pos++];
        v |= static_cast<uint64_t>(b & 0x7f) << shift;
        if ((b & 0x80) == 0) {
            return v;
        }
    }
    Fail(DropReason::BadLength);
    return 0;
}

uint32_t Reader::Count(size_t minBytes) {
    uint64_t n = VarUint();
    if (m_failed) {
        return 0;
    }
    // Has to precede the product below: a count within the limit cannot overflow it with the small
    // minimum sizes used here.
    if (n > m_limits.maxCount) {
        Fail(DropReason::OverLimit);
        return 0;
    }
    // A count of 1000 four-byte elements with 100 bytes left fails here, before the caller sizes a
    // container by it.
    if (n * minBytes > Remaining()) {
        Fail(DropReason::BadLength);
        return 0;
    }
    return static_cast<uint32_t>(n);
}

std::string Reader::String() {
    uint64_t n = VarUint();
    if (!NeedDeclared(n)) {
        return {};
    }
    std::string s(reinterpret_cast<const char*>(m_data.data() + m_pos), static_cast<size_t>(n));
    m_pos += static_cast<size_t>(n);
    return s;
}

std::span<const uint8_t> Reader::BytesView() {
    uint64_t n = VarUint();
    if (!NeedDeclared(n)) {
        return {};
    }
    return Take(static_cast<size_t>(n));
}

std::span<const uint8_t> Reader::Take(size_t n) {
    // BadLength rather than TooShort, since `n` stands for a length that the rest does not hold.
    if (!Need(n, DropReason::BadLength)) {
        return {};
    }
    const std::span<const uint8_t> out = m_data.subspan(m_pos, n);
    m_pos += n;
    return out;
}

ByteArray Reader::Bytes() {
    uint64_t n = VarUint();
    if (!NeedDeclared(n)) {
        return {};
    }
    ByteArray b(m_data.begin() + static_cast<std::ptrdiff_t>(m_pos),
                m_data.begin() + static_cast<std::ptrdiff_t>(m_pos + n));
    m_pos += static_cast<size_t>(n);
    return b;
}

Value Reader::Read() {
    return ReadAt(0);
}

Value Reader::ReadAt(uint32_t depth) {
    if (m_failed) {
        return {};
    }
    // Counts nulls and nested values too, across all levels, until StartMessage resets it.
    // Elements of int and string arrays do not count, as they are read without ReadAt.
    if (++m_valuesRead > m_limits.maxValues) {
        Fail(DropReason::OverLimit);
        return {};
    }
    // At the end of the input this yields 0 with the reader already failed, so whichever branch
    // runs reads nothing and TooShort stays the reported fault.
    const uint8_t tag = U8();
    switch (static_cast<ValueType>(tag)) {
        case ValueType::Null:
            return {};
        case ValueType::Bool:
            return Value(Bool());
        case ValueType::Byte:
            return Value(U8());
        case ValueType::Int32:
            return Value(I32());
        case ValueType::Int64:
            return Value(I64());
        case ValueType::Float:
            return Value(F32());
        case ValueType::Double:
            return Value(F64());
        case ValueType::String:
            return Value(String());
        case ValueType::Vector3: {
            Vector3 v;
            v.x = F32(), v.y = F32(), v.z = F32();
            return Value(v);
        }
        case ValueType::Quaternion: {
            Quaternion q;
            q.x = F32(), q.y = F32(), q.z = F32(), q.w = F32();
            return Value(q);
        }
        case ValueType::PlayerRef:
            return Value(PlayerRef{I32()});
        case ValueType::IntArray: {
            IntArray a(Count(4));
            for (int32_t& e : a) {
                e = I32();
            }
            return Value(std::move(a));
        }
        case ValueType::StringArray: {
            // An empty string still takes its length byte, hence a minimum of one.
            StringArray a(Count(1));
            for (std::string& e : a) {
                e = String();
            }
            return Value(std::move(a));
        }
        case ValueType::ByteArray:
            return Value(Bytes());
        case ValueType::ValueArray:
        case ValueType::Table:
        case ValueType::IntTable:
            break;
        default:
            Fail(DropReason::UnknownKind);
            return {};
    }
    // Containers of values: the only place where depth grows.
    if (depth + 1 > m_limits.maxDepth) {
        // `depth` is the number of containers around this one. With maxDepth 16 the outermost is
        // at 0 and the sixteenth at 15; a seventeenth is refused, even an empty one.
        Fail(DropReason::OverLimit);
        return {};
    }
    if (static_cast<ValueType>(tag) == ValueType::ValueArray) {
        // The smallest element is a null, one tag byte.
        ValueArray a(Count(1));
        for (Value& e : a) {
            e = ReadAt(depth + 1);
            if (m_failed) {
                return {};
            }
        }
        return Value(std::move(a));
    }
    if (static_cast<ValueType>(tag) == ValueType::Table) {
        Table t;
        // The smallest entry is an empty key's length byte and a null's tag.
        const uint32_t n = Count(2);
        for (uint32_t i = 0; i < n && !m_failed; ++i) {
            // Key and value are read in separate statements because the evaluation order of call
            // arguments is unspecified.
            std::string key = String();
            Value v = ReadAt(depth + 1);
            // A repeated key would make two encodings mean one table.
            if (!m_failed && !t.emplace(std::move(key), std::move(v)).second) {
                Fail(DropReason::BadValue);
            }
        }
        return m_failed ? Value() : Value(std::move(t));
    }
    IntTable t;
    // Four bytes of key and at least a tag.
    const uint32_t n = Count(5);
    for (uint32_t i = 0; i < n && !m_failed; ++i) {
        int32_t key = I32();
        Value v = ReadAt(depth + 1);
        if (!m_failed && !t.emplace(key, std::move(v)).second) {
            Fail(DropReason::BadValue);
        }
    }
    return m_failed ? Value() : Value(std::move(t));
}

std::vector<uint8_t> EncodeValue(const Value& value) {
    Writer w;
    w.Write(value);
    return w.Take();
}

bool DecodeValue(std::span<const uint8_t> data, Value& out, const CodecLimits& limits) {
    Reader r(data, limits);
    Value v = r.Read();
    if (!r.Ok() || !r.AtEnd()) {
        return false;
    }
    // Assigned after both checks, so on false the caller's `out` is unchanged.
    out = std::move(v);
    return true;
}

}  // namespace relay
