// The match holds the input exactly while the cursor is hidden, or shown and confined to the window.
#include <gtest/gtest.h>

#include "../GameTestWorld.h"
#include "engine/input/Input.h"
#include "game/core/vx_UtilityHelper.h"

namespace {

// The rule behind the table is "not visible, or confined": a hidden cursor holds the input
// whatever its lock, while a visible one that is merely Locked doesn't.
TEST(CursorState, HeldWhileHiddenOrConfined) {
    engine::World world(gametest::QuietWorld());
    engine::World::Scope scope(world);
    struct Case {
        bool visible;
        engine::CursorLockMode lock;
        bool held;
    };
    for (const Case c :
         {Case{false, engine::CursorLockMode::None, true}, Case{false, engine::CursorLockMode::Locked, true},
          Case{true, engine::CursorLockMode::Confined, true}, Case{true, engine::CursorLockMode::None, false},
          Case{true, engine::CursorLockMode::Locked, false}}) {
        engine::Cursor::SetVisible(c.visible);
        engine::Cursor::SetLockState(c.lock);
        EXPECT_EQ(game::vx_UtilityHelper::GetCursorState(), c.held)
            << "visible " << c.visible << " lock " << static_cast<int>(c.lock);
    }
    // The last row left the cursor visible and the input not held, so the true below comes from
    // this call.
    game::vx_UtilityHelper::LockCursor(true);
    EXPECT_TRUE(game::vx_UtilityHelper::GetCursorState());
    game::vx_UtilityHelper::LockCursor(false);
    EXPECT_FALSE(game::vx_UtilityHelper::GetCursorState());
}

}  // namespace
