// The login scene by presses from "UserLogin": the automatic sign-in by the stored kind, the forms' checks, the
// title data's timing and version check, a ban, a late notice, and a second account after a first.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "LobbyClients.h"
#include "LobbyWorld.h"
#include "backend/core/Backend.h"
#include "backend/core/ServiceContext.h"
#include "game/lobby/BackendManager.h"
#include "game/lobby/DBManager.h"
#include "game/lobby/LobbyPaths.h"
#include "game/lobby/UILogin.h"

namespace {

using namespace game::LobbyPaths;
using lobbytest::LobbyClients;

constexpr const char* kEmail = "ann@players.test";
constexpr const char* kPassword = "ann-secret";

// The manager is looked up inside the world's scope, because a test may hold several client worlds
// at once. The instance is used unchecked, so the world must have loaded its scene before this is
// called.
bool SignedIn(engine::World& world) {
    engine::World::Scope scope(world);
    return !game::BackendManager::GetInstance()->userId.empty();
}

TEST(LoginScene, TheStoredKindSignsInAutomaticallyOnlyWithWhatItNeeds) {
    struct Case {
        const char* what;
        std::optional<int> kind;
        bool email, password;
        bool signsIn;
    };
    // Kind 2 needs both the e-mail and the password, kind 0 needs neither, and kind 1 ends at the
    // form. Each case gets its own clients and back end, so no stored sign-in or session carries
    // over.
    for (const Case& c :
         {Case{"nothing stored", std::nullopt, false, false, false}, Case{"e-mail and password", 2, true, true, true},
          Case{"e-mail without password", 2, true, false, false},
          Case{"password without e-mail", 2, false, true, false}, Case{"the device's account", 0, false, false, true},
          Case{"the social network (none here)", 1, false, false, false}}) {
        LobbyClients clients;
        clients.MakeAccount(kEmail, "Ann", kPassword);
        engine::World& world = clients.Add("ann");
        clients.StoreSignIn(world, c.kind, c.email ? std::optional<std::string>(kEmail) : std::nullopt,
                            c.password ? std::optional<std::string>(kPassword) : std::nullopt);
        clients.Load(world);
        // The splash and its waits take eight seconds; the form or the menu follows.
        clients.H().RunFor(7.5);
        EXPECT_FALSE(clients.Visible(world, kSignIn)) << c.what << ": no form during the splash";
        // The result is kept and not asserted, since staying in the login scene is the right
        // outcome for four of the six cases. With the 7.5 seconds above, the wait reaches 12.5
        // seconds, well past the splash.
        const bool moved = clients.WaitFor([&] { return clients.Scene(world) == "MainMenu"; }, 5);
        EXPECT_EQ(moved, c.signsIn) << c.what;
        EXPECT_EQ(SignedIn(world), c.signsIn) << c.what;
        if (!c.signsIn) {
            EXPECT_TRUE(clients.Visible(world, kSignIn)) << c.what;
            // A stored e-mail fills the form even when it was not enough to sign in; without one
            // the field is empty.
            EXPECT_EQ(clients.Text(world, kSignInEmail), c.email ? kEmail : "") << c.what;
        }
    }
}

// Five characters is the longest password refused and six the shortest accepted, so "12345" and
// "123456" test both sides of the limit. The two forms word the refusal differently: the sign-in
// form does not say that the length is at fault.
TEST(LoginScene, APasswordMustBeLongerThanFiveCharactersInBothForms) {
    LobbyClients clients;
    engine::World& world = clients.Start("ann");
    ASSERT_TRUE(clients.WaitVisible(world, kSignIn));
    clients.Type(world, kSignInEmail, kEmail);
    clients.Type(world, kSignInPassword, "12345");
    clients.Tap(world, kSignInButton);
    EXPECT_EQ(clients.Text(world, kErrorText), "EMAIL OR PASSWORD IS INVALID. CHECK CREDENTIALS AND TRY AGAIN");
    EXPECT_TRUE(clients.Visible(world, kSignIn)) << "nothing was sent";
    clients.Tap(world, kErrorClose);
    clients.Tap(world, kToRegister);
    clients.Type(world, kRegisterEmail, kEmail);
    clients.Type(world, kRegisterUserName, "Ann");
    clients.Type(world, kRegisterPassword, "12345");
    clients.Tap(world, kRegisterButton);
    EXPECT_EQ(clients.Text(world, kErrorText), "PASSWORD MUST BE LONGER THAN 5 CHARACTERS.");
    clients.Tap(world, kErrorClose);
    // The password is still the five-character one typed last, so two checks could fail here. The
    // message shows that an empty field is reported ahead of a short password.
    clients.Type(world, kRegisterUserName, "");
    clients.Tap(world, kRegisterButton);
    EXPECT_EQ(clients.Text(world, kErrorText), "ALL FIELDS ARE REQUIRED.");
    clients.Tap(world, kErrorClose);
    clients.Type(world, kRegisterUserName, "Ann");
    clients.Type(world, kRegisterPassword, "123456");
    clients.Tap(world, kRegisterButton);
    // Read straight after the press, while the request is still under way; the wait below then
    // lets the reply arrive.
    EXPECT_EQ(clients.Text(world, kBusyText), "SYNCING TO THE SERVER...");
    ASSERT_TRUE(clients.WaitFor([&] { return SignedIn(world); }, 5));
    // The next run signs in with what the registration stored; a six-character password passes the sign-in form.
    engine::World& again = clients.Add("ann again");
    clients.StoreSignIn(again, 2, kEmail, "123456");
    clients.Load(again);
    EXPECT_TRUE(clients.WaitFor([&] { return clients.Scene(again) == "MainMenu"; }, 15));
}

TEST(LoginScene, TheMenuFollowsTheTitleDataAndTheSplashWhicheverComesSecond) {
    LobbyClients clients;
    clients.MakeAccount(kEmail, "Ann", kPassword);
    // Before the splash ends: the automatic sign-in's title data waits for it.
    engine::World& early = clients.Add("early");
    clients.StoreSignIn(early, 2, kEmail, kPassword);
    clients.Load(early);
    // Six seconds is long enough for the sign-in to finish but short of the eight-second splash.
    // The player is therefore signed in while the scene has not changed; four more seconds take
    // the total to ten, past the splash.
    clients.H().RunFor(6);
    EXPECT_TRUE(SignedIn(early));
    EXPECT_EQ(clients.Scene(early), "UserLogin");
    EXPECT_TRUE(clients.WaitFor([&] { return clients.Scene(early) == "MainMenu"; }, 4));
    // After it: the form's sign-in moves on as soon as its title data is in (through the loader's fades).
    engine::World& late = clients.Start("late");
    ASSERT_TRUE(clients.WaitVisible(late, kSignIn));
    clients.Type(late, kSignInEmail, kEmail);
    clients.Type(late, kSignInPassword, kPassword);
    clients.Tap(late, kSignInButton);
    // Two seconds is far less than the splash, so this would fail if a sign-in from the form had
    // to wait for the splash again.
    EXPECT_TRUE(clients.WaitFor([&] { return clients.Scene(late) == "MainMenu"; }, 2));
}

TEST(LoginScene, ARequiredVersionOtherThanTheRunningOneHoldsTheUpdateWindow) {
    struct Case {
        std::optional<std::string> bundle;
        bool movesOn;
    };
    // No entry, an empty entry and the running version "1.0" all let the player through; "2.0"
    // does not. The title data is set before the client loads, so the sign-in already reads it.
    for (const Case& c : {Case{std::nullopt, true}, Case{"", true}, Case{"1.0", true}, Case{"2.0", false}}) {
        LobbyClients clients;
        clients.MakeAccount(kEmail, "Ann", kPassword);
        if (c.bundle) {
            ASSERT_TRUE(clients.Service().Operator().SetTitleData("BundleID", *c.bundle));
        }
        engine::World& world = clients.Add("ann");
        clients.StoreSignIn(world, 2, kEmail, kPassword);
        clients.Load(world);
        // For "2.0" the full twenty seconds pass without a scene change, which shows that the
        // window holds the player and does not merely delay the menu.
        EXPECT_EQ(clients.WaitFor([&] { return clients.Scene(world) == "MainMenu"; }, 20), c.movesOn)
            << c.bundle.value_or("none");
        if (!c.movesOn) {
            EXPECT_TRUE(clients.Visible(world, kUpdateWindow));
            EXPECT_EQ(clients.Text(world, kUpdateWindow + "/Running"), "1.0");
            EXPECT_EQ(clients.Text(world, kUpdateWindow + "/Required"), "2.0");
        }
    }
}

TEST(LoginScene, ABannedAccountSeesItsBanFromTheRefusalItself) {
    struct Case {
        backend::Timestamp seconds;
        bool expiryShown;
    };
    // A ban of 3600 seconds shows an expiry line. A length of 0 stands for a ban without an end,
    // so no such line may appear.
    for (const Case& c : {Case{3600, true}, Case{0, false}}) {
        LobbyClients clients;
        const std::string id = clients.MakeAccount(kEmail, "Ann", kPassword);
        ASSERT_TRUE(clients.Service().Operator().Ban(id, "cheating", c.seconds));
        engine::World& world = clients.Add("ann");
        clients.StoreSignIn(world, 2, kEmail, kPassword);
        clients.Load(world);
        ASSERT_TRUE(clients.WaitVisible(world, kBanWindow, 10));
        EXPECT_EQ(clients.Text(world, kBanReason), "YOU ARE BANNED DUE TO cheating");
        // Searching backwards from position 0 can match at the start alone, so this is a "starts
        // with" test. The remaining time after the prefix is left unchecked because it depends on
        // when the window opened.
        EXPECT_EQ(clients.Text(world, kBanExpiry).rfind("BAN EXPIRES IN ", 0) == 0, c.expiryShown)
            << clients.Text(world, kBanExpiry);
        EXPECT_TRUE(clients.Visible(world, kErrorWindow));
        EXPECT_FALSE(SignedIn(world));
        // Ten more seconds outlast the splash, so its end does not carry a banned player to the
        // menu.
        clients.H().RunFor(10);
        EXPECT_EQ(clients.Scene(world), "UserLogin");
    }
}

TEST(LoginScene, ALateNoticeIsShownAndSignsNobodyOut) {
    LobbyClients clients;
    clients.MakeAccount(kEmail, "Ann", kPassword);
    engine::World& world = clients.Add("ann");
    clients.StoreSignIn(world, 2, kEmail, kPassword);
    clients.Load(world);
    // Waiting for the sign-in and not for the menu puts the notice in the gap between the two,
    // while the login scene is still up. The last check shows that the scene change still goes
    // ahead after it.
    ASSERT_TRUE(clients.WaitFor([&] { return SignedIn(world); }, 10));
    {
        engine::World::Scope scope(world);
        game::BackendManager::GetInstance()->OnBackendMessageCall("FAILD TO LOAD CLAN DATA");
    }
    EXPECT_EQ(clients.Text(world, kErrorText), "FAILD TO LOAD CLAN DATA");
    EXPECT_TRUE(SignedIn(world));
    EXPECT_TRUE(clients.WaitFor([&] { return clients.Scene(world) == "MainMenu"; }, 10));
}

TEST(LoginScene, ASecondAccountAfterLoggingOutSeesNothingOfTheFirst) {
    LobbyClients clients;
    const std::string ann = clients.MakeAccount(kEmail, "Ann", kPassword);
    // Totals are one string split by percent signs, with the kills first. They are written before
    // the client signs in, so it loads them on its way to the home window.
    ASSERT_TRUE(clients.Service().Players().UpdatePlayerData(
        backend::Caller{ann}, backend::UpdatePlayerDataRequest{"", {{"PlayerData", "10%5%1200%3600%4%2%6%150"}}, {}}));
    engine::World& world = clients.Add("device");
    clients.StoreSignIn(world, 2, kEmail, kPassword);
    clients.Load(world);
    ASSERT_TRUE(clients.ReachHome(world));
    {
        engine::World::Scope scope(world);
        // This proves that Ann's totals really were loaded; without it, the zero expected after
        // the logout would prove nothing.
        EXPECT_EQ(game::DBManager::Kill(), 10);
    }
    clients.Tap(world, kHomeLogOut);
    clients.Tap(world, kMessageOk);
    ASSERT_TRUE(clients.WaitFor([&] { return clients.Scene(world) == "UserLogin"; }, 5));
    {
        engine::World::Scope scope(world);
        // The totals are read through static functions, so they would outlive the scene change
        // unless logging out cleared them.
        EXPECT_EQ(game::DBManager::Kill(), 0) << "the first account's totals are gone with it";
        EXPECT_TRUE(game::BackendManager::GetInstance()->Leaderboardlist.empty());
    }
    // A registration after it: the new account is the one shown, sent and named on the relay.
    ASSERT_TRUE(clients.RegisterAndReachHome(world, "Bea"));
    EXPECT_EQ(clients.Relay(world).Nickname(), "Bea");
    EXPECT_EQ(clients.Text(world, "MenuUI/TopBar/PlayerName"), "Bea");
    engine::World::Scope scope(world);
    EXPECT_EQ(game::DBManager::Kill(), 0);
    // Compared by id and not by name, as the id is what ties requests to an account.
    EXPECT_NE(game::BackendManager::GetInstance()->userId, ann);
}

}  // namespace
