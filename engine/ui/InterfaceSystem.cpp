/*
 * Turns the frame's touches and mouse button into pointer events, and keeps the keyboard focus.
 * OnPhase sends each change to Down, Move or Up, which raycast through the registered canvases to
 * find the top-most element and pass events to it or its parents. m_pointers holds the state of a
 * press from Down until Up erases it, so Move and Up ignore a pointer that has no entry. Handlers
 * get a modifiable PointerEventData, and what they change in Down or Move is still there for later
 * events of that press.
 */
#include "engine/ui/InterfaceSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventExecution.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Visibility.h"

namespace engine {

InterfaceSystem& InterfaceSystem::Of(World& world) {
    return world.EnsureFacility<InterfaceSystem>();
}

void InterfaceSystem::AddCanvas(Canvas& canvas) {
    m_canvases.Add(canvas);
}
void InterfaceSystem::RemoveCanvas(Canvas& canvas) {
    m_canvases.Remove(canvas);
}

namespace {

// A hit with its sort keys: the canvas's position in the list, and the element's position in the
// walk of that canvas.
struct Candidate {
    InterfaceSystem::RaycastHit hit;
    std::size_t unit = 0;
    std::size_t index = 0;
};

// Walks one canvas's tree in drawing order, collecting the elements that catch pointers at `point`. A nested
// canvas that sorts on its own is walked as its own unit.
void Collect(Transform& t, bool unitRoot, Vector2 point, Camera* camera, int order, std::size_t unit,
             std::size_t& index, std::vector<Candidate>& out) {
    GameObject& go = t.GetGameObject();
    if (!go.ActiveInHierarchy()) {
        return;
    }
    // The unit's own canvas is exempt, as a canvas with its own sorting would otherwise end its
    // walk at once.
    if (!unitRoot) {
        if (Canvas* c = go.GetComponent<Canvas>(); c && (!c->Enabled() || c->OverrideSorting())) {
            return;
        }
    }
    // A miss on the mask's rectangle drops the whole subtree, including the masked object's own
    // graphic.
    if (Mask* m = go.GetComponent<Mask>(); m && m->Enabled()) {
        if (auto* r = go.GetComponent<RectTransform>();
            r && !RectTransformUtility::RectangleContainsScreenPoint(*r, point, camera)) {
            return;
        }
    }
    Graphic* g = go.GetComponent<Graphic>();
    // Counted for objects without a graphic too, and shared by reference through the recursion.
    // Parents therefore number below their children, and earlier siblings with all their
    // descendants below later ones.
    std::size_t at = index++;
    if (g && g->IsActiveAndEnabled() && g->RaycastTarget() && ui::GroupsBlockRaycasts(go) &&
        RectTransformUtility::RectangleContainsScreenPoint(g->GetRectTransform(), point, camera)) {
        out.push_back({{g, camera, order}, unit, at});
    }
    for (std::size_t i = 0; i < t.Children().size(); ++i) {
        Collect(*t.Children()[i], false, point, camera, order, unit, index, out);
    }
}

}  // namespace

std::vector<InterfaceSystem::RaycastHit> InterfaceSystem::RaycastAll(Vector2 screen) const {
    std::vector<Candidate> found;
    std::vector<Ref<Canvas>> canvases = m_canvases.Snapshot();
    for (std::size_t unit = 0; unit < canvases.size(); ++unit) {
        Canvas* c = canvases[unit].Get();
        // A nested canvas without its own sorting is skipped here because the walk of the canvas
        // above it covers its elements; walking it again would list them twice.
        if (!c || !c->IsActiveAndEnabled() || !(c->IsRootCanvas() || c->OverrideSorting())) {
            continue;
        }
        // A nested canvas that sorts on its own is not reached through its parents' walk, so the
        // canvases around it have to be checked separately.
        if (!ui::CanvasesEnabled(c->GetGameObject())) {
            continue;
        }
        std::size_t index = 0;
        Collect(c->GetTransform(), true, screen, c->EventCamera(), c->EffectiveSortingOrder(), unit, index, found);
    }
    // Top-most first: order 5 comes before order 0; at equal order, unit 2 before unit 1; within
    // one unit, index 7 before index 3.
    std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
        if (a.hit.sortingOrder != b.hit.sortingOrder) {
            return a.hit.sortingOrder > b.hit.sortingOrder;
        }
        if (a.unit != b.unit) {
            return a.unit > b.unit;
        }
        return a.index > b.index;
    });
    std::vector<RaycastHit> out;
    out.reserve(found.size());
    for (const Candidate& c : found) {
        out.push_back(c.hit);
    }
    return out;
}

