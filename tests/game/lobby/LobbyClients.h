#pragma once
// Clients that start at "UserLogin" on the embedded services and are driven with fingers, as players would:
// the login forms, the menu's windows, the browser, the popups. On the harness's virtual time.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "NetHarness.h"
#include "backend/core/Backend.h"
#include "backend/core/Service.h"
#include "engine/core/World.h"
#include "relay/client/RelayClient.h"

namespace game {
class vx_Lobby;
}

namespace lobbytest {

class LobbyClients {
public:
    explicit LobbyClients(std::uint64_t seed = 7, std::vector<std::string> regions = {});
    ~LobbyClients();

    harness::NetHarness& H() { return m_h; }
    // A client world with its login scene loaded; its preferences and credentials in memory.
    engine::World& Start(const std::string& name);
    // A client world not started yet (to put stored preferences in place first); Load starts its login scene.
    engine::World& Add(const std::string& name);
    void Load(engine::World& world);

    // ---- fingers ----
    void Tap(engine::World& world, const std::string& path);
    // Taps the field and types the text into it (after emptying it).
    void Type(engine::World& world, const std::string& path, const std::string& text);
    bool Visible(engine::World& world, const std::string& path);
    std::string Text(engine::World& world, const std::string& path);
    std::string Scene(engine::World& world);
    bool WaitFor(const std::function<bool()>& done, double seconds = 20);
    bool WaitVisible(engine::World& world, const std::string& path, double seconds = 20);

    // ---- whole steps ----
    // Waits for the sign-in form and registers an e-mail account named `name` (e-mail name@players.test).
    bool Register(engine::World& world, const std::string& name, const std::string& password = "secret-pw");
    // Waits for the menu's home window: signed in, on the relay, in its lobby.
    bool ReachHome(engine::World& world, double seconds = 40);
    // Register, then the home window; a new account leaves its tutorial room first.
    bool RegisterAndReachHome(engine::World& world, const std::string& name);
    // From the home window to the play window.
    void OpenPlay(engine::World& world);
    // Leaves the tutorial or training room through the in-match menu.
    bool LeaveMatch(engine::World& world);

    // An e-mail account made on the back end directly; its account id.
    std::string MakeAccount(const std::string& email, const std::string& name, const std::string& password);
    // Stored preferences of the automatic sign-in, put in before the login scene starts.
    void StoreSignIn(engine::World& world, std::optional<int> kind, std::optional<std::string> email,
                     std::optional<std::string> password);
    backend::Service& Service() { return m_h.Services().GetBackend().GetService(); }

    relay::RelayClient& Relay(engine::World& world);
    game::vx_Lobby* Lobby(engine::World& world);

private:
    harness::NetHarness m_h;
};

}  // namespace lobbytest
