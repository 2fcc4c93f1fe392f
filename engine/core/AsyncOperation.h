#pragma once
// Progress of a background load (scene or asset). A routine can co_await a std::shared_ptr to one.
#include <functional>
#include <string>
#include <utility>

namespace engine {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    float Progress() const { return m_progress; }
    bool IsDone() const { return m_done; }
    bool Failed() const { return !m_error.empty(); }
    const std::string& Error() const { return m_error; }

    // A scene load holds at progress 0.9 while this is false; set it to let the scene replace the current one.
    bool AllowSceneActivation() const { return m_allowActivation; }
    void SetAllowSceneActivation(bool allow) { m_allowActivation = allow; }

    // Called once, on the main loop, when the operation is done (also when it failed).
    void OnCompleted(std::function<void(AsyncOperation&)> callback) { m_completed = std::move(callback); }

    // For the engine's loaders.
    void SetProgress(float p) { m_progress = p; }
    void Finish(std::string error = {}) {
        m_error = std::move(error);
        m_done = true;
        if (m_error.empty()) {
            m_progress = 1.f;
        }
        if (auto cb = std::move(m_completed)) {
            cb(*this);
        }
    }

private:
    float m_progress = 0;
    bool m_done = false;
    bool m_allowActivation = true;
    std::string m_error;
    std::function<void(AsyncOperation&)> m_completed;
};

}  // namespace engine
