#pragma once
// A material as state: a shader name and float, colour and texture properties by name. Authored as an asset
// (assets/<name>.json); every renderer that names the same asset shares one instance, so a change of a shared
// material is seen by all of them, while a renderer's own copies (Renderer::GetMaterial) are its alone.
// Properties can also be named by an id (PropertyToID(name)), computed once by callers that set them often.
//
//     {"Shader": "Mobile/Diffuse",
//      "Floats": [{"Name": "_Glossiness", "Value": 0.5}],
//      "Colors": [{"Name": "_Color", "Value": "FFFFFF"}],
//      "Textures": [{"Name": "_MainTex", "Value": "Rock"}]}
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tools/Color.h"

namespace engine {

class Material {
public:
    Material() = default;
    explicit Material(std::string shader) : m_shader(std::move(shader)) {}

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& Shader() const { return m_shader; }
    void SetShader(std::string shader) { m_shader = std::move(shader); }

    bool HasProperty(std::string_view name) const;
    // Missing properties read as 0, clear and no texture.
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, Color value);
    const std::string& GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, std::string texture);
    // A property's id: the same for the same name, in every run.
    static int PropertyToID(std::string_view name);
    // By id: an id names a property the material already has (authored or set by name); an unknown id reads
    // as 0 or clear and is not added.
    float GetFloat(int id) const;
    void SetFloat(int id, float value);
    Color GetColor(int id) const;
    void SetColor(int id, Color value);

    // "_Color" and "_MainTex".
    Color MainColor() const { return GetColor("_Color"); }
    void SetMainColor(Color c) { SetColor("_Color", c); }

    // An independent copy named "<name> (Instance)".
    std::shared_ptr<Material> Copy() const;

    template <class T>
    struct Property {
        std::string Name;
        T Value{};
        template <class V>
        void Fields(V& v) {
            v("Name", Name);
            v("Value", Value);
        }
    };

    template <class V>
    void Fields(V& v) {
        v("Shader", m_shader);
        v("Floats", m_floats);
        v("Colors", m_colors);
        v("Textures", m_textures);
    }

private:
    template <class T>
    static const T* Find(const std::vector<Property<T>>& list, std::string_view name);
    template <class T>
    static void Set(std::vector<Property<T>>& list, std::string_view name, T value);
    // The property of that id in a list of properties (const or not); null when none.
    template <class List>
    static auto FindById(List& list, int id) -> decltype(&list.front());

    std::string m_name;
    std::string m_shader = "Standard";
    std::vector<Property<float>> m_floats;
    std::vector<Property<Color>> m_colors;
    std::vector<Property<std::string>> m_textures;
};

}  // namespace engine