GameObject* InterfaceSystem::TopmostAt(Vector2 screen) const {
    auto hits = RaycastAll(screen);
    return hits.empty() ? nullptr : &hits.front().graphic->GetGameObject();
}

const PointerEventData* InterfaceSystem::Pointer(int pointerId) const {
    auto it = m_pointers.find(pointerId);
    return it == m_pointers.end() ? nullptr : &it->second;
}

void InterfaceSystem::SetSelected(GameObject* object) {
    // Selecting the current object again sends no events.
    if (m_selected.Get() == object) {
        return;
    }
    GameObject* old = m_selected.Get();
    // Stored before the handlers run, so Selected() already gives the new object inside
    // OnDeselect. Either object may be null: null as the new one just clears the focus.
    m_selected = object;
    ui::Execute<DeselectHandler>(old, "OnDeselect", [](DeselectHandler& h) { h.OnDeselect(); });
    ui::Execute<SelectHandler>(object, "OnSelect", [](SelectHandler& h) { h.OnSelect(); });
}

void InterfaceSystem::OnPhase(FramePhase) {
    InputSystem& input = InputSystem::Of(m_world);
    std::vector<Touch> touches = input.Touches();
    for (const Touch& t : touches) {
        switch (t.phase) {
            case TouchPhase::Began:
                Down(t.fingerId, t.position);
                break;
            case TouchPhase::Moved:
                Move(t.fingerId, t.position);
                break;
            case TouchPhase::Stationary:
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                Up(t.fingerId, t.position);
                break;
        }
    }
    // The else-if chain passes on one mouse change per frame, with a press taking precedence. Move
    // is called on every frame the button is held, and drops the calls where nothing moved.
    if (input.GetMouseButtonDown(0)) {
        Down(kMousePointer, input.MousePosition());
    } else if (input.GetMouseButton(0)) {
        Move(kMousePointer, input.MousePosition());
    } else if (input.GetMouseButtonUp(0)) {
        Up(kMousePointer, input.MousePosition());
    }
    // Runs after the pointers, so an object that gains focus from a press in this frame is updated
    // in the same frame.
    if (GameObject* selected = m_selected.Get()) {
        ui::Execute<UpdateSelectedHandler>(selected, "OnUpdateSelected",
                                           [](UpdateSelectedHandler& h) { h.OnUpdateSelected(); });
    }
}

