#pragma once
// Where the login and menu scenes' elements lie, for whatever drives them with fingers (the client program's
// pilots, tests): one place, so a moved button breaks here and nowhere else.
#include <string>

namespace game::LobbyPaths {

// ---- "UserLogin" ----
inline const std::string kLogin = "LoginUI";
inline const std::string kLoginScreen = kLogin + "/LoginScreen";
inline const std::string kSignIn = kLoginScreen + "/SignIn";
inline const std::string kSignInEmail = kSignIn + "/Email";
inline const std::string kSignInPassword = kSignIn + "/Password";
inline const std::string kSignInButton = kSignIn + "/SignIn";
inline const std::string kDeviceButton = kSignIn + "/Device";
inline const std::string kSocialButton = kSignIn + "/Social";
inline const std::string kToRegister = kSignIn + "/Register";
inline const std::string kToRecovery = kSignIn + "/Forgot";
inline const std::string kRegister = kLoginScreen + "/Register";
inline const std::string kRegisterEmail = kRegister + "/Email";
inline const std::string kRegisterUserName = kRegister + "/UserName";
inline const std::string kRegisterPassword = kRegister + "/Password";
inline const std::string kRegisterButton = kRegister + "/Register";
inline const std::string kRecovery = kLoginScreen + "/Recovery";
inline const std::string kRecoveryEmail = kRecovery + "/Email";
inline const std::string kRecoverySend = kRecovery + "/Send";
inline const std::string kBusyText = kLogin + "/BusyText";
inline const std::string kBanWindow = kLogin + "/BanWindow";
inline const std::string kBanReason = kBanWindow + "/Reason";
inline const std::string kBanExpiry = kBanWindow + "/Expiry";
inline const std::string kErrorWindow = kLogin + "/ErrorWindow";
inline const std::string kErrorText = kErrorWindow + "/Text";
inline const std::string kErrorClose = kErrorWindow + "/Close";
inline const std::string kUpdateWindow = kLogin + "/UpdateWindow";

// ---- "MainMenu" ----
inline const std::string kMenu = "MenuUI";
inline const std::string kWindows = kMenu + "/Windows";
inline std::string Window(int id) {
    return kWindows + "/Window" + std::to_string(id);
}
// Home (window 2)
inline const std::string kHome = Window(2);
inline const std::string kHomePlay = kHome + "/Play";
inline const std::string kHomeRegions = kHome + "/Regions";
inline const std::string kHomeLogOut = kHome + "/LogOut";
// Play (window 0): quick play, the two kinds, the mode list (0 any, i + 1 mode i), training, custom, browser
inline const std::string kPlay = Window(0);
inline const std::string kQuickPlay = kPlay + "/QuickPlay";
inline const std::string kCasual = kPlay + "/Casual";
inline const std::string kRanked = kPlay + "/Ranked";
inline const std::string kShowCasualModes = kPlay + "/CasualModes";
inline const std::string kShowRankedModes = kPlay + "/RankedModes";
inline std::string ModeButton(int index) {  // -1 any
    return kPlay + "/Modes/Mode" + std::to_string(index + 1);
}
inline const std::string kTraining = kPlay + "/Training";
inline const std::string kToCreate = kPlay + "/Custom";
inline const std::string kToBrowser = kPlay + "/Browser";
// Each window's way back (to the home window, or to the one it came from)
inline constexpr int kBackButtons = 8;
inline std::string BackButton(int index) {
    return kMenu + "/BackButtons/Back" + std::to_string(index);
}
// Room creation panel (window 1): each setting steps with its Next and Prev buttons
inline const std::string kCreate = Window(1);
inline std::string Setting(
    const std::string& name) {  // MaxPlayer, RoundTime, MaxKills, GameMode, Map, Bots, BotDifficulty
    return kCreate + "/" + name;
}
inline const std::string kRoomName = kCreate + "/RoomName";
inline const std::string kRoomPassword = kCreate + "/Password";
inline const std::string kCreateButton = kCreate + "/Create";
// Browser (window 3)
inline const std::string kBrowser = Window(3);
inline const std::string kRoomList = kBrowser + "/RoomList";
inline const std::string kNoRoom = kBrowser + "/NoRoom";
inline std::string RoomRow(int index) {
    return kRoomList + "/Room" + std::to_string(index);
}
// Regions (window 6)
inline const std::string kRegions = Window(6);
inline std::string RegionButton(int index) {
    return kRegions + "/Region" + std::to_string(index);
}
inline const std::string kConnectRegion = kRegions + "/Connect";
// Name entry, sessions, loading screen
inline const std::string kEnterName = kMenu + "/EnterUserName";
inline const std::string kEnterNameField = kEnterName + "/Name";
inline const std::string kEnterNameOk = kEnterName + "/Ok";
inline const std::string kSeeking = kMenu + "/Session/Seeking";
inline const std::string kSeekingCancel = kSeeking + "/Cancel";
inline const std::string kWaiting = kMenu + "/Session/Waiting";
inline const std::string kWaitingState = kWaiting + "/State";
inline const std::string kWaitingLeave = kWaiting + "/Leave";
inline std::string SessionRow(int index) {
    return kWaiting + "/Rows/Row" + std::to_string(index);
}
inline const std::string kLoadingScreen = kMenu + "/LoadingScreen";
inline const std::string kConnectionFailed = kMenu + "/ConnectionFailed";
// The popup service
inline const std::string kPopup = "PopupUI";
inline const std::string kNotice = kPopup + "/Notice";
inline const std::string kNoticeText = kNotice + "/Text";
inline const std::string kNoticeClose = kNotice + "/Close";
inline const std::string kMessage = kPopup + "/Message";
inline const std::string kMessageOk = kMessage + "/Ok";
inline const std::string kField = kPopup + "/Field";
inline const std::string kFieldInput = kField + "/Input";
inline const std::string kFieldOk = kField + "/Ok";

}  // namespace game::LobbyPaths
