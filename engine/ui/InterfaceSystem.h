#pragma once
// Pointer routing and keyboard focus for the canvases of one world, run in the Input phase after the input of
// the frame is in (InputSystem). Added on first use.
//
// Every touch, and the mouse's left button as pointer -1, is routed the way a person's finger works:
// - down: the top-most element under the point that catches pointers (a graphic with RaycastTarget on, under
//   enabled canvases, inside its masks, in no canvas group that lets pointers through) decides; the nearest
//   object at or above it that takes pointer-down gets it (or, failing that, the nearest that takes clicks), and
//   the nearest that takes drags is remembered;
// - move: once the pointer has gone the drag threshold (10 pixels) from where it went down, the drag begins
//   (begin-drag, then drag on each move); if the drag goes to another object than the press, the press gets its
//   pointer-up then and can no longer click;
// - up: the pressed object gets pointer-up, then a click when the top-most element under the point leads to
//   the same click taker; a running drag ends.
// Canvases stack by sorting order (then in the order they were enabled), elements within one by hierarchy order,
// later on top.
#include <map>
#include <vector>

#include "engine/core/Facility.h"
#include "engine/core/RefList.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Canvas;
class Graphic;
class World;

class InterfaceSystem final : public Facility {
public:
    static constexpr float kDefaultDragThreshold = 10;
    static constexpr int kMousePointer = -1;

    explicit InterfaceSystem(World& world) : m_world(world) {}
    static InterfaceSystem& Of(World& world);

    PhaseMask Phases() const override { return {FramePhase::Input}; }
    void OnPhase(FramePhase phase) override;

    float DragThreshold() const { return m_dragThreshold; }
    void SetDragThreshold(float pixels) { m_dragThreshold = pixels < 0 ? 0 : pixels; }

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

    struct RaycastHit {
        Graphic* graphic = nullptr;
        Camera* camera = nullptr;  // of the canvas it is on; null on the screen
        int sortingOrder = 0;
    };
    // Every element that catches pointers at a screen point, top-most first.
    std::vector<RaycastHit> RaycastAll(Vector2 screen) const;
    GameObject* TopmostAt(Vector2 screen) const;

    // Keyboard focus (an input field being typed into). Changing it tells the old one and the new one.
    GameObject* Selected() const { return m_selected.Get(); }
    void SetSelected(GameObject* object);

    // A pointer that is down now; null when it is not.
    const PointerEventData* Pointer(int pointerId) const;

private:
    void Down(int id, Vector2 position);
    void Move(int id, Vector2 position);
    void Up(int id, Vector2 position);

    World& m_world;
    float m_dragThreshold = kDefaultDragThreshold;
    RefList<Canvas> m_canvases;
    std::map<int, PointerEventData> m_pointers;
    Ref<GameObject> m_selected;
};

}  // namespace engine
