/*
 * Turns an action list into bindings, checking each entry against the components its target has at
 * that moment. ReadWidgetBindings walks the list and ReadBinding checks one entry, reporting
 * faults to the shared ReadContext with the field or index they belong to. A fault in one entry
 * does not stop the next from being read, but the list is taken over only as a whole.
 */
#include "engine/ui/WidgetEventCodec.h"

#include "engine/ui/WidgetEvent.h"

namespace engine::ui {

namespace {

bool HasMethod(const GameObject& go, const std::string& method, std::size_t arity) {
    for (const auto& c : go.Components()) {
        if (c->Type().methods.Has(method, arity)) {
            return true;
        }
    }
    return false;
}

std::optional<ArgValue> ArgumentOf(const Data& d) {
    if (d.IsBool()) {
        return ArgValue(d.AsBool());
    }
    // Integers are tested before numbers in general, so 3 stays an integer and 3.5 becomes a
    // double.
    if (d.IsInteger()) {
        return ArgValue(d.AsInt());
    }
    if (d.IsNumber()) {
        return ArgValue(d.AsDouble());
    }
    if (d.IsString()) {
        return ArgValue(d.AsString());
    }
    return std::nullopt;
}

// One entry; false (with the fault reported) when it is not usable.
bool ReadBinding(const Data& e, WidgetBinding& out, bool carriesValue, ReadContext& ctx) {
    if (!e.IsObject()) {
        ctx.Error(std::string("expected an object with \"target\" and \"method\", found ") + e.KindName());
        return false;
    }
    // An unknown field fails the entry, yet reading goes on so that its other faults are reported
    // in the same pass.
    bool ok = true;
    for (const std::string& key : e.Keys()) {
        if (key != "target" && key != "method" && key != "argument") {
            ctx.PushField(key);
            ctx.Error("unknown field");
            ctx.PopField();
            ok = false;
        }
    }
    auto target = e.Find("target");
    auto method = e.Find("method");
    if (!target || !method || !method->IsString() || method->AsString().empty()) {
        ctx.Error("an action needs a \"target\" and a \"method\" name");
        return false;
    }
    ctx.PushField("target");
    bool isNull = false;
    GameObject* go = fields::ReadObjectRef(*target, ctx, isNull);
    if (isNull) {
        ctx.Error("an action needs a target");
    }
    ctx.PopField();
    if (!go) {
        return false;
    }
    out.target = go;
    out.method = method->AsString();
    if (auto arg = e.Find("argument")) {
        out.argument = ArgumentOf(*arg);
        if (!out.argument) {
            ctx.PushField("argument");
            ctx.Error(std::string("expected a flag, a number or a text, found ") + arg->KindName());
            ctx.PopField();
            return false;
        }
    }
    std::string what = "no component of '" + target->AsString() + "' has a method '" + out.method + "' taking ";
    if (out.argument) {
        if (!HasMethod(*go, out.method, 1)) {
            ctx.Error(what + "1 argument");
        }
        return ok && HasMethod(*go, out.method, 1);
    }
    // The form taking the value wins when the target has both. A slider bound to a method that
    // exists with one argument and with none gets passValue = true; a button, which carries no
    // value, can only use the form without arguments.
    out.passValue = carriesValue && HasMethod(*go, out.method, 1);
    if (!out.passValue && !HasMethod(*go, out.method, 0)) {
        ctx.Error(what + (carriesValue ? "the widget's value or nothing" : "0 arguments"));
        return false;
    }
    return ok;
}

}  // namespace

void ReadWidgetBindings(const Data& d, std::vector<WidgetBinding>& out, bool carriesValue, ReadContext& ctx) {
    if (!fields::ExpectList(d, ctx)) {
        return;
    }
    std::vector<WidgetBinding> bindings;
    bool ok = true;
    for (std::size_t i = 0; i < d.Size(); ++i) {
        ctx.PushIndex(i);
        WidgetBinding b;
        if (ReadBinding(d.At(i), b, carriesValue, ctx)) {
            bindings.push_back(std::move(b));
        } else {
            ok = false;
        }
        ctx.PopField();
    }
    // One bad entry of three leaves `out` with what it held before, not with the two good ones.
    if (ok) {
        out = std::move(bindings);
    }
}

}  // namespace engine::ui
