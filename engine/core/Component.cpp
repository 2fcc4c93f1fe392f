/*
 * Reaches the world through the owning game object and hands enabling, timers and routines to that
 * world's Lifecycle, Timers and Routines. Methods given by name are looked up in the method table
 * of m_type, so m_gameObject and m_type must both be set before these calls are used. SetEnabled,
 * CallMethod and both StartCoroutine overloads hold a World::Scope while they work.
 */
#include "engine/core/Component.h"

#include <fmt/format.h>

#include "engine/core/ObjectLifecycle.h"
#include "engine/core/World.h"

namespace engine {

Transform& Component::GetTransform() const {
    return m_gameObject->GetTransform();
}
World& Component::GetWorld() const {
    return m_gameObject->GetWorld();
}
const std::string& Component::Name() const {
    return m_gameObject->Name();
}
bool Component::CompareTag(std::string_view tag) const {
    return m_gameObject->CompareTag(tag);
}

void Component::SetEnabled(bool enabled) {
    World::Scope scope(GetWorld());
    GetWorld().Lifecycle().SetEnabled(*this, enabled);
}

// Reads m_enabledState rather than m_enabled, so a component that is switched on but has not yet
// had its OnEnable still answers false.
bool Component::IsActiveAndEnabled() const {
    return m_enabledState && m_gameObject->ActiveInHierarchy();
}

void Component::Invoke(std::string_view method, float delay) {
    World& w = GetWorld();
    if (!m_type->methods.Has(method, 0)) {
        w.Log().Warning(fmt::format("Trying to Invoke method: {}.{} couldn't be called.", m_type->name, method));
        return;
    }
    // Counts from FrameTime, not Time, because Time returns the fixed clock inside a fixed step.
    // At frame time 3.0 a delay of 0.5 is due at 3.5. The period of -1 marks a single shot;
    // InvokeRepeating can't pass it, since it rejects such periods.
    w.Timers().Schedule(*this, method, w.Clock().FrameTime() + delay, -1);
}

void Component::InvokeRepeating(std::string_view method, float delay, float period) {
    World& w = GetWorld();
    // Written as a negated comparison so that a NaN period is rejected too; `period <= 1e-5f`
    // would let it through.
    if (!(period > 1e-5f)) {
        w.Log().Error(fmt::format("InvokeRepeating of {}.{}: the period must be above 0", m_type->name, method));
        return;
    }
    if (!m_type->methods.Has(method, 0)) {
        w.Log().Warning(fmt::format("Trying to Invoke method: {}.{} couldn't be called.", m_type->name, method));
        return;
    }
    w.Timers().Schedule(*this, method, w.Clock().FrameTime() + delay, period);
}

void Component::CancelInvoke() {
    GetWorld().Timers().Cancel(*this);
}
void Component::CancelInvoke(std::string_view method) {
    GetWorld().Timers().Cancel(*this, method);
}
bool Component::IsInvoking() const {
    return GetWorld().Timers().IsInvoking(*this);
}
bool Component::IsInvoking(std::string_view method) const {
    return GetWorld().Timers().IsInvoking(*this, method);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    World& w = GetWorld();
    if (!m_gameObject->ActiveInHierarchy()) {
        w.Log().Warning(fmt::format("Coroutine couldn't be started because the game object '{}' is inactive!",
                                    m_gameObject->Name()));
        return {};
    }
    World::Scope scope(w);
    return w.Routines().Start(*this, std::move(routine), {});
}

RoutineHandle Component::StartCoroutine(std::string_view method, const ArgSource& args) {
    World& w = GetWorld();
    if (!m_gameObject->ActiveInHierarchy()) {
        w.Log().Warning(fmt::format("Coroutine '{}' couldn't be started because the game object '{}' is inactive!",
                                    method, m_gameObject->Name()));
        return {};
    }
    World::Scope scope(w);
    MethodResult result = m_type->methods.Call(*this, method, args);
    if (!result.called) {
        w.Log().Warning(fmt::format("Coroutine '{}' couldn't be started: {} has no such routine for these arguments",
                                    method, m_type->name));
        return {};
    }
    // The method was found and has already run, but returned no routine: its effects stand, and
    // the caller gets an empty handle without a warning.
    if (!result.routine) {
        return {};
    }
    // The name is passed along so that StopCoroutine(method) can find this routine later; the
    // overload taking a Routine passes an empty one.
    return w.Routines().Start(*this, std::move(*result.routine), std::string(method));
}

void Component::StopCoroutine(std::string_view method) {
    GetWorld().Routines().Stop(*this, method);
}
void Component::StopCoroutine(const RoutineHandle& routine) {
    GetWorld().Routines().Stop(routine);
}
void Component::StopAllCoroutines() {
    GetWorld().Routines().StopAll(*this);
}

bool Component::CallMethod(std::string_view method, const ArgSource& args) {
    World& w = GetWorld();
    World::Scope scope(w);
    MethodResult result = m_type->methods.Call(*this, method, args);
    // Activity is tested after the call, unlike in StartCoroutine: on an inactive object the
    // method still runs and true is returned, but a routine it hands back is dropped unstarted.
    if (result.routine && m_gameObject->ActiveInHierarchy()) {
        w.Routines().Start(*this, std::move(*result.routine), std::string(method));
    }
    return result.called;
}

}  // namespace engine
