#pragma once
// Keys and the mouse as fingers on a world's touch screen, by the key table.
// - On menus (the cursor free) the left mouse button is finger 0 at the mouse pointer, and nothing else is.
// - In play (the cursor locked, as the game sets it) each binding presses its control with a finger of its own,
//   the movement keys drag the stick, and the mouse's motion drags a finger held on the look pad.
// Leaving play lifts every finger it put down. Everything goes through the world's InputSystem, so the
// interface routes these fingers like any other; keys also reach the game as keys (the window feeds those).
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "engine/math/Vector2.h"
#include "engine/window/KeyTable.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace engine::window {

class ControlFingers {
public:
    static constexpr int kMenuFinger = 0;
    static constexpr int kLookFinger = 1;
    static constexpr int kStickFinger = 2;
    static constexpr int kFirstBindingFinger = 3;

    ControlFingers(World& world, std::shared_ptr<const KeyTable> table);

    bool Playing() const { return m_playing; }
    // In play while the game holds the cursor (locked, confined or hidden), on menus while it is free. Returns
    // whether in play.
    bool FollowCursor();
    void Press(KeyInput input, bool down);
    // `position`: the pointer on the screen (menus); `delta`: its movement, y up (play).
    void MouseMotion(Vector2 position, Vector2 delta);
    // Once a frame, after the frame's events: moves the look finger and ends long presses that are due.
    void Tick(double now);

private:
    void SetPlaying(bool playing);
    struct Finger {
        Vector2 at;
        double releaseAt = -1;  // a long press's end
    };
    std::optional<Vector2> CenterOf(const std::string& path) const;
    GameObject* Control(const std::string& path) const;
    void Down(int finger, Vector2 at);
    void Move(int finger, Vector2 at);
    void Up(int finger);
    void UpdateStick();
    bool PutLookFingerDown();

    World& m_world;
    std::shared_ptr<const KeyTable> m_table;
    bool m_playing = false;
    std::map<int, Finger> m_down;
    std::set<int> m_heldStickKeys;  // indexes into the stick's inputs
    Vector2 m_pointer;
    Vector2 m_lookDelta;
    std::optional<Vector2> m_lookCenter;
    double m_now = 0;
};

}  // namespace engine::window
