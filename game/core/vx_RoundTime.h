#pragma once
// The match clock of a map scene. Every client runs the same clock from a shared reference time ("StartTime")
// and the relay's synchronized clock, so phases change everywhere at the same moment without a message. It
// owns the round state (0 selection, 1 preparation, 2 action, 3 round over), the start of the match, the round
// cycle of the round modes, the last-minute cues, the end of the match with its leave countdown and the forced
// end of a match that lost a team. The modes without rounds stay in 2.
//
// The tick runs on the fixed step; the display every frame.
#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/files/AssetRef.h"
#include "game/core/FinishReason.h"
#include "game/core/Team.h"
#include "game/core/vx_NetworkHelper.h"

namespace engine {
class AudioSource;
}

namespace game {

class MatchReferences;

class vx_RoundTime : public vx_NetworkHelper {
public:
    static constexpr std::int32_t kSelectionSeconds = 15;
    static constexpr std::int32_t kPreparationSeconds = 30;

    std::int32_t CurrentState = 0;
    std::int32_t RoundDuration = 0;
    float CurrentTime = 0;   // remaining time of the state; 0 once it ran out
    float m_Reference = 0;   // relay clock at the start of the state; 0 = unknown
    std::int32_t m_countdown = 60;
    bool isFinish = false;   // the round (round modes) or the match is over; stops the clock
    std::int32_t m_CurrentDefenderPoint = 0;
    engine::AssetRef<engine::AudioClip> m_CountDownClip;
    engine::Ref<MatchReferences> m_MatchRef;
    engine::Ref<engine::AudioSource> m_Source;
    bool roomClose = false;
    bool OneMinSent = false, SecSent = false, CountSent = false;
    bool Initialized = false;
    float PreviousTime = 0;
    bool StartRoundCalled = false, StartActionCalled = false;
    bool TimeChecked = false;
    bool IsStartTimeSent = false;
    std::int32_t m_ForceCountdown = 30;

    template <class V>
    void Fields(V& v) {
        v("m_CountDownClip", m_CountDownClip);
        v("m_MatchRef", m_MatchRef);
        v("m_Source", m_Source);
    }
    template <class M>
    static void Methods(M& m) {
        m("MatchCountDown", &vx_RoundTime::MatchCountDown);
        m("ForceEndCountDown", &vx_RoundTime::ForceEndCountDown);
        m("OnStartRound", &vx_RoundTime::OnStartRound);
        m("RoundSequence", &vx_RoundTime::RoundSequence);
    }

    bool IsRoundStarted();
    // The tick does nothing: not initialised, finished, a forced end counting, a planted bomb, or a contested
    // secure area with less than 10 s left.
    bool ForceStopTime() const;
    bool IsMatchFinish() const { return m_IsMatchFinish; }
    bool ForceEndCounting() const { return m_ForceEndCounting; }
    float CalculateSecond() const { return m_CalculateSecond; }
    // The text the display shows for a remaining time: whole seconds rounded up, "mm:ss".
    static std::string TimerText(float remaining);

    void Init();
    void OnStartTime();
    void UpdateRoundState(std::int32_t state);
    // Master client: every client enters the state (room-channel mt 2).
    void ChangeState(std::int32_t state);
    void CheckReferenceTime(bool force);
    void RPCObjectiveRound(Team winner, FinishReason reason);
    void FinishObjectiveRound(Team winner, FinishReason reason);
    void OnFinishRound();
    void FinishRound();
    // The defended location applied: the round's objective placed there, the defenders' spawn choice locked on it.
    void SyncNextSpawnPoint(std::int32_t locationId);
    // A newcomer's round snapshot: the state and reference of the running round (its time is recomputed from the
    // reference) and the defended location; the screen of that state follows.
    void SyncData(float time, std::int32_t state, float startTime, std::int32_t location);
    void UpdateDefendPoint();
    void OnCheckDefendPoint();
    void ResetObjectiveRound();
    // The master client's start and forced-end checks, on every player property change and departure.
    void OnPlayerPropertiesUpdate();
    void GetTime();
    void SetWaitingPlayer();
    void OnStartActionPhase();
    engine::Routine OnStartRound();

private:
    void FixedUpdate() override;
    void Update() override;

    void Tick();
    void OnCheckForceEnd();
    // The end of the match on this client, its end-of-match chain given `winner`.
    void EndMatch(Team winner);
    void MatchCountDown();
    void ForceEndCountDown();
    // The round result's 5 s notice, then the between-rounds sequence.
    engine::Routine RoundResultWait();
    engine::Routine RoundSequence();
    float ClockNow() const;
    bool IsRoundMode();
    bool IsMaster() const;
    void CloseRoom();
    // Master client: a new reference now, sent (mt 1) and written as "StartTime".
    void PublishReference();

    bool m_IsMatchFinish = false;
    bool m_ForceEndCounting = false;
    float m_CalculateSecond = 0;
    std::string m_shownText;  // the last text the display wrote
};

}  // namespace game
