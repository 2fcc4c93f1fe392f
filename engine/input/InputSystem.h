#pragma once
// The input of one world: touches, mouse, keys, typed text and the cursor state.
//
// Devices (the windowed client's window, the headless client's scripted input, tests) feed events at any time
// through the Feed* calls; they take effect together at the start of the next frame (the Input phase), so every
// component of a frame reads the same state. A press and a release that arrive between the same two frames are
// seen in two frames (down, then up), so a quick tap is never lost. Game code reads the state through the
// Input and Cursor facades (Input.h); the world's InputSystem is added on first use.
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Facility.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class World;

enum class CursorLockMode { None, Locked, Confined };

constexpr std::array<std::pair<CursorLockMode, std::string_view>, 3> EnumNames(CursorLockMode) {
    return {
        {{CursorLockMode::None, "None"}, {CursorLockMode::Locked, "Locked"}, {CursorLockMode::Confined, "Confined"}}};
}

class InputSystem final : public Facility {
public:
    // Bounds on what a device can queue and what a frame holds; events beyond them are dropped with a log line.
    static constexpr std::size_t kMaxQueuedEvents = 4096;
    static constexpr std::size_t kMaxTouches = 16;
    static constexpr std::size_t kMaxTextPerFrame = 1024;
    static constexpr int kMouseButtons = 3;

    explicit InputSystem(World& world);
    static InputSystem& Of(World& world);

    PhaseMask Phases() const override { return {FramePhase::Input}; }
    int Order() const override { return -1000; }  // before the pointer routing of the interface
    void OnPhase(FramePhase phase) override;

    // ---- device side ----
    void FeedTouchDown(int fingerId, Vector2 position);
    void FeedTouchMove(int fingerId, Vector2 position);
    void FeedTouchUp(int fingerId, Vector2 position);
    void FeedTouchCancel(int fingerId);
    void FeedMouseMove(Vector2 position);
    void FeedMouseDown(int button);
    void FeedMouseUp(int button);
    void FeedKeyDown(KeyCode key);
    void FeedKeyUp(KeyCode key);
    void FeedText(std::string_view utf8);
    std::size_t QueuedEvents() const { return m_queue.size(); }

    // ---- frame state ----
    bool GetKey(KeyCode key) const { return m_held.count(key) != 0; }
    bool GetKeyDown(KeyCode key) const { return m_down.count(key) != 0; }
    bool GetKeyUp(KeyCode key) const { return m_up.count(key) != 0; }
    bool AnyKey() const { return !m_held.empty() || m_mouseHeld != 0; }
    bool AnyKeyDown() const { return !m_down.empty() || m_mouseDown != 0; }
    // Fingers in the order they touched down; ended ones stay for the frame in which they ended.
    const std::vector<Touch>& Touches() const { return m_touches; }
    Vector2 MousePosition() const { return m_mousePosition; }
    Vector2 MouseDelta() const { return m_mouseDelta; }
    bool MousePresent() const { return m_mousePresent; }
    bool GetMouseButton(int button) const { return Bit(m_mouseHeld, button); }
    bool GetMouseButtonDown(int button) const { return Bit(m_mouseDown, button); }
    bool GetMouseButtonUp(int button) const { return Bit(m_mouseUp, button); }
    // Text typed during the frame (UTF-8).
    const std::string& InputString() const { return m_text; }
    // "Horizontal" (A/D, arrows), "Vertical" (W/S, arrows): -1, 0 or 1; "Mouse X", "Mouse Y": the mouse movement
    // of the frame times 0.1. Unknown names give 0 (logged once per name).
    float GetAxisRaw(std::string_view axis);
    // The same, the key axes eased toward their raw value at 3 units per second (unscaled), snapping through 0
    // when the direction reverses.
    float GetAxis(std::string_view axis);

    CursorLockMode CursorLock() const { return m_lock; }
    void SetCursorLock(CursorLockMode mode) { m_lock = mode; }
    bool CursorVisible() const { return m_cursorVisible; }
    void SetCursorVisible(bool visible) { m_cursorVisible = visible; }

private:
    enum class Kind { TouchDown, TouchMove, TouchUp, TouchCancel, MouseMove, MouseDown, MouseUp, KeyDown, KeyUp, Text };
    struct Event {
        Kind kind;
        int id = 0;  // finger, mouse button or key
        Vector2 position;
        std::string text;
    };
    // What orders events: each finger, each key, the mouse as one.
    using Channel = std::pair<int, int>;
    static Channel ChannelOf(const Event& e);
    static bool Bit(std::uint32_t bits, int i) { return i >= 0 && i < 32 && ((bits >> i) & 1u); }

    void Queue(Event e);
    // False when the event must wait for the next frame: a channel changes (down or up) at most once a frame,
    // and that change is the last of its events in the frame.
    bool Apply(const Event& e, std::set<Channel>& changedThisFrame);
    Touch* FindTouch(int fingerId);
    float KeyAxis(KeyCode positive, KeyCode altPositive, KeyCode negative, KeyCode altNegative) const;
    void EaseAxes(float dt);

    World& m_world;
    std::deque<Event> m_queue;
    std::set<KeyCode> m_held, m_down, m_up;
    std::vector<Touch> m_touches;
    Vector2 m_mousePosition, m_mouseDelta;
    bool m_mousePresent = false;
    std::uint32_t m_mouseHeld = 0, m_mouseDown = 0, m_mouseUp = 0;
    std::string m_text;
    std::map<std::string, float, std::less<>> m_smoothed;
    std::set<std::string, std::less<>> m_unknownAxes;
    std::size_t m_dropped = 0;
    CursorLockMode m_lock = CursorLockMode::None;
    bool m_cursorVisible = true;
};

}  // namespace engine
