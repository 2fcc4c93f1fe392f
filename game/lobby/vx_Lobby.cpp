// The lobby's connection, regions and navigation.
#include "game/lobby/vx_Lobby.h"
#include "game/lobby/LobbyWidgets.h"

#include <algorithm>
#include <cctype>

#include "backend/api/Error.h"
#include "backend/client/CatalogueService.h"
#include "backend/client/Gateway.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/net/Network.h"
#include "engine/prefs/CredentialStore.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/tools/NumberFormat.h"
#include "engine/tools/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerProperties.h"
#include "game/core/PropertiesKeys.h"
#include "game/core/vx_NetworkGame.h"
#include "game/core/vx_NetworkHelper.h"
#include "game/core/vx_UtilityHelper.h"
#include "game/lobby/BackendManager.h"
#include "game/lobby/ShopManager.h"
#include "game/lobby/UILogin.h"
#include "game/lobby/WorldConnections.h"

namespace game {

using namespace lobbywidgets;

namespace {

// Kept as a static of the world, so lobbies of different worlds do not replace each other.
struct LobbyCache {
    engine::Ref<vx_Lobby> instance;
};

// Seconds between asking for another region and dropping the present connection.
constexpr float kRegionChangeDelay = 0.2f;

relay::RelayClient* Relay() {
    return vx_NetworkHelper::Client();
}

// The local player's properties travel with it into every room; inside one they are written to the room's copy.
void SetLocalProperties(relay::RelayClient& relay, const relay::Table& props) {
    relay.SetPlayerProperties(relay.InRoom() ? relay.LocalActor() : 0, props);
}

}  // namespace

// Awake fills the cache; the search serves callers that come while it is empty. The result can be
// null.
vx_Lobby* vx_Lobby::Instance() {
    LobbyCache& cache = engine::World::Current().Static<LobbyCache>();
    if (!cache.instance) {
        cache.instance = engine::FindObjectOfType<vx_Lobby>();
    }
    return cache.instance.Get();
}

void vx_Lobby::Awake() {
    engine::World::Current().Static<LobbyCache>().instance = this;
    AllRoomList.clear();
    Show(BlackScreen ? engine::Ref<engine::GameObject>(&BlackScreen->GetGameObject())
                     : engine::Ref<engine::GameObject>(),
         false);
    vx_UtilityHelper::LockCursor(false);
    hostName = engine::Format(RoomNamePrefix, engine::Random::Range(10, 999));
    if (RoomNameField) {
        // Set without notifying, so the field's change handlers do not take the generated name for
        // typed input.
        RoomNameField->SetTextWithoutNotify(hostName);
    }
    SetUpUI();
    if (vx_NetworkGame* channel = vx_NetworkGame::Instance(); channel && channel->IsKicked()) {
        m_kickedNotice = true;
        // The channel's flag is cleared at once, so one kick gives one notice; m_kickedNotice
        // carries it on to Start.
        channel->SetIsKicked(false);
    }
    // -1 stands for no stored choice. OnConnectedToMaster then adopts the region the client has
    // reached.
    CurrentRegion = engine::PlayerPrefs::GetInt(kRegionKey, -1);
    PrefferedCasual = engine::PlayerPrefs::GetInt(kCasualKey, -1);
    PrefferedRanked = engine::PlayerPrefs::GetInt(kRankedKey, -1);
    UpdateMPText();
    DrawRegionButtons();
    // The fade leads on to Init and the connection, which rely on the region read above, so it
    // starts last.
    StartCoroutine(StartFade());
}

void vx_Lobby::Start() {
    // The popup service subscribes to the notice channel when it is enabled, after this object's creation.
    if (m_kickedNotice) {
        m_kickedNotice = false;
        BackendManager::GetInstance()->OnBackendMessageCall("YOU HAVE BEEN KICKED FROM LAST MATCH");
    }
}

void vx_Lobby::OnEnable() {
    NetworkCallbacks::OnEnable();
    BackendManager& gateway = *BackendManager::GetInstance();
    gateway.OnPlayerDataReady += Slot(&vx_Lobby::OnPlayerDataReady);
    gateway.OnProfileLoaded += Slot(&vx_Lobby::OnProfileLoaded);
    gateway.OnProfileRequestDone += Slot(&vx_Lobby::OnProfileRequestDone);
    gateway.OnLeaderboardLoaded += Slot(&vx_Lobby::RefreshLeaderBoardUI);
    // These listeners capture this object, so their handles are kept for OnDisable to remove them.
    if (backend::client::Gateway* service = CurrentGateway()) {
        m_purchaseListener = service->Catalogue().PurchaseSucceeded.Add(
            [this](const backend::client::PurchaseEvent& purchase) { OnStorePurchased(purchase.productId); });
        m_refusedListener = service->Catalogue().PurchaseFailed.Add(
            [this](const std::string& id, const backend::Error& error) { OnStoreRefused(id, error); });
    }
}

void vx_Lobby::OnDisable() {
    NetworkCallbacks::OnDisable();
    BackendManager& gateway = *BackendManager::GetInstance();
    gateway.OnPlayerDataReady -= Slot(&vx_Lobby::OnPlayerDataReady);
    gateway.OnProfileLoaded -= Slot(&vx_Lobby::OnProfileLoaded);
    gateway.OnProfileRequestDone -= Slot(&vx_Lobby::OnProfileRequestDone);
    gateway.OnLeaderboardLoaded -= Slot(&vx_Lobby::RefreshLeaderBoardUI);
    // Without a gateway there is no catalogue to remove the listeners from.
    if (backend::client::Gateway* service = CurrentGateway()) {
        service->Catalogue().PurchaseSucceeded.Remove(m_purchaseListener);
        service->Catalogue().PurchaseFailed.Remove(m_refusedListener);
    }
}

// A rename or a statistics reset has finished: the profile shows it, the overlay goes, a new name is taken on.
void vx_Lobby::OnProfileRequestDone() {
    UpdateProfile();
    if (ShopManager* popup = ShopManager::GetInstance()) {
        popup->ShowBusy(false);
    }
    const std::string& name = BackendManager::GetInstance()->username;
    // EnterNameLogin copies the name into playerName, so a later request that leaves the name
    // alone, such as a statistics reset, does not log in again.
    if (!name.empty() && name != playerName && m_initialized) {
        EnterNameLogin(name);
    }
}

// Init needs both the end of the fade and the player's data, which can come in either order. If
// the data is there when the fade ends, Init runs here; if it comes later, OnPlayerDataReady runs
// it.
engine::Routine vx_Lobby::StartFade() {
    SetText(LoadingScreenText, "PREPARING CONTENT...");
    ShowLoadingScreen();
    PlayFadeOutEffect(1.5f);
    // FadeOut switches the black screen's object off when it finishes, which is what this wait
    // looks for. From 1.5 at one unit a second, that takes about 1.5 seconds.
    co_await engine::WaitWhile([this] { return BlackScreen && BlackScreen->GetGameObject().ActiveSelf(); });
    if (BackendManager::GetInstance()->IsReady) {
        Init();
    }
}

// While the black screen is still up this does nothing, because StartFade checks IsReady itself
// when the fade ends.
void vx_Lobby::OnPlayerDataReady() {
    if (!m_initialized && !(BlackScreen && BlackScreen->GetGameObject().ActiveSelf())) {
        Init();
    }
}

// The profile of a sign-in made while the menu runs (a rename's reload) carries the account's name on.
void vx_Lobby::OnProfileLoaded() {
    const std::string& name = BackendManager::GetInstance()->username;
    if (m_initialized && !name.empty() && Relay() && Relay()->Nickname().empty()) {
        EnterNameLogin(name);
    }
}

void vx_Lobby::Init() {
    // Set before the name is dealt with, since the back-end handlers test it to tell whether the
    // menu is running.
    m_initialized = true;
    GetPlayerName();
    UpdateProfile();
    RefreshLeaderBoardUI();
}

void vx_Lobby::GetPlayerName() {
    relay::RelayClient* relay = Relay();
    if (relay && !relay->Nickname().empty() && relay->IsConnected()) {
        playerName = relay->Nickname();  // back from a match: the name it was connected with
        GoToMainMenu();
        return;
    }
    const std::string& name = BackendManager::GetInstance()->username;
    if (name.empty()) {
        // The path stops here until the player submits a name; SubmitUserName then picks it up
        // again at EnterNameLogin.
        Show(EnterUserNameUI, true);
        return;
    }
    EnterNameLogin(name);
}

void vx_Lobby::SubmitUserName() {
    const std::string name = UserNameField ? UserNameField->GetText() : std::string();
    if (name.empty()) {
        return;
    }
    backend::client::Gateway* gateway = engine::net::Network::Of(GetWorld()) ? &engine::net::Backend() : nullptr;
    if (!gateway) {
        return;
    }
    // The answer may arrive when this object is gone or another world is current. The callbacks
    // therefore capture the world and a reference that can be tested, not a bare this.
    engine::World& world = GetWorld();
    engine::Ref<vx_Lobby> self(this);
    gateway->SetDisplayName(
        {name},
        [&world, self](const backend::DisplayNameRequest& taken) {
            // Makes the captured world current, so that BackendManager and the other instances are
            // looked up in the right world.
            engine::World::Scope scope(world);
            // The name the back end returned is used, not the typed one. It is stored even if the
            // lobby no longer exists.
            BackendManager::GetInstance()->username = taken.displayName;
            if (self) {
                Show(self->EnterUserNameUI, false);
                self->EnterNameLogin(taken.displayName);
            }
        },
        [&world](const backend::Error& error) {
            engine::World::Scope scope(world);
            BackendManager::OnBackendError(error);
            BackendManager::GetInstance()->OnBackendMessageCall(error.message);
        });
}

void vx_Lobby::EnterNameLogin(const std::string& name) {
    if (name.empty()) {
        return;
    }
    CachePlayerName = name;
    if (vx_GameData* data = vx_GameData::Instance()) {
        data->CheckPlayerName(name);
    }
    playerName = name;
    // Line breaks are taken out of the name that is shown and sent: "Ann\nLee" becomes "AnnLee".
    // CachePlayerName keeps the name as given.
    playerName.erase(std::remove(playerName.begin(), playerName.end(), '\n'), playerName.end());
    if (relay::RelayClient* relay = Relay()) {
        // The nickname is set before connecting, so the client already carries it when the
        // connection starts.
        relay->SetNickname(playerName);
    }
    ConnectToRelay();
}

// Calls GoToMainMenu when connected, and GoToMainMenu calls back here when not. The two conditions
// exclude each other, so the calls do not go round in circles.
void vx_Lobby::ConnectToRelay() {
    relay::RelayClient* relay = Relay();
    if (!relay) {
        return;
    }
    if (relay->IsConnected()) {
        GoToMainMenu();
        return;
    }
    if (PendingRegion == -1) {
        // No region is named in this case, even if one is stored. OnConnectedToMaster compares the
        // region reached with CurrentRegion and moves over if they differ.
        relay->Connect(engine::net::Backend().Ticket());
    } else {
        // ConnectToRegion works from CurrentRegion, so the pending choice has to be copied there
        // first.
        CurrentRegion = PendingRegion;
        DrawRegionButtons();
        ConnectToRegion();
    }
    SetText(LoadingScreenText, "CONNECTING TO THE GAME SERVER...");
    ShowLoadingScreen();
    relay::Table props;
    vx_GameData* data = vx_GameData::Instance();
    if (data && data->CheckPlayerName(BackendManager::GetInstance()->username)) {
        props[std::string(PropertiesKeys::UserRole)] = relay::Value(data->RolePrefix());
    } else {
        // Written even when there is no role, so that one set earlier does not stay with the
        // player.
        props[std::string(PropertiesKeys::UserRole)] = relay::Value();
    }
    props[std::string(PropertiesKeys::TeamKey)] = relay::Value(std::string("None"));
    SetLocalProperties(*relay, props);
    SetMainClanInfo();
    UpdatePlayerNickName();
}

void vx_Lobby::GoToMainMenu() {
    relay::RelayClient* relay = Relay();
    if (!relay || !relay->IsConnected()) {
        ConnectToRelay();
        return;
    }
    relay::Table props;
    // The team of the last match must not follow the player into the next room.
    props[std::string(PropertiesKeys::TeamKey)] = relay::Value(std::string("None"));
    SetLocalProperties(*relay, props);
    if (relay->InLobby()) {
        if (LoadingScreen) {
            LoadingScreen->GetGameObject().SetActive(true);
        }
    } else if (!relay->InRoom()) {
        relay->JoinLobby();
    }
    UpdatePlayerNickName();
}

void vx_Lobby::SetMainClanInfo() {
    // The clans come with the social side; until then the player has no main clan.
    ClanName.clear();
    SetText(MainClanText, engine::Format("FAVORITE CLAN\n<size=35><color=white>{0}</color></size>", ClanName));
    if (relay::RelayClient* relay = Relay()) {
        relay::Table props;
        props["ClanKey"] = relay::Value();
        SetLocalProperties(*relay, props);
    }
    UpdatePlayerNickName();
}

std::string vx_Lobby::ClanPrefix() const {
    const vx_GameData* data = vx_GameData::Instance();
    return ClanName.empty() || !data ? std::string() : data->ClanTag(ClanName);
}

void vx_Lobby::UpdatePlayerNickName() {
    relay::RelayClient* relay = Relay();
    // Before the connection stands, the labels keep their text; OnConnectedToMaster calls this
    // again.
    if (!relay || !relay->IsConnected()) {
        return;
    }
    // Outside a room the local player's properties are the client's own.
    relay::Player local;
    local.nickname = relay->Nickname();
    local.props = relay->LocalPlayerProperties();
    const std::string label = PlayerProperties::NickNameAndRole(local);
    SetText(PlayerNameText, label);
    SetText(ProfileNameText, label);
}

// ---- regions ----

void vx_Lobby::DrawRegionButtons() {
    // The widget lists run parallel to ServerRegion by index. They may be shorter or have gaps, so
    // each is tested on its own. With CurrentRegion at -1 no entry is chosen and all buttons stay
    // usable.
    for (std::size_t i = 0; i < ServerRegion.size(); ++i) {
        const bool chosen = static_cast<std::int32_t>(i) == CurrentRegion;
        if (i < ServerButtons.size() && ServerButtons[i]) {
            ServerButtons[i]->SetInteractable(!chosen);
        }
        if (i < ServerPingUI.size() && ServerPingUI[i]) {
            ServerPingUI[i]->SetInteractable(!chosen);
        }
        if (i < OwnPingUI.size()) {
            Show(OwnPingUI[i], chosen);
        }
        if (i < ServerText.size() && ServerText[i]) {
            ServerText[i]->SetColor(chosen ? engine::Color::black : engine::Color::white);
        }
    }
    // Offered only for a choice that differs from the stored one: with 2 stored, picking 3 shows
    // the button and picking 2 again hides it.
    Show(ConnectButton, CurrentRegion >= 0 && engine::PlayerPrefs::GetInt(kRegionKey, -1) != CurrentRegion);
}

// Only moves the selection. It is stored when ConnectToRegion acts on it, so RestoreRegion can
// still take it back.
void vx_Lobby::ChangeRegion(std::int32_t index) {
    CurrentRegion = index;
    DrawRegionButtons();
}

void vx_Lobby::RestoreRegion() {
    CurrentRegion = engine::PlayerPrefs::GetInt(kRegionKey, -1);
    DrawRegionButtons();
}

// A change of region passes through here twice. While connected, it notes the wish and has the
// connection dropped; OnDisconnected then calls it again, and this time it connects to the chosen
// region.
void vx_Lobby::ConnectToRegion() {
    ShowLoadingScreen();
    relay::RelayClient* relay = Relay();
    if (!relay) {
        return;
    }
    if (relay->IsConnected()) {
        PendingRegion = CurrentRegion;
        serverchangeRequested = true;
        engine::PlayerPrefs::SetInt(kRegionKey, CurrentRegion);
        // Called by name, so a renamed DelayDisconnect needs this text changed too.
        Invoke("DelayDisconnect", kRegionChangeDelay);
        return;
    }
    if (CurrentRegion >= 0 && CurrentRegion < static_cast<std::int32_t>(ServerRegion.size())) {
        relay->Connect(engine::net::Backend().Ticket(), ServerRegion[static_cast<std::size_t>(CurrentRegion)]);
    }
    // The rooms listed so far came from the previous connection.
    AllRoomList.clear();
}

void vx_Lobby::DelayDisconnect() {
    if (relay::RelayClient* relay = Relay()) {
        relay->Disconnect();
    }
}

// The disconnection reaches OnDisconnected as ClientRequest, and there the flags decide whether a
// new connection follows.
void vx_Lobby::Disconect() {
    if (relay::RelayClient* relay = Relay(); relay && relay->IsConnected()) {
        relay->Disconnect();
    }
}

void vx_Lobby::OnConnectedToMaster() {
    relay::RelayClient* relay = Relay();
    Show(ConnectionFailedUI, false);
    const std::string& region = relay->Region();
    const auto at = std::find(ServerRegion.begin(), ServerRegion.end(), region);
    if (CurrentRegion == -1) {
        // The region reached becomes the choice. With the list "eu", "us" and a connection to
        // "us", the index is 1; a region that is not in the list leaves -1.
        CurrentRegion = at == ServerRegion.end() ? -1 : static_cast<std::int32_t>(at - ServerRegion.begin());
        DrawRegionButtons();
        engine::PlayerPrefs::SetInt(kRegionKey, CurrentRegion);
    } else {
        const std::string wanted = CurrentRegion < static_cast<std::int32_t>(ServerRegion.size())
                                       ? ServerRegion[static_cast<std::size_t>(CurrentRegion)]
                                       : std::string();
        if (region != wanted && region != wanted + "/*") {
            DrawRegionButtons();
            // The client is still connected here, so this call only schedules the disconnection
            // and sets serverchangeRequested.
            ConnectToRegion();
        } else {
            // The region asked for is reached: a later disconnection is no region change.
            serverchangeRequested = false;
            PendingRegion = -1;
        }
    }
    UpdatePlayerNickName();
    ChangeWindow(2);
    DrawRegionButtons();
    // During a change of region this connection is about to be dropped, so no lobby is joined on
    // it.
    if (!serverchangeRequested) {
        relay->JoinLobby();
    }
}

// A disconnection the client asked for is silent, and is followed by a new connection only during
// a region change. AppQuit rules that out when the player logs out or quits. Any other cause opens
// the failure window.
void vx_Lobby::OnDisconnected(relay::DisconnectCause cause) {
    if (cause == relay::DisconnectCause::ClientRequest) {
        if (!AppQuit && serverchangeRequested) {
            // The selection can be moved while the disconnection is pending; the region that was
            // asked for wins.
            CurrentRegion = PendingRegion;
            DrawRegionButtons();
            ConnectToRegion();
        }
        return;
    }
    ShowConnectionError(std::string(relay::ToString(cause)));
}

void vx_Lobby::OnJoinedLobby() {
    BackendManager& gateway = *BackendManager::GetInstance();
    if (gateway.IsNewPlayer) {
        // Cleared before the room is made, so that coming back to the lobby later does not start
        // the tutorial again.
        gateway.IsNewPlayer = false;
        CreateTutorialRoom();
    }
    ChangeWindow(2);
    StartCoroutine(HideLoadingScreen());
    Show(ConnectionFailedUI, false);
}

void vx_Lobby::OnLeftRoom() {
    // ConnectToRelay covers both outcomes: still connected, it goes on to the menu; otherwise it
    // connects again.
    ConnectToRelay();
}

void vx_Lobby::OnJoinRequestFailed(const std::string& text) {
    BackendManager::GetInstance()->OnBackendMessageCall(text);
    PlayFadeOutEffect(1);
    relay::RelayClient* relay = Relay();
    if (relay && relay->InRoom()) {
        // Leaving the room leads to ConnectToRelay by way of OnLeftRoom, so only the other branch
        // calls it directly.
        relay->LeaveRoom();
    } else {
        ConnectToRelay();
    }
    StopCoroutine("MoveToGameScene");
}

void vx_Lobby::OnNicknameRefused(relay::ErrorCode, const std::string& message) {
    BackendManager::GetInstance()->OnBackendMessageCall(message);
}

void vx_Lobby::ShowConnectionError(const std::string& text) {
    Show(ConnectionFailedUI, true);
    SetText(FailedUIText, Upper(text));
}

// ---- windows ----

void vx_Lobby::ChangeWindow(std::int32_t id) {
    // The id is the window's position in MenusUI; one that matches no window hides them all.
    for (std::size_t i = 0; i < MenusUI.size(); ++i) {
        Show(MenusUI[i], static_cast<std::int32_t>(i) == id);
    }
    if (Characters) {
        // The characters appear in windows 2 and 7 only: at HomePos in 2, at the origin in 7.
        Characters->GetGameObject().SetActive(id == 2 || id == 7);
        Characters->SetLocalPosition(id == 2 ? HomePos : engine::Vector3::zero);
    }
    for (const auto& button : BackButton) {
        Show(button, false);
    }
    // Index into BackButton. Windows not listed below use button 0, and -1 means no button: window
    // 17 gets button 1, window 5 gets button 0, window 2 gets none.
    std::int32_t back = 0;
    switch (id) {
        case 2:
            back = -1;
            break;
        case 4:
        case 17:
        case 18:
            back = 1;
            break;
        case 7:
            back = 2;
            break;
        case 11:
            back = 3;
            break;
        case 10:
            back = 4;
            break;
        case 15:
            back = 5;
            break;
        case 19:
            back = 6;
            break;
        case 20:
        case 21:
            back = 7;
            break;
        default:
            break;
    }
    // Also passes over a button that the scene's list is too short to hold.
    if (back >= 0 && back < static_cast<std::int32_t>(BackButton.size())) {
        Show(BackButton[static_cast<std::size_t>(back)], true);
    }
}

// ---- fades and the loading screen ----

void vx_Lobby::PlayFadeInEffect() {
    // Both fades are stopped first, since two running at once would each write the alpha every
    // frame. They are started by name so that they can be stopped by name.
    StopCoroutine("FadeIn");
    StopCoroutine("FadeOut");
    StartCoroutine("FadeIn");
}

void vx_Lobby::PlayFadeOutEffect(float from) {
    StopCoroutine("FadeIn");
    StopCoroutine("FadeOut");
    StartCoroutine("FadeOut", from);
}

engine::Routine vx_Lobby::FadeIn() {
    if (!BlackScreen) {
        co_return;
    }
    BlackScreen->GetGameObject().SetActive(true);
    BlackScreen->SetAlpha(0);
    // The screen stays black: the alpha runs on to 2 so that a fade-out started meanwhile begins opaque.
    for (float alpha = 0; alpha < 2;) {
        alpha += engine::Time::DeltaTime();
        BlackScreen->SetAlpha(alpha);
        co_await engine::NextFrame();
    }
}

// A start above 1 keeps the screen opaque for a while before it clears: from 1.5, half a second
// passes before the alpha drops below 1, and the fade proper takes one second more.
engine::Routine vx_Lobby::FadeOut(float from) {
    if (!BlackScreen) {
        co_return;
    }
    BlackScreen->GetGameObject().SetActive(true);
    for (float alpha = from; alpha > 0;) {
        BlackScreen->SetAlpha(alpha);
        co_await engine::NextFrame();
        alpha -= engine::Time::DeltaTime();
    }
    BlackScreen->SetAlpha(0);
    // Switching the object off also tells StartFade and OnPlayerDataReady that the fade is over.
    BlackScreen->GetGameObject().SetActive(false);
}

engine::Routine vx_Lobby::BGFadeOut(float from) {
    if (!BGBlackFade) {
        co_return;
    }
    for (float alpha = from; alpha > 0;) {
        BGBlackFade->SetAlpha(alpha);
        co_await engine::NextFrame();
        // Falls by two units a second, so a start at 2 takes one second, the first half of it at
        // full black.
        alpha -= 2 * engine::Time::DeltaTime();
    }
    BGBlackFade->SetAlpha(0);
}

engine::Routine vx_Lobby::HideLoadingScreen() {
    // Started before the check below, so the background clears even without a loading screen. The
    // two fades then run side by side.
    StartCoroutine(BGFadeOut(2));
    if (!LoadingScreen) {
        co_return;
    }
    while (LoadingScreen->Alpha() > 0) {
        LoadingScreen->SetAlpha(LoadingScreen->Alpha() - engine::Time::DeltaTime());
        co_await engine::NextFrame();
    }
    LoadingScreen->GetGameObject().SetActive(false);
}

void vx_Lobby::ShowLoadingScreen() {
    if (LoadingScreen) {
        LoadingScreen->GetGameObject().SetActive(true);
        // HideLoadingScreen leaves the alpha at zero, so switching the object on would not be
        // enough to make it visible.
        LoadingScreen->SetAlpha(1);
    }
}

void vx_Lobby::ShowLoadingBar(bool on) {
    if (LoadingBar) {
        LoadingBar->GetGameObject().SetActive(on);
    }
    // The icon stands in for the bar: exactly one of them is asked to show.
    Show(LoadingIcon, !on);
}

// ---- leaving ----

void vx_Lobby::LoadLocalLevel(const std::string& scene) {
    Disconect();
    vx_UtilityHelper::LoadLevel(scene);
}

void vx_Lobby::LogOut() {
    // The question is the only way to OnLogOut from here, so without the popup service the player
    // stays signed in.
    if (ShopManager* popup = ShopManager::GetInstance()) {
        popup->SetMessageWindow("ARE YOU SURE THAT YOU WANT TO LOG OUT?", [this] { OnLogOut(); });
    }
}

void vx_Lobby::OnLogOut() {
    AppQuit = true;  // a disconnection asked for here is no region change
    Disconect();
    if (relay::RelayClient* relay = Relay()) {
        // With the nickname empty, GetPlayerName does not mistake the next sign-in for a return
        // from a match, and OnProfileLoaded may enter the new name.
        relay->SetNickname("");
    }
    BackendManager::GetInstance()->Reset();
    // The stored e-mail and password go, so GetInfo in the login scene finds no pair to sign in
    // with. The account kind itself is not deleted here.
    engine::PlayerPrefs::DeleteKey(UILogin::kAccountEmailKey);
    GetWorld().Static<engine::CredentialStore>().Delete(UILogin::kAccountPasswordKey);
    vx_UtilityHelper::LoadLevel("UserLogin");
}

void vx_Lobby::QuitGame() {
    engine::Application::Quit();
}

void vx_Lobby::OnApplicationQuit() {
    // Set before the disconnection, since OnDisconnected would otherwise reconnect if a region
    // change were pending.
    AppQuit = true;
    Disconect();
}

void vx_Lobby::Update() {
    relay::RelayClient* relay = Relay();
    if (relay && relay->IsConnected() &&
        (engine::Input::GetKeyDown(engine::KeyCode::Escape) || engine::Input::GetKeyDown(engine::KeyCode::Return))) {
        // Either key flips the alert, so a second press closes it. The alert's own active flag is
        // the state; nothing else records it.
        Show(LeaveAlert, !(LeaveAlert && LeaveAlert->ActiveSelf()));
    }
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::vx_Lobby, "vx_Lobby", 0);
