/*
 * Looks up methods by name and picks among overloads by argument count, then by whether the
 * arguments decode.
 */
#include "engine/core/Methods.h"

namespace engine {

bool MethodTable::Has(std::string_view name, std::size_t arity) const {
    auto it = m_methods.find(name);
    if (it == m_methods.end()) {
        return false;
    }
    for (const Entry& e : it->second) {
        if (e.arity == arity) {
            return true;
        }
    }
    return false;
}

MethodResult MethodTable::Call(Component& target, std::string_view name, const ArgSource& args) const {
    auto it = m_methods.find(name);
    if (it == m_methods.end()) {
        return {};
    }
    for (const Entry& e : it->second) {
        if (e.arity != args.Count()) {
            continue;
        }
        // An overload that cannot decode the arguments reports called = false, and the next is
        // tried: given one text argument, a method taking int is passed over for a later one
        // taking std::string.
        MethodResult r = e.invoke(target, args);
        if (r.called) {
            return r;
        }
    }
    return {};
}

std::vector<std::string> MethodTable::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, entries] : m_methods) {
        out.push_back(name);
    }
    return out;
}

}  // namespace engine
