/*
 * Turns device events into input state that holds still for a frame. The Feed functions only
 * queue; OnPhase clears what belonged to the last frame, then applies the queue in order through
 * Apply and eases the axes. A press, release or touch change closes its channel for the rest of
 * the frame, and the events behind it wait in m_queue for the next one. A key pressed and released
 * between two frames thus shows as down in one frame and up in the next.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

namespace {
constexpr int kMouseChannel = 1, kFingerChannel = 2, kKeyChannel = 3, kTextChannel = 4;
constexpr float kAxisSpeed = 3.f;
constexpr float kMouseAxisScale = 0.1f;
}  // namespace

InputSystem::InputSystem(World& world) : m_world(world) {}

InputSystem& InputSystem::Of(World& world) {
    return world.EnsureFacility<InputSystem>();
}

// The pair of kind and id keeps key 3 apart from finger 3. All mouse events share one channel, so
// a move and the clicks around it stay in order, and two button presses take two frames.
InputSystem::Channel InputSystem::ChannelOf(const Event& e) {
    switch (e.kind) {
        case Kind::TouchDown:
        case Kind::TouchMove:
        case Kind::TouchUp:
        case Kind::TouchCancel:
            return {kFingerChannel, e.id};
        case Kind::MouseMove:
        case Kind::MouseDown:
        case Kind::MouseUp:
            return {kMouseChannel, 0};
        case Kind::KeyDown:
        case Kind::KeyUp:
            return {kKeyChannel, e.id};
        case Kind::Text:
            break;
    }
    return {kTextChannel, 0};
}

void InputSystem::Queue(Event e) {
    // A full queue turns away the newest event; OnPhase reports the count once and resets it.
    if (m_queue.size() >= kMaxQueuedEvents) {
        ++m_dropped;
        return;
    }
    m_queue.push_back(std::move(e));
}

void InputSystem::FeedTouchDown(int fingerId, Vector2 position) {
    Queue({Kind::TouchDown, fingerId, position, {}});
}
void InputSystem::FeedTouchMove(int fingerId, Vector2 position) {
    Queue({Kind::TouchMove, fingerId, position, {}});
}
void InputSystem::FeedTouchUp(int fingerId, Vector2 position) {
    Queue({Kind::TouchUp, fingerId, position, {}});
}
void InputSystem::FeedTouchCancel(int fingerId) {
    Queue({Kind::TouchCancel, fingerId, {}, {}});
}
void InputSystem::FeedMouseMove(Vector2 position) {
    Queue({Kind::MouseMove, 0, position, {}});
}
void InputSystem::FeedMouseDown(int button) {
    Queue({Kind::MouseDown, button, {}, {}});
}
void InputSystem::FeedMouseUp(int button) {
    Queue({Kind::MouseUp, button, {}, {}});
}
void InputSystem::FeedKeyDown(KeyCode key) {
    Queue({Kind::KeyDown, static_cast<int>(key), {}, {}});
}
void InputSystem::FeedKeyUp(KeyCode key) {
    Queue({Kind::KeyUp, static_cast<int>(key), {}, {}});
}
void InputSystem::FeedText(std::string_view utf8) {
    // Long texts go in pieces that fit a frame, cut between characters.
    while (!utf8.empty()) {
        std::size_t n = std::min(utf8.size(), kMaxTextPerFrame);
        // In UTF-8, bytes of the form 10xxxxxx continue a character, so the cut moves back to a
        // first byte. With a limit of 4 and a two-byte character at bytes 3 and 4, n goes from 4
        // to 3.
        while (n < utf8.size() && n > 0 && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80) {
            --n;
        }
        // Only continuation bytes were found, which is not valid UTF-8. Cutting at the full length
        // keeps the loop from running forever on pieces of 0 bytes.
        if (n == 0) {
            n = std::min(utf8.size(), kMaxTextPerFrame);
        }
        Queue({Kind::Text, 0, {}, std::string(utf8.substr(0, n))});
        utf8.remove_prefix(n);
    }
}

Touch* InputSystem::FindTouch(int fingerId) {
    for (Touch& t : m_touches) {
        if (t.fingerId == fingerId) {
            return &t;
        }
    }
    return nullptr;
}

void InputSystem::OnPhase(FramePhase) {
    // Only the changes of the last frame are cleared; m_held and m_mouseHeld carry over until a
    // release.
    m_down.clear();
    m_up.clear();
    m_mouseDown = m_mouseUp = 0;
    m_mouseDelta = {};
    m_text.clear();
    // Ended and canceled touches were visible for one frame and go now, before the others turn
    // stationary.
    std::erase_if(m_touches,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : m_touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    if (m_dropped > 0) {
        m_world.Log().Warning("Input: " + std::to_string(m_dropped) + " events dropped (more than " +
                              std::to_string(kMaxQueuedEvents) + " queued)");
        m_dropped = 0;
    }

    std::set<Channel> changed, blocked;
    std::deque<Event> later;
    std::deque<Event> events;
    events.swap(m_queue);
    for (Event& e : events) {
        Channel ch = ChannelOf(e);
        // Once one event of a channel has to wait, those behind it wait as well. Otherwise a short
        // text could overtake a longer one that didn't fit.
        if (blocked.count(ch) || !Apply(e, changed)) {
            blocked.insert(ch);
            later.push_back(std::move(e));
        }
    }
    m_queue = std::move(later);
    // Comes after the events, so that the axes aim at the keys held in this frame.
    EaseAxes(static_cast<float>(m_world.Clock().UnscaledDeltaTime()));
}

// True means the event is used up, even if it had no effect; false means it must be tried again
// next frame.
bool InputSystem::Apply(const Event& e, std::set<Channel>& changed) {
    Channel ch = ChannelOf(e);
    if (changed.count(ch)) {
        return false;
    }
    switch (e.kind) {
        case Kind::TouchDown: {
            if (Touch* t = FindTouch(e.id)) {  // a second down of a held finger moves it
                // Deltas add up over a frame: moves from x 10 to 14 and then to 20 give 4 + 6 =
                // 10.
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                if (t->phase == TouchPhase::Stationary) {
                    t->phase = TouchPhase::Moved;
                }
                return true;
            }
            if (m_touches.size() >= kMaxTouches) {
                m_world.Log().Warning("Input: more than " + std::to_string(kMaxTouches) + " touches; finger " +
                                      std::to_string(e.id) + " ignored");
                // Used up without a touch, so later moves and the release of this finger find
                // nothing and do nothing.
                return true;
            }
            m_touches.push_back({e.id, e.position, {}, TouchPhase::Began});
            changed.insert(ch);
            return true;
        }
        case Kind::TouchMove: {
            if (Touch* t = FindTouch(e.id)) {
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                if (t->phase == TouchPhase::Stationary) {
                    t->phase = TouchPhase::Moved;
                }
            }
            return true;
        }
        case Kind::TouchUp:
        case Kind::TouchCancel: {
            if (Touch* t = FindTouch(e.id)) {
                if (e.kind == Kind::TouchUp) {
                    t->deltaPosition += e.position - t->position;
                    t->position = e.position;
                }
                t->phase = e.kind == Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
                // A new press of the same finger then waits a frame, by which time the ended touch
                // has been seen and removed.
                changed.insert(ch);
            }
            return true;
        }
        case Kind::MouseMove:
            // The first position has nothing to be compared with, so it sets no delta and causes
            // no jump.
            if (m_mousePresent) {
                m_mouseDelta += e.position - m_mousePosition;
            }
            m_mousePosition = e.position;
            m_mousePresent = true;
            return true;
        case Kind::MouseDown:
        case Kind::MouseUp: {
            // Also keeps the shift below within the range of valid buttons.
            if (e.id < 0 || e.id >= kMouseButtons) {
                return true;
            }
            std::uint32_t bit = 1u << e.id;
            bool down = e.kind == Kind::MouseDown;
            if (((m_mouseHeld & bit) != 0) == down) {
                return true;  // no change
            }
            if (down) {
                m_mouseHeld |= bit;
                m_mouseDown |= bit;
            } else {
                m_mouseHeld &= ~bit;
                m_mouseUp |= bit;
            }
            changed.insert(ch);
            return true;
        }
        case Kind::KeyDown:
        case Kind::KeyUp: {
            auto key = static_cast<KeyCode>(e.id);
            bool down = e.kind == Kind::KeyDown;
            if ((m_held.count(key) != 0) == down) {
                // Leaves the channel open, so a release queued behind a key repeat still applies
                // in this frame.
                return true;  // a repeat, or a release of a key not held
            }
            if (down) {
                m_held.insert(key);
                m_down.insert(key);
            } else {
                m_held.erase(key);
                m_up.insert(key);
            }
            changed.insert(ch);
            return true;
        }
        case Kind::Text:
            // FeedText makes no piece longer than the limit, so a waiting piece always fits an
            // empty frame.
            if (m_text.size() + e.text.size() > kMaxTextPerFrame) {
                return false;
            }
            m_text += e.text;
            return true;
    }
    return true;
}

// Two keys for the same direction count once, and opposite ones cancel out: D with RightArrow
// gives 1, adding A gives 0.
float InputSystem::KeyAxis(KeyCode positive, KeyCode altPositive, KeyCode negative, KeyCode altNegative) const {
    float v = 0;
    if (GetKey(positive) || GetKey(altPositive)) {
        v += 1;
    }
    if (GetKey(negative) || GetKey(altNegative)) {
        v -= 1;
    }
    return v;
}

float InputSystem::GetAxisRaw(std::string_view axis) {
    if (axis == "Horizontal") {
        return KeyAxis(KeyCode::D, KeyCode::RightArrow, KeyCode::A, KeyCode::LeftArrow);
    }
    if (axis == "Vertical") {
        return KeyAxis(KeyCode::W, KeyCode::UpArrow, KeyCode::S, KeyCode::DownArrow);
    }
    if (axis == "Mouse X") {
        // Mouse axes are movement in this frame, not a held direction, and can pass 1: a delta of
        // 25 gives 2.5.
        return m_mouseDelta.x * kMouseAxisScale;
    }
    if (axis == "Mouse Y") {
        return m_mouseDelta.y * kMouseAxisScale;
    }
    // insert succeeds only the first time, so an unknown axis read each frame is logged once.
    if (m_unknownAxes.insert(std::string(axis)).second) {
        m_world.Log().Error("Input axis '" + std::string(axis) + "' is not set up");
    }
    return 0;
}

float InputSystem::GetAxis(std::string_view axis) {
    // m_smoothed holds just the two axes that EaseAxes writes; the mouse axes, and those two
    // before the first OnPhase, come through raw.
    if (auto it = m_smoothed.find(axis); it != m_smoothed.end()) {
        return it->second;
    }
    return GetAxisRaw(axis);
}

void InputSystem::EaseAxes(float dt) {
    for (const char* axis : {"Horizontal", "Vertical"}) {
        float target = GetAxisRaw(axis);
        float& v = m_smoothed[axis];
        // A reversal starts from 0: at 0.8 with target -1 the value drops to 0 at once and then
        // eases down.
        if (target != 0 && v != 0 && (target > 0) != (v > 0)) {
            v = 0;
        }
        // At speed 3 a step of 0.1 s moves the value by 0.3, so going from 0 to 1 takes a third of
        // a second.
        v = Mathf::MoveTowards(v, target, kAxisSpeed * dt);
    }
}

}  // namespace engine
