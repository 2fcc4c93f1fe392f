/*
 * Turns each co_await inside a routine into a wait record in its RoutineState, and owns the
 * coroutine frame until the scheduler takes it over. The await_transform overloads only fill in
 * the record and suspend; RoutineScheduler later tests that record and resumes the coroutine. They
 * rely on the promise's state pointer, which Start sets before the first resume.
 */
#include "engine/core/Routine.h"

#include "engine/core/FrameClock.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

bool RoutineHandle::IsRunning() const {
    auto s = m_state.lock();
    return s && !s->finished && !s->stopped;
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_handle) {
            m_handle.destroy();
        }
        // The old frame is gone by now, and emptying the source leaves exactly one owner to
        // destroy the new one.
        m_handle = other.m_handle;
        other.m_handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) {
        m_handle.destroy();
    }
}

namespace {
// Clears the whole record first, so no condition or operation lingers from an earlier wait;
// callers therefore add theirs after this call. The frame and pass stamps let the scheduler tell a
// fresh wait from an older one.
std::suspend_always Set(RoutineState* s, WaitKind kind, double until = 0) {
    auto& w = s->wait;
    w = {};
    w.kind = kind;
    w.until = until;
    w.frame = s->scheduler->Clock().FrameCount();
    w.pass = s->scheduler->CurrentPass();
    return {};
}
}  // namespace

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    return Set(state, WaitKind::NextFrame);
}
std::suspend_always Routine::promise_type::await_transform(WaitForEndOfFrame) {
    return Set(state, WaitKind::EndOfFrame);
}
std::suspend_always Routine::promise_type::await_transform(WaitForFixedUpdate) {
    return Set(state, WaitKind::FixedUpdate);
}
std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    // The deadline is absolute: at frame time 10.0, a wait of 4 seconds stores 14.0.
    return Set(state, WaitKind::Seconds, state->scheduler->Clock().FrameTime() + w.seconds);
}
std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    return Set(state, WaitKind::SecondsRealtime, state->scheduler->Clock().UnscaledTime() + w.seconds);
}
std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    auto r = Set(state, WaitKind::Until);
    state->wait.condition = std::move(w.condition);
    return r;
}
std::suspend_always Routine::promise_type::await_transform(WaitWhile w) {
    auto r = Set(state, WaitKind::While);
    state->wait.condition = std::move(w.condition);
    return r;
}
std::suspend_always Routine::promise_type::await_transform(std::shared_ptr<AsyncOperation> op) {
    auto r = Set(state, WaitKind::Async);
    state->wait.operation = std::move(op);
    return r;
}
Routine::ChildAwaiter Routine::promise_type::await_transform(Routine child) {
    // Start runs the child up to its first wait. If it ends there, await_ready returns true and
    // the parent carries on without suspending.
    RoutineHandle h = state->scheduler->Start(*state->owner, std::move(child), {});
    return ChildAwaiter{h, state};
}
Routine::ChildAwaiter Routine::promise_type::await_transform(RoutineHandle other) {
    return ChildAwaiter{std::move(other), state};
}

void Routine::ChildAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
    Set(parent, WaitKind::Routine);
    parent->wait.other = child.State();
}

}  // namespace engine
