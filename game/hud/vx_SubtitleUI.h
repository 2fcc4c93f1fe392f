#pragma once
// A pooled subtitle line (radio calls, the announcer): "[sender] message", shown for three seconds, then faded out
// over one like a chat line.
#include <string>

#include "game/hud/vx_ChatUI.h"

namespace game {

class vx_SubtitleUI : public vx_ChatUI {
public:
    void SetUp(const std::string& sender, const std::string& message);

protected:
    float HoldSeconds() const override { return 3.f; }
    void ReturnToPool() override;
};

}  // namespace game
