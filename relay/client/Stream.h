#pragma once
// A view's observed data: the owner writes values in order, every other client reads them in the same order.
// A reader may stop early; reading past the end or a value of another type gives false and leaves the target.
#include <span>

#include "relay/wire/Codec.h"

namespace relay {

class StreamWriter {
public:
    void Write(const Value& value) {
        m_writer.Write(value);
        ++m_count;
    }
    size_t Count() const { return m_count; }
    ByteArray Take() { return m_writer.Take(); }

private:
    Writer m_writer;
    size_t m_count = 0;
};

class StreamReader {
public:
    explicit StreamReader(std::span<const uint8_t> data, const CodecLimits& limits = {}) : m_reader(data, limits) {}

    bool Read(Value& out) {
        if (!m_reader.Ok() || m_reader.AtEnd()) {
            return false;
        }
        Value v = m_reader.Read();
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
    bool AtEnd() const { return m_reader.AtEnd() || !m_reader.Ok(); }

private:
    Reader m_reader;
};

}  // namespace relay
