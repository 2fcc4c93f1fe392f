/*
 * Encodes and decodes message structs field by field. Overload resolution picks the Writer or
 * Reader call for each field, and nested structs, vectors and optionals come back into the same
 * visitor. No names or field tags are written, so the order of the calls is the format and both
 * visitors must treat a type alike. Faults stay in the Reader, whose Ok the caller checks
 * afterwards.
 */
#pragma once
// Messages declare their fields once, `template <class V> void Fields(V& v) { v(a); v(b); }`, and these two
// visitors turn that one declaration into the encoder and the bounds-checked decoder.
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "relay/wire/Codec.h"

namespace relay {

// Writer is just some type to name the template with: Fields returns void, so the check does not
// instantiate its body.
template <class T>
concept HasFields = requires(T& t, Writer& w) {
    t.Fields(w);
};

class FieldWriter {
public:
    explicit FieldWriter(Writer& w) : m_w(w) {}

    void operator()(const bool& v) { m_w.Bool(v); }
    void operator()(const uint8_t& v) { m_w.U8(v); }
    void operator()(const int32_t& v) { m_w.I32(v); }
    void operator()(const uint32_t& v) { m_w.U32(v); }
    void operator()(const int64_t& v) { m_w.I64(v); }
    void operator()(const float& v) { m_w.F32(v); }
    void operator()(const double& v) { m_w.F64(v); }
    void operator()(const std::string& v) { m_w.String(v); }
    void operator()(const ByteArray& v) { m_w.Bytes(v); }
    void operator()(const PackedUint& v) { m_w.VarUint(v.value); }
    void operator()(const Value& v) { m_w.Write(v); }
    // Goes through Value, so a table field carries a type tag, which the reader needs.
    void operator()(const Table& v) { m_w.Write(Value(v)); }
    void operator()(const Vector3& v) { m_w.F32(v.x), m_w.F32(v.y), m_w.F32(v.z); }
    void operator()(const Quaternion& v) { m_w.F32(v.x), m_w.F32(v.y), m_w.F32(v.z), m_w.F32(v.w); }
    template <class E>
    requires std::is_enum_v<E>
    void operator()(const E& v) { m_w.U8(static_cast<uint8_t>(v)); }
    template <class T>
    void operator()(const std::optional<T>& v) {
        // An empty optional is the single byte 0.
        m_w.Bool(v.has_value());
        if (v) {
            (*this)(*v);
        }
    }
    template <class T>
    void operator()(const std::vector<T>& v) {
        m_w.VarUint(v.size());
        for (const T& e : v) {
            (*this)(e);
        }
    }
    template <class T>
    requires HasFields<T>
    void operator()(const T& v) {
        // Fields() only reads through this visitor.
        const_cast<T&>(v).Fields(*this);
    }

private:
    Writer& m_w;
};

class FieldReader {
public:
    explicit FieldReader(Reader& r) : m_r(r) {}

    void operator()(bool& v) { v = m_r.Bool(); }
    void operator()(uint8_t& v) { v = m_r.U8(); }
    void operator()(int32_t& v) { v = m_r.I32(); }
    void operator()(uint32_t& v) { v = m_r.U32(); }
    void operator()(int64_t& v) { v = m_r.I64(); }
    void operator()(float& v) { v = m_r.F32(); }
    void operator()(double& v) { v = m_r.F64(); }
    void operator()(std::string& v) { v = m_r.String(); }
    void operator()(ByteArray& v) { v = m_r.Bytes(); }
    void operator()(PackedUint& v) { v.value = m_r.VarUint(); }
    void operator()(Value& v) { v = m_r.Read(); }
    void operator()(Table& v) {
        Value read = m_r.Read();
        // Any other kind of value is a fault, null included. After an earlier fault Read gives a
        // null as well, and Fail then keeps the first reason.
        if (Table* t = read.As<Table>()) {
            v = std::move(*t);
        } else {
            m_r.Fail(DropReason::BadValue);
        }
    }
    void operator()(Vector3& v) { v.x = m_r.F32(), v.y = m_r.F32(), v.z = m_r.F32(); }
    void operator()(Quaternion& v) { v.x = m_r.F32(), v.y = m_r.F32(), v.z = m_r.F32(), v.w = m_r.F32(); }
    template <class E>
    requires std::is_enum_v<E>
    void operator()(E& v) {
        const uint8_t raw = m_r.U8();
        // Every enum used as a field needs a Last that names its highest value, with no gaps below
        // it. EventReceivers ends at 2, so 3 is refused.
        if (raw > static_cast<uint8_t>(E::Last)) {
            m_r.Fail(DropReason::BadValue);
        }
        v = static_cast<E>(raw);
    }
    template <class T>
    void operator()(std::optional<T>& v) {
        if (m_r.Bool()) {
            v.emplace();
            (*this)(*v);
        } else {
            v.reset();
        }
    }
    template <class T>
    void operator()(std::vector<T>& v) {
        // Count refuses a number larger than the bytes left before anything is allocated. This
        // relies on each element taking at least one byte, so a struct without fields cannot be an
        // element.
        v.resize(m_r.Count(1));
        for (T& e : v) {
            (*this)(e);
            // Stops at the first fault; the remaining elements keep their defaults.
            if (!m_r.Ok()) {
                return;
            }
        }
    }
    template <class T>
    requires HasFields<T>
    void operator()(T& v) { v.Fields(*this); }

private:
    Reader& m_r;
};

}  // namespace relay
