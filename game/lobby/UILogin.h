#pragma once
// The login scene's controller: the splash, the automatic sign-in by the account kind stored on the device, the
// sign-in, registration and recovery forms, errors, the ban and update windows, and the hand-over to the menu
// scene through the scene's loader. All back-end work goes through the gateway (BackendManager).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/CameraEffects.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/core/vx_SceneLoader.h"

namespace game {

// What a window's own buttons do to it (a close button hides its window): the scene binds them to this
// component on the window's object.
class WindowToggle : public engine::Component {
public:
    template <class M>
    static void Methods(M& m) {
        m("Hide", &WindowToggle::Hide);
        m("Show", &WindowToggle::Show);
        m("Toggle", &WindowToggle::Toggle);
    }
    void Hide();
    void Show();
    void Toggle();
};

class UILogin : public engine::Component {
public:
    // Device storage of the automatic sign-in.
    static constexpr const char* kAccountTypeKey = "AccountType";    // 0 device, 1 social, 2 e-mail
    static constexpr const char* kAccountEmailKey = "AccountEmail";  // preference
    static constexpr const char* kAccountPasswordKey = "AccountPW";  // credential store

    std::string NextScene = "MainMenu";
    std::string ApplicationVersion = "1.0";    // the running version, compared with the title data's "BundleID"
    engine::Ref<engine::GlitchEffect> Glitch;  // the camera's scan-line glitch: jitter and colour drift as one
    engine::Ref<engine::GameObject> SplashPanel;
    engine::Ref<engine::GameObject> LoginScreen;  // the sign-in form
    engine::Ref<engine::Text> BusyText;
    engine::Ref<engine::GameObject> BusyIcon;
    engine::Ref<engine::InputField> EmailField;
    engine::Ref<engine::InputField> PasswordField;
    std::vector<engine::Ref<engine::GameObject>> Panels;  // sign-in, registration, recovery, ...
    engine::Ref<engine::InputField> RegisterEmailField;
    engine::Ref<engine::InputField> RegisterUserNameField;
    engine::Ref<engine::InputField> RegisterPasswordField;
    engine::Ref<engine::InputField> RecoveryEmailField;
    engine::Ref<engine::GameObject> BanWindow;
    engine::Ref<engine::Text> BanReasonText;
    engine::Ref<engine::Text> BanExpiryText;
    engine::Ref<engine::GameObject> ErrorWindow;
    engine::Ref<engine::Text> ErrorText;
    engine::Ref<engine::GameObject> UpdateWindow;
    engine::Ref<engine::Text> RunningVersionText;
    engine::Ref<engine::Text> RequiredVersionText;
    engine::Ref<vx_SceneLoader> SceneLoader;

    template <class V>
    void Fields(V& v) {
        v("NextScene", NextScene);
        v("ApplicationVersion", ApplicationVersion);
        v("Glitch", Glitch);
        v("SplashPanel", SplashPanel);
        v("LoginScreen", LoginScreen);
        v("BusyText", BusyText);
        v("BusyIcon", BusyIcon);
        v("EmailField", EmailField);
        v("PasswordField", PasswordField);
        v("Panels", Panels);
        v("RegisterEmailField", RegisterEmailField);
        v("RegisterUserNameField", RegisterUserNameField);
        v("RegisterPasswordField", RegisterPasswordField);
        v("RecoveryEmailField", RecoveryEmailField);
        v("BanWindow", BanWindow);
        v("BanReasonText", BanReasonText);
        v("BanExpiryText", BanExpiryText);
        v("ErrorWindow", ErrorWindow);
        v("ErrorText", ErrorText);
        v("UpdateWindow", UpdateWindow);
        v("RunningVersionText", RunningVersionText);
        v("RequiredVersionText", RequiredVersionText);
        v("SceneLoader", SceneLoader);
    }
    template <class M>
    static void Methods(M& m) {
        m("LoginWithNative", &UILogin::LoginWithNative);
        m("LoginWithEmail", &UILogin::LoginWithEmail);
        m("RegisterAccount", &UILogin::RegisterAccount);
        m("ForgotPassword", &UILogin::ForgotPassword);
        m("ChangePanel", &UILogin::ChangePanel);
        m("QuitGame", &UILogin::QuitGame);
    }

    static UILogin* Instance();

    bool IsLoadReady = false;  // the title data arrived and allows moving on
    bool IsSplashDone = false;

    // 0 the device account (standing in for the game platform's), 1 the social network's.
    void LoginWithNative(std::int32_t kind);
    void LoginWithEmail();
    void RegisterAccount();
    void ForgotPassword();
    void ChangePanel(std::int32_t index);
    void QuitGame();
    // Busy states: 0 connecting, 1 the form, 2 syncing, 3 getting data.
    void ChangeUI(std::int32_t index);
    void SetErrorWindow(const std::string& text);
    void UpdateBanUI(const std::string& reason, const std::string& expires);

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    engine::Routine Splash();
    engine::Routine GlitchTransition(bool show);
    void GetInfo();
    void OnLoggedIn();
    void OnReceiveData();
    void OnLoginFail(const std::string& text);
    void OnNotice(const std::string& text);
    void LoadNextScene();
    void ClearError();
};

}  // namespace game
