#pragma once
// The match's text announcements, queued and shown one after another on the text panel: each for TimeToShow
// seconds with its sound, announcer voice and optional subtitle, then a gap of Delay seconds. Common entries are
// authored in the scene in the order of their indexes (2 enemy leads, 3 your team leads, 4 and 5 the time
// warnings, 6 and 7 the half-way marks, ...); the round-start entries add the mode's objective text.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/files/AssetRef.h"
#include "game/core/GameMode.h"
#include "game/core/Team.h"

namespace engine {
class Animator;
class AudioSource;
class Image;
class Text;
}  // namespace engine

namespace game {

class vx_UIReferences;

// One announcement.
struct vx_AnInfo {
    std::string KillName;  // the title
    std::string m_Icon;
    std::string Description;
    bool AddSubTitle = false;
    std::string Subtitle_Line;
    engine::AssetRef<engine::AudioClip> KillClip;
    engine::AssetRef<engine::AudioClip> VoiceClip;

    template <class V>
    void Fields(V& v) {
        v("KillName", KillName);
        v("m_Icon", m_Icon);
        v("Description", Description);
        v("AddSubTitle", AddSubTitle);
        v("Subtitle_Line", Subtitle_Line);
        v("KillClip", KillClip);
        v("VoiceClip", VoiceClip);
    }
};

// A panel an announcement is shown on.
class vx_Announcer : public engine::Component {
public:
    engine::Ref<engine::Text> m_Text;
    engine::Ref<engine::Text> m_Description;
    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::Animator> Anim;  // a boolean "show" and a state "Show"

    template <class V>
    void Fields(V& v) {
        v("m_Text", m_Text);
        v("m_Description", m_Description);
        v("m_Icon", m_Icon);
        v("Anim", Anim);
    }

    void OnShow(const std::string& text, const std::string& description, const std::string& icon);
    void Hide();
};

class vx_AnnouncerManager : public engine::Component {
public:
    std::vector<vx_AnInfo> CommonAnnouncer;
    // The objective modes' entries, by the index the mode's manager chooses.
    std::vector<vx_AnInfo> HRAnnouncer, SecureAnnouncer, BombDefuseAnnouncer, ConquestAnnouncer;
    float TimeToShow = 3;
    float Delay = 1;
    vx_AnInfo UnstopNoticeInfo;
    engine::Ref<vx_Announcer> TextNotifier;
    engine::Ref<engine::AudioSource> aSource;
    engine::Ref<engine::AudioSource> VoiceSource;
    engine::Ref<vx_UIReferences> UI;
    std::vector<vx_AnInfo> AllAnnouncerMsg;  // the queue; the entry on show stays first until it is hidden

    template <class V>
    void Fields(V& v) {
        v("CommonAnnouncer", CommonAnnouncer);
        v("HRAnnouncer", HRAnnouncer);
        v("SecureAnnouncer", SecureAnnouncer);
        v("BombDefuseAnnouncer", BombDefuseAnnouncer);
        v("ConquestAnnouncer", ConquestAnnouncer);
        v("TimeToShow", TimeToShow);
        v("Delay", Delay);
        v("UnstopNoticeInfo", UnstopNoticeInfo);
        v("TextNotifier", TextNotifier);
        v("aSource", aSource);
        v("VoiceSource", VoiceSource);
        v("UI", UI);
    }

    // The world's announcer made last.
    static vx_AnnouncerManager* Instance();

    // Queues common entry `index`; an index outside the list queues nothing.
    void AddCommonAnnouncer(std::int32_t index);
    // Queues entry `index` of the mode's list (HR, CP, SND and Conquest have one); anything else queues nothing.
    void AddGameModeAnnouncer(GameMode mode, std::int32_t index);
    // The mode's list; null for the modes without one.
    const std::vector<vx_AnInfo>* GetModeAnnouncer(GameMode mode) const;
    // Queues a new entry from common entry `kind` (0 preparation, 1 action) with the mode's objective text for
    // the side as its description.
    void AddRoundStartAnnouncer(std::int32_t kind, GameMode mode, Team side, bool spotted);
    // An announcement of its own: an icon, a title and a sound (none when empty).
    void AddIconAnnouncer(const std::string& icon, const std::string& text, engine::AssetRef<engine::AudioClip> clip);
    // "{0} IS UNSTOPPABLE!" with the player's label.
    void UnstoppableNotice(const std::string& label);
    static std::string GetPrepareText(GameMode mode, Team side);
    static std::string GetActionText(GameMode mode, Team side, bool spotted);

private:
    void Awake() override;
    void OnDisable() override;
    void Queue(vx_AnInfo info);
    engine::Routine ShowText();

    bool m_showing = false;
};

}  // namespace game
