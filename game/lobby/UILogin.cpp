/*
 * Drives the login scene from the splash to the loading of the next scene. Two paths run side by
 * side: the Splash coroutine, which starts any remembered sign-in, and the gateway's events, which
 * report how a sign-in went. They meet in IsSplashDone and IsLoadReady, and whichever path
 * finishes second loads the next scene. The e-mail forms check their fields first, then store the
 * account on the device and hand it to the gateway. ChangeUI switches between the busy display and
 * the form along the way.
 */
#include "game/lobby/UILogin.h"
#include "game/lobby/LobbyWidgets.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/CredentialStore.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/core/vx_SceneLoader.h"
#include "game/core/vx_UtilityHelper.h"
#include "game/lobby/BackendManager.h"

namespace game {

using namespace lobbywidgets;

namespace {

// Kept as a static of the world, so each world has its own login instance.
struct LoginCache {
    engine::Ref<UILogin> instance;
};

constexpr float kSplashSeconds = 2.f;
// The time a remembered sign-in has to answer before the form may come back.
constexpr float kSignInWaitSeconds = 5.f;
constexpr float kGlitchRate = 4.f;  // jitter per second: each half of a transition takes a quarter second
// A password must be longer than this.
constexpr std::size_t kShortestPassword = 5;

// A field that is not assigned reads as empty text, so the forms' checks treat it as not filled
// in.
std::string FieldText(const engine::Ref<engine::InputField>& field) {
    return field ? field->GetText() : std::string();
}

}  // namespace

void WindowToggle::Hide() {
    GetGameObject().SetActive(false);
}

void WindowToggle::Show() {
    GetGameObject().SetActive(true);
}

void WindowToggle::Toggle() {
    GetGameObject().SetActive(!GetGameObject().ActiveSelf());
}

// The search runs only while the cached reference is empty, for instance when a caller comes
// before Awake. The result is null when the search finds nothing.
UILogin* UILogin::Instance() {
    LoginCache& cache = engine::World::Current().Static<LoginCache>();
    if (!cache.instance) {
        cache.instance = engine::FindObjectOfType<UILogin>();
    }
    return cache.instance.Get();
}

void UILogin::Awake() {
    engine::World::Current().Static<LoginCache>().instance = this;
    engine::Application::SetTargetFrameRate(0);
    vx_UtilityHelper::LockCursor(false);
    StartCoroutine(Splash());
}

// Each subscription here has its counterpart in OnDisable; a handler added to one must be added to
// the other.
void UILogin::OnEnable() {
    BackendManager& gateway = *BackendManager::GetInstance();
    gateway.loginSucceededEvent += Slot(&UILogin::OnLoggedIn);
    gateway.OnConfirmLoadSceneEvent += Slot(&UILogin::OnReceiveData);
    gateway.loginFailedEvent += Slot(&UILogin::OnLoginFail);
    gateway.OnBackendCall += Slot(&UILogin::OnNotice);
    gateway.OnShowBanUI += Slot(&UILogin::UpdateBanUI);
}

void UILogin::OnDisable() {
    BackendManager& gateway = *BackendManager::GetInstance();
    gateway.loginSucceededEvent -= Slot(&UILogin::OnLoggedIn);
    gateway.OnConfirmLoadSceneEvent -= Slot(&UILogin::OnReceiveData);
    gateway.loginFailedEvent -= Slot(&UILogin::OnLoginFail);
    gateway.OnBackendCall -= Slot(&UILogin::OnNotice);
    gateway.OnShowBanUI -= Slot(&UILogin::UpdateBanUI);
}

// With both transitions at about half a second, the next scene loads no sooner than about 8
// seconds after the start: 0.5 + 2 + 0.5 + 5.
engine::Routine UILogin::Splash() {
    IsSplashDone = false;
    ChangeUI(0);
    co_await GlitchTransition(true);
    co_await engine::WaitForSeconds(kSplashSeconds);
    co_await GlitchTransition(false);
    // The remembered sign-in starts only now, so its answer can arrive during the wait below.
    GetInfo();
    // Set again because an e-mail sign-in started by GetInfo has put up state 2.
    ChangeUI(0);
    co_await engine::WaitForSeconds(kSignInWaitSeconds);
    // Raised only after the wait. Data that arrives earlier just sets IsLoadReady, and the branch
    // below does the loading; data that arrives later makes OnReceiveData do it.
    IsSplashDone = true;
    if (IsLoadReady) {
        LoadNextScene();
    } else if (FieldText(EmailField).empty() || FieldText(PasswordField).empty()) {
        // The form returns only if one of the two fields is empty. With both filled, an e-mail
        // sign-in may still be under way, and OnLoginFail brings the form back if it fails.
        ChangeUI(1);
    }
}

engine::Routine UILogin::GlitchTransition(bool show) {
    float jitter = 0;
    // The lambda refers to jitter by reference; both live in the coroutine's frame, so the
    // reference holds across the waits.
    auto apply = [this, &jitter] {
        if (Glitch) {
            Glitch->SetIntensity(jitter);
        }
    };
    apply();
    if (Glitch) {
        Glitch->SetEnabled(true);
    }
    while (jitter < 1) {
        jitter += kGlitchRate * engine::Time::DeltaTime();
        apply();
        co_await engine::NextFrame();
    }
    // The panel is switched at the peak of the jitter, which covers the jump. With frames of 0.1 s
    // the jitter climbs 0.4, 0.8, 1.2, then the panel changes and the jitter falls again.
    Show(SplashPanel, show);
    while (jitter > 0) {
        jitter -= kGlitchRate * engine::Time::DeltaTime();
        apply();
        co_await engine::NextFrame();
    }
    if (Glitch) {
        Glitch->SetEnabled(false);
    }
}

// Repeats the sign-in of the account kind stored last. With no kind stored nothing is started, and
// Splash goes on to its wait.
void UILogin::GetInfo() {
    if (!engine::PlayerPrefs::HasKey(kAccountTypeKey)) {
        return;
    }
    switch (engine::PlayerPrefs::GetInt(kAccountTypeKey)) {
        case 2: {
            if (EmailField && engine::PlayerPrefs::HasKey(kAccountEmailKey)) {
                EmailField->SetText(engine::PlayerPrefs::GetString(kAccountEmailKey));
            }
            // The password comes from the credential store, not from the preferences, and may be
            // absent. The field then keeps its text.
            const auto password = GetWorld().Static<engine::CredentialStore>().Get(kAccountPasswordKey);
            if (PasswordField && password) {
                PasswordField->SetText(*password);
            }
            // LoginWithEmail reads the fields, not the stored values, so they must be filled
            // before this call.
            if (!FieldText(EmailField).empty() && !FieldText(PasswordField).empty()) {
                LoginWithEmail();
            }
            break;
        }
        case 1:
            LoginWithNative(1);
            break;
        case 0:
            LoginWithNative(0);
            break;
        default:
            break;
    }
}

// The kind is stored so that GetInfo can repeat it at the next start. Any kind other than 0 and 1
// does nothing.
void UILogin::LoginWithNative(std::int32_t kind) {
    if (kind == 0) {
        engine::PlayerPrefs::SetInt(kAccountTypeKey, 0);
        BackendManager::GetInstance()->LoginAccountNative();
    } else if (kind == 1) {
        engine::PlayerPrefs::SetInt(kAccountTypeKey, 1);
        // No social network serves this device: its log-in fails quietly, and the form comes back at the end of
        // the splash's wait.
        engine::Debug::LogWarning("Social sign-in: no social network is available on this device");
    }
}

void UILogin::ClearError() {
    if (ErrorText) {
        ErrorText->SetText("");
    }
}

void UILogin::LoginWithEmail() {
    ClearError();
    const std::string email = FieldText(EmailField);
    const std::string password = FieldText(PasswordField);
    // The size is counted in bytes: "abcde" has 5 and is refused, "abcdef" has 6 and passes.
    if (email.empty() || password.size() <= kShortestPassword) {
        SetErrorWindow("Email or Password is invalid. Check credentials and try again");
        return;
    }
    ChangeUI(2);
    // The account is stored before the gateway answers. The kind 2 makes GetInfo read this pair
    // back at the next start.
    engine::PlayerPrefs::SetString(kAccountEmailKey, email);
    GetWorld().Static<engine::CredentialStore>().Set(kAccountPasswordKey, password);
    engine::PlayerPrefs::SetInt(kAccountTypeKey, 2);
    BackendManager::GetInstance()->LoginWithEmail(email, password);
}

void UILogin::RegisterAccount() {
    ClearError();
    const std::string email = FieldText(RegisterEmailField);
    const std::string userName = FieldText(RegisterUserNameField);
    const std::string password = FieldText(RegisterPasswordField);
    if (email.empty() || userName.empty() || password.empty()) {
        SetErrorWindow("All fields are required.");
        return;
    }
    // Tested after the empty fields, so that a missing password gets the message about required
    // fields and not the one about length.
    if (password.size() <= kShortestPassword) {
        SetErrorWindow("Password must be longer than 5 characters.");
        return;
    }
    ChangeUI(2);
    // The same keys and kind as an e-mail sign-in, so the next start signs in with the new account
    // without asking.
    engine::PlayerPrefs::SetString(kAccountEmailKey, email);
    GetWorld().Static<engine::CredentialStore>().Set(kAccountPasswordKey, password);
    engine::PlayerPrefs::SetInt(kAccountTypeKey, 2);
    BackendManager::GetInstance()->RegisterAccount(email, userName, password);
}

void UILogin::ForgotPassword() {
    ClearError();
    const std::string email = FieldText(RecoveryEmailField);
    if (email.empty()) {
        SetErrorWindow("Please enter your email and retry!");
        return;
    }
    BackendManager::GetInstance()->ForgotPassword(email);
}

// The index is the position in Panels; one that matches no panel hides them all.
void UILogin::ChangePanel(std::int32_t index) {
    for (std::size_t i = 0; i < Panels.size(); ++i) {
        Show(Panels[i], static_cast<std::int32_t>(i) == index);
    }
}

void UILogin::QuitGame() {
    engine::Application::Quit();
}

void UILogin::ChangeUI(std::int32_t index) {
    struct State {
        bool icon, form;
        const char* text;
    };
    // Indexed by the state number, so the order of the rows matters. In each row exactly one of
    // icon and form is on.
    static constexpr State kStates[] = {{true, false, "CONNECTING TO THE SERVER..."},
                                        {false, true, ""},
                                        {true, false, "SYNCING TO THE SERVER..."},
                                        {true, false, "GETTING DATA FROM THE SERVER..."}};
    // An unknown state leaves the screen as it is.
    if (index < 0 || index >= static_cast<std::int32_t>(std::size(kStates))) {
        return;
    }
    const State& state = kStates[index];
    Show(BusyIcon, state.icon);
    Show(LoginScreen, state.form);
    if (BusyText) {
        BusyText->SetText(state.text);
    }
}

void UILogin::SetErrorWindow(const std::string& text) {
    Show(ErrorWindow, true);
    if (ErrorText) {
        ErrorText->SetText(Upper(text));
    }
}

void UILogin::OnLoggedIn() {
    ChangeUI(3);
}

// Ends with the form showing and the error window open. Unlike a notice, a failed sign-in also
// resets the gateway.
void UILogin::OnLoginFail(const std::string& text) {
    Show(LoginScreen, true);
    Show(BusyIcon, false);
    if (BusyText) {
        BusyText->SetText("");
    }
    SetErrorWindow(text);
    BackendManager::GetInstance()->Reset();
    ChangeUI(1);
}

// A notice (a clan load failure after a sign-in, say) is only shown: it never signs the player out.
void UILogin::OnNotice(const std::string& text) {
    SetErrorWindow(text);
}

void UILogin::OnReceiveData() {
    const std::string& required = BackendManager::GetInstance()->BundleID;
    // The versions are compared as plain text, so "1.0" and "1.0.0" count as different. An empty
    // requirement lets any version through.
    if (!required.empty() && required != ApplicationVersion) {
        Show(UpdateWindow, true);
        if (RunningVersionText) {
            RunningVersionText->SetText(ApplicationVersion);
        }
        if (RequiredVersionText) {
            RequiredVersionText->SetText(required);
        }
        if (BusyText) {
            BusyText->SetText("");
        }
        Show(BusyIcon, false);
        // IsLoadReady stays false here, so the end of the splash does not load the next scene
        // either.
        return;
    }
    IsLoadReady = true;
    if (IsSplashDone) {
        LoadNextScene();
    }
}

void UILogin::LoadNextScene() {
    if (BusyText) {
        BusyText->SetText("");
    }
    Show(BusyIcon, false);
    Show(LoginScreen, false);
    // The scene's own loader is preferred; without one the level is loaded directly.
    if (SceneLoader) {
        SceneLoader->LoadLevel(NextScene);
    } else {
        vx_UtilityHelper::LoadLevel(NextScene);
    }
}

void UILogin::UpdateBanUI(const std::string& reason, const std::string& expires) {
    Show(BanWindow, true);
    if (BanReasonText) {
        BanReasonText->SetText("YOU ARE BANNED DUE TO " + reason);
    }
    if (BanExpiryText) {
        // An empty expiry clears the line, so that the text of an earlier call does not remain.
        BanExpiryText->SetText(expires.empty() ? std::string() : "BAN EXPIRES IN " + expires);
    }
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::WindowToggle, "WindowToggle", 0);
ENGINE_REGISTER_COMPONENT(game::UILogin, "UILogin", 0);
