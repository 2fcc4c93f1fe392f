#pragma once
// Routines: time-sliced behaviour written as C++20 coroutines.
//
//     engine::Routine vx_RoundTime::RoundSequence() {
//         co_await engine::WaitForSeconds(4.f);          // scaled time
//         co_await engine::NextFrame();                  // one frame
//         co_await engine::WaitUntil([this] { return m_Ready; });
//         co_await OtherRoutine();                       // runs it on this component and waits for its end
//     }
//     StartCoroutine(RoundSequence());                   // runs at once up to the first wait
//
// A routine belongs to a component; it stops when the component's object is deactivated or destroyed.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Component;
class RoutineScheduler;
class AsyncOperation;

// Waits a routine can co_await.
struct NextFrame {};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
};
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
};
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
};
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
};

enum class WaitKind {
    None,
    NextFrame,
    Seconds,
    SecondsRealtime,
    EndOfFrame,
    FixedUpdate,
    Until,
    While,
    Async,
    Routine
};

struct RoutineState;

// A running routine, as seen from outside: tests as not running once it has ended or been stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : m_state(std::move(state)) {}
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    const std::weak_ptr<RoutineState>& State() const { return m_state; }

private:
    std::weak_ptr<RoutineState> m_state;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // Awaiting a routine inside a routine starts it on the same component and waits until it ends.
    struct ChildAwaiter {
        RoutineHandle child;
        RoutineState* parent;
        bool await_ready() const noexcept { return !child.IsRunning(); }
        void await_suspend(std::coroutine_handle<>) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitForEndOfFrame);
        std::suspend_always await_transform(WaitForFixedUpdate);
        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(WaitWhile w);
        std::suspend_always await_transform(std::shared_ptr<AsyncOperation> op);
        ChildAwaiter await_transform(Routine child);
        ChildAwaiter await_transform(RoutineHandle other);

        std::exception_ptr error;
    };

    Routine(Routine&& other) noexcept : m_handle(other.m_handle) { other.m_handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine to its new owner (the scheduler).
    Handle Release() {
        Handle h = m_handle;
        m_handle = {};
        return h;
    }

private:
    explicit Routine(Handle h) : m_handle(h) {}
    Handle m_handle;
};

// The scheduler's record of one routine.
struct RoutineState {
    Routine::Handle handle;
    Component* owner = nullptr;
    RoutineScheduler* scheduler = nullptr;
    std::string name;  // set when started by method name; StopCoroutine(name) stops these
    std::uint64_t sequence = 0;
    bool running = false;
    bool stopped = false;
    bool finished = false;
    struct Wait {
        WaitKind kind = WaitKind::None;
        double until = 0;
        std::uint64_t frame = 0;
        std::uint64_t pass = 0;
        std::function<bool()> condition;
        std::shared_ptr<AsyncOperation> operation;
        std::weak_ptr<RoutineState> other;
    } wait;
};

}  // namespace engine
