#pragma once
// Components that write what happens to them into the world's trace, for order tests.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace enginetest {

struct Trace {
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
    // Lines containing `part`, in order.
    std::vector<std::string> With(const std::string& part) const {
        std::vector<std::string> out;
        for (const auto& l : lines) {
            if (l.find(part) != std::string::npos) {
                out.push_back(l);
            }
        }
        return out;
    }
};

inline Trace& TraceOf(engine::World& w) {
    return w.Static<Trace>();
}

// A world for a test: no console output; `assets` for tests that read files (none by default).
inline engine::WorldOptions QuietWorld(std::string name = "world", std::filesystem::path assets = "/nonexistent") {
    engine::WorldOptions o;
    o.name = std::move(name);
    o.logToConsole = false;
    o.assetsRoot = std::move(assets);
    return o;
}

// Records every life-cycle callback as "<object>.<callback>".
class Recorder : public engine::Component {
public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }

protected:
    void Note(const char* what) { TraceOf(GetWorld()).Add(Name() + "." + what); }
};

// Acts before every other class.
class EarlyRecorder : public Recorder {};

// Overrides no per-frame callback.
class Passive : public engine::Component {};

}  // namespace enginetest
