#pragma once
// Building small interfaces in code for the tests, and a component that writes down the pointer events it gets.
#include <string>
#include <vector>

#include "Recorder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceDriver.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

// A screen-space canvas over the default 1920 x 1080 screen: canvas units are pixels, (0, 0) at its centre.
inline engine::Canvas& MakeCanvas(engine::World& world, const char* name = "Canvas", int sortingOrder = 0) {
    engine::GameObject& go = world.CreateGameObject(name);
    auto& canvas = go.AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    return canvas;
}

// An element centred `position` from its parent's centre, `size` big.
inline engine::GameObject& MakeElement(engine::World& world, engine::GameObject& parent, const char* name,
                                       engine::Vector2 position, engine::Vector2 size) {
    engine::GameObject& go = world.CreateGameObject(name, &parent.GetTransform());
    auto& rect = go.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return go;
}

inline engine::GameObject& MakeImage(engine::World& world, engine::GameObject& parent, const char* name,
                                     engine::Vector2 position, engine::Vector2 size) {
    engine::GameObject& go = MakeElement(world, parent, name, position, size);
    go.AddComponent<engine::Image>();
    return go;
}

// Screen point of a canvas point (canvas units are pixels, origin at the screen centre).
inline engine::Vector2 Screen(float x, float y) {
    return {960 + x, 540 + y};
}

class Probe : public engine::Component,
              public engine::PointerDownHandler,
              public engine::PointerUpHandler,
              public engine::PointerClickHandler,
              public engine::BeginDragHandler,
              public engine::DragHandler,
              public engine::EndDragHandler {
public:
    std::vector<std::string> events;
    engine::PointerEventData last;
    void OnPointerDown(engine::PointerEventData& d) override { Note("down", d); }
    void OnPointerUp(engine::PointerEventData& d) override { Note("up", d); }
    void OnPointerClick(engine::PointerEventData& d) override { Note("click", d); }
    void OnBeginDrag(engine::PointerEventData& d) override { Note("begin", d); }
    void OnDrag(engine::PointerEventData& d) override { Note("drag", d); }
    void OnEndDrag(engine::PointerEventData& d) override { Note("end", d); }

private:
    void Note(const char* what, engine::PointerEventData& d) {
        events.push_back(std::string(what) + " " + std::to_string(d.pointerId));
        last = d;
    }
};

// Takes presses and clicks only (no drags).
class ClickProbe : public engine::Component, public engine::PointerDownHandler, public engine::PointerClickHandler {
public:
    std::vector<std::string> events;
    void OnPointerDown(engine::PointerEventData&) override { events.push_back("down"); }
    void OnPointerClick(engine::PointerEventData&) override { events.push_back("click"); }
};

}  // namespace uitest
