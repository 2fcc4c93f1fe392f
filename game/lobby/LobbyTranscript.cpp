/*
 * Samples the visible widgets of the active scene once per frame and sends a line to the sink when
 * a sampled value differs from the last one. OnPhase picks the sampler by scene name, then samples
 * the popup service if there is one. Each sampler reduces widgets to plain strings, with an empty
 * string for something hidden, and hands them to Watch under a fixed key. The remembered values
 * live in one map, which is emptied when the scene name changes.
 */
#include "game/lobby/LobbyTranscript.h"

#include <array>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/RichText.h"
#include "game/lobby/ShopManager.h"
#include "game/lobby/UILogin.h"
#include "game/lobby/vx_Lobby.h"

namespace game {

namespace {

bool Shown(const engine::Ref<engine::GameObject>& object) {
    return object && object->ActiveInHierarchy();
}

std::string Plain(const engine::Ref<engine::Text>& text) {
    std::string plain = text ? engine::RichText::Strip(text->GetText()) : std::string();
    // Line breaks become spaces so that a widget's text stays on one output line: "A\nB" is
    // reported as "A B".
    for (char& c : plain) {
        if (c == '\n') {
            c = ' ';
        }
    }
    return plain;
}

std::string IfShown(const engine::Ref<engine::GameObject>& window, const engine::Ref<engine::Text>& text) {
    return Shown(window) ? Plain(text) : std::string();
}

// What the menu's windows are to a player.
const char* WindowName(std::size_t id) {
    // Indexed by position in the lobby's MenusUI. SampleLobby compares against "room browser", so
    // a change to that name must be made there too. Indices 11 and 21 share a name, so a switch
    // between them prints nothing.
    static constexpr std::array<const char*, 22> kNames = {
        "play",      "create a room", "home",      "room browser",  "profile",   "leaderboard",  "regions", "operators",
        "leave",     "store",         "weapon",    "customization", "window 12", "window 13",    "clans",   "window 15",
        "window 16", "window 17",     "window 18", "blueprints",    "window 20", "customization"};
    return id < kNames.size() ? kNames[id] : "window";
}

}  // namespace

void LobbyTranscript::Watch(const std::string& what, const std::string& now, const std::string& prefix,
                            const std::string& cleared) {
    // A key seen for the first time starts out empty, so a widget that is hidden from the start
    // produces no line, not even its cleared text.
    std::string& shown = m_shown[what];
    if (now == shown) {
        return;
    }
    // Stored even when empty, so the same text prints again if it disappears and later comes back.
    shown = now;
    if (!now.empty()) {
        m_sink(prefix + now);
    } else if (!cleared.empty()) {
        m_sink(cleared);
    }
}

void LobbyTranscript::OnPhase(engine::FramePhase) {
    if (!m_sink) {
        return;
    }
    engine::World& world = engine::World::Current();
    const std::string scene = world.ActiveScene().Name();
    // Forgetting the old scene's values lets the new scene report its state in full, even where a
    // text happens to be equal.
    if (scene != m_scene) {
        m_scene = scene;
        m_shown.clear();
    }
    if (scene == "UserLogin") {
        if (UILogin* login = UILogin::Instance()) {
            SampleLogin(*login);
        }
    } else if (scene == "MainMenu") {
        if (vx_Lobby* lobby = vx_Lobby::Instance()) {
            SampleLobby(*lobby);
        }
    }
    if (ShopManager* popup = ShopManager::GetInstance()) {
        SamplePopups(*popup);
    }
}

void LobbyTranscript::SampleLogin(UILogin& login) {
    Watch("busy", Plain(login.BusyText), "");
    Watch("form", Shown(login.LoginScreen) ? "sign-in form" : "", "");
    Watch("error", IfShown(login.ErrorWindow, login.ErrorText), "error: ");
    // Reason and expiry are joined into one value, so a change in either prints the whole ban line
    // again.
    const std::string ban = Shown(login.BanWindow) ? Plain(login.BanReasonText) + " " + Plain(login.BanExpiryText) : "";
    Watch("ban", ban, "");
    const std::string update = Shown(login.UpdateWindow) ? "update needed: running " + Plain(login.RunningVersionText) +
                                                               ", required " + Plain(login.RequiredVersionText)
                                                         : "";
    Watch("update", update, "");
}

void LobbyTranscript::SampleLobby(vx_Lobby& lobby) {
    // An active loading screen with zero alpha counts as not loading, since nothing of it can be
    // seen.
    const bool loading = lobby.LoadingScreen && lobby.LoadingScreen->GetGameObject().ActiveInHierarchy() &&
                         lobby.LoadingScreen->Alpha() > 0;
    Watch("loading", loading ? Plain(lobby.LoadingScreenText) : "", "loading: ");
    Watch("name entry", Shown(lobby.EnterUserNameUI) ? "choose a name" : "", "");
    Watch("player", Plain(lobby.PlayerNameText), "player ");
    const std::string region =
        lobby.CurrentRegion >= 0 && lobby.CurrentRegion < static_cast<std::int32_t>(lobby.ServerRegion.size())
            ? lobby.ServerRegion[static_cast<std::size_t>(lobby.CurrentRegion)]
            : "";
    Watch("region", region, "region ");
    std::string window;
    // If several windows are shown at once, the one with the highest index wins.
    for (std::size_t i = 0; i < lobby.MenusUI.size(); ++i) {
        if (Shown(lobby.MenusUI[i])) {
            window = WindowName(i);
        }
    }
    // Blank while loading, so the window is announced again once the loading screen has gone.
    Watch("window", loading ? "" : window, "window ");
    Watch("failed", IfShown(lobby.ConnectionFailedUI, lobby.FailedUIText), "connection failed: ");
    std::string rows;
    // Rows are gathered just for the browser window; elsewhere the value is empty, and returning
    // to the browser prints the list again.
    if (window == "room browser") {
        rows = Plain(lobby.NoRoomText);
        for (const auto& row : lobby.CacheRoomList) {
            if (!row) {
                continue;
            }
            // The rows form a single string, such as "A Mode 2/8; B Mode 8/8 full", so a change in
            // one room prints the complete list.
            rows += (rows.empty() ? "" : "; ") + Plain(row->RoomNameText) + " " + Plain(row->GameModeText) + " " +
                    Plain(row->PlayersText) + (Shown(row->PrivateUI) ? " private" : "") +
                    (Shown(row->FullText) ? " full" : "");
        }
    }
    Watch("rows", rows, "rooms: ");
    const std::string search = Shown(lobby.SeekingMatchUI)
                                   ? Plain(lobby.MatchMakingModeText) + ", " + Plain(lobby.MatchMakingGameModeText) +
                                         ", " + Plain(lobby.EstimateTimeText)
                                   : "";
    // The one value here with a cleared text: hiding the search window prints "search ended".
    Watch("search", search, "search: ", "search ended");
    const std::string session = !lobby.SessionUI.empty() && lobby.SessionUI.size() > 1 && Shown(lobby.SessionUI[1])
                                    ? Plain(lobby.MatchModeText) + " " + Plain(lobby.MatchInfoText)
                                    : "";
    Watch("session", session, "session: ");
    // Tied to the session text, so a leftover state is not reported after the session window
    // closes.
    Watch("session state", session.empty() ? "" : Plain(lobby.MatchStateText), "");
}

void LobbyTranscript::SamplePopups(ShopManager& popup) {
    Watch("notice", IfShown(popup.NoticeWindow, popup.NoticeText), "notice: ");
    Watch("popup error", IfShown(popup.ErrorWindow, popup.ErrorText), "error: ");
    Watch("message", IfShown(popup.MessageWindow, popup.MessageText), "asks: ");
    Watch("field", IfShown(popup.FieldWindow, popup.FieldTitleText), "asks: ");
    Watch("purchase", IfShown(popup.PurchaseWindow, popup.PurchaseTitleText), "asks: ");
    Watch("busy", Shown(popup.PurchasingWindow) ? "please wait" : "", "");
}

}  // namespace game
