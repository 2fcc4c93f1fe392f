/*
 * Translates key, button and mouse events into touches and feeds them to the world's InputSystem.
 * Every touch passes through Down, Move and Up, which keep m_down equal to the fingers reported as
 * pressed, so no finger goes down twice or is lifted without having been down. FollowCursor
 * chooses between menu and play, Press and MouseMotion take events as they come, and Tick does the
 * work that waits for the frame: timed releases and the look finger.
 */
#include "engine/window/ControlFingers.h"

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/InterfaceSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine::window {

namespace {

// A look finger this far from where it went down is lifted and put down again, so it never leaves the screen's
// numbers behind.
constexpr float kLookReach = 2000;

}  // namespace

ControlFingers::ControlFingers(World& world, std::shared_ptr<const KeyTable> table)
    : m_world(world), m_table(std::move(table)) {}

// An empty path, a missing or inactive object and one without a RectTransform all give null, so a
// hidden control can't be pressed by its key.
GameObject* ControlFingers::Control(const std::string& path) const {
    GameObject* object = path.empty() ? nullptr : m_world.Find(path);
    return object && object->ActiveInHierarchy() && object->GetComponent<RectTransform>() ? object : nullptr;
}

std::optional<Vector2> ControlFingers::CenterOf(const std::string& path) const {
    GameObject* object = Control(path);
    if (!object) {
        return std::nullopt;
    }
    const Rect r = object->GetComponent<RectTransform>()->GetRect();
    // The middle of the rectangle rather than the transform's position, which depends on the
    // pivot. World x and y are used directly as the screen point.
    const Vector3 world = object->GetTransform().TransformPoint({r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0});
    return Vector2(world.x, world.y);
}

// Does nothing for a finger already down. UpdateStick relies on this: it calls Down on every key
// change and only the first starts a touch.
void ControlFingers::Down(int finger, Vector2 at) {
    if (m_down.count(finger)) {
        return;
    }
    // A negative release time means no timed end.
    m_down[finger] = {at, -1};
    InputSystem::Of(m_world).FeedTouchDown(finger, at);
}

void ControlFingers::Move(int finger, Vector2 at) {
    auto it = m_down.find(finger);
    // A finger that isn't down, or hasn't moved, sends nothing. This lets MouseMotion call it on
    // menus without knowing whether the button is held.
    if (it != m_down.end() && !(it->second.at == at)) {
        it->second.at = at;
        InputSystem::Of(m_world).FeedTouchMove(finger, at);
    }
}

void ControlFingers::Up(int finger) {
    auto it = m_down.find(finger);
    if (it != m_down.end()) {
        // Lifts at the last position sent, which must be read before the entry is erased.
        InputSystem::Of(m_world).FeedTouchUp(finger, it->second.at);
        m_down.erase(it);
    }
}

bool ControlFingers::FollowCursor() {
    const InputSystem& input = InputSystem::Of(m_world);
    SetPlaying(!input.CursorVisible() || input.CursorLock() != CursorLockMode::None);
    return m_playing;
}

void ControlFingers::SetPlaying(bool playing) {
    if (playing == m_playing) {
        return;
    }
    m_playing = playing;
    // Whatever was held belonged to the other side.
    std::vector<int> held;
    // The ids are copied first because Up erases from m_down, which would invalidate the
    // iteration.
    for (const auto& [finger, state] : m_down) {
        held.push_back(finger);
    }
    for (int finger : held) {
        Up(finger);
    }
    // Keys still held from before no longer count for the stick, and the look finger has to find
    // its spot anew.
    m_heldStickKeys.clear();
    m_lookDelta = Vector2::zero;
    m_lookCenter.reset();
}

void ControlFingers::Press(KeyInput input, bool down) {
    if (!m_playing) {
        if (input == KeyInput::Mouse(0)) {
            if (down) {
                Down(kMenuFinger, m_pointer);
            } else {
                Up(kMenuFinger);
            }
        }
        return;
    }
    const StickKeys& stick = m_table->Stick;
    // The search doesn't stop at a match or skip the bindings below, so one input can serve the
    // stick and several controls.
    for (std::size_t i = 0; i < stick.inputs.size(); ++i) {
        if (stick.inputs[i] == input) {
            if (down) {
                m_heldStickKeys.insert(static_cast<int>(i));
            } else {
                m_heldStickKeys.erase(static_cast<int>(i));
            }
            UpdateStick();
        }
    }
    for (std::size_t i = 0; i < m_table->Controls.size(); ++i) {
        const KeyBinding& binding = m_table->Controls[i];
        if (!(binding.input == input)) {
            continue;
        }
        // The finger follows from the binding's place in the table, so the same binding finds its
        // own finger again on release: index 2 is finger 5.
        const int finger = kFirstBindingFinger + static_cast<int>(i);
        if (!down) {
            // Handled before the control is looked up, so a held finger is lifted even if its
            // control was hidden meanwhile. The other kinds of press end by themselves and ignore
            // the key's release.
            if (binding.Press == KeyPress::Hold) {
                Up(finger);
            }
            continue;
        }
        const std::optional<Vector2> at = CenterOf(binding.Control);
        // Without this test, pressing again during a long press would push its release back.
        if (!at || m_down.count(finger)) {
            continue;
        }
        Down(finger, *at);
        switch (binding.Press) {
            case KeyPress::Tap:
                Up(finger);
                break;
            case KeyPress::Swipe:
                Move(finger, *at + binding.Swipe);
                Up(finger);
                break;
            case KeyPress::Long:
                // Counted from the time of the last Tick: 0.5 seconds pressed at 10.0 ends in the
                // first Tick at 10.5 or later.
                m_down[finger].releaseAt = m_now + binding.Seconds;
                break;
            case KeyPress::Hold:
                break;
        }
    }
}

void ControlFingers::UpdateStick() {
    const StickKeys& stick = m_table->Stick;
    auto held = [&](int i) { return m_heldStickKeys.count(i) != 0; };
    // Inputs 0 to 3 are up, down, left and right, and any from 4 on make it a run. Opposite keys
    // cancel out, which lifts the finger just as releasing both does.
    Vector2 direction(static_cast<float>(held(3)) - static_cast<float>(held(2)),
                      static_cast<float>(held(0)) - static_cast<float>(held(1)));
    GameObject* control = Control(stick.Control);
    if (direction.SqrMagnitude() == 0 || !control) {
        Up(kStickFinger);
        return;
    }
    bool running = false;
    for (int i = 4; i < static_cast<int>(stick.inputs.size()); ++i) {
        running = running || held(i);
    }
    // The stick reads where the finger is across its base: a full deflection at the base's edge.
    const std::array<Vector3, 4> corners = control->GetComponent<RectTransform>()->GetWorldCorners();
    const Vector2 center((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
    const Vector2 half((corners[2].x - corners[0].x) * 0.5f, (corners[2].y - corners[0].y) * 0.5f);
    // Normalizing keeps diagonals as strong as straight moves: up and right give about (0.71,
    // 0.71), not (1, 1).
    const Vector2 deflection = direction.Normalized() * (running ? 1.f : stick.Walk);
    // Just inside the edge at full deflection, so the finger stays on the base.
    const Vector2 target = center + Vector2::Scale(deflection, half) * 0.999f;
    // A new touch starts at the centre and is then dragged, so the stick sees a drag from its rest
    // position. With a half size of 100 and a Walk of 0.5, holding up ends 49.95 above the centre,
    // and running 99.9.
    Down(kStickFinger, center);
    Move(kStickFinger, target);
}

bool ControlFingers::PutLookFingerDown() {
    GameObject* pad = Control(m_table->LookPad);
    if (!pad) {
        return false;
    }
    // A point of the pad that no button covers: its centre, or the first free one of a grid over it.
    const std::array<Vector3, 4> c = pad->GetComponent<RectTransform>()->GetWorldCorners();
    const InterfaceSystem& routing = InterfaceSystem::Of(m_world);
    for (int step = 0; step < 25; ++step) {
        // Step 0 is the centre; later steps go row by row at 0.1, 0.3, 0.5, 0.7 and 0.9 of each
        // side. Step 7 has column 1 and row 1, so it tries (0.3, 0.3).
        const float fx = step == 0 ? 0.5f : 0.1f + 0.2f * static_cast<float>((step - 1) % 5);
        const float fy = step == 0 ? 0.5f : 0.1f + 0.2f * static_cast<float>((step - 1) / 5 % 5);
        const Vector2 at(c[0].x + (c[2].x - c[0].x) * fx, c[0].y + (c[2].y - c[0].y) * fy);
        if (routing.TopmostAt(at) == pad) {
            m_lookCenter = at;
            Down(kLookFinger, at);
            return true;
        }
    }
    return false;
}

void ControlFingers::MouseMotion(Vector2 position, Vector2 delta) {
    // Kept up to date in play too, so a click after returning to menus has the latest position.
    m_pointer = position;
    if (!m_playing) {
        Move(kMenuFinger, position);
        return;
    }
    // Summed here and spent in Tick, so many small motions in a frame become one move of the
    // finger.
    m_lookDelta += delta * m_table->LookScale;
}

void ControlFingers::Tick(double now) {
    m_now = now;
    // Gathered before lifting, for the same reason as in SetPlaying: Up changes the map being
    // walked.
    std::vector<int> due;
    for (const auto& [finger, state] : m_down) {
        if (state.releaseAt >= 0 && now >= state.releaseAt) {
            due.push_back(finger);
        }
    }
    for (int finger : due) {
        Up(finger);
    }
    if (!m_playing) {
        return;
    }
    auto look = m_down.find(kLookFinger);
    if (look == m_down.end()) {
        // Motion from before the finger is down is dropped, so the view doesn't jump. If the pad
        // is hidden or fully covered, this is tried again every frame.
        m_lookDelta = Vector2::zero;
        PutLookFingerDown();
        return;
    }
    if (m_lookCenter && (look->second.at - *m_lookCenter).Magnitude() > kLookReach) {
        Up(kLookFinger);  // down again next frame, where it started
        return;
    }
    if (m_lookDelta.SqrMagnitude() > 0) {
        Move(kLookFinger, look->second.at + m_lookDelta);
        m_lookDelta = Vector2::zero;
    }
}

}  // namespace engine::window
