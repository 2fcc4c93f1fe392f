#pragma once
// What a player would see change on the login and menu screens, as lines of text, for a headless client: the
// busy and loading texts, the sign-in form, error, ban and update windows, the menu's window, the player's name
// and region, the popups and notices, the browser's rows, the search and the waiting session. It reads the
// scenes' widgets at the end of every frame; the match screen has its own (HudTranscript).
//
//     world.AddFacility<LobbyTranscript>([](const std::string& line) { std::puts(line.c_str()); });
#include <functional>
#include <map>
#include <string>

#include "engine/core/Facility.h"

namespace game {

class UILogin;
class vx_Lobby;
class ShopManager;

class LobbyTranscript final : public engine::Facility {
public:
    using Sink = std::function<void(const std::string&)>;
    explicit LobbyTranscript(Sink sink) : m_sink(std::move(sink)) {}

    engine::PhaseMask Phases() const override { return {engine::FramePhase::EndOfFrame}; }
    void OnPhase(engine::FramePhase phase) override;

private:
    // A line shown once per change; an empty value prints nothing (unless `cleared` names what disappeared).
    void Watch(const std::string& what, const std::string& now, const std::string& prefix,
               const std::string& cleared = {});
    void SampleLogin(UILogin& login);
    void SampleLobby(vx_Lobby& lobby);
    void SamplePopups(ShopManager& popup);

    Sink m_sink;
    std::string m_scene;
    std::map<std::string, std::string> m_shown;
};

}  // namespace game
