/*
 * Keeps the routines of a world in start order and drives them from one wait to the next. Start
 * runs a routine to its first wait; each Resume then walks the list, asks Ready whether a wait is
 * over for that pass, and calls Run. Stopping and finishing both go through End, which never
 * destroys a coroutine that is still executing. Finished records stay in the list until Compact
 * removes them, after the outermost Resume.
 */
#include "engine/core/RoutineScheduler.h"

#include <fmt/format.h>
#include <algorithm>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/FrameClock.h"
#include "engine/core/WorldLog.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    for (auto& s : m_routines) {
        if (s->handle) {
            s->handle.destroy();
            s->handle = {};
        }
    }
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine, std::string name) {
    auto s = std::make_shared<RoutineState>();
    s->handle = routine.Release();
    s->owner = &owner;
    s->scheduler = this;
    s->name = std::move(name);
    s->sequence = m_next++;
    // Must be set before Run, because the first co_await writes its wait through this pointer. The
    // owner's count is raised beforehand too, since Run may already end the routine and lower it.
    s->handle.promise().state = s.get();
    ++owner.m_routineCount;
    m_routines.push_back(s);
    Run(s);
    return RoutineHandle(s);
}

void RoutineScheduler::End(RoutineState& s) {
    // Makes repeated calls harmless, so the owner's count drops once per routine.
    if (s.finished) {
        return;
    }
    s.finished = true;
    --s.owner->m_routineCount;
    // A routine that stops itself (or is stopped by what it called) is destroyed once it has suspended.
    if (!s.running && s.handle) {
        s.handle.destroy();
        s.handle = {};
    }
}

void RoutineScheduler::Run(const std::shared_ptr<RoutineState>& s) {
    s->running = true;
    s->handle.resume();
    s->running = false;
    // The promise caught the exception when it left the coroutine body; it is rethrown here only
    // to get at its text for the log.
    if (auto error = s->handle.promise().error) {
        s->handle.promise().error = nullptr;
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            m_log.Error(fmt::format("Exception in a routine of {}: {}", s->owner->Type().name, e.what()));
        } catch (...) {
            m_log.Error(fmt::format("Exception in a routine of {}", s->owner->Type().name));
        }
        s->stopped = true;
    }
    if (s->handle.done() || s->stopped) {
        // A routine stopped during its own run was marked finished then, but its frame was kept.
        // End returns early for it, so the frame is destroyed here, now that it has suspended.
        bool wasFinished = s->finished;
        End(*s);
        if (wasFinished && s->handle) {
            s->handle.destroy();
            s->handle = {};
        }
    }
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (auto s = handle.State().lock()) {
        s->stopped = true;
        End(*s);
    }
}

void RoutineScheduler::Stop(Component& owner, std::string_view name) {
    if (owner.m_routineCount == 0) {
        return;
    }
    // Walks a copy, because destroying a frame runs the destructors of its locals, and those may
    // change the list.
    for (auto& s : std::vector(m_routines)) {
        if (s->owner == &owner && !s->finished && !s->name.empty() && s->name == name) {
            s->stopped = true;
            End(*s);
        }
    }
}

void RoutineScheduler::StopAll(Component& owner) {
    if (owner.m_routineCount == 0) {
        return;
    }
    for (auto& s : std::vector(m_routines)) {
        if (s->owner == &owner && !s->finished) {
            s->stopped = true;
            End(*s);
        }
    }
}

bool RoutineScheduler::Ready(const RoutineState& s, RoutinePass pass) const {
    const auto& w = s.wait;
    // Resume raises the counter before and after its walk. If a pass runs as 2, a wait begun
    // within it is stamped 2 and refused, while one begun afterwards is stamped 3 and qualifies in
    // the next pass, 4.
    if (w.pass >= m_pass) {
        return false;  // began waiting during this pass
    }
    // Waits that use this last at least until the next frame, even WaitForSeconds(0). End-of-frame
    // and fixed-update waits do not, so they can end in the frame in which they began.
    bool laterFrame = w.frame < m_clock.FrameCount();
    switch (pass) {
        case RoutinePass::FixedUpdate:
            return w.kind == WaitKind::FixedUpdate;
        case RoutinePass::EndOfFrame:
            return w.kind == WaitKind::EndOfFrame;
        case RoutinePass::Frame:
            break;
    }
    switch (w.kind) {
        case WaitKind::NextFrame:
            return laterFrame;
        case WaitKind::Seconds:
            return laterFrame && m_clock.Reached(w.until, m_clock.FrameTime());
        case WaitKind::SecondsRealtime:
            return laterFrame && m_clock.Reached(w.until, m_clock.UnscaledTime());
        case WaitKind::Until:
            return laterFrame && w.condition && w.condition();
        case WaitKind::While:
            // An empty condition counts as false: this wait then ends on the next frame, whereas
            // an Until wait would never end.
            return laterFrame && !(w.condition && w.condition());
        case WaitKind::Async:
            return !w.operation || w.operation->IsDone();
        case WaitKind::Routine: {
            // An expired handle means the record has been removed, which counts as ended. A child
            // started by co_await stands after its parent in the list, so if it ends during a
            // Frame pass, the parent resumes in a later one.
            auto other = w.other.lock();
            return !other || other->finished;
        }
        default:
            return false;
    }
}

void RoutineScheduler::Resume(RoutinePass pass) {
    ++m_pass;
    ++m_resuming;
    // Routines started during the walk are appended beyond this count and left for a later pass.
    std::size_t count = m_routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (const RoutineState& waiting = *m_routines[i];
            waiting.finished || !waiting.handle || !Ready(waiting, pass)) {
            continue;
        }
        // Held while it runs: the routine may start others, and the list may move.
        std::shared_ptr<RoutineState> s = m_routines[i];
        try {
            Run(s);
        } catch (const std::exception& e) {
            m_log.Error(fmt::format("Exception in a routine of {}: {}", s->owner->Type().name, e.what()));
        }
    }
    --m_resuming;
    ++m_pass;
    // A nested Resume must not erase entries, as that would shift the indices the outer walk is
    // using.
    if (m_resuming == 0) {
        Compact();
    }
}

void RoutineScheduler::Compact() {
    for (auto& s : m_routines) {
        if (s->finished && s->handle && !s->running) {
            s->handle.destroy();
            s->handle = {};
        }
    }
    // Removal keeps the remaining order, and with it the start order in which routines resume.
    m_routines.erase(std::remove_if(m_routines.begin(), m_routines.end(),
                                    [](const std::shared_ptr<RoutineState>& s) { return s->finished && !s->handle; }),
                     m_routines.end());
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(std::count_if(m_routines.begin(), m_routines.end(),
                                                  [](const std::shared_ptr<RoutineState>& s) { return !s->finished; }));
}

}  // namespace engine
