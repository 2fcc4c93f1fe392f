/*
 * Runs one field declaration for several purposes by passing it different visitors. When reading,
 * FieldReader looks up each declared name and hands the node to FieldCodec, which is chosen by the
 * field's type at compile time and recurses through lists and records. When copying, a collector
 * gathers the addresses of the source's fields, an assigner walks the copy in the same order, and
 * a remapper then redirects references through a RemapTable. Read errors gather in the shared
 * ReadContext, while the remaining fields are still read.
 */
#pragma once
// The visitors that a component's (or a plain record's) field declaration is run with:
//
//     template <class V> void Fields(V& v) {
//         v("RoundDuration", RoundDuration);     // bool, integers, float, double, std::string, named enums,
//         v("m_MatchRef", m_MatchRef);           // Vector2/3/4, Quaternion (Euler degrees), Color (hex or list),
//         v("Spawns", Spawns);                   // std::vector of any kind, records with their own Fields,
//     }                                          // Ref<T>, TemplateRef, AssetRef<T>, ActionList
//
// FieldReader reads a file node, FieldCollector/FieldAssigner copy fields between two instances of a class,
// FieldRemapper points references of a copy into the copy.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/files/ActionList.h"
#include "engine/files/Data.h"
#include "engine/files/EnumNames.h"
#include "engine/files/ReadContext.h"
#include "engine/files/TemplateRef.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector4.h"
#include "engine/tools/Color.h"

namespace engine {

// Declared only by name here because its header is included at the end of this one; the codec
// below uses its members only once it is instantiated.
template <class T>
struct AssetRef;

// Original object or component -> its copy.
class RemapTable {
public:
    // Adding the same original again replaces its copy. The table owns neither side, so both have
    // to outlive its use.
    void Add(const Object* from, Object* to) { m_map[from] = to; }
    // Null means the object was not copied, which callers take as a sign to leave the reference
    // alone.
    Object* Find(const Object* from) const {
        auto it = m_map.find(from);
        return it == m_map.end() ? nullptr : it->second;
    }

private:
    // Keys are addresses converted to Object, so a lookup through a pointer to a derived class
    // finds the same entry.
    std::unordered_map<const Object*, Object*> m_map;
};

namespace fields {
// Non-template readers; each reports its own error and leaves `out` as it was on failure.
void ReadBool(const Data& d, bool& out, ReadContext& ctx);
void ReadInteger(const Data& d, std::int64_t& out, std::int64_t min, std::uint64_t max, ReadContext& ctx);
void ReadNumber(const Data& d, double& out, ReadContext& ctx);
void ReadText(const Data& d, std::string& out, ReadContext& ctx);
void ReadFloats(const Data& d, float* out, std::size_t count, ReadContext& ctx);
void ReadEuler(const Data& d, Quaternion& out, ReadContext& ctx);
void ReadColor(const Data& d, Color& out, ReadContext& ctx);
void ReadLayerMask(const Data& d, LayerMask& out, ReadContext& ctx);
GameObject* ReadObjectRef(const Data& d, ReadContext& ctx, bool& isNull);
void ReadTemplate(const Data& d, TemplateRef& out, ReadContext& ctx);
void ReadAssetName(const Data& d, std::string& out, const std::type_info& type, ReadContext& ctx);
void ReadActions(const Data& d, ActionList& out, ReadContext& ctx);
bool ExpectList(const Data& d, ReadContext& ctx);
void ReportEnum(const Data& d, ReadContext& ctx, const std::vector<std::string_view>& names);
}  // namespace fields

// Declared ahead because FieldReader calls the codec, while the codec for records in turn creates
// a FieldReader.
template <class T>
struct FieldCodec;

class FieldReader {
public:
    FieldReader(Data object, ReadContext& ctx) : m_object(object), m_ctx(ctx) {}

