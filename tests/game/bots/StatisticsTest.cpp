// Bot statistics on every client and the kills of and by bots: a bot's kill of a bot counts for both on every
// client; a player's kill of a bot scores for the player (and its team in the kill-scoring modes; in the gun game
// it is a step up the ladder) and not in the bots' statistics; a bot's kill of a player scores for the bot's side;
// and the text the whole list travels in.
#include <gtest/gtest.h>

#include "BotMatch.h"
#include "engine/core/GameObject.h"
#include "engine/files/EnumNames.h"
#include "engine/net/NetworkViewComponent.h"
#include "engine/physics/Collider.h"
#include "game/bots/vx_AIMananger.h"
#include "game/bots/vx_AIShooterAgent.h"
#include "game/core/MatchReferences.h"
#include "game/core/PlayerProperties.h"
#include "game/core/vx_GameManager.h"
#include "game/hud/vx_UIReferences.h"
#include "game/modes/GunRaceLadder.h"
#include "game/player/ThirdPersonInstancer.h"
#include "game/player/vx_BodyPart.h"
#include "game/player/vx_BodyPartManager.h"
#include "game/player/vx_PlayerDamageManager.h"
#include "game/player/vx_PlayerSync.h"

namespace {

using bottest::BotMatch;
using game::BotRoster;
using game::Team;

// Reads the score from the client's own relay, so the result is what that client has received and
// not the master's value. The client must be in a room, because CurrentRoom is dereferenced
// unchecked.
std::int32_t Score(BotMatch& m, std::size_t client, Team team) {
    return game::PlayerProperties::GetRoomScore(*m.Relay(client).CurrentRoom(), team);
}

// The name of the master's first record of that team.
std::string FirstOf(BotMatch& m, Team team) {
    // A negative index means the team has no record and becomes an empty name. The name found on
    // the master serves as the key on every client, since GetStats and Agent look bots up by name.
    const std::int32_t index = m.Bots(m.Master())->GetStatIDByTeam(team);
    return index < 0 ? std::string() : m.Bots(m.Master())->BotsStatistics[static_cast<std::size_t>(index)].Name;
}

TEST(BotStatistics, TheWholeListTravelsAsOneTextAndItsParseStopsAtABadRecord) {
    const std::vector<BotRoster::BotsStats> two = {{"A", 1, 0, 50, Team::Delta, 1001},
                                                   {"B", 0, 1, 0, Team::Recon, 2001}};
    // Fields are joined by commas in declaration order, the team is written as its number (Delta
    // 1, Recon 2), and a bar closes every record, the last one too.
    EXPECT_EQ(BotRoster::StatsText(two), "A,1,0,50,1,1001|B,0,1,0,2,2001|");
    EXPECT_EQ(BotRoster::StatsText({}), "");
    struct Case {
        const char* text;
        std::size_t records;
    };
    // An empty record between two bars is skipped and parsing goes on, and a missing final bar
    // does no harm. A short record, a letter in a number ("x", "20x1") or an unknown team such as
    // 9 ends the parse: "A...|B,0,1|C..." gives 1 record, because the valid C after the bad B is
    // dropped as well.
    for (const Case c : {Case{"A,1,0,50,1,1001|B,0,1,0,2,2001|", 2}, Case{"A,1,0,50,1,1001||B,0,1,0,2,2001|", 2},
                         Case{"A,1,0,50,1,1001", 1}, Case{"", 0}, Case{"A,1,0,50,1,1001|B,0,1|C,0,0,0,1,5|", 1},
                         Case{"A,1,0,50,1,1001|B,x,1,0,2,2001|C,0,0,0,1,5|", 1}, Case{"A,1,0,50,9,1001|", 0},
                         Case{"A,1,0,50,1,1001|B,0,1,0,2,20x1|", 1}}) {
        const std::vector<BotRoster::BotsStats> parsed = BotRoster::ParseStats(c.text);
        EXPECT_EQ(parsed.size(), c.records) << c.text;
        // Two of the cases yield no record, and front() on an empty vector is undefined. Every
        // other case starts with the same A record, so that one must survive whatever follows it.
        if (!parsed.empty()) {
            EXPECT_EQ(parsed.front(), two.front()) << c.text;
        }
    }
    EXPECT_EQ(BotRoster::ParseStats("A,1,0,50,1,1001|B,0,1,0,2,2001|"), two);
}

TEST(BotStatistics, ABotKillingABotCountsForBothOnEveryClient) {
    BotMatch m;
    ASSERT_TRUE(m.Players({"Alice", "Bob"}, BotMatch::Room())) << m.H().Trace();
    m.Pacify();
    m.H().RunFor(1);
    // The two names come from opposite sides, so the hit is not one between team mates.
    const std::string killer = FirstOf(m, Team::Delta), victim = FirstOf(m, Team::Recon);
    game::vx_AIShooterAgent* shooter = m.Agent(0, killer);
    game::vx_AIShooterAgent* target = m.Agent(0, victim);
    ASSERT_TRUE(shooter && target);
    // Copied by value: the checks below need the figures from before the kill, and a pointer would
    // show the updated record.
    const BotRoster::BotsStats before = *m.Bots(0)->GetStats(killer);
    const std::int32_t deltaScore = Score(m, 0, Team::Delta);
    {
        // The scope makes the master's world the current one for the damage call. It closes before
        // the harness steps all the clients again.
        engine::World::Scope scope(m.World(0));
        target->DoDamage(500, "AK47", shooter->GetTransform().Position(), shooter->View()->ViewId(), true, Team::Delta);
    }
    // Gives the kill time to reach the other clients before each one's own list, feed and room are
    // checked.
    m.H().RunFor(0.5);
    for (std::size_t i = 0; i < m.Count(); ++i) {
        SCOPED_TRACE("client " + std::to_string(i));
        const BotRoster::BotsStats* k = m.Bots(i)->GetStats(killer);
        const BotRoster::BotsStats* v = m.Bots(i)->GetStats(victim);
        ASSERT_TRUE(k && v);
        EXPECT_EQ(k->Kills, before.Kills + 1);
        EXPECT_EQ(k->Score, before.Score + 50);
        EXPECT_EQ(v->Deaths, 1);
        EXPECT_EQ(m.LastFeedLine(i), killer + " > " + victim);
        // The score taken on client 0 is the baseline for every client, because the room's score
        // is meant to be the same everywhere.
        EXPECT_EQ(Score(m, i, Team::Delta), deltaScore + 1) << "the master raises the killer's side";
    }
    EXPECT_EQ(m.Errors(), "");
}

TEST(BotStatistics, APlayerKillingABotScoresForThePlayerAndForItsTeamOnlyInTheKillModes) {
    // TDM is a kill-scoring mode and GR is not. Each pass builds its own match, so no kill carries
    // over from one mode to the next.
    for (const game::GameMode mode : {game::GameMode::TDM, game::GameMode::GR}) {
        SCOPED_TRACE(engine::EnumToName(mode));
        BotMatch m;
        ASSERT_TRUE(m.Players({"Alice", "Bob"}, BotMatch::Room(mode))) << m.H().Trace();
        m.Pacify();
        const std::string bot = FirstOf(m, Team::Delta);  // Bob plays on Recon
        // Client 1 is Bob, so the target has to be a Delta bot for the kill to be one of an enemy.
        ASSERT_TRUE(m.ShootBot(1, bot));
        m.H().RunFor(0.5);
        EXPECT_EQ(m.LastFeedLine(1), "Bob > " + bot);
        EXPECT_EQ(m.Agent(0, bot), nullptr) << "the master removed it";
        for (std::size_t i = 0; i < m.Count(); ++i) {
            EXPECT_EQ(game::PlayerProperties::GetKills(*m.PlayerIn(i, 1)), 1) << "client " << i;
            EXPECT_EQ(Score(m, i, Team::Recon), mode == game::GameMode::TDM ? 1 : 0) << "client " << i;
            // The record outlives the removed agent: GetStats still finds the bot by name, with
            // its deaths unchanged.
            EXPECT_EQ(m.Bots(i)->GetStats(bot)->Deaths, 0) << "a player's kill is not a bot statistic";
        }
        {
            // MatchReferences::Instance() is looked up in the current world, so Bob's world must
            // be current to reach his ladder and not another client's.
            engine::World::Scope scope(m.World(1));
            const game::GunRaceLadder* race = game::MatchReferences::Instance()->UIReferences->GunRace.Get();
            ASSERT_NE(race, nullptr);
            EXPECT_EQ(race->CurrentLocalGunKill, mode == game::GameMode::GR ? 1 : 0) << "the gun game's climb";
        }
        EXPECT_EQ(m.Errors(), "");
    }
}

TEST(BotStatistics, ABotKillingAPlayerKillsOutrightAndScoresForTheBotsSide) {
    // Both victims are needed because the hit takes a different path for each: client 0 is the
    // master that runs the bots, client 1 only has a copy there.
    for (const std::size_t victim : {std::size_t{0}, std::size_t{1}}) {  // the master's own soldier, another's
        SCOPED_TRACE("victim " + std::to_string(victim));
        BotMatch m;
        ASSERT_TRUE(m.Players({"Alice", "Bob"}, BotMatch::Room())) << m.H().Trace();
        m.Pacify();
        // Spawn menus may open at different moments, so each pass presses those that are open and
        // then waits: 40 passes of 0.25 s allow up to 10 s.
        for (int tries = 0; tries < 40 && !m.AllPlaying(); ++tries) {
            m.SpawnThroughOpenMenus();
            m.H().RunFor(0.25);
        }
        ASSERT_TRUE(m.AllPlaying());
        const Team victimTeam = m.Manager(victim)->LocalPlayerTeam;
        const Team botTeam = victimTeam == Team::Delta ? Team::Recon : Team::Delta;
        const std::string bot = FirstOf(m, botTeam);
        const std::int32_t before = Score(m, 0, botTeam);
        // Set on the victim's own client only. For victim 1 the master's copy keeps its health, so
        // the death has to be worked out by the owner.
        m.OwnSoldier(victim)->health = 30;  // the owner decides: a hit of 40 is lethal
        {
            // What a bot's shot does on the master: the master's own soldier takes a record, another player's copy
            // a hit on a hit box; a bot's hit always kills outright.
            engine::World::Scope scope(m.World(0));
            if (victim == 0) {
                game::vx_OnDamageInfo info;
                info.mDamage = 40;
                // The bot is named as the source by its name, which is what the feed line below
                // must show.
                info.mFrom = bot;
                info.mWeapon = "AK47";
                info.InstaKill = true;
                m.OwnSoldier(0)->GetDamage(info);
            } else {
                // The arguments are the client looking and the player looked at: client 0's copy
                // of Bob's soldier.
                game::vx_PlayerDamageManager* copy = m.LiveCopy(0, 1);
                ASSERT_NE(copy, nullptr);
                game::vx_BodyPart* part =
                    copy->PlayerSync->TPInstance->m_BodyPartManager->HitBoxes[1]->GetComponent<game::vx_BodyPart>();
                part->GetDamage(40, bot, "AK47", engine::Vector3::zero, true);
            }
        }
        m.H().RunFor(0.5);
        EXPECT_FALSE(m.Alive(victim)) << "dead, not knocked down";
        EXPECT_EQ(m.LastFeedLine(0), bot + " > " + (victim == 0 ? "Alice" : "Bob"));
        // Read on the client that did not die: client 1 for victim 0, and client 0 for victim 1.
        EXPECT_EQ(Score(m, 1 - victim, botTeam), before + 1);
        EXPECT_EQ(m.Bots(0)->GetStats(bot)->Kills, 0) << "a bot's kill of a player is not a bot statistic";
        EXPECT_EQ(m.Errors(), "");
    }
}

}  // namespace
