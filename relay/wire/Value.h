#pragma once
// The relay's value model: everything that travels in properties, events, remote calls and streams.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace relay {

struct Vector3 {
    float x = 0, y = 0, z = 0;
    bool operator==(const Vector3&) const = default;
};

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    bool operator==(const Quaternion&) const = default;
};

// A room player inside a value: travels as its actor number; the receiver resolves it against its own room
// (RelayClient::FindPlayer), which gives none once that player has left.
struct PlayerRef {
    int32_t actorNumber = 0;
    bool operator==(const PlayerRef&) const = default;
};

class Value;
using ValueArray = std::vector<Value>;
using IntArray = std::vector<int32_t>;
using StringArray = std::vector<std::string>;
using ByteArray = std::vector<uint8_t>;
// Ordered maps: iteration and so the encoding are the same on every device.
using Table = std::map<std::string, Value, std::less<>>;
using IntTable = std::map<int32_t, Value>;

enum class ValueType : uint8_t {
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
    ValueArray,
    IntArray,
    StringArray,
    ByteArray,
    Table,
    IntTable,
};

class Value {
public:
    using Storage = std::variant<std::monostate, bool, uint8_t, int32_t, int64_t, float, double, std::string, Vector3,
                                 Quaternion, PlayerRef, ValueArray, IntArray, StringArray, ByteArray, Table, IntTable>;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool v) : m_storage(v) {}
    Value(uint8_t v) : m_storage(v) {}
    Value(int32_t v) : m_storage(v) {}
    Value(int64_t v) : m_storage(v) {}
    Value(float v) : m_storage(v) {}
    Value(double v) : m_storage(v) {}
    Value(std::string v) : m_storage(std::move(v)) {}
    Value(std::string_view v) : m_storage(std::string(v)) {}
    Value(const char* v) : m_storage(std::string(v)) {}
    Value(Vector3 v) : m_storage(v) {}
    Value(Quaternion v) : m_storage(v) {}
    Value(PlayerRef v) : m_storage(v) {}
    Value(ValueArray v) : m_storage(std::move(v)) {}
    Value(IntArray v) : m_storage(std::move(v)) {}
    Value(StringArray v) : m_storage(std::move(v)) {}
    Value(ByteArray v) : m_storage(std::move(v)) {}
    Value(Table v) : m_storage(std::move(v)) {}
    Value(IntTable v) : m_storage(std::move(v)) {}

    ValueType Type() const { return static_cast<ValueType>(m_storage.index()); }
    bool IsNull() const { return Type() == ValueType::Null; }

    // The held value when it is of type T, otherwise nullptr: a reader never guesses a conversion.
    template <class T>
    const T* As() const {
        return std::get_if<T>(&m_storage);
    }
    template <class T>
    T* As() {
        return std::get_if<T>(&m_storage);
    }
    // The held value, or `fallback` when the value is of another type (the quiet read the game uses).
    template <class T>
    T Or(T fallback) const {
        const T* v = As<T>();
        return v ? *v : fallback;
    }

    const Storage& Raw() const { return m_storage; }
    bool operator==(const Value& other) const { return m_storage == other.m_storage; }

private:
    Storage m_storage;
};

// True when every key of `filter` is present in `content` with an equal value (the cache-removal filter).
bool TableContains(const Table& content, const Table& filter);

// A short readable form for logs and test messages; never used on the wire.
std::string ToDebugString(const Value& value);

}  // namespace relay