    // A field missing from the file is no error and keeps the value it had, normally its default.
    // The name is recorded before the lookup so that CheckUnknown knows each declared field, found
    // or not.
    template <class T>
    void operator()(std::string_view name, T& value) {
        m_visited.emplace_back(name);
        auto child = m_object.Find(name);
        if (!child) {
            return;
        }
        m_ctx.PushField(name);
        FieldCodec<T>::Read(*child, value, m_ctx);
        m_ctx.PopField();
    }
    // Reports every member of the node that the declaration did not name.
    void CheckUnknown();
    ReadContext& Context() { return m_ctx; }

private:
    // Data is a bare pointer to a node and keeps nothing alive, so the parsed document must
    // outlive the reader.
    Data m_object;
    ReadContext& m_ctx;
    // Own copies of the names, so they do not depend on the lifetime of the views passed in.
    std::vector<std::string> m_visited;
};

// Remembers addresses, not values, in the order of declaration. They are valid only while the
// visited instance stays alive and in place, and their types are lost, so only a matching walk can
// use them.
class FieldCollector {
public:
    template <class T>
    void operator()(std::string_view, T& value) {
        m_fields.push_back(&value);
    }
    const std::vector<const void*>& Fields() const { return m_fields; }

private:
    std::vector<const void*> m_fields;
};

// Gives the n-th visited field the value at the n-th collected address. If a float and then a
// std::string are declared, address 0 is read as a float and address 1 as a std::string.
class FieldAssigner {
public:
    explicit FieldAssigner(const std::vector<const void*>& source) : m_source(source) {}
    template <class T>
    void operator()(std::string_view, T& value) {
        if (m_next < m_source.size()) {
            // The cast is right only if source and target run the same declaration in the same
            // order. A declaration that visits fields depending on their values could pair up
            // different types.
            value = *static_cast<const T*>(m_source[m_next++]);
        }
    }

private:
    // Refers to the collector's list without copying it, so the collector has to outlive the
    // assigner.
    const std::vector<const void*>& m_source;
    std::size_t m_next = 0;
};

class FieldRemapper {
public:
    explicit FieldRemapper(const RemapTable& table) : m_table(table) {}
    template <class T>
    void operator()(std::string_view, T& value) {
        FieldCodec<T>::Remap(value, m_table);
    }

private:
    const RemapTable& m_table;
};

// Components are excluded although they declare fields too: as fields they are held through Ref,
// not embedded by value.
template <class T>
concept FieldRecord = !std::is_base_of_v<Component, T> && requires(T & t, FieldReader& r) {
    t.Fields(r);
};

// ---- codecs ----

template <class T>
struct FieldCodec {
    static void Read(const Data& d, T& value, ReadContext& ctx) {
        // bool has to be tested before the integral branch, because std::is_integral holds for it
        // as well.
        if constexpr (std::is_same_v<T, bool>) {
            fields::ReadBool(d, value, ctx);
        } else if constexpr (std::is_integral_v<T>) {
            // Starts from the current value, so after a refused read the cast below writes the
            // same value back. The limits of T bound the number: a std::uint8_t takes 0 to 255,
            // and 256 is reported.
            std::int64_t v = value;
            fields::ReadInteger(d, v, static_cast<std::int64_t>(std::numeric_limits<T>::min()),
                                static_cast<std::uint64_t>(std::numeric_limits<T>::max()), ctx);
            value = static_cast<T>(v);
        } else if constexpr (std::is_floating_point_v<T>) {
            double v = value;
            fields::ReadNumber(d, v, ctx);
            value = static_cast<T>(v);
        } else if constexpr (std::is_same_v<T, std::string>) {
            fields::ReadText(d, value, ctx);
        } else if constexpr (NamedEnum<T>) {
            if (d.IsString()) {
                if (auto v = EnumFromName<T>(d.AsString())) {
                    value = *v;
                    return;
                }
            }
            std::vector<std::string_view> names;
            // Reached for an unknown name as well as for a node that is not a text; the names are
            // gathered only for the error message.
            for (const auto& [v, n] : EnumNames(T{})) {
                names.push_back(n);
            }
            fields::ReportEnum(d, ctx, names);
        } else if constexpr (std::is_same_v<T, Vector2>) {
            // ReadFloats writes on from x, so this relies on the components lying next to each
            // other in declaration order.
            fields::ReadFloats(d, &value.x, 2, ctx);
        } else if constexpr (std::is_same_v<T, Vector3>) {
            fields::ReadFloats(d, &value.x, 3, ctx);
        } else if constexpr (std::is_same_v<T, Vector4>) {
            fields::ReadFloats(d, &value.x, 4, ctx);
        } else if constexpr (std::is_same_v<T, Quaternion>) {
            fields::ReadEuler(d, value, ctx);
        } else if constexpr (std::is_same_v<T, Color>) {
            fields::ReadColor(d, value, ctx);
        } else if constexpr (std::is_same_v<T, LayerMask>) {
            fields::ReadLayerMask(d, value, ctx);
        } else if constexpr (std::is_same_v<T, TemplateRef>) {
            fields::ReadTemplate(d, value, ctx);
        } else if constexpr (std::is_same_v<T, ActionList>) {
            fields::ReadActions(d, value, ctx);
        } else if constexpr (FieldRecord<T>) {
            if (!d.IsObject()) {
                ctx.Error(std::string("expected an object, found ") + d.KindName());
                return;
            }
            // A nested reader has its own list of visited names, so unknown members are checked
            // per record, while errors go to the same context.
            FieldReader reader(d, ctx);
            value.Fields(reader);
            reader.CheckUnknown();
        } else {
            // The condition depends on T, so it fails only when an unsupported type is really used
            // as a field.
            static_assert(sizeof(T) == 0, "this type cannot be a field: give it Fields() or use a supported kind");
        }
    }
    // Only types that can hold references have work here; for the rest, such as numbers and texts,
    // this does nothing. Records pass the table on to their own fields.
    static void Remap(T& value, const RemapTable& table) {
        if constexpr (std::is_same_v<T, ActionList>) {
            value.Remap([&](const Object* o) { return table.Find(o); });
        } else if constexpr (FieldRecord<T>) {
            FieldRemapper remapper(table);
            value.Fields(remapper);
        }
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const Data& d, std::vector<T>& value, ReadContext& ctx) {
        if (!fields::ExpectList(d, ctx)) {
            return;
        }
        // The list is built aside with default elements and replaces the old one as a whole. An
        // element that fails keeps its default and its error stays in the context, so the length
        // matches the file.
        std::vector<T> out(d.Size());
        for (std::size_t i = 0; i < d.Size(); ++i) {
            ctx.PushIndex(i);
            // The elements of std::vector<bool> are proxies that cannot bind to a bool reference,
            // hence the detour through a local.
            if constexpr (std::is_same_v<T, bool>) {
                bool b = false;
                FieldCodec<bool>::Read(d.At(i), b, ctx);
                out[i] = b;
            } else {
                FieldCodec<T>::Read(d.At(i), out[i], ctx);
            }
            ctx.PopField();
        }
        value = std::move(out);
    }
    static void Remap(std::vector<T>& value, const RemapTable& table) {
        if constexpr (!std::is_same_v<T, bool>) {
            for (auto& v : value) {
                FieldCodec<T>::Remap(v, table);
            }
        }
    }
};

template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(const Data& d, Ref<T>& value, ReadContext& ctx) {
        bool isNull = false;
        GameObject* go = fields::ReadObjectRef(d, ctx, isNull);
        if (isNull) {
            value = nullptr;
            return;
        }
        // ReadObjectRef has already reported why, so the old reference simply stays.
        if (!go) {
            return;
        }
        if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, Object>) {
            value = go;
        } else if constexpr (std::is_same_v<T, Transform>) {
            value = &go->GetTransform();
        } else if constexpr (std::is_same_v<T, Component>) {
            // Any component will do: the object's own one (its first after the Transform), never the Transform.
            Component* own = nullptr;
            for (const auto& c : go->Components()) {
                if (c.get() != &go->GetTransform()) {
                    own = c.get();
                    break;
                }
            }
            if (!own) {
                ctx.Error("object '" + d.AsString() + "' has no component besides its Transform");
                return;
            }
            value = own;
        } else {
            // The file names only the object; the type of the reference decides which of its
            // components is meant. The component must therefore be attached before the reference
            // is read.
            T* c = go->GetComponent<T>();
            if (!c) {
                ctx.Error("object '" + d.AsString() + "' has no " + DemangledName(typeid(T)));
                return;
            }
            value = c;
        }
    }
    static void Remap(Ref<T>& value, const RemapTable& table) {
        if (T* target = value.Get()) {
            // A target inside the copied tree is replaced by its counterpart; one outside is not
            // in the table and stays. A child's reference to its copied parent thus moves to the
            // new parent.
            if (Object* copy = table.Find(target)) {
                // The cast relies on the table pairing each original with a copy of the same
                // class.
                value = static_cast<T*>(copy);
            }
        }
    }
};

template <class T>
struct FieldCodec<AssetRef<T>> {
    static void Read(const Data& d, AssetRef<T>& value, ReadContext& ctx) {
        fields::ReadAssetName(d, value.name, typeid(T), ctx);
    }
    // An asset is referred to by name, not by object, so a copy can keep the same name.
    static void Remap(AssetRef<T>&, const RemapTable&) {}
};

}  // namespace engine

#include "engine/files/AssetRef.h"
