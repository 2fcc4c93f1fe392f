// A dead bot's way back: its object goes 0.2 s after the death, its body lies 5 s in its death pose, and each
// dead bot comes back 5 s after its own death with its name, team and counters, unless it was deleted meanwhile.
#include <gtest/gtest.h>

#include "BotMatch.h"
#include "engine/core/GameObject.h"
#include "engine/net/NetworkViewComponent.h"
#include "game/bots/vx_AIAnimation.h"
#include "game/bots/vx_AIMananger.h"
#include "game/bots/vx_AIShooterAgent.h"

namespace {

using bottest::BotMatch;
using game::BotRoster;
using game::Team;

// Each test kills named Recon bots on the master, client 0, then steps the simulated clock to just
// before and just after a deadline and compares what the clients hold. Kill only sends the hit, so
// a test must run the clock before it can see the death. Back asks every client whether the bot
// lives again, while the master's SpawningBots queue shows who still waits. The fixture keeps
// names rather than agent pointers, since a bot comes back with another view id.
class BotRespawn : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m.Players({"Alice", "Bob"}, BotMatch::Room())) << m.H().Trace();
        // The tests compare exact kills and deaths, so fights among the bots themselves must not
        // add any.
        m.Pacify();
        const auto& records = m.Bots(0)->BotsStatistics;
        for (const BotRoster::BotsStats& r : records) {
            (r.Team == Team::Delta ? delta : recon).push_back(r.Name);
        }
        ASSERT_GE(recon.size(), 2u);
    }
    // The first Delta bot kills `victim` on the master.
    void Kill(const std::string& victim) {
        game::vx_AIShooterAgent* shooter = m.Agent(0, delta.front());
        game::vx_AIShooterAgent* target = m.Agent(0, victim);
        ASSERT_TRUE(shooter && target) << victim;
        engine::World::Scope scope(m.World(0));
        // 500 is far above a bot's 100 health, so one hit kills. The flag true marks a bot's hit,
        // credited through the shooter's view id, and the team must differ from the victim's
        // because hits from its own team change nothing.
        target->DoDamage(500, "AK47", shooter->GetTransform().Position(), shooter->View()->ViewId(), true, Team::Delta);
    }
    // The bot is back, alive, on every client.
    bool Back(const std::string& name) {
        for (std::size_t i = 0; i < m.Count(); ++i) {
            game::vx_AIShooterAgent* bot = m.Agent(i, name);
            // Both states of a dead bot count as away: the dead object that still stands for 0.2
            // s, and no object of that name after that.
            if (!bot || bot->death) {
                return false;
            }
        }
        return true;
    }

    BotMatch m;
    std::vector<std::string> delta, recon;
};

TEST_F(BotRespawn, TwoBotsDyingASecondApartComeBackEach5sAfterItsOwnDeathWithNameAndCounters) {
    const std::string first = recon[0], second = recon[1];
    // Read before the kill, because the record takes the new object's id when the bot returns.
    const std::int32_t firstView = m.Agent(0, first)->View()->ViewId();
    Kill(first);
    m.H().RunFor(1);
    Kill(second);
    m.H().RunFor(3.9);  // 4.9 s after the first death
    EXPECT_FALSE(Back(first));
    // Now 5.1 s after the first death but only 4.1 s after the second, so a timer shared by both
    // bots would fail one of the next two checks.
    m.H().RunFor(0.2);
    EXPECT_TRUE(Back(first));
    EXPECT_FALSE(Back(second));
    m.H().RunFor(1);
    EXPECT_TRUE(Back(second));
    m.Pacify();
    for (std::size_t i = 0; i < m.Count(); ++i) {
        SCOPED_TRACE("client " + std::to_string(i));
        for (const std::string& name : {first, second}) {
            const BotRoster::BotsStats* record = m.Bots(i)->GetStats(name);
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(record->Deaths, 1) << name;
            EXPECT_EQ(record->Team, Team::Recon) << name;
            EXPECT_EQ(record->ViewID, m.Agent(i, name)->View()->ViewId()) << "the new object's id, " << name;
            EXPECT_EQ(m.Agent(i, name)->AITeam, Team::Recon);
        }
        EXPECT_NE(m.Bots(i)->GetStats(first)->ViewID, firstView);
        EXPECT_EQ(m.Bots(i)->GetStats(delta.front())->Kills, 2);
    }
    EXPECT_TRUE(m.Bots(0)->SpawningBots.empty());
    EXPECT_EQ(m.Errors(), "");
}

