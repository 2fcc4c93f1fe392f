#include "MatchPilot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "backend/client/Gateway.h"
#include "engine/files/EnumNames.h"
#include "engine/input/InputSystem.h"
#include "engine/net/Network.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/ui/InputField.h"
#include "engine/ui/InterfaceDriver.h"
#include "engine/ui/RectTransform.h"
#include "game/core/vx_GameData.h"
#include "game/hud/SpawnMenuPaths.h"
#include "game/lobby/BackendManager.h"
#include "game/lobby/LobbyPaths.h"
#include "game/lobby/UILogin.h"
#include "game/lobby/vx_Lobby.h"
#include "relay/client/RelayClient.h"

namespace fireteam {

namespace {

namespace paths = game::LobbyPaths;
using game::SpawnMenuPaths::kMenu;

// A step of the way (signing in, reaching the menu, getting into a match) that takes longer gives up.
constexpr double kStageSeconds = 120.0;
// A press waits this long for its element to show.
constexpr double kPressSeconds = 10.0;
// The browser's rows are looked at after this long.
constexpr double kBrowserSeconds = 1.5;
// In a tutorial room: the match first puts the player in play, then the player leaves.
constexpr double kTutorialSeconds = 3.0;
constexpr double kMenuLookSeconds = 0.5;
constexpr float kFacedDegrees = 3.0f;
constexpr double kTurnSeconds = 5.0;
constexpr int kLookFinger = 1;
const std::string kLookPad = "MatchUI/TouchControls/LookPad";
const std::string kMatchMenuButton = "MatchUI/MenuButton";
const std::string kMatchLeave = "MatchUI/Pause/Leave";

bool Visible(engine::World& world, const std::string& path) {
    engine::InterfaceDriver ui(world);
    return ui.Find(path) && ui.IsVisible(path);
}

// The index of the list entry nearest to the value, and the presses of "next" from `from` to it.
int PressesToNearest(const std::vector<std::int32_t>& list, std::int32_t from, std::int32_t value) {
    if (list.empty()) {
        return 0;
    }
    std::size_t best = 0;
    for (std::size_t i = 1; i < list.size(); ++i) {
        if (std::abs(list[i] - value) < std::abs(list[best] - value)) {
            best = i;
        }
    }
    const auto n = static_cast<int>(list.size());
    return ((static_cast<int>(best) - from) % n + n) % n;
}

}  // namespace

MatchPilot::MatchPilot(engine::World& world, PilotPlan plan, Say say)
    : m_world(world), m_plan(std::move(plan)), m_say(std::move(say)), m_fighter(world) {
    engine::net::Network::Of(m_world)->Relay().AddListener(*this);
}

MatchPilot::~MatchPilot() {
    engine::net::Network::Of(m_world)->Relay().RemoveListener(*this);
}

void MatchPilot::Fail(const std::string& why) {
    m_world.Log().Error(why);
    m_failed = true;
    m_stage = Stage::Done;
}

void MatchPilot::SayOnce(const std::string& line) {
    if (m_say) {
        m_say(line);
    }
}

void MatchPilot::Enter(Stage stage) {
    m_stage = stage;
    m_inStage = 0;
}

void MatchPilot::Queue(std::string path, std::optional<std::string> text) {
    m_presses.push_back({std::move(path), std::move(text)});
}

// One finger, one input change per frame: down on the next element, then up (then the text, for a field).
bool MatchPilot::RunPresses(double dt) {
    if (m_presses.empty()) {
        return false;
    }
    engine::InputSystem& input = engine::InputSystem::Of(m_world);
    Press& next = m_presses.front();
    if (m_down) {
        input.FeedTouchUp(0, m_at);
        m_down = false;
        if (!next.text) {
            m_presses.pop_front();
        }
        return true;
    }
    if (next.text) {
        if (m_pressWait < 0) {  // tapped: the field has the focus
            engine::InterfaceDriver ui(m_world);
            if (auto* field = ui.Get(next.path).GetComponent<engine::InputField>()) {
                field->SetText("");
            }
            input.FeedText(*next.text);
            m_presses.pop_front();
            m_pressWait = 0;
            return true;
        }
    }
    if (!Visible(m_world, next.path)) {
        if ((m_pressWait += dt) > kPressSeconds) {
            if (m_stage == Stage::InMatch) {
                m_walking = false;  // the menu changed under the finger: the walk starts again when it opens
            } else {
                Fail("nothing to press at " + next.path);
            }
            m_presses.clear();
            m_pressWait = 0;
        }
        return true;
    }
    m_at = engine::InterfaceDriver(m_world).ScreenCenterOf(next.path);
    input.FeedTouchDown(0, m_at);
    m_down = true;
    m_pressWait = next.text ? -1 : 0;
    return true;
}

void MatchPilot::Tick(double dt) {
    engine::World::Scope scope(m_world);
    if (m_stage == Stage::Done) {
        return;
    }
    if (m_stage != Stage::InMatch && (m_inStage += dt) > kStageSeconds) {
        Fail("no progress on the way into a match after " + std::to_string(static_cast<int>(kStageSeconds)) + " s");
        return;
    }
    if (m_wait > 0 && !m_down) {
        m_wait -= dt;
        return;
    }
    if (RunPresses(dt)) {
        return;
    }
    const std::string scene = m_world.ActiveScene().Name();
    switch (m_stage) {
        case Stage::Login:
            if (scene == "MainMenu") {
                Enter(Stage::Menu);
            } else if (scene == "UserLogin") {
                AtLogin();
            }
            break;
        case Stage::Menu:
            if (scene == "MainMenu") {
                AtMenu();
            }
            break;
        case Stage::Entering:
            if (scene != "MainMenu" && scene != "UserLogin" && engine::net::Network::Of(m_world)->Relay().InRoom()) {
                Enter(Stage::InMatch);
            }
            break;
        case Stage::InMatch:
            InMatchFrame(dt);
            break;
        case Stage::Done:
            break;
    }
}

void MatchPilot::AtLogin() {
    engine::InterfaceDriver ui(m_world);
    if (Visible(m_world, paths::kErrorWindow)) {
        Fail("sign-in: " + ui.TextOf(paths::kErrorText));
        return;
    }
    if (!Visible(m_world, paths::kSignIn) || m_registered) {
        return;  // the splash, the automatic sign-in, or a sign-in on its way
    }
    game::BackendManager& gateway = *game::BackendManager::GetInstance();
    if (!engine::PlayerPrefs::HasKey(game::UILogin::kAccountTypeKey) && gateway.HasDeviceAccount()) {
        SayOnce("signing in with this device's account");
        Queue(paths::kDeviceButton);
        m_registered = true;
        return;
    }
    if (m_plan.name.empty()) {
        Fail("this account has no display name yet: give it one with --name");
        return;
    }
    SayOnce("registering " + m_plan.name + " (" + m_plan.email + ")");
    // The password goes to the credential store with the account; nobody types it again.
    const std::string password = backend::client::Gateway::NewDeviceCredential().deviceSecret.substr(0, 24);
    Queue(paths::kToRegister);
    Queue(paths::kRegisterEmail, m_plan.email);
    Queue(paths::kRegisterUserName, m_plan.name);
    Queue(paths::kRegisterPassword, password);
    Queue(paths::kRegisterButton);
    m_registered = true;
}

void MatchPilot::AtMenu() {
    game::vx_Lobby* lobby = game::vx_Lobby::Instance();
    relay::RelayClient& relay = engine::net::Network::Of(m_world)->Relay();
    if (!lobby) {
        return;
    }
    if (Visible(m_world, paths::kEnterName)) {
        if (m_plan.name.empty()) {
            Fail("this account has no display name yet: give it one with --name");
            return;
        }
        Queue(paths::kEnterNameField, m_plan.name);
        Queue(paths::kEnterNameOk);
        m_wait = 1;
        return;
    }
    if (Visible(m_world, paths::kNotice)) {
        const std::string notice = engine::InterfaceDriver(m_world).TextOf(paths::kNoticeText);
        Queue(paths::kNoticeClose);
        if (!m_asked) {
            Fail(notice);  // a name refused, a room refused
            return;
        }
        // A refused join or room (another player may have made it first): try again from the home window.
        m_asked = false;
        for (int i = 0; i < paths::kBackButtons && !Visible(m_world, paths::kHome); ++i) {
            if (Visible(m_world, paths::BackButton(i))) {
                Queue(paths::BackButton(i));
                break;
            }
        }
        return;
    }
    if (!m_saidName && relay.IsConnected() && !relay.Nickname().empty()) {
        m_saidName = true;
        SayOnce("signed in as " + relay.Nickname());
    }
    if (relay.InRoom()) {
        return;  // the tutorial room or the one asked for: the map follows
    }
    if (!m_asked && m_plan.entry == PilotPlan::Entry::Room && Visible(m_world, paths::kBrowser)) {
        EnterMatch();  // the browser's rows are in: join the room, or make it
        return;
    }
    const bool atHome = Visible(m_world, paths::kHome) && relay.InLobby() && !Visible(m_world, paths::kLoadingScreen);
    if (!atHome || m_asked) {
        if (m_asked && Visible(m_world, paths::kHome) && relay.InLobby() && !lobby->isSeekingMatch &&
            !Visible(m_world, paths::kSeeking)) {
            m_asked = false;  // back home without a room (a refused join): again
        }
        return;
    }
    if (m_played >= m_plan.matches) {
        m_stage = Stage::Done;
        return;
    }
    EnterMatch();
}

void MatchPilot::EnterMatch() {
    game::vx_Lobby& lobby = *game::vx_Lobby::Instance();
    const game::vx_GameData* data = game::vx_GameData::Instance();
    int modeIndex = -1;
    if (data) {
        for (std::size_t i = 0; i < data->m_GameModes.size(); ++i) {
            if (data->m_GameModes[i].m_GameMode == m_plan.mode) {
                modeIndex = static_cast<int>(i);
                break;
            }
        }
    }
    switch (m_plan.entry) {
        case PilotPlan::Entry::QuickPlay:
            SayOnce(std::string("quick play: ") + std::string(engine::EnumToName(m_plan.mode)));
            Queue(paths::kHomePlay);
            Queue(paths::kShowCasualModes);
            Queue(paths::ModeButton(modeIndex));
            Queue(paths::kQuickPlay);
            m_asked = true;
            break;
        case PilotPlan::Entry::Search:
            // The others look for the room that the first player's quick play made.
            if (lobby.AllRoomList.empty()) {
                return;
            }
            SayOnce("searching a casual match");
            Queue(paths::kHomePlay);
            Queue(paths::kCasual);
            m_asked = true;
            break;
        case PilotPlan::Entry::Room: {
            const auto row = std::find_if(lobby.CacheRoomList.begin(), lobby.CacheRoomList.end(),
                                          [&](const auto& r) { return r && r->cacheInfo.name == m_plan.room; });
            if (Visible(m_world, paths::kBrowser)) {
                if (row != lobby.CacheRoomList.end()) {
                    SayOnce("joining " + m_plan.room + " from the browser");
                    Queue(paths::RoomRow(static_cast<int>(row - lobby.CacheRoomList.begin())) + "/Join");
                    m_asked = true;
                } else {
                    CreateOnPanel();
                }
                return;
            }
            Queue(paths::kHomePlay);
            Queue(paths::kToBrowser);
            m_wait = kBrowserSeconds;
            return;
        }
    }
}

void MatchPilot::CreateOnPanel() {
    game::vx_Lobby& lobby = *game::vx_Lobby::Instance();
    SayOnce("creating " + m_plan.room + " on the creation panel");
    Queue(paths::BackButton(0));
    Queue(paths::kHomePlay);
    Queue(paths::kToCreate);
    Queue(paths::kRoomName, m_plan.room);
    const game::vx_GameData* data = game::vx_GameData::Instance();
    const int modes = data ? static_cast<int>(data->m_GameModes.size()) : 0;
    int target = lobby.CurrentGameMode;
    for (int i = 0; i < modes; ++i) {
        if (data->m_GameModes[static_cast<std::size_t>(i)].m_GameMode == m_plan.mode) {
            target = i;
        }
    }
    const int modePresses = modes > 0 ? ((target - lobby.CurrentGameMode) % modes + modes) % modes : 0;
    for (int i = 0; i < modePresses; ++i) {
        Queue(paths::Setting("GameMode") + "/Next");
    }
    // A change of mode puts the map back at the mode's first.
    if (data && target < modes) {
        const auto& scenes = data->m_GameModes[static_cast<std::size_t>(target)].m_Scene;
        const int from = modePresses > 0 ? 0 : lobby.CurrentScene;
        for (int i = 0; i < static_cast<int>(scenes.size()); ++i) {
            if (scenes[static_cast<std::size_t>(i)].m_SceneName == m_plan.map) {
                const int n = static_cast<int>(scenes.size());
                for (int k = ((i - from) % n + n) % n; k > 0; --k) {
                    Queue(paths::Setting("Map") + "/Next");
                }
            }
        }
    }
    for (int i = PressesToNearest(lobby.RoomTime, lobby.r_Time, m_plan.matchSeconds); i > 0; --i) {
        Queue(paths::Setting("RoundTime") + "/Next");
    }
    // A change of mode puts the limit back at its list's first entry.
    const std::vector<std::int32_t>& limits = game::IsRoundMode(m_plan.mode)            ? lobby.BDRounds
                                              : m_plan.mode == game::GameMode::Conquest ? lobby.ConquestScore
                                                                                        : lobby.RoomKills;
    const int fromLimit = modePresses > 0 ? 0 : lobby.CurrentMaxKills;
    if (m_plan.mode != game::GameMode::GR) {
        for (int i = PressesToNearest(limits, fromLimit, m_plan.maxScore); i > 0; --i) {
            Queue(paths::Setting("MaxKills") + "/Next");
        }
    }
    // The panel offers bots outside the round modes only, and a round mode passed on the way turns them off.
    if (!game::IsRoundMode(m_plan.mode)) {
        bool botsOn = lobby.IsBotEnabled;
        for (int k = 1; k <= modePresses; ++k) {
            if (game::IsRoundMode(
                    data->m_GameModes[static_cast<std::size_t>((lobby.CurrentGameMode + k) % modes)].m_GameMode)) {
                botsOn = false;
            }
        }
        if (botsOn != m_plan.withBots) {
            Queue(paths::Setting("Bots") + "/Next");
        }
        const int levels = static_cast<int>(lobby.BotDifficulty.size());
        if (m_plan.withBots && levels > 0) {
            const int wanted = std::clamp(m_plan.botDifficulty, 0, levels - 1);
            for (int i = ((wanted - lobby.CurrentBotDifficulty) % levels + levels) % levels; i > 0; --i) {
                Queue(paths::Setting("BotDifficulty") + "/Next");
            }
        }
    }
    Queue(paths::kCreateButton);
    m_asked = true;
}

void MatchPilot::OnJoinedRoom() {
    relay::RelayClient& relay = engine::net::Network::Of(m_world)->Relay();
    m_tutorial = !m_asked;
    if (m_tutorial) {
        SayOnce("in a tutorial room: leaving it through the in-match menu");
    } else if (const relay::Room* room = relay.CurrentRoom()) {
        SayOnce("in room " + room->name + (relay.IsMasterClient() ? ", made here" : ""));
    }
    Enter(Stage::Entering);
}

void MatchPilot::OnDisconnected(relay::DisconnectCause cause) {
    if (cause != relay::DisconnectCause::ClientRequest && m_stage != Stage::Done) {
        Fail("disconnected from the relay: " + std::string(relay::ToString(cause)));
    }
}

void MatchPilot::InMatchFrame(double dt) {
    if (m_world.ActiveScene().Name() == "MainMenu") {
        if (!m_tutorial) {
            ++m_played;
        }
        m_tutorial = false;
        m_asked = false;
        m_leaving = false;
        m_walk.clear();
        m_walking = false;
        m_faced = false;
        m_turning = 0;
        Enter(Stage::Menu);
        return;
    }
    if (m_tutorial) {
        if (!m_leaving && (m_inStage += dt) > kTutorialSeconds) {
            m_leaving = true;
            Queue(kMatchMenuButton);
            Queue(kMatchLeave);
        }
        return;
    }
    if (m_plan.pressSpawnMenu) {
        PressSpawnMenu();
    }
    if (m_plan.faceNearestSoldier && !m_faced) {
        FaceNearestSoldier(dt);
    }
    if (m_plan.fight) {
        m_fighter.Tick(dt);
    }
}

// The spawn menu's presses, in order, whenever it opens.
void MatchPilot::PressSpawnMenu() {
    engine::InterfaceDriver ui(m_world);
    if (!ui.Find(kMenu)) {
        return;
    }
    const std::vector<std::string> presses = game::SpawnMenuPaths::SpawnPresses(0, 0);
    // Every button of the walk is there: the operator buttons come only once the player has a team.
    const bool ready = std::all_of(presses.begin(), presses.end(), [&](const std::string& p) { return ui.Find(p); });
    const bool menuOpen = ui.IsVisible(kMenu) && ui.IsVisible(game::SpawnMenuPaths::kWindow0) && ready;
    if (menuOpen && !m_walking) {
        m_walking = true;
        // The menu builds its location buttons as it opens: the player looks before pressing.
        m_wait = kMenuLookSeconds;
        for (const std::string& press : presses) {
            Queue(press);
        }
    } else if (!ui.IsVisible(kMenu)) {
        m_walking = false;
    }
}

// A person turning to look at someone: a finger on the look pad, dragged sideways until the nearest soldier is
// straight ahead.
void MatchPilot::FaceNearestSoldier(double dt) {
    engine::InterfaceDriver ui(m_world);
    engine::InputSystem& input = engine::InputSystem::Of(m_world);
    engine::GameObject* pad = ui.Find(kLookPad);
    engine::Camera* camera = engine::Camera::Main();
    const bool inPlay = pad && pad->ActiveInHierarchy() && camera && ui.Find(kMenu) && !ui.IsVisible(kMenu);
    auto lift = [&] {
        if (m_lookAt) {
            input.FeedTouchUp(kLookFinger, *m_lookAt);
            m_lookAt.reset();
        }
    };
    if (!inPlay) {
        lift();
        return;
    }
    const engine::Vector3 eye = camera->GetTransform().Position();
    const engine::GameObject* nearest = nullptr;
    for (const engine::GameObject* part : m_world.FindGameObjectsWithTag("BodyPart")) {
        if (!nearest || engine::Vector3::Distance(part->GetTransform().Position(), eye) <
                            engine::Vector3::Distance(nearest->GetTransform().Position(), eye)) {
            nearest = part;
        }
    }
    if (!nearest) {
        lift();
        return;
    }
    if ((m_turning += dt) > kTurnSeconds) {
        lift();
        m_faced = true;
        return;
    }
    const engine::Vector3 forward = camera->GetTransform().Forward();
    const engine::Vector3 to = nearest->GetTransform().Position() - eye;
    // Positive: the soldier is to the right (clockwise seen from above).
    const float degrees = -engine::Vector2::SignedAngle({forward.x, forward.z}, {to.x, to.z});
    if (std::fabs(degrees) < kFacedDegrees) {
        lift();
        m_faced = true;
        return;
    }
    if (!m_lookAt) {
        const std::array<engine::Vector3, 4> c = pad->GetComponent<engine::RectTransform>()->GetWorldCorners();
        for (float f : {0.5f, 0.3f, 0.7f, 0.2f, 0.8f}) {
            const engine::Vector2 at(c[0].x + (c[2].x - c[0].x) * f, c[0].y + (c[2].y - c[0].y) * 0.5f);
            if (ui.TopmostAt(at) == pad) {
                m_lookAt = at;
                input.FeedTouchDown(kLookFinger, at);
                return;
            }
        }
        return;
    }
    *m_lookAt = *m_lookAt + engine::Vector2(std::clamp(degrees * 2.f, -40.f, 40.f), 0);
    input.FeedTouchMove(kLookFinger, *m_lookAt);
}

}  // namespace fireteam
