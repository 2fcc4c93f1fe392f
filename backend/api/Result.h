/*
 * Carries either a T or an Error; test it before reading, since asking for the side it does not
 * hold throws std::bad_variant_access.
 */
#pragma once
// A value or an error; C++20 has no std::expected.
#include <utility>
#include <variant>

#include "backend/api/Error.h"

namespace backend {

struct Empty {};

template <class T>
class Result {
public:
    Result(T value) : m_state(std::move(value)) {}
    Result(Error error) : m_state(std::move(error)) {}

    // Goes by position, not type: index 0 is the value, 1 the error.
    bool Ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return Ok(); }
    const T& Value() const& { return std::get<0>(m_state); }
    T& Value() & { return std::get<0>(m_state); }
    T&& Value() && { return std::get<0>(std::move(m_state)); }
    const Error& GetError() const { return std::get<1>(m_state); }

private:
    std::variant<T, Error> m_state;
};

}  // namespace backend