TEST_F(BotRespawn, ADeletedBotStaysAwayAndTheOtherComesBackOnItsOwnTime) {
    for (const bool deleteFirst : {true, false}) {
        SCOPED_TRACE(deleteFirst ? "the first queued deleted" : "the last queued deleted");
        // The second round takes the other two of the four Recon bots (five places less Bob's), as
        // the first round deleted one of its pair.
        const std::string first = recon[deleteFirst ? 0 : 2], second = recon[deleteFirst ? 1 : 3];
        Kill(first);
        m.H().RunFor(1);
        Kill(second);
        m.H().RunFor(0.5);
        ASSERT_EQ(m.Bots(0)->SpawningBots.size(), 2u);
        const std::string gone = deleteFirst ? first : second, kept = deleteFirst ? second : first;
        {
            engine::World::Scope scope(m.World(0));
            m.Bots(0)->DeleteBot(gone);
        }
        // At this point 1.5 s have passed since the first death and 0.5 s since the second, which
        // leaves 5 - 0.5 = 4.5 s or 5 - 1.5 = 3.5 s.
        const double keptBack = deleteFirst ? 4.5 : 3.5;  // from now, its own 5 s
        m.H().RunFor(keptBack - 0.1);
        EXPECT_FALSE(Back(kept));
        m.H().RunFor(0.2);
        EXPECT_TRUE(Back(kept));
        // Runs well past the deleted bot's own 5 s, so a leftover queue entry would have brought
        // it back by now.
        m.H().RunFor(3);
        EXPECT_FALSE(Back(gone));
        for (std::size_t i = 0; i < m.Count(); ++i) {
            EXPECT_EQ(m.Bots(i)->GetStats(gone), nullptr) << "client " << i;
        }
        EXPECT_TRUE(m.Bots(0)->SpawningBots.empty());
        m.Pacify();
    }
    EXPECT_EQ(m.Errors(), "");
}

TEST_F(BotRespawn, TheObjectGoesAfterAFifthOfASecondAndTheBodyAfterFive) {
    const std::string victim = recon[0];
    game::vx_AIShooterAgent* bot = m.Agent(0, victim);
    // Held from before the kill, because the death clears the bot's AIAnim and the body could not
    // be reached through it afterwards.
    engine::Ref<game::vx_AIAnimation> body = bot->AIAnim;
    ASSERT_TRUE(body);
    Kill(victim);
    // Stops at the frame of the death, so the times below count from the death and not from the
    // hit; ten frames is the limit if it never comes.
    for (int frames = 0; frames < 10 && !bot->death; ++frames) {
        m.H().Step(1);  // the hit's way through the server
    }
    ASSERT_TRUE(bot->death);
    EXPECT_EQ(bot->AIAnim.Get(), nullptr) << "the body left its bot";
    EXPECT_EQ(body->GetTransform().Parent(), nullptr);
    m.H().RunFor(0.15);
    EXPECT_EQ(m.Agent(0, victim), bot) << "still there, dead";
    m.H().RunFor(0.1);
    EXPECT_EQ(m.Agent(0, victim), nullptr);
    EXPECT_FALSE(bot->GetGameObject().ActiveInHierarchy()) << "back in its pool";
    EXPECT_EQ(bot->GetGameObject().Name(), "AISoldier");
    EXPECT_TRUE(body->GetGameObject().ActiveInHierarchy());
    m.H().RunFor(4.6);
    EXPECT_TRUE(body->GetGameObject().ActiveInHierarchy()) << "the death pose, 4.85 s after the death";
    m.H().RunFor(0.3);
    // Pooled 5 s after the death: idle, or already worn again by the bot that came back at the same time.
    EXPECT_TRUE(!body->GetGameObject().ActiveInHierarchy() || (body->AI && !body->AI->death)) << "no death pose";
}

}  // namespace
