#pragma once
// Pointer events and the handlers that receive them. A component takes an event by deriving from its handler
// as well as from Component:
//
//     class vx_Joystick : public engine::Component, public engine::PointerDownHandler,
//                         public engine::DragHandler, public engine::PointerUpHandler { ... };
//
// The interface system sends each event to the nearest object, from the one under the pointer up through its
// parents, that has an enabled component taking it (see InterfaceSystem.h for the routing).
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class Camera;

struct PointerEventData {
    int pointerId = 0;                      // the finger id of a touch; -1 for the mouse's left button
    Vector2 position;                       // now, in screen pixels
    Vector2 delta;                          // since the last event of this pointer
    Vector2 pressPosition;                  // where it went down
    Ref<GameObject> pointerCurrentRaycast;  // the top-most element under it now
    Ref<GameObject> pointerPressRaycast;    // the top-most element under it when it went down
    Ref<GameObject> pointerPress;           // the object that took the press (or the click handler)
    Ref<GameObject> pointerDrag;            // the object that takes the drag
    Camera* pressEventCamera = nullptr;     // the camera of the canvas pressed (null on the screen)
    Camera* enterEventCamera = nullptr;     // the camera of the canvas under it now
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;  // a drag handler may turn it off in OnInitializePotentialDrag
    int clickCount = 0;
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class InitializePotentialDragHandler {
public:
    virtual ~InitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
// Keyboard focus: the selected object hears when it gets and loses it, and every frame while it has it.
class SelectHandler {
public:
    virtual ~SelectHandler() = default;
    virtual void OnSelect() = 0;
};
class DeselectHandler {
public:
    virtual ~DeselectHandler() = default;
    virtual void OnDeselect() = 0;
};
class UpdateSelectedHandler {
public:
    virtual ~UpdateSelectedHandler() = default;
    virtual void OnUpdateSelected() = 0;
};

}  // namespace engine
