#pragma once
// Operates a world's interface the way a person would, and reads back what the person would see: for tests and
// the match harness. Every action goes through the world's input (InputSystem) and is routed like real touches;
// an action steps the world by one frame for each input change it makes.
//
//     InterfaceDriver ui(world);
//     ui.Tap("Canvas/SpawnMenu/SpawnButton");
//     EXPECT_TRUE(ui.IsVisible("Canvas/HUD/HealthBar"));
//     EXPECT_EQ(ui.TextOf("Canvas/HUD/AmmoText"), "30/90");
//
// Paths start at a root object of the loaded scenes and name each child down, inactive ones included. A path
// that names nothing throws std::out_of_range with the path.
#include <map>
#include <string>
#include <string_view>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/tools/Color.h"

namespace engine {

class GameObject;
class World;

class InterfaceDriver {
public:
    explicit InterfaceDriver(World& world, double frameTime = 1.0 / 60);

    // ---- finding ----
    GameObject* Find(std::string_view path) const;
    GameObject& Get(std::string_view path) const;
    // The centre of the element's rectangle on the screen.
    Vector2 ScreenCenterOf(std::string_view path) const;
    // The top-most element that catches a pointer there; null for none.
    GameObject* TopmostAt(Vector2 screen) const;

    // ---- acting ----
    void Step(int frames = 1);
    // A finger down at the element's centre, one frame, up: a click when nothing covers it.
    void Tap(std::string_view path, int finger = 0);
    void TapAt(Vector2 screen, int finger = 0);
    // A finger held on the element (or a point) until Release.
    void Press(std::string_view path, int finger = 0);
    void PressAt(Vector2 screen, int finger = 0);
    void MoveTo(Vector2 screen, int finger = 0);
    void Release(int finger = 0);
    // Down at the element's centre, `steps` moves (one per frame) over `delta` pixels, up.
    void Drag(std::string_view path, Vector2 delta, int steps = 5, int finger = 0);
    void Type(std::string_view text);
    void PressKey(KeyCode key);

    // ---- reading ----
    // On screen (see ui::IsShown): active, canvases enabled, group alpha above 0, graphic enabled and not
    // transparent.
    bool IsVisible(std::string_view path) const;
    // The text a person reads on the element: its own text (or input field's), else its first active text
    // below it; tags taken out.
    std::string TextOf(std::string_view path) const;
    // The same with its tags.
    std::string RichTextOf(std::string_view path) const;
    // Colour as seen: colour x fade tint x canvas-group alpha.
    Color ColorOf(std::string_view path) const;
    float FillOf(std::string_view path) const;
    // A slider's value, a toggle's state (0 or 1) or a drop-down's index; anything else throws.
    float ValueOf(std::string_view path) const;
    bool IsInteractable(std::string_view path) const;

private:
    World& m_world;
    double m_frameTime;
    std::map<int, Vector2> m_fingers;  // where each finger was last put
};

}  // namespace engine
