/*
 * Turns the names in an authored controller into indices and hashes, checks it for faults and
 * hands out the clips of its states. Fields runs Resolve after visiting the members, if the
 * visitor has a Context, and reports each returned text as an error. Resolve hashes the parameters
 * before it walks the layers, because conditions look them up, and sizes the clip cache last;
 * ClipOf then fills that cache on demand. Until Resolve has run, FindParameter finds nothing and
 * ClipOf returns null.
 */
#include "engine/anim/AnimatorController.h"

#include <cmath>
#include <cstdint>
#include <set>

#include "engine/files/EnumNames.h"

namespace engine {

// 32-bit FNV-1a over the bytes of the name. The sum wraps as unsigned and is cast at the end, so a
// hash may well be negative and its sign means nothing.
int AnimatorController::Hash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) {
        // Without the cast, a char above 127 would be sign-extended where char is signed, and the
        // hash would differ between platforms.
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

int AnimatorLayer::FindState(int hash) const {
    for (std::size_t i = 0; i < States.size(); ++i) {
        // Either the bare name or "Layer.State" matches; the first state in order wins.
        if (States[i].nameHash == hash || States[i].fullPathHash == hash) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorController::FindParameter(int hash) const {
    for (std::size_t i = 0; i < m_parameterHashes.size(); ++i) {
        if (m_parameterHashes[i] == hash) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

namespace {

bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
    using M = AnimatorConditionMode;
    using T = AnimatorParameterType;
    switch (type) {
        case T::Bool:
        case T::Trigger:
            return mode == M::If || mode == M::IfNot;
        case T::Float:
            return mode == M::Greater || mode == M::Less;
        case T::Int:
            return mode == M::Greater || mode == M::Less || mode == M::Equals || mode == M::NotEquals;
    }
    return false;
}

}  // namespace

std::vector<std::string> AnimatorController::Resolve() {
    std::vector<std::string> errors;
    m_parameterHashes.clear();
    std::set<std::string> names;
    for (const AnimatorParameter& p : m_parameters) {
        if (p.Name.empty()) {
            errors.push_back("Parameters: a parameter needs a Name");
        }
        if (!names.insert(p.Name).second) {
            errors.push_back("Parameters: '" + p.Name + "' is declared twice");
        }
        // Pushed even for a faulty parameter, so that an index into the hashes is also an index
        // into m_parameters.
        m_parameterHashes.push_back(Hash(p.Name));
    }
    if (m_layers.empty()) {
        errors.push_back("Layers: a controller needs at least one layer");
    }
    std::set<std::string> layerNames;
    for (AnimatorLayer& layer : m_layers) {
        std::string where = "Layers: '" + layer.Name + "'";
        if (!layerNames.insert(layer.Name).second) {
            errors.push_back(where + " is declared twice");
        }
        if (layer.States.empty()) {
            errors.push_back(where + " has no states");
        }
        std::set<std::string> stateNames;
        for (AnimatorState& s : layer.States) {
            if (s.Name.empty() || s.Name == AnimatorTransition::kAnyState) {
                errors.push_back(where + ": a state needs a Name other than \"Any\"");
            }
            if (!stateNames.insert(s.Name).second) {
                errors.push_back(where + ": the state '" + s.Name + "' is declared twice");
            }
            if (!std::isfinite(s.Speed)) {
                errors.push_back(where + ": the state '" + s.Name + "' has no usable Speed");
            }
            s.nameHash = Hash(s.Name);
            s.fullPathHash = Hash(layer.Name + "." + s.Name);
        }
        // Exact name match; of two states declared with the same name, transitions get the first.
        auto stateIndex = [&](const std::string& name) {
            for (std::size_t i = 0; i < layer.States.size(); ++i) {
                if (layer.States[i].Name == name) {
                    return static_cast<int>(i);
                }
            }
            return -1;
        };
        // Without a DefaultState the layer starts in its first state, index 0. A layer with no
        // states keeps -1, which was already reported above.
        layer.defaultState =
            layer.DefaultState.empty() ? (layer.States.empty() ? -1 : 0) : stateIndex(layer.DefaultState);
        if (!layer.States.empty() && layer.defaultState < 0) {
            errors.push_back(where + ": no state '" + layer.DefaultState + "' to start in");
        }
        for (AnimatorTransition& t : layer.Transitions) {
            std::string what = where + ": the transition " + t.From + " -> " + t.To;
            t.from = t.From == AnimatorTransition::kAnyState ? -1 : stateIndex(t.From);
            t.to = stateIndex(t.To);
            // An index of -1 stands for "Any" as well as for a name not found, so the name itself
            // has to tell them apart.
            if (t.From != AnimatorTransition::kAnyState && t.from < 0) {
                errors.push_back(what + " starts from no state");
            }
            if (t.to < 0) {
                errors.push_back(what + " leads to no state");
            }
            if (!t.HasExitTime() && t.Conditions.empty()) {
                errors.push_back(what + " needs an ExitTime or Conditions");
            }
            // Written as a negation so that NaN, which fails every comparison, is reported too;
            // the Offset test does the same.
            if (!(t.Duration >= 0)) {
                errors.push_back(what + " has a negative Duration");
            }
            if (!(t.Offset >= 0 && t.Offset <= 1)) {
                errors.push_back(what + " has an Offset outside 0..1");
            }
            for (AnimatorCondition& c : t.Conditions) {
                // Goes through the hashes filled at the top of Resolve; the index found is then
                // used to check the mode against the parameter's type.
                c.parameter = FindParameter(Hash(c.Parameter));
                if (c.parameter < 0) {
                    errors.push_back(what + " tests the undeclared parameter '" + c.Parameter + "'");
                } else if (!ModeFits(c.Mode, m_parameters[static_cast<std::size_t>(c.parameter)].Type)) {
                    errors.push_back(what + ": the mode " + std::string(EnumToName(c.Mode)) + " does not fit the " +
                                     EnumToName(m_parameters[static_cast<std::size_t>(c.parameter)].Type) +
                                     " parameter '" + c.Parameter + "'");
                }
            }
        }
    }
    // Both tables take the shape of layers by states, which ClipOf relies on for its indexing.
    // Resolving again drops the clips loaded so far.
    m_clips.assign(m_layers.size(), {});
    m_clipLoaded.assign(m_layers.size(), {});
    for (std::size_t i = 0; i < m_layers.size(); ++i) {
        m_clips[i].assign(m_layers[i].States.size(), nullptr);
        m_clipLoaded[i].assign(m_layers[i].States.size(), false);
    }
    return errors;
}

const AnimationClip* AnimatorController::ClipOf(int layer, int state) const {
    if (layer < 0 || static_cast<std::size_t>(layer) >= m_clips.size()) {
        return nullptr;
    }
    auto l = static_cast<std::size_t>(layer);
    if (state < 0 || static_cast<std::size_t>(state) >= m_clips[l].size()) {
        return nullptr;
    }
    auto s = static_cast<std::size_t>(state);
    // The flag is kept apart from the pointer so that a state whose clip came back null is not
    // asked for again on every call.
    if (!m_clipLoaded[l][s]) {
        m_clipLoaded[l][s] = true;
        m_clips[l][s] = m_layers[l].States[s].Clip.Get();
    }
    return m_clips[l][s].get();
}

float AnimatorController::LengthOf(int layer, int state) const {
    const AnimationClip* clip = ClipOf(layer, state);
    return clip ? clip->Length() : 1.f;
}

}  // namespace engine
