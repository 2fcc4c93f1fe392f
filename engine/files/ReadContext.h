#pragma once
// Where a field is being read from (file, object, component, field path) and what it may refer to.
// Every error names all four, so that a bad file can be fixed from the message alone.
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace engine {

class GameObject;
class World;

class ReadContext {
public:
    explicit ReadContext(std::string file) : m_file(std::move(file)) {}

    void SetObject(std::string path) { m_object = std::move(path); }
    void SetComponent(std::string name) { m_component = std::move(name); }
    void PushField(std::string_view name) { m_fields.emplace_back(name); }
    void PushIndex(std::size_t index);
    void PopField() { m_fields.pop_back(); }

    void Error(std::string_view what);
    // Errors already formatted by another context (a template read for this file).
    void Append(const std::vector<std::string>& errors);
    bool Failed() const { return !m_errors.empty(); }
    const std::vector<std::string>& Errors() const { return m_errors; }
    const std::string& File() const { return m_file; }

    // Objects of the same scene or template by id; unset where no objects can be named (authored assets).
    std::function<GameObject*(std::string_view id)> resolveObject;
    // Empty when the template / asset can be used, otherwise why not.
    std::function<std::string(std::string_view name)> checkTemplate;
    std::function<std::string(std::string_view name, const std::type_info& type)> checkAsset;
    // The layer of the project settings with this name, -1 when there is none.
    std::function<int(std::string_view name)> layerOf;

private:
    static constexpr std::size_t kMaxErrors = 32;
    std::string m_file, m_object, m_component;
    std::vector<std::string> m_fields;
    std::vector<std::string> m_errors;
};

}  // namespace engine
