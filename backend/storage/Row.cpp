/*
 * Reads a column as a number or a text: null becomes 0 or an empty string, and a value that does
 * not fit throws StorageError. An index past the last column throws std::out_of_range from at()
 * instead.
 */
#include "backend/storage/Database.h"

namespace backend::storage {

std::int64_t Row::Int(std::size_t i) const {
    const Value& v = m_values.at(i);
    if (const auto* n = std::get_if<std::int64_t>(&v)) {
        return *n;
    }
    if (const auto* s = std::get_if<std::string>(&v)) {
        try {
            return std::stoll(*s);
        } catch (const std::exception&) {
            throw StorageError("column " + std::to_string(i) + " is not an integer");
        }
    }
    return 0;
}

const std::string& Row::Text(std::size_t i) const {
    // Static, because the reference returned must outlive the call.
    static const std::string empty;
    const Value& v = m_values.at(i);
    if (const auto* s = std::get_if<std::string>(&v)) {
        return *s;
    }
    if (std::holds_alternative<std::nullptr_t>(v)) {
        return empty;
    }
    throw StorageError("column " + std::to_string(i) + " is not a text");
}

}  // namespace backend::storage
