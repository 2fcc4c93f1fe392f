/*
 * Plays the part of a person at each client: touches and typed text go into a client's input, and
 * the shared harness is stepped so that the game reacts. A client is made by Add and its login
 * scene is opened by Load, with stored sign-in data put in between the two. The waits run the
 * harness until a condition holds or their time is up, and the longer steps such as Register,
 * LeaveMatch and ReachHome chain taps and waits, reporting a wait that ran out as false. Calls
 * that depend on the current world open a scope on the client's world first, since several clients
 * live in one process.
 */
#include "LobbyClients.h"

#include "engine/files/SceneSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/net/Network.h"
#include "engine/prefs/CredentialStore.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/InputField.h"
#include "engine/ui/InterfaceDriver.h"
#include "game/hud/SpawnMenuPaths.h"
#include "game/lobby/LobbyPaths.h"
#include "game/lobby/UILogin.h"
#include "game/lobby/vx_Lobby.h"

namespace lobbytest {

using namespace game::LobbyPaths;

LobbyClients::LobbyClients(std::uint64_t seed, std::vector<std::string> regions)
    : m_h({.seed = seed, .regions = std::move(regions)}) {}

LobbyClients::~LobbyClients() = default;

engine::World& LobbyClients::Add(const std::string& name) {
    return m_h.AddClient(name);
}

void LobbyClients::Load(engine::World& world) {
    engine::World::Scope scope(world);
    world.Static<engine::SceneSystem>().LoadScene("UserLogin");
}

engine::World& LobbyClients::Start(const std::string& name) {
    engine::World& world = Add(name);
    Load(world);
    return world;
}

// The position is looked up at the moment of the tap, so the element must already be on screen;
// wait for it first. The step between down and up keeps the two touches in separate frames, and
// the last step lets the game handle the release before the caller looks at the result.
void LobbyClients::Tap(engine::World& world, const std::string& path) {
    const engine::Vector2 at = engine::InterfaceDriver(world).ScreenCenterOf(path);
    engine::InputSystem::Of(world).FeedTouchDown(0, at);
    m_h.Step(1);
    engine::InputSystem::Of(world).FeedTouchUp(0, at);
    m_h.Step(1);
}

void LobbyClients::Type(engine::World& world, const std::string& path, const std::string& text) {
    Tap(world, path);
    // Text is fed to the input system, not to the field, so it relies on the tap having given the
    // field focus. Emptying the field keeps an earlier entry from staying in front of the new one.
    if (auto* field = engine::InterfaceDriver(world).Get(path).GetComponent<engine::InputField>()) {
        field->SetText("");
    }
    engine::InputSystem::Of(world).FeedText(text);
    m_h.Step(1);
}

bool LobbyClients::Visible(engine::World& world, const std::string& path) {
    engine::InterfaceDriver ui(world);
    // The element is looked up first, so one that does not exist yet counts as hidden and can be
    // waited for.
    return ui.Find(path) && ui.IsVisible(path);
}

std::string LobbyClients::Text(engine::World& world, const std::string& path) {
    engine::InterfaceDriver ui(world);
    // A missing element reads as empty text, the same as an empty label; use Visible to tell them
    // apart.
    return ui.Find(path) ? ui.TextOf(path) : std::string();
}

std::string LobbyClients::Scene(engine::World& world) {
    return world.ActiveScene().Name();
}

bool LobbyClients::WaitFor(const std::function<bool()>& done, double seconds) {
    return m_h.RunUntil(done, seconds);
}

bool LobbyClients::WaitVisible(engine::World& world, const std::string& path, double seconds) {
    return WaitFor([&] { return Visible(world, path); }, seconds);
}

// True means that the form appeared and was sent, not that the account was accepted. Callers find
// that out by waiting for what comes next.
bool LobbyClients::Register(engine::World& world, const std::string& name, const std::string& password) {
    if (!WaitVisible(world, kToRegister)) {
        return false;
    }
    Tap(world, kToRegister);
    Type(world, kRegisterEmail, name + "@players.test");
    Type(world, kRegisterUserName, name);
    Type(world, kRegisterPassword, password);
    Tap(world, kRegisterButton);
    return true;
}

bool LobbyClients::ReachHome(engine::World& world, double seconds) {
    return WaitFor(
        [&] {
            // The conditions must hold in the same step: the menu scene can be active before the
            // relay is in its lobby or while the loading screen is still shown.
            return Scene(world) == "MainMenu" && Visible(world, kHome) && Relay(world).InLobby() &&
                   !Visible(world, kLoadingScreen);
        },
        seconds);
}

// Returns as soon as the menu scene is active, which can be before the relay is back in its lobby.
// Follow it with ReachHome before pressing anything in the menu.
bool LobbyClients::LeaveMatch(engine::World& world) {
    if (!WaitFor([&] { return Scene(world) != "MainMenu" && Relay(world).InRoom(); })) {
        return false;
    }
    // The match first puts the player on a side and in play.
    m_h.RunFor(3);
    if (!WaitVisible(world, "MatchUI/MenuButton")) {
        return false;
    }
    Tap(world, "MatchUI/MenuButton");
    if (!WaitVisible(world, "MatchUI/Pause/Leave", 5)) {
        return false;
    }
    Tap(world, "MatchUI/Pause/Leave");
    return WaitFor([&] { return Scene(world) == "MainMenu"; });
}

bool LobbyClients::RegisterAndReachHome(engine::World& world, const std::string& name) {
    if (!Register(world, name)) {
        return false;
    }
    // A new account is sent to its tutorial room first.
    return LeaveMatch(world) && ReachHome(world);
}

void LobbyClients::OpenPlay(engine::World& world) {
    Tap(world, kHomePlay);
}

std::string LobbyClients::MakeAccount(const std::string& email, const std::string& name, const std::string& password) {
    const backend::Result<backend::SignInResult> made =
        Service().Accounts().Register(backend::RegisterRequest{email, name, password, name}, "127.0.0.1");
    // A refused registration gives an empty id.
    return made ? made.Value().accountId : std::string();
}

// A value left out is not written, so a test can store an incomplete sign-in. The password goes to
// the credential store and the other two to the preferences.
void LobbyClients::StoreSignIn(engine::World& world, std::optional<int> kind, std::optional<std::string> email,
                               std::optional<std::string> password) {
    engine::World::Scope scope(world);
    if (kind) {
        engine::PlayerPrefs::SetInt(game::UILogin::kAccountTypeKey, *kind);
    }
    if (email) {
        engine::PlayerPrefs::SetString(game::UILogin::kAccountEmailKey, *email);
    }
    if (password) {
        world.Static<engine::CredentialStore>().Set(game::UILogin::kAccountPasswordKey, *password);
    }
}

relay::RelayClient& LobbyClients::Relay(engine::World& world) {
    return harness::NetHarness::Net(world).Relay();
}

// Null while the client has no lobby, as after a map has loaded. Ask again after a scene change
// instead of keeping the pointer.
game::vx_Lobby* LobbyClients::Lobby(engine::World& world) {
    engine::World::Scope scope(world);
    return game::vx_Lobby::Instance();
}

}  // namespace lobbytest
