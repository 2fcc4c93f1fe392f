/*
 * Parses JSON text or files into a document that owns the tree, and reads it through Data, a view
 * that points at one node. Reads of the wrong kind give false, 0 or empty instead of throwing.
 * Views point into the document's tree, so the document must outlive them. Failures return null
 * with the reason in `error`.
 */
#include "engine/files/Data.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

using Json = nlohmann::ordered_json;

namespace {
const Json& J(const void* p) {
    // The cast is unchecked: the pointer must come from a node of this same Json type.
    return *static_cast<const Json*>(p);
}
const Json& Null() {
    // Static, so a view of an out-of-range element has a node that stays valid.
    static const Json null;
    return null;
}
// Thrown by the depth limit in Parse, to tell it apart from a syntax error.
struct TooDeep {};
}  // namespace

bool Data::IsNull() const {
    return !m_node || J(m_node).is_null();
}
bool Data::IsBool() const {
    return m_node && J(m_node).is_boolean();
}
bool Data::IsNumber() const {
    return m_node && J(m_node).is_number();
}
bool Data::IsInteger() const {
    if (!m_node) {
        return false;
    }
    const Json& j = J(m_node);
    if (j.is_number_unsigned()) {
        // Non-negative literals are stored as unsigned. 9223372036854775808 is one past INT64_MAX,
        // so it is a number but not an integer: AsInt gives 0, AsDouble still reads it.
        return j.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT64_MAX);
    }
    return j.is_number_integer();
}
bool Data::IsString() const {
    return m_node && J(m_node).is_string();
}
bool Data::IsArray() const {
    return m_node && J(m_node).is_array();
}
bool Data::IsObject() const {
    return m_node && J(m_node).is_object();
}

bool Data::AsBool() const {
    return IsBool() && J(m_node).get<bool>();
}
std::int64_t Data::AsInt() const {
    return IsInteger() ? J(m_node).get<std::int64_t>() : 0;
}
double Data::AsDouble() const {
    return IsNumber() ? J(m_node).get<double>() : 0.0;
}
std::string Data::AsString() const {
    return IsString() ? J(m_node).get<std::string>() : std::string();
}

std::size_t Data::Size() const {
    // The JSON library reports size 1 for a plain number or text, hence the kind check.
    return (IsArray() || IsObject()) ? J(m_node).size() : 0;
}

Data Data::At(std::size_t index) const {
    if (!IsArray() || index >= J(m_node).size()) {
        return Data(&Null());
    }
    return Data(&J(m_node)[index]);
}

// A missing key gives nullopt, while a key written as null gives a view whose IsNull is true.
std::optional<Data> Data::Find(std::string_view key) const {
    if (!IsObject()) {
        return std::nullopt;
    }
    const Json& j = J(m_node);
    auto it = j.find(key);
    if (it == j.end()) {
        return std::nullopt;
    }
    return Data(&*it);
}

std::vector<std::string> Data::Keys() const {
    std::vector<std::string> keys;
    if (!IsObject()) {
        return keys;
    }
    // The ordered JSON type keeps keys in the order of the file.
    for (const auto& [k, v] : J(m_node).items()) {
        keys.push_back(k);
    }
    return keys;
}

const char* Data::KindName() const {
    if (!m_node) {
        return "nothing";
    }
    const Json& j = J(m_node);
    if (j.is_null()) {
        return "null";
    }
    if (j.is_boolean()) {
        return "a flag";
    }
    if (j.is_number()) {
        return "a number";
    }
    if (j.is_string()) {
        return "a text";
    }
    if (j.is_array()) {
        return "a list";
    }
    return "an object";
}

// NOLINTNEXTLINE(bugprone-exception-escape): the JSON value's destructor does not throw.
struct DataDocument::Impl {
    Json root;
};

DataDocument::DataDocument() : m_impl(std::make_unique<Impl>()) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
DataDocument::~DataDocument() = default;
Data DataDocument::Root() const {
    return Data(&m_impl->root);
}

static std::string Where(std::string_view text, std::size_t byte) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::shared_ptr<DataDocument> DataDocument::Parse(std::string_view text, std::string& error) {
    error.clear();
    if (text.size() > kMaxBytes) {
        error = "larger than " + std::to_string(kMaxBytes >> 20) + " MiB";
        return nullptr;
    }
    std::shared_ptr<DataDocument> doc(new DataDocument());
    try {
        Json::parser_callback_t limit = [](int depth, Json::parse_event_t, Json&) {
            // Runs during parsing, so the throw stops a too deeply nested text before the rest is
            // read.
            if (depth > kMaxDepth) {
                throw TooDeep{};
            }
            return true;
        };
        doc->m_impl->root = Json::parse(text.begin(), text.end(), limit, true);
    } catch (const TooDeep&) {
        error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return nullptr;
    } catch (const Json::parse_error& e) {
        std::string what = e.what();
        // nlohmann's text is "[json.exception.parse_error.101] parse error at line 1, column 2: ..."; keep the end.
        auto colon = what.find(": ", what.find("parse error"));
        // The library's byte position starts at 1, hence the minus one; 0 stays 0. Its own
        // position text is cut off, as Where supplies it.
        error = Where(text, e.byte > 0 ? e.byte - 1 : 0) + ": " +
                (colon == std::string::npos ? what : what.substr(colon + 2));
        return nullptr;
    }
    return doc;
}

std::shared_ptr<DataDocument> DataDocument::Load(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    // The size is asked first so that an oversized file is never read into memory.
    auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = file.string() + ": cannot be read (" + ec.message() + ")";
        return nullptr;
    }
    if (size > kMaxBytes) {
        error = file.string() + ": larger than " + std::to_string(kMaxBytes >> 20) + " MiB";
        return nullptr;
    }
    // Binary mode keeps line endings untranslated, so error positions match the bytes on disk.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be opened";
        return nullptr;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    // An empty file also fails here, since empty text is not valid JSON.
    auto doc = Parse(text, error);
    if (!doc) {
        error = file.string() + ": " + error;
    }
    return doc;
}

}  // namespace engine
