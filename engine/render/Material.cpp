/*
 * Keeps properties in one list per value type and searches them linearly, by name or by a hash of
 * the name. Setting by name adds a missing property; setting by id only changes an existing one,
 * because the hash cannot give back the name a new entry would need.
 */
#include "engine/render/Material.h"

#include <cstdint>

namespace engine {

template <class T>
const T* Material::Find(const std::vector<Property<T>>& list, std::string_view name) {
    for (const auto& p : list) {
        if (p.Name == name) {
            // Points into the vector, so it is valid only until the list next changes.
            return &p.Value;
        }
    }
    return nullptr;
}

template <class T>
void Material::Set(std::vector<Property<T>>& list, std::string_view name, T value) {
    for (auto& p : list) {
        if (p.Name == name) {
            p.Value = std::move(value);
            return;
        }
    }
    list.push_back({std::string(name), std::move(value)});
}

int Material::PropertyToID(std::string_view name) {
    // This is the 32-bit FNV-1a hash; it depends on the characters alone, so ids need no table.
    std::uint32_t h = 2166136261u;
    for (char c : name) {
        // Without the unsigned cast, characters above 127 would be sign-extended where char is
        // signed and give other ids.
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

template <class List>
auto Material::FindById(List& list, int id) -> decltype(&list.front()) {
    for (auto& p : list) {
        // Names are hashed again on each lookup, and if two share an id the first in the list
        // wins.
        if (PropertyToID(p.Name) == id) {
            return &p;
        }
    }
    return nullptr;
}

float Material::GetFloat(int id) const {
    const auto* p = FindById(m_floats, id);
    return p ? p->Value : 0.f;
}
void Material::SetFloat(int id, float value) {
    if (auto* p = FindById(m_floats, id)) {
        p->Value = value;
    }
}

Color Material::GetColor(int id) const {
    const auto* p = FindById(m_colors, id);
    return p ? p->Value : Color::clear;
}
void Material::SetColor(int id, Color value) {
    if (auto* p = FindById(m_colors, id)) {
        p->Value = value;
    }
}

bool Material::HasProperty(std::string_view name) const {
    return Find(m_floats, name) || Find(m_colors, name) || Find(m_textures, name);
}

float Material::GetFloat(std::string_view name) const {
    const float* v = Find(m_floats, name);
    return v ? *v : 0.f;
}
void Material::SetFloat(std::string_view name, float value) {
    Set(m_floats, name, value);
}

Color Material::GetColor(std::string_view name) const {
    const Color* v = Find(m_colors, name);
    return v ? *v : Color::clear;
}
void Material::SetColor(std::string_view name, Color value) {
    Set(m_colors, name, value);
}

const std::string& Material::GetTexture(std::string_view name) const {
    // Static, so the returned reference stays valid when the property is missing.
    static const std::string none;
    const std::string* v = Find(m_textures, name);
    return v ? *v : none;
}
void Material::SetTexture(std::string_view name, std::string texture) {
    Set(m_textures, name, std::move(texture));
}

std::shared_ptr<Material> Material::Copy() const {
    auto copy = std::make_shared<Material>(*this);
    copy->m_name = m_name + " (Instance)";
    return copy;
}

}  // namespace engine
