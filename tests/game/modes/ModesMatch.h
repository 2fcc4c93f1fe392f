#pragma once
// Four players on the first map in one game mode, bots off, as the lobby brings them there: Alice, Bob, Cleo and
// Dan (Delta, Recon, Delta, Recon at the start). They press through their spawn menus as players do, and a test
// puts their soldiers where the objectives are, turns their view and presses interact. What each client's screen
// shows is kept as its transcript. On the harness's virtual time.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "HudMatch.h"
#include "engine/math/Vector3.h"
#include "game/core/GameMode.h"
#include "game/core/Team.h"

namespace game {
class BombDefuseManager;
class ConquestManager;
class HostageRescueManager;
class vx_GunRace;
class vx_SecureAreaManager;
}  // namespace game

namespace modestest {

constexpr std::size_t kAlice = 0, kBob = 1, kCleo = 2, kDan = 3;

class ModesMatch : public hudtest::HudMatch {
public:
    struct Room {
        game::GameMode mode = game::GameMode::TDM;
        std::int32_t timeRoom = 120;
        std::int32_t maxScore = 3;
    };
    explicit ModesMatch(std::uint64_t seed = 11);
    ~ModesMatch();

    // The four in the room, their transcripts recording; false (with the trace noted) when one did not get in.
    bool Start(const Room& room);
    // Runs, pressing through every spawn menu that opens, until `done` or `seconds` pass; whether it got there.
    bool Play(const std::function<bool()>& done, double seconds);
    // The next action phase with every soldier alive (the round modes), or everyone playing (the others).
    bool ToAction(double seconds = 120);
    // The clients on a side now.
    std::vector<std::size_t> OnTeam(game::Team team);
    game::Team TeamOf(std::size_t client);

    // The client's own soldier put at a point of the ground, looking at `at`; the physics and every client see it.
    void Place(std::size_t client, engine::Vector3 position, engine::Vector3 at);
    void Place(std::size_t client, engine::Vector3 position) {
        Place(client, position, position + engine::Vector3{0, 1.6f, 4});
    }
    // Turns the client's soldier and camera toward a point.
    void Face(std::size_t client, engine::Vector3 point);
    // The touch hub's events in the client's world: the interact button, a gadget-bar slot.
    void Interact(std::size_t client, bool pressed);
    void Gadget(std::size_t client, std::int32_t slot);
    // Interact held for `seconds`, then released.
    void HoldInteract(std::size_t client, double seconds);
    // One more player joins the running match (its transcript not kept); its index.
    std::size_t Newcomer(const std::string& name);
    // The "mt" of every game-mode message the client's relay delivered, in order.
    const std::vector<std::int32_t>& Received(std::size_t client) const;

    // A lethal hit on the victim's soldier by the killer; false when the killer sees none.
    bool Kill(std::size_t killer, std::size_t victim) { return Shoot(killer, victim, "AK47"); }
    // The client leaves the room for good.
    void Leave(std::size_t client);

    game::BombDefuseManager* Bomb(std::size_t client);
    game::HostageRescueManager* Hostage(std::size_t client);
    game::vx_SecureAreaManager* Area(std::size_t client);
    game::ConquestManager* Conquest(std::size_t client);
    game::vx_GunRace* Race(std::size_t client);
    // Where the objectives of the round's defended location stand in the client's world.
    engine::Vector3 SitePosition(std::size_t client, std::int32_t site);
    engine::Vector3 HostagePosition(std::size_t client);
    engine::Vector3 AreaPosition(std::size_t client);
    engine::Vector3 PointPosition(std::size_t client, std::int32_t point);
    // The extraction area's centre.
    static engine::Vector3 Extraction() { return {0, 1.05f, 44}; }

    // The transcript of a client; the lines containing `part`.
    const std::vector<std::string>& Transcript(std::size_t client) const { return m_lines.at(client); }
    std::vector<std::string> LinesWith(std::size_t client, const std::string& part) const;
    // Score lines and their amounts as the client's event hub raised them ("Hidden Objective 25").
    const std::vector<std::string>& Scores(std::size_t client) const { return m_scores.at(client); }
    std::size_t CountScores(std::size_t client, const std::string& score) const;

private:
    class MessageLog;
    void Watch(std::size_t client);

    std::vector<std::unique_ptr<MessageLog>> m_received;
    std::deque<std::vector<std::string>> m_lines;  // a deque: the transcripts take their addresses
    std::deque<std::vector<std::string>> m_scores;
};

}  // namespace modestest
