#pragma once
// Secure area: each round one area stands at the defended location's secure-area point. It belongs to Delta; a
// Recon player entering it while no Delta player is inside starts the capture, and at TimeToCoverPoint seconds of
// progress the area is Recon's and the round with it (reason Dominated). While both teams stand inside it is
// contested: the capture pauses, an alarm sounds and, in the last 10 s of the phase, the round clock stands still.
// Every client keeps the list of players inside and runs the progress from the messages; the master alone
// declares the capture.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/files/AssetRef.h"
#include "engine/tools/Color.h"
#include "game/core/ObjectiveModes.h"
#include "game/core/Team.h"

namespace engine {
class AudioSource;
class Renderer;
}  // namespace engine

namespace game {

class MatchReferences;
class SecurePointLogic;
class vx_Hud;

// The holder: what the match core reaches, handed on to its area.
class vx_SecureAreaManager : public SecureAreaRules {
public:
    std::int32_t TimeToCoverPoint = 10;
    engine::Ref<SecurePointLogic> Points;
    engine::AssetRef<engine::AudioClip> CoverPointSound;
    engine::Ref<MatchReferences> m_MatchRef;
    engine::Ref<engine::AudioSource> Source;

    template <class V>
    void Fields(V& v) {
        v("TimeToCoverPoint", TimeToCoverPoint);
        v("Points", Points);
        v("CoverPointSound", CoverPointSound);
        v("m_MatchRef", m_MatchRef);
        v("Source", Source);
    }

    engine::GameObject* ObjectiveObject() override;
    void InitTarget(std::int32_t location) override;
    void ShowDefenderMarkers() override;
    void CheckVisibleOnStart() override;
    bool IsTargetSpotted() const override;
    void SyncData(const relay::Player& target) override;
    void Stop() override;
    void Reset() override;
    bool ObjectiveContested() override;

    void SyncMatchData(float progress, bool contested, bool visible, const std::vector<std::int32_t>& inside) override;
    void OnTargetSighted(const relay::Player& sender) override;
    void SyncDomine() override;
    void SyncBusy(bool entered, const relay::Player& sender) override;
    void RpcCountDown(bool started, const relay::Player& sender) override;

    // The area was captured: the sound, and the round to Recon.
    void OnCoverPoint();
};

class SecurePointLogic : public vx_NetworkHelper {
public:
    std::vector<engine::Ref<engine::Renderer>> BaseRenderer;  // tinted by owner and capture ("_TintColor")
    Team TeamDomine = Team::Delta;
    engine::Ref<vx_Hud> m_Icon;
    bool IsVisibleSent = false;
    float AlarmRate = 2;
    engine::Ref<engine::AudioSource> aSource;
    engine::Ref<vx_SecureAreaManager> CPRoom;
    std::vector<std::int32_t> PlayersInBase;  // actor numbers, in the order their entries arrived
    bool isLocalCovering = false;
    bool isLocalIn = false;
    float d = 0;
    bool EffectOn = false;
    Team playerTeam = Team::None;  // the capturing side
    float CurrentProgress = 0;     // seconds
    engine::Color OriginalColor = engine::Color::white;
    std::int32_t TeammateCount = 0;
    std::int32_t EnemyCount = 0;

    template <class V>
    void Fields(V& v) {
        v("BaseRenderer", BaseRenderer);
        v("m_Icon", m_Icon);
        v("AlarmRate", AlarmRate);
        v("aSource", aSource);
        v("CPRoom", CPRoom);
    }
    template <class M>
    static void Methods(M& m) {
        m("EffectSequence", &SecurePointLogic::EffectSequence);
        m("OnTargetVisible", &SecurePointLogic::OnTargetVisible);
    }

    void InitTarget(std::int32_t location);
    void CheckVisibleOnStart();
    void SyncData(const relay::Player& target);
    bool ObjectiveContested();
    void Stop();
    void Reset();

    void OnEnterTrigger();
    void OnExitTrigger();
    void OnTargetVisible();

    void SyncMatchData(float progress, bool contested, bool visible, const std::vector<std::int32_t>& inside);
    void OnTargetSighted(const relay::Player& sender);
    void SyncDomine();
    void SyncBusy(bool entered, const relay::Player& sender);
    void RpcCountDown(bool started, const relay::Player& sender);

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnLocalDeath();
    void OnPlayerLeft(const relay::Player& player);
    // A player is out of the area: off the list, the alarm and the resume tests.
    void Leave(std::int32_t actor);
    void SetAlarm(bool on);
    engine::Routine EffectSequence();
    engine::Routine FillIcon(Team team);
    void SetTint(engine::Color color);
    float Duration() const;
    void ShowProgress(float fraction);

    engine::RoutineHandle m_Capture;
    bool m_CaptureSent = false;  // master: the capture was declared this round
};

class SecureAreaTrigger : public engine::Component {
public:
    engine::Ref<SecurePointLogic> m_Point;

    template <class V>
    void Fields(V& v) {
        v("m_Point", m_Point);
    }

private:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