void InterfaceSystem::Down(int id, Vector2 position) {
    if (m_pointers.count(id)) {
        // Ends the old press first, so its object still gets pointer-up, and end-drag if it was
        // dragging.
        Up(id, m_pointers[id].position);  // a release that never came
    }
    PointerEventData& data = m_pointers[id];
    data = {};
    data.pointerId = id;
    data.position = data.pressPosition = position;
    data.eligibleForClick = true;
    data.clickCount = 1;
    auto hits = RaycastAll(position);
    GameObject* over = hits.empty() ? nullptr : &hits.front().graphic->GetGameObject();
    data.pressEventCamera = data.enterEventCamera = hits.empty() ? nullptr : hits.front().camera;
    data.pointerCurrentRaycast = data.pointerPressRaycast = over;
    // Pressing elsewhere takes the keyboard focus away.
    if (ui::EventHandlerOf<SelectHandler>(over) != m_selected.Get()) {
        // Cleared before pointer-down is sent; done afterwards, it could undo a selection made by
        // the pressed object's handler.
        SetSelected(nullptr);
    }
    GameObject* pressed = ui::ExecuteHierarchy<PointerDownHandler>(
        over, "OnPointerDown", [&](PointerDownHandler& h) { h.OnPointerDown(data); });
    // Nobody took pointer-down, so the nearest click taker becomes the pressed object and can
    // still be clicked on release.
    if (!pressed) {
        pressed = ui::EventHandlerOf<PointerClickHandler>(over);
    }
    data.pointerPress = pressed;
    // Searched separately from the press, so the two may differ, as with a button inside a
    // draggable panel.
    data.pointerDrag = ui::EventHandlerOf<DragHandler>(over);
    ui::Execute<InitializePotentialDragHandler>(
        data.pointerDrag.Get(), "OnInitializePotentialDrag",
        [&](InitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void InterfaceSystem::Move(int id, Vector2 position) {
    auto it = m_pointers.find(id);
    if (it == m_pointers.end()) {
        return;
    }
    PointerEventData& data = it->second;
    // Must be taken before the position is overwritten below.
    data.delta = position - data.position;
    if (data.delta == Vector2::zero) {
        return;
    }
    data.position = position;
    auto hits = RaycastAll(position);
    data.pointerCurrentRaycast = hits.empty() ? nullptr : &hits.front().graphic->GetGameObject();
    data.enterEventCamera = hits.empty() ? nullptr : hits.front().camera;
    GameObject* drag = data.pointerDrag.Get();
    if (!drag) {
        return;
    }
    // Squared lengths avoid a square root. With a threshold of 10, a move of (6, 8) gives 36 + 64
    // = 100 and just starts the drag; (6, 7) gives 85 and does not.
    if (!data.dragging && (!data.useDragThreshold ||
                           (data.position - data.pressPosition).SqrMagnitude() >= m_dragThreshold * m_dragThreshold)) {
        ui::Execute<BeginDragHandler>(drag, "OnBeginDrag", [&](BeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
    }
    if (!data.dragging) {
        return;
    }
    // A drag that belongs to another object cancels the press. When one object takes both, it
    // keeps the press and may still be clicked on release.
    if (data.pointerPress.Get() != drag) {
        ui::Execute<PointerUpHandler>(data.pointerPress.Get(), "OnPointerUp",
                                      [&](PointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
    }
    // The move that begins the drag also sends its first OnDrag.
    ui::Execute<DragHandler>(drag, "OnDrag", [&](DragHandler& h) { h.OnDrag(data); });
}

void InterfaceSystem::Up(int id, Vector2 position) {
    auto it = m_pointers.find(id);
    if (it == m_pointers.end()) {
        return;
    }
    // Copied and erased before any handler runs, so Pointer(id) is already null inside the
    // handlers, and the data they receive does not depend on the map entry.
    PointerEventData data = it->second;
    m_pointers.erase(it);
    data.delta = position - data.position;
    data.position = position;
    auto hits = RaycastAll(position);
    GameObject* over = hits.empty() ? nullptr : &hits.front().graphic->GetGameObject();
    data.pointerCurrentRaycast = over;
    data.enterEventCamera = hits.empty() ? nullptr : hits.front().camera;
    GameObject* pressed = data.pointerPress.Get();
    ui::Execute<PointerUpHandler>(pressed, "OnPointerUp", [&](PointerUpHandler& h) { h.OnPointerUp(data); });
    // The null check matters: a release over nothing could otherwise match a press on nothing. The
    // click follows pointer-up and comes before end-drag.
    if (pressed && data.eligibleForClick && ui::EventHandlerOf<PointerClickHandler>(over) == pressed) {
        ui::Execute<PointerClickHandler>(pressed, "OnPointerClick",
                                         [&](PointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (data.dragging) {
        ui::Execute<EndDragHandler>(data.pointerDrag.Get(), "OnEndDrag", [&](EndDragHandler& h) { h.OnEndDrag(data); });
    }
}

}  // namespace engine
