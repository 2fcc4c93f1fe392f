#pragma once
// A read-only view of one node of a parsed data file (JSON underneath, kept out of headers).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Data {
public:
    Data() = default;

    bool IsNull() const;
    bool IsBool() const;
    bool IsNumber() const;
    bool IsInteger() const;  // a number written without fraction or exponent that fits 64 bits
    bool IsString() const;
    bool IsArray() const;
    bool IsObject() const;

    bool AsBool() const;
    std::int64_t AsInt() const;
    double AsDouble() const;
    std::string AsString() const;

    std::size_t Size() const;  // elements of an array, members of an object
    Data At(std::size_t index) const;
    std::optional<Data> Find(std::string_view key) const;
    std::vector<std::string> Keys() const;  // in file order
    // "a number", "a text", ... for error messages.
    const char* KindName() const;

    explicit Data(const void* node) : m_node(node) {}
    const void* Raw() const { return m_node; }

private:
    const void* m_node = nullptr;
};

// A parsed file. Parsing is bounded: size and nesting depth are limited, errors name line and column.
class DataDocument {
public:
    static constexpr std::size_t kMaxBytes = 64u << 20;
    static constexpr int kMaxDepth = 128;

    static std::shared_ptr<DataDocument> Parse(std::string_view text, std::string& error);
    // `error` starts with the path.
    static std::shared_ptr<DataDocument> Load(const std::filesystem::path& file, std::string& error);

    ~DataDocument();
    Data Root() const;

private:
    DataDocument();
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
