/*
 * Feeds touches, text and keys into the world's InputSystem and steps frames so that
 * InterfaceSystem routes them, then reads component state back for checks. Lookups by path go
 * through Get, which turns a missing object into std::out_of_range. The press, move, release, text
 * and key actions run at least one frame before they return. m_fingers holds each finger's last
 * point, so a release can happen where the finger was left.
 */
#include "engine/ui/InterfaceDriver.h"

#include <stdexcept>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/InterfaceSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Visibility.h"

namespace engine {

InterfaceDriver::InterfaceDriver(World& world, double frameTime) : m_world(world), m_frameTime(frameTime) {}

// The active scene is searched before the persistent one. With "/A/B" the leading slash is
// dropped, "A" must equal a root's name, and "B" is looked up below that root.
GameObject* InterfaceDriver::Find(std::string_view path) const {
    std::string_view rest = path;
    if (!rest.empty() && rest.front() == '/') {
        rest.remove_prefix(1);
    }
    std::size_t slash = rest.find('/');
    // Without a slash, substr(0, npos) gives the whole path, so a bare root name works too.
    std::string_view rootName = rest.substr(0, slash);
    for (Scene* scene : {&m_world.ActiveScene(), &m_world.PersistentScene()}) {
        for (Transform* rootTransform : scene->Roots()) {
            GameObject* root = &rootTransform->GetGameObject();
            if (root->Name() != rootName) {
                continue;
            }
            if (slash == std::string_view::npos) {
                return root;
            }
            // When this root lacks the child, the loop goes on, so a second root of the same name
            // still gets its turn.
            if (Transform* t = root->GetTransform().Find(rest.substr(slash + 1))) {
                return &t->GetGameObject();
            }
        }
    }
    return nullptr;
}

GameObject& InterfaceDriver::Get(std::string_view path) const {
    GameObject* go = Find(path);
    if (!go) {
        throw std::out_of_range("no object at '" + std::string(path) + "'");
    }
    return *go;
}

namespace {
// Fetches a component that the caller cannot do without; `what` is only the wording for the
// exception.
template <class T>
T& Need(GameObject& go, std::string_view path, const char* what) {
    T* c = go.GetComponent<T>();
    if (!c) {
        throw std::out_of_range("'" + std::string(path) + "' has no " + what);
    }
    return *c;
}
}  // namespace

Vector2 InterfaceDriver::ScreenCenterOf(std::string_view path) const {
    GameObject& go = Get(path);
    auto& rect = Need<RectTransform>(go, path, "RectTransform");
    Rect r = rect.GetRect();
    // The rectangle is relative to the object's own origin, so its centre is rarely (0, 0): a
    // rectangle of 100 by 40 starting at (0, 0) has its centre at (50, 20).
    Vector3 world = go.GetTransform().TransformPoint({r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0});
    Canvas* canvas = ui::CanvasOf(go);
    Camera* camera = canvas ? canvas->EventCamera() : nullptr;
    // Without an event camera, world x and y are taken as screen pixels directly.
    if (!camera) {
        return {world.x, world.y};
    }
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

GameObject* InterfaceDriver::TopmostAt(Vector2 screen) const {
    return InterfaceSystem::Of(m_world).TopmostAt(screen);
}

void InterfaceDriver::Step(int frames) {
    InterfaceSystem::Of(m_world);  // routing from this frame on, even before a canvas exists
    for (int i = 0; i < frames; ++i) {
        m_world.Step(m_frameTime);
    }
}

// The point is stored for a later Release, and the frame is run after the feed so that the press
// is routed before this returns.
void InterfaceDriver::PressAt(Vector2 screen, int finger) {
    InputSystem::Of(m_world).FeedTouchDown(finger, screen);
    m_fingers[finger] = screen;
    Step();
}

void InterfaceDriver::MoveTo(Vector2 screen, int finger) {
    InputSystem::Of(m_world).FeedTouchMove(finger, screen);
    m_fingers[finger] = screen;
    Step();
}

void InterfaceDriver::Release(int finger) {
    // Uses the last point given to PressAt or MoveTo. For a finger with no entry, operator[]
    // creates one with a default Vector2.
    InputSystem::Of(m_world).FeedTouchUp(finger, m_fingers[finger]);
    Step();
}

void InterfaceDriver::Press(std::string_view path, int finger) {
    PressAt(ScreenCenterOf(path), finger);
}

void InterfaceDriver::TapAt(Vector2 screen, int finger) {
    PressAt(screen, finger);
    Release(finger);
}

void InterfaceDriver::Tap(std::string_view path, int finger) {
    TapAt(ScreenCenterOf(path), finger);
}

// The start is measured once, before the press, so an element that moves while being dragged does
// not bend the path.
void InterfaceDriver::Drag(std::string_view path, Vector2 delta, int steps, int finger) {
    Vector2 start = ScreenCenterOf(path);
    PressAt(start, finger);
    for (int i = 1; i <= steps; ++i) {
        // Each point is computed from the start, so rounding does not add up and the last move
        // lands on start + delta. A delta of 100 in 5 steps visits 20, 40, 60, 80 and 100. With 0
        // steps the loop is skipped and nothing is divided.
        MoveTo(start + delta * (static_cast<float>(i) / static_cast<float>(steps)), finger);
    }
    Release(finger);
}

void InterfaceDriver::Type(std::string_view text) {
    InputSystem::Of(m_world).FeedText(text);
    Step();
}

void InterfaceDriver::PressKey(KeyCode key) {
    // Down and up are both fed before the first of the two frames runs.
    InputSystem::Of(m_world).FeedKeyDown(key);
    InputSystem::Of(m_world).FeedKeyUp(key);
    Step(2);
}

bool InterfaceDriver::IsVisible(std::string_view path) const {
    return ui::IsShown(Get(path));
}

namespace {
// A Text on the object itself wins over one found below it; null when there is neither.
const Text* ShownText(const GameObject& go) {
    if (const Text* t = go.GetComponent<Text>()) {
        return t;
    }
    return go.GetComponentInChildren<Text>();
}
}  // namespace

std::string InterfaceDriver::TextOf(std::string_view path) const {
    GameObject& go = Get(path);
    // Asked first, so an input field answers with its own text and not with a Text component found
    // on or below it.
    if (const InputField* field = go.GetComponent<InputField>()) {
        return field->GetText();
    }
    const Text* t = ShownText(go);
    if (!t) {
        throw std::out_of_range("'" + std::string(path) + "' shows no text");
    }
    return t->ShownText();
}

std::string InterfaceDriver::RichTextOf(std::string_view path) const {
    const Text* t = ShownText(Get(path));
    if (!t) {
        throw std::out_of_range("'" + std::string(path) + "' shows no text");
    }
    return t->GetText();
}

Color InterfaceDriver::ColorOf(std::string_view path) const {
    GameObject& go = Get(path);
    return Need<Graphic>(go, path, "graphic").VisibleColor();
}

float InterfaceDriver::FillOf(std::string_view path) const {
    GameObject& go = Get(path);
    return Need<Image>(go, path, "image").FillAmount();
}

float InterfaceDriver::ValueOf(std::string_view path) const {
    GameObject& go = Get(path);
    // The first match decides: an object with both a slider and a toggle reports the slider.
    if (const Slider* s = go.GetComponent<Slider>()) {
        return s->Value();
    }
    if (const Toggle* t = go.GetComponent<Toggle>()) {
        return t->IsOn() ? 1.f : 0.f;
    }
    if (const Dropdown* d = go.GetComponent<Dropdown>()) {
        return static_cast<float>(d->Value());
    }
    throw std::out_of_range("'" + std::string(path) + "' has no value (not a slider, toggle or drop-down)");
}

bool InterfaceDriver::IsInteractable(std::string_view path) const {
    GameObject& go = Get(path);
    return Need<Selectable>(go, path, "selectable").IsInteractable();
}

}  // namespace engine
