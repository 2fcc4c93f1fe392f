/*
 * Turns match events into announcements and plays them one at a time. The Add methods and
 * UnstoppableNotice pick or build an entry and pass it to Queue, which starts the ShowText routine
 * if none is running. ShowText drives the panel and the two audio sources and removes each entry
 * after its display time. The m_showing flag ties them together: it stays set from the first
 * queued entry until the routine finds the queue empty or the component is disabled.
 */
#include "game/core/vx_AnnouncerManager.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "engine/tools/NumberFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/vx_GameTexts.h"
#include "game/hud/vx_UIReferences.h"

namespace game {

namespace {
// Kept per world through World::Static, not as a C++ global, so each world has its own announcer.
struct AnnouncerStatics {
    engine::Ref<vx_AnnouncerManager> Instance;
};
}  // namespace

// An empty icon keeps the sprite the panel already has, while empty texts do overwrite the old
// ones.
void vx_Announcer::OnShow(const std::string& text, const std::string& description, const std::string& icon) {
    if (!icon.empty() && m_Icon) {
        m_Icon->SetSprite(icon);
    }
    if (m_Description) {
        m_Description->SetText(description);
    }
    if (m_Text) {
        m_Text->SetText(text);
    }
    if (Anim) {
        Anim->SetBool("show", true);
        Anim->Play("Show", 0, 0.f);
    }
}

void vx_Announcer::Hide() {
    if (Anim) {
        Anim->SetBool("show", false);
    }
}

// A later Awake in the same world replaces the earlier announcer.
void vx_AnnouncerManager::Awake() {
    GetWorld().Static<AnnouncerStatics>().Instance = this;
}

vx_AnnouncerManager* vx_AnnouncerManager::Instance() {
    return engine::World::Current().Static<AnnouncerStatics>().Instance.Get();
}

void vx_AnnouncerManager::AddCommonAnnouncer(std::int32_t index) {
    if (index >= 0 && index < static_cast<std::int32_t>(CommonAnnouncer.size())) {
        Queue(CommonAnnouncer[static_cast<std::size_t>(index)]);
    }
}

// The pointer refers to this component's own list, so it is valid only as long as the component
// is.
const std::vector<vx_AnInfo>* vx_AnnouncerManager::GetModeAnnouncer(GameMode mode) const {
    switch (mode) {
        case GameMode::HR:
            return &HRAnnouncer;
        case GameMode::CP:
            return &SecureAnnouncer;
        case GameMode::SND:
            return &BombDefuseAnnouncer;
        case GameMode::Conquest:
            return &ConquestAnnouncer;
        default:
            return nullptr;
    }
}

void vx_AnnouncerManager::AddGameModeAnnouncer(GameMode mode, std::int32_t index) {
    const std::vector<vx_AnInfo>* list = GetModeAnnouncer(mode);
    if (list && index >= 0 && index < static_cast<std::int32_t>(list->size())) {
        Queue((*list)[static_cast<std::size_t>(index)]);
    }
}

// Copies the sounds, title and subtitle of the common entry and leaves the authored one untouched;
// the common entry's own description is not used. Kind 0 takes the preparation text, every other
// valid kind the action text.
void vx_AnnouncerManager::AddRoundStartAnnouncer(std::int32_t kind, GameMode mode, Team side, bool spotted) {
    if (kind < 0 || kind >= static_cast<std::int32_t>(CommonAnnouncer.size())) {
        return;
    }
    const vx_AnInfo& common = CommonAnnouncer[static_cast<std::size_t>(kind)];
    vx_AnInfo info;
    info.KillName = common.KillName;
    info.KillClip = common.KillClip;
    info.VoiceClip = common.VoiceClip;
    info.AddSubTitle = common.AddSubTitle;
    info.Subtitle_Line = common.Subtitle_Line;
    info.Description = kind == 0 ? GetPrepareText(mode, side) : GetActionText(mode, side, spotted);
    Queue(std::move(info));
}

void vx_AnnouncerManager::AddIconAnnouncer(const std::string& icon, const std::string& text,
                                           engine::AssetRef<engine::AudioClip> clip) {
    vx_AnInfo info;
    info.m_Icon = icon;
    info.KillName = text;
    info.KillClip = std::move(clip);
    Queue(std::move(info));
}

// Queue takes its entry by value, so rewriting the title here does not change notices that are
// still waiting with another label.
void vx_AnnouncerManager::UnstoppableNotice(const std::string& label) {
    UnstopNoticeInfo.KillName = engine::Format(vx_GameTexts::UnstoppableNotice, label);
    Queue(UnstopNoticeInfo);
}

// Only Delta counts as defender: Recon, None and All get the attacker text. Modes without a case
// give an empty description.
std::string vx_AnnouncerManager::GetPrepareText(GameMode mode, Team side) {
    const bool defender = side == Team::Delta;
    switch (mode) {
        case GameMode::SND:
            return std::string(defender ? vx_GameTexts::BDPrepareDefenderText : vx_GameTexts::BDPrepareAttackerText);
        case GameMode::CP:
            return std::string(defender ? vx_GameTexts::CPPrepareDefenderText : vx_GameTexts::CPPrepareAttackerText);
        case GameMode::HR:
            return std::string(defender ? vx_GameTexts::HRPrepareDefenderText : vx_GameTexts::HRPrepareAttackerText);
        default:
            return {};
    }
}

std::string vx_AnnouncerManager::GetActionText(GameMode mode, Team side, bool spotted) {
    const bool defender = side == Team::Delta;
    // Fills the placeholder of the action texts; it is empty when the target is not spotted. The
    // defender texts of SND and HR are used without it, and CP has one text for both sides.
    const std::string find(spotted ? vx_GameTexts::FindTarget : std::string_view());
    switch (mode) {
        case GameMode::SND:
            return defender ? std::string(vx_GameTexts::BDActionDefenderText)
                            : engine::Format(vx_GameTexts::BDActionAttackerText, find);
        case GameMode::CP:
            return engine::Format(vx_GameTexts::CPActionText, find);
        case GameMode::HR:
            return defender ? std::string(vx_GameTexts::HRActionDefenderText)
                            : engine::Format(vx_GameTexts::HRActionAttackerText, find);
        default:
            return {};
    }
}

void vx_AnnouncerManager::Queue(vx_AnInfo info) {
    AllAnnouncerMsg.push_back(std::move(info));
    // One showing routine at a time: the queue can empty and refill while it waits out its gap.
    if (!m_showing) {
        m_showing = true;
        StartCoroutine(ShowText());
    }
}

// With the default times, two entries queued together at second 0 start at about 0 and 4: three
// seconds on show, one of gap, then one more frame.
engine::Routine vx_AnnouncerManager::ShowText() {
    while (!AllAnnouncerMsg.empty()) {
        // A copy, because Queue can append during the waits and a growing vector moves its
        // elements.
        const vx_AnInfo current = AllAnnouncerMsg.front();
        if (TextNotifier) {
            TextNotifier->OnShow(current.KillName, current.Description, {});
        }
        if (aSource && !current.KillClip.Empty()) {
            aSource->SetClip(current.KillClip);
            aSource->Play();
        }
        if (VoiceSource && !current.VoiceClip.Empty()) {
            VoiceSource->SetClip(current.VoiceClip);
            VoiceSource->Play();
        }
        co_await engine::WaitForSeconds(TimeToShow);
        if (TextNotifier) {
            TextNotifier->Hide();
        }
        // Removed only after the display time, so new entries line up behind the one on show.
        AllAnnouncerMsg.erase(AllAnnouncerMsg.begin());
        co_await engine::WaitForSeconds(Delay);
        co_await engine::NextFrame{};
    }
    m_showing = false;
}

// An entry cut off while on show is still first in the queue, so it is played again from its
// start.
void vx_AnnouncerManager::OnDisable() {
    // Its routines stop with it; the queue shows again from the next announcement.
    m_showing = false;
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::vx_Announcer, "vx_Announcer", 0);
ENGINE_REGISTER_COMPONENT(game::vx_AnnouncerManager, "vx_AnnouncerManager", 0);
