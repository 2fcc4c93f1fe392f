/*
 * Turns single nodes of a parsed data file into field values and reports problems to a
 * ReadContext. The readers check the kind of the node, work in a local where a later step can
 * still fail, and assign last, so a bad node leaves the field with its earlier value. Most of them
 * return nothing; a caller that needs to know the outcome compares the number of errors before and
 * after the call. Reading actions builds on the object reference reader and then checks the
 * target's methods.
 */
#include "engine/files/FieldVisitors.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

namespace engine {

// Must run after the declaration has visited its fields, since the names recorded by operator()
// are what counts as known. A name is recorded even if the file lacks it or its value failed to
// read. With fields A and B, a node holding A and C gives one error, for C.
void FieldReader::CheckUnknown() {
    for (const std::string& key : m_object.Keys()) {
        if (std::find(m_visited.begin(), m_visited.end(), key) != m_visited.end()) {
            continue;
        }
        // Pushing the key raises the error at the unknown member itself, not at the object around
        // it.
        m_ctx.PushField(key);
        m_ctx.Error("unknown field");
        m_ctx.PopField();
    }
}

namespace fields {

static void Expected(const Data& d, ReadContext& ctx, const char* what) {
    ctx.Error(std::string("expected ") + what + ", found " + d.KindName());
}

void ReadBool(const Data& d, bool& out, ReadContext& ctx) {
    if (!d.IsBool()) {
        return Expected(d, ctx, "a flag (true or false)");
    }
    out = d.AsBool();
}

// The lower bound is signed and the upper one unsigned, so the limits of both signed and unsigned
// field types can be passed.
void ReadInteger(const Data& d, std::int64_t& out, std::int64_t min, std::uint64_t max, ReadContext& ctx) {
    if (!d.IsInteger()) {
        return Expected(d, ctx, "a whole number");
    }
    std::int64_t v = d.AsInt();
    // The test v > 0 keeps negative numbers out of the unsigned comparison. For a field from -128
    // to 127, -5 passes the first test, but cast to unsigned it would become 2^64 - 5 and be
    // refused; 200 is positive and is refused by the second test.
    if (v < min || (v > 0 && static_cast<std::uint64_t>(v) > max)) {
        ctx.Error("the number " + std::to_string(v) + " is out of range");
        return;
    }
    out = v;
}

void ReadNumber(const Data& d, double& out, ReadContext& ctx) {
    if (!d.IsNumber()) {
        return Expected(d, ctx, "a number");
    }
    out = d.AsDouble();
}

void ReadText(const Data& d, std::string& out, ReadContext& ctx) {
    if (!d.IsString()) {
        return Expected(d, ctx, "a text");
    }
    out = d.AsString();
}

// The count must be at most 4, the size of the local buffer, and `out` must have room for that
// many floats in a row.
void ReadFloats(const Data& d, float* out, std::size_t count, ReadContext& ctx) {
    if (!d.IsArray() || d.Size() != count) {
        ctx.Error("expected a list of " + std::to_string(count) + " numbers, found " + d.KindName() +
                  (d.IsArray() ? " of " + std::to_string(d.Size()) : ""));
        return;
    }
    // Values are gathered here first, so [1, 2, "x"] fails at its third element without having
    // changed the first two floats of `out`.
    float values[4];
    for (std::size_t i = 0; i < count; ++i) {
        if (!d.At(i).IsNumber()) {
            return Expected(d.At(i), ctx, "numbers in the list");
        }
        values[i] = static_cast<float>(d.At(i).AsDouble());
    }
    std::copy(values, values + count, out);
}

void ReadEuler(const Data& d, Quaternion& out, ReadContext& ctx) {
    Vector3 euler = out.EulerAngles();
    // ReadFloats returns nothing, so an unchanged error count is the sign of success. Without this
    // check a failed read would still turn the rotation into angles and back, which can alter it
    // by rounding.
    std::size_t before = ctx.Errors().size();
    ReadFloats(d, &euler.x, 3, ctx);
    if (ctx.Errors().size() == before) {
        out = Quaternion::Euler(euler);
    }
}

void ReadColor(const Data& d, Color& out, ReadContext& ctx) {
    if (d.IsString()) {
        auto c = Color::FromHex(d.AsString());
        if (!c) {
            ctx.Error(fmt::format("'{}' is not a colour (RRGGBB or RRGGBBAA)", d.AsString()));
            return;
        }
        out = *c;
        return;
    }
    if (d.IsArray() && (d.Size() == 3 || d.Size() == 4)) {
        // The fourth value stays 1 for a list of 3, so [1, 0, 0] becomes Color(1, 0, 0, 1).
        float v[4] = {0, 0, 0, 1};
        std::size_t before = ctx.Errors().size();
        ReadFloats(d, v, d.Size(), ctx);
        if (ctx.Errors().size() == before) {
            out = Color(v[0], v[1], v[2], v[3]);
        }
        return;
    }
    Expected(d, ctx, "a colour (hex text or a list of 3 or 4 numbers)");
}

void ReadLayerMask(const Data& d, LayerMask& out, ReadContext& ctx) {
    if (d.IsArray()) {
        LayerMask mask;
        for (std::size_t i = 0; i < d.Size(); ++i) {
            const Data name = d.At(i);
            // Without a layerOf callback each name maps to -1 and is refused, just like an unknown
            // name or an element that is not a text.
            const int layer = name.IsString() && ctx.layerOf ? ctx.layerOf(name.AsString()) : -1;
            if (layer < 0) {
                ctx.PushIndex(i);
                Expected(name, ctx, "the name of a layer of the project settings");
                // PopField also undoes PushIndex, and has to run before the early return to keep
                // pushes and pops balanced.
                ctx.PopField();
                return;
            }
            // Each layer sets one bit: layers 0 and 3 add 1 and 8, together 9. The callback must
            // give numbers below 32, the width of the shifted value.
            mask.value |= 1u << layer;
        }
        out = mask;
        return;
    }
    if (d.IsNumber()) {
        // Starting from the current mask makes the assignment below harmless when ReadInteger
        // refuses the number, because v then still holds the old value.
        std::int64_t v = out.value;
        ReadInteger(d, v, 0, 0xFFFFFFFFu, ctx);
        out = LayerMask(static_cast<std::uint32_t>(v));
        return;
    }
    Expected(d, ctx, "a list of layer names or a mask number");
}

// A null return has two meanings, told apart by isNull: true means the file says null and no error
// was raised, false means the error has already been reported and the caller need not add one.
GameObject* ReadObjectRef(const Data& d, ReadContext& ctx, bool& isNull) {
    isNull = d.IsNull();
    if (isNull) {
        return nullptr;
    }
    if (!d.IsString()) {
        Expected(d, ctx, "the id of an object (a text) or null");
        return nullptr;
    }
    if (!ctx.resolveObject) {
        ctx.Error("objects cannot be referred to here");
        return nullptr;
    }
    GameObject* go = ctx.resolveObject(d.AsString());
    if (!go) {
        ctx.Error("no object with the id '" + d.AsString() + "' in this file");
    }
    return go;
}

void ReadTemplate(const Data& d, TemplateRef& out, ReadContext& ctx) {
    if (d.IsNull()) {
        out.name.clear();
        return;
    }
    if (!d.IsString()) {
        return Expected(d, ctx, "a template name (a text) or null");
    }
    std::string name = d.AsString();
    // The callback answers with the reason for a refusal, and an empty text means the name is
    // accepted. Without a callback the name is taken as written.
    if (ctx.checkTemplate) {
        std::string why = ctx.checkTemplate(name);
        if (!why.empty()) {
            ctx.Error("template '" + name + "': " + why);
            return;
        }
    }
    out.name = std::move(name);
}

void ReadAssetName(const Data& d, std::string& out, const std::type_info& type, ReadContext& ctx) {
    if (d.IsNull()) {
        out.clear();
        return;
    }
    if (!d.IsString()) {
        return Expected(d, ctx, "an asset name (a text) or null");
    }
    std::string name = d.AsString();
    if (ctx.checkAsset) {
        std::string why = ctx.checkAsset(name, type);
        if (!why.empty()) {
            ctx.Error("asset '" + name + "': " + why);
            return;
        }
    }
    out = std::move(name);
}

// Integers are tested before numbers because an integer is a number too: 3 is stored as a
// std::int64_t, 3.0 as a double. Null, lists and objects are refused.
static bool ReadArgument(const Data& d, ArgValue& out, ReadContext& ctx) {
    if (d.IsBool()) {
        out = d.AsBool();
    } else if (d.IsInteger()) {
        out = d.AsInt();
    } else if (d.IsNumber()) {
        out = d.AsDouble();
    } else if (d.IsString()) {
        out = d.AsString();
    } else {
        Expected(d, ctx, "a flag, a number or a text");
        return false;
    }
    return true;
}

// Reading goes on after a bad entry so that one pass can report several, but `out` is replaced
// only if none failed. The targets' components must already be attached, because method names are
// checked against them.
void ReadActions(const Data& d, ActionList& out, ReadContext& ctx) {
    if (!ExpectList(d, ctx)) {
        return;
    }
    ActionList list;
    bool ok = true;
    for (std::size_t i = 0; i < d.Size(); ++i) {
        Data e = d.At(i);
        ctx.PushIndex(i);
        std::size_t before = ctx.Errors().size();
        if (!e.IsObject()) {
            Expected(e, ctx, "an object with \"target\" and \"method\"");
        } else {
            for (const std::string& key : e.Keys()) {
                if (key != "target" && key != "method" && key != "argument") {
                    ctx.PushField(key);
                    ctx.Error("unknown field");
                    ctx.PopField();
                }
            }
            ActionEntry entry;
            auto target = e.Find("target");
            auto method = e.Find("method");
            if (!target || !method || !method->IsString() || method->AsString().empty()) {
                ctx.Error("an action needs a \"target\" and a \"method\" name");
            } else {
                ctx.PushField("target");
                bool isNull = false;
                GameObject* go = ReadObjectRef(*target, ctx, isNull);
                // ReadObjectRef accepts null without an error, but an action has to have something
                // to call, so null is refused here.
                if (isNull) {
                    ctx.Error("an action needs a target");
                }
                ctx.PopField();
                entry.method = method->AsString();
                if (auto arg = e.Find("argument")) {
                    ctx.PushField("argument");
                    ArgValue v;
                    if (ReadArgument(*arg, v, ctx)) {
                        entry.argument = v;
                    }
                    ctx.PopField();
                }
                if (go) {
                    // The method must exist with exactly this arity on at least one component: an
                    // entry with an argument does not match a method that takes none.
                    std::size_t arity = entry.argument ? 1 : 0;
                    bool found = false;
                    for (const auto& c : go->Components()) {
                        if (c->Type().methods.Has(entry.method, arity)) {
                            found = true;
                        }
                    }
                    if (!found) {
                        ctx.Error("no component of '" + target->AsString() + "' has a method '" + entry.method +
                                  "' taking " + std::to_string(arity) + " argument" + (arity == 1 ? "" : "s"));
                    }
                    entry.target = go;
                }
            }
            if (ctx.Errors().size() == before) {
                list.Add(std::move(entry));
            }
        }
        if (ctx.Errors().size() != before) {
            ok = false;
        }
        ctx.PopField();
    }
    if (ok) {
        out = std::move(list);
    }
}

bool ExpectList(const Data& d, ReadContext& ctx) {
    if (d.IsArray()) {
        return true;
    }
    Expected(d, ctx, "a list");
    return false;
}

// Called once matching has failed, to explain why. With the names None and Delta, the text "Alpha"
// gives "'Alpha' is not one of None, Delta".
void ReportEnum(const Data& d, ReadContext& ctx, const std::vector<std::string_view>& names) {
    std::string known;
    for (auto n : names) {
        known += (known.empty() ? "" : ", ") + std::string(n);
    }
    if (d.IsString()) {
        ctx.Error(fmt::format("'{}' is not one of {}", d.AsString(), known));
    } else {
        // The joined text is a temporary that lives until the end of this full expression, so the
        // pointer stays valid during the call.
        Expected(d, ctx, ("one of the names " + known).c_str());
    }
}

}  // namespace fields
}  // namespace engine
