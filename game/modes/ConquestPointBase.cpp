/*
 * Shows one conquest point and runs its capture on this client. The trigger only reports the
 * player to the manager, and the public calls start, pause, cancel or complete the capture. While
 * a capture runs, a coroutine raises takingProgress each frame, redraws the bar and tint from it,
 * pays the local player inside and finally hands the point to the manager's OnDomine. The owner is
 * not stored here but read from the manager's entry for PointID.
 */
#include "game/modes/ConquestPointBase.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerProperties.h"
#include "game/hud/vx_Hud.h"
#include "game/hud/vx_UIReferences.h"
#include "game/modes/ConquestManager.h"
#include "game/modes/MatchAccess.h"

namespace game {

namespace {
constexpr float kTintAlpha = 0.2f;
constexpr float kScoreEverySeconds = 2;
constexpr std::int32_t kScoreInside = 5;

// The pointer leads into the UI's own vector, so callers fetch it again for each use instead of
// keeping it across frames. Null means there is no UI or no widget for that point id.
const PointUI* WidgetsOf(std::int32_t point) {
    vx_UIReferences* ui = modes::UI();
    if (!ui || point < 0 || point >= static_cast<std::int32_t>(ui->DominationPointUI.size())) {
        return nullptr;
    }
    return &ui->DominationPointUI[static_cast<std::size_t>(point)];
}
}  // namespace

void ConquestPointBase::Awake() {
    if (Manager) {
        // Copied once, so a later change of the manager's value does not reach this point; without
        // a manager the default stays.
        cacheDomineIn = Manager->TimeToDominatePoint;
    }
}

Team ConquestPointBase::Owner() const {
    const ConquestPointInfo* info = Manager ? Manager->Point(PointID) : nullptr;
    return info ? info->TeamOwner : Team::None;
}

void ConquestPointBase::SetTint(engine::Color color) {
    if (BaseRenderer) {
        if (auto material = BaseRenderer->GetMaterial()) {
            material->SetColor("_TintColor", color);
        }
    }
}

void ConquestPointBase::ShowOwner(Team team, float barFill) {
    const engine::Color color = PlayerProperties::GetTeamColor(team, 0);
    if (const PointUI* widgets = WidgetsOf(PointID)) {
        if (widgets->PointBar) {
            widgets->PointBar->SetFillAmount(barFill);
            widgets->PointBar->SetColor(color);
        }
        if (widgets->PointText) {
            widgets->PointText->SetColor(color);
        }
    }
    if (m_Icon) {
        m_Icon->SetColor(color);
    }
}

void ConquestPointBase::RefreshInfo() {
    ShowOwner(Owner(), 1);
    SetTint(PlayerProperties::GetTeamColor(Owner(), kTintAlpha));
}

void ConquestPointBase::StartCapture(Team team) {
    // The running coroutine keeps the team it was started with, so a change of team needs
    // StopTaking or CancelTaking first.
    if (!m_Capture.IsRunning()) {
        m_Capture = StartCoroutine(FillIcon(team));
    }
}

void ConquestPointBase::StopTaking() {
    StopCoroutine(m_Capture);
}

void ConquestPointBase::CancelTaking() {
    StopCoroutine(m_Capture);
    takingProgress = 0;
    RefreshInfo();
}

engine::Routine ConquestPointBase::FillIcon(Team team) {
    // A time of zero or less counts as one second, which keeps the division below valid. With 7
    // seconds, a frame of 0.07 s adds 0.01.
    const float duration = cacheDomineIn > 0 ? static_cast<float>(cacheDomineIn) : 1.f;
    while (takingProgress < 1) {
        const float dt = engine::Time::DeltaTime();
        takingProgress = std::min(takingProgress + dt / duration, 1.f);
        if (const PointUI* widgets = WidgetsOf(PointID); widgets && widgets->PointBar) {
            // The owner's bar drains as the capture grows: at progress 0.25 it is 0.75 full.
            widgets->PointBar->SetFillAmount(1 - takingProgress);
        }
        SetTint(engine::Color::Lerp(PlayerProperties::GetTeamColor(Owner(), kTintAlpha),
                                    PlayerProperties::GetTeamColor(team, kTintAlpha), takingProgress));
        if (isLocalIn) {
            if (vx_UIReferences* ui = modes::UI()) {
                ui->SetDomineBar(true, takingProgress);
            }
            // 5 at once, then every 2 s while inside; a stall catches up with one, not a backlog.
            const float now = engine::Time::CurrentTime();
            // With now at 10 and a frame of 0.02 s, an old schedule moves to 9.98; the loop pays
            // once and sets 11.98, so the next payment falls just after that.
            if (LastScoreGiven < now - kScoreEverySeconds) {
                LastScoreGiven = now - dt;
            }
            while (LastScoreGiven < now) {
                LastScoreGiven += kScoreEverySeconds;
                modes::Score("", kScoreInside);
            }
        }
        // Leaves before the wait, so OnDomine runs in the same frame in which the progress reaches
        // 1.
        if (takingProgress >= 1) {
            break;
        }
        co_await engine::NextFrame{};
    }
    if (Manager) {
        Manager->OnDomine(PointID, team);
    }
}

void ConquestPointBase::Secured(Team team) {
    ShowOwner(team, 1);
    SetTint(PlayerProperties::GetTeamColor(team, kTintAlpha));
    if (vx_UIReferences* ui = modes::UI()) {
        ui->SetDomineBar(false, 0);
    }
    // Back to zero for the next capture, which would otherwise start at 1 and finish at once.
    takingProgress = 0;
}

void ConquestPointBase::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Player") && Manager) {
        Manager->OnLocalEnter(PointID);
    }
}

void ConquestPointBase::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag("Player") && Manager) {
        Manager->OnLocalExit(PointID);
    }
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::ConquestPointBase, "ConquestPointBase", 0);
