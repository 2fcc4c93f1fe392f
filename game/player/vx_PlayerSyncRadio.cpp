// A player's radio lines, sent by the owner on its own object and heard on the devices of its team, and the
// one-shot body animations it sends to the others.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/net/NetworkViewComponent.h"
#include "engine/tools/Random.h"
#include "game/core/MatchReferences.h"
#include "game/core/PlayerProperties.h"
#include "game/hud/vx_UIReferences.h"
#include "game/player/ThirdPersonInstancer.h"
#include "game/player/vx_PlayerAnimations.h"
#include "game/player/vx_PlayerSync.h"
#include "relay/client/RelayClient.h"

namespace game {

// Only the owner's object sends. The call goes to every device, the sender's included, and
// RadioVoice decides on each whether it is heard.
void vx_PlayerSync::OnRadioVoice(std::int32_t index) {
    if (engine::net::NetworkViewComponent* view = View(); view && isMine()) {
        view->RPC("RadioVoice", relay::RpcTarget::All, index);
    }
}

void vx_PlayerSync::RadioVoice(std::int32_t index, const engine::net::MessageInfo& info) {
    engine::net::NetworkViewComponent* view = View();
    const relay::RelayClient* client = Client();
    const relay::Player* sender = info.Sender();
    const relay::Player* local = client ? client->LocalPlayer() : nullptr;
    // The line counts only when it comes from this object's owner and the local player is on the
    // sender's team. Both teams are read from player properties, not from RemoteTeam.
    if (!view || info.senderActor != view->OwnerActor() || !sender || !local ||
        PlayerProperties::GetPlayerTeam(*local) != PlayerProperties::GetPlayerTeam(*sender)) {
        return;
    }
    const std::vector<std::string>* clips = TPInstance ? TPInstance->RadioClips(index) : nullptr;
    // A line that arrives while another is still playing is dropped, not queued, and brings up no
    // subtitle either.
    if (!clips || clips->empty() || !RadioSource || RadioSource->IsPlaying()) {
        return;
    }
    // The check above ensures there is at least one clip to choose from.
    const std::string& clip =
        (*clips)[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips->size())))];
    RadioSource->SetClip({clip});
    RadioSource->Play();
    MatchReferences* hub = MatchReferences::Instance();
    if (vx_UIReferences* ui = hub ? hub->UIReferences.Get() : nullptr) {
        // The subtitle key is the part after the last slash: "voice/a/reload" gives "reload".
        // Without a slash, find_last_of returns npos, adding 1 wraps to 0 and the whole name is
        // used.
        ui->SetSubtitle(PlayerProperties::NickNameAndRole(*sender), clip.substr(clip.find_last_of('/') + 1));
    }
}

void vx_PlayerSync::PlayerHealAnim() {
    if (engine::net::NetworkViewComponent* view = View(); view && isMine()) {
        view->RPC("PlayHealAnim", relay::RpcTarget::Others);
    }
}

void vx_PlayerSync::PlayC4(bool detonate) {
    if (engine::net::NetworkViewComponent* view = View(); view && isMine()) {
        view->RPC("RpcC4", relay::RpcTarget::Others, detonate);
    }
}

void vx_PlayerSync::PlayHealAnim(const engine::net::MessageInfo& info) {
    engine::net::NetworkViewComponent* view = View();
    // Calls from anyone but the owner are ignored, as are calls that arrive while no body is
    // spawned here.
    if (view && info.senderActor == view->OwnerActor() && TPInstance && TPInstance->m_Animator) {
        TPInstance->m_Animator->OnHealPlayer();
    }
}

void vx_PlayerSync::RpcC4(bool detonate, const engine::net::MessageInfo& info) {
    engine::net::NetworkViewComponent* view = View();
    if (view && info.senderActor == view->OwnerActor() && TPInstance && TPInstance->m_Animator) {
        TPInstance->m_Animator->PlayC4(detonate);
    }
}

}  // namespace game
