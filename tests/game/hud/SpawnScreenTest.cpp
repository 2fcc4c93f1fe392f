// The spawn menu pressed as a player presses it: spawn-location buttons with their marks and team-mate counts, the
// steps of the menu, the operator buttons (a locked one does nothing in a match) and the confirmation that spawns.
#include <gmock/gmock.h>

#include "HudMatch.h"
#include "game/core/PlayerProperties.h"
#include "game/core/PropertiesKeys.h"
#include "game/core/vx_GameManager.h"
#include "relay/client/RelayClient.h"

namespace {

using hudtest::kMenu;
using hudtest::kSpawnPanel;
using hudtest::kWindow0;
using hudtest::kWindow1;
using hudtest::kWindow2;

std::int32_t IntProperty(const relay::Player& player, std::string_view key) {
    auto it = player.props.find(key);
    return it == player.props.end() ? -100 : it->second.Or<std::int32_t>(-100);
}

TEST(SpawnScreen, PressesTakeEachPlayerFromTheSpawnMenuToASpawnedSoldier) {
    hudtest::HudMatch m;
    ASSERT_TRUE(m.Players({"Alice", "Bob", "Cleo"}, {})) << m.H().Trace();  // Delta, Recon, Delta
    ASSERT_TRUE(m.H().RunUntil(
        [&] { return m.Visible(0, kMenu) && m.Visible(1, kMenu) && m.Visible(2, kMenu); }, 10));
    const std::size_t alice = 0, bob = 1, cleo = 2;

    // Step 0: the random button and the team's two locations.
    EXPECT_TRUE(m.Visible(alice, kWindow0));
    EXPECT_FALSE(m.Visible(alice, kWindow1));
    EXPECT_EQ(m.Text(alice, kSpawnPanel + "/Location1"), "DELTA WEST");
    EXPECT_TRUE(m.Visible(alice, kSpawnPanel + "/Location2"));
    m.Tap(alice, kSpawnPanel + "/Location2");
    m.H().RunFor(0.5);
    EXPECT_FALSE(m.Interactable(alice, kSpawnPanel + "/Location2")) << "the chosen location is marked and held";
    EXPECT_TRUE(m.Interactable(alice, kSpawnPanel + "/Location0"));
    EXPECT_EQ(IntProperty(*m.PlayerIn(cleo, alice), game::PropertiesKeys::SpawnPoint), 1);
    EXPECT_EQ(m.Text(cleo, kSpawnPanel + "/Location2/Count"), "1") << "a team-mate's choice is counted";
    EXPECT_EQ(m.Text(bob, kSpawnPanel + "/Location2/Count"), "") << "the other side counts nothing of it";

    // Step 1: the operators; a locked one cannot be chosen in a match.
    m.Tap(alice, kWindow0 + "/Next");
    EXPECT_TRUE(m.Visible(alice, kWindow1));
    EXPECT_FALSE(m.Visible(alice, kSpawnPanel));
    EXPECT_FALSE(m.Interactable(alice, kWindow1 + "/DefenderPanel/Operator1"));
    m.Tap(alice, kWindow1 + "/DefenderPanel/Operator1");
    EXPECT_EQ(m.Text(alice, kWindow1 + "/OperatorName"), "Recruit");
    EXPECT_EQ(m.Text(alice, kWindow1 + "/OperatorClass"), "ASSAULT");

    // Steps 2 and confirm: the menu closes and the soldier spawns.
    m.Tap(alice, kWindow1 + "/Next");
    EXPECT_TRUE(m.Visible(alice, kWindow2));
    m.Tap(alice, kWindow2 + "/Confirm");
    EXPECT_FALSE(m.Visible(alice, kMenu));
    m.SpawnThroughMenu(bob, 0, 0);
    m.SpawnThroughMenu(cleo, 1, 0);
    ASSERT_TRUE(m.H().RunUntil([&] { return m.PlayerOwners(0).size() == 3 && m.PlayerOwners(1).size() == 3; }, 10));
    for (std::size_t i = 0; i < m.Count(); ++i) {
        EXPECT_NE(m.Manager(i)->OurPlayer.Get(), nullptr) << i;
        EXPECT_EQ(IntProperty(*m.PlayerIn(alice, i), game::PropertiesKeys::Operator), 0) << i;
    }
    EXPECT_EQ(IntProperty(*m.PlayerIn(bob, bob), game::PropertiesKeys::SpawnPoint), -1);
    EXPECT_EQ(m.Errors(), "");
}

}  // namespace
