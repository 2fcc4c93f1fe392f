/*
 * Runs capture points held by two teams, Delta and Recon. Zone entries, exits and the local
 * player's death are sent out as point statuses; RpcChangePointState applies a received status to
 * the per-point actor lists, and the head count there decides whether a capture starts, halts or
 * is dropped. OnDomine then records the new owner, and ManageTickets on the master client turns
 * ownership into team score at a fixed interval. A newcomer gets the state as text from the master
 * client, written by SnapshotText and read back by ParseSnapshot, so those two must change
 * together.
 */
#include "game/modes/ConquestManager.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/files/EnumNames.h"
#include "game/core/PlayerProperties.h"
#include "game/core/vx_EventHandler.h"
#include "game/core/vx_GameTexts.h"
#include "game/core/vx_NetworkCallbacks.h"
#include "game/core/vx_RoomSettings.h"
#include "game/core/vx_RoundTime.h"
#include "game/hud/vx_UIReferences.h"
#include "game/modes/ConquestPointBase.h"
#include "game/modes/MatchAccess.h"

namespace game {

namespace {

void ShowContested(bool show) {
    vx_UIReferences* ui = modes::UI();
    if (ui && ui->ContestedUI) {
        ui->ContestedUI->SetActive(show);
    }
}

void HideCaptureBar() {
    if (vx_UIReferences* ui = modes::UI()) {
        ui->SetDomineBar(false, 0);
    }
}

bool Contains(const std::vector<std::int32_t>& list, std::int32_t actor) {
    return std::find(list.begin(), list.end(), actor) != list.end();
}

// Gives "3,7" for actors 3 and 7 and an empty text for an empty list, the form ActorsOf reads
// back.
std::string JoinActors(const std::vector<std::int32_t>& actors) {
    std::string text;
    for (std::int32_t actor : actors) {
        text += (text.empty() ? "" : ",") + std::to_string(actor);
    }
    return text;
}

// Keeps empty parts: "1|2||" split at '|' gives four parts, the last two empty, and an empty text
// gives one empty part. ParseSnapshot's field count depends on this. The parts are views into the
// text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

// Accepts a number only if it fills the whole text; "", "12x" and a value too large for 32 bits
// give nullopt.
std::optional<std::int32_t> IntOf(std::string_view text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// A list of actor numbers joined by ","; the empty text is nobody.
std::optional<std::vector<std::int32_t>> ActorsOf(std::string_view text) {
    std::vector<std::int32_t> actors;
    if (text.empty()) {
        return actors;
    }
    for (std::string_view part : Split(text, ',')) {
        const auto actor = IntOf(part);
        if (!actor) {
            // One bad entry rejects the whole list, including an empty one as in "3,,7".
            return std::nullopt;
        }
        actors.push_back(*actor);
    }
    return actors;
}

}  // namespace

// Gives nullptr for an index outside the list, so point numbers arriving in messages can be passed
// in directly as long as the caller tests the result.
ConquestPointInfo* ConquestManager::Point(std::int32_t point) {
    return point >= 0 && point < PointCount() ? &objetivePoints[static_cast<std::size_t>(point)] : nullptr;
}

void ConquestManager::OnEnable() {
    vx_NetworkCallbacks::PlayerEnteredRoom() += Slot(&ConquestManager::OnOtherPlayerEnter);
    vx_NetworkCallbacks::PlayerLeftRoom() += Slot(&ConquestManager::OnOtherPlayerLeave);
    vx_NetworkCallbacks::MasterClientUpdate() += Slot(&ConquestManager::OnMasterClientSwitched);
    vx_EventHandler::OnLocalPlayerDeath() += Slot(&ConquestManager::OnLocalPlayerDeath);
    if (modes::IsMasterClient()) {
        StartTickets();
    }
}

void ConquestManager::OnDisable() {
    vx_NetworkCallbacks::PlayerEnteredRoom() -= Slot(&ConquestManager::OnOtherPlayerEnter);
    vx_NetworkCallbacks::PlayerLeftRoom() -= Slot(&ConquestManager::OnOtherPlayerLeave);
    vx_NetworkCallbacks::MasterClientUpdate() -= Slot(&ConquestManager::OnMasterClientSwitched);
    vx_EventHandler::OnLocalPlayerDeath() -= Slot(&ConquestManager::OnLocalPlayerDeath);
    // Without a name this also ends the ticket timer, so a later OnEnable can start it afresh.
    CancelInvoke();
}

// ---- tickets ----

void ConquestManager::StartTickets() {
    // One ticket timer per client, whatever switches of the master came before.
    if (!IsInvoking("ManageTickets")) {
        const auto every = static_cast<float>(TicketsEachSeconds);
        InvokeRepeating("ManageTickets", every, every);
    }
}

void ConquestManager::ManageTickets() {
    if (!modes::IsMasterClient()) {
        // A client that is not the master leaves the timer running and skips the tick. If it
        // becomes master again, StartTickets finds that timer and adds no second one.
        return;
    }
    vx_RoundTime* clock = modes::Clock();
    if (clock && clock->isFinish) {
        CancelInvoke("ManageTickets");
        return;
    }
    std::int32_t delta = 0, recon = 0;
    for (const ConquestPointInfo& point : objetivePoints) {
        delta += point.TeamOwner == Team::Delta ? 1 : 0;
        recon += point.TeamOwner == Team::Recon ? 1 : 0;
    }
    // Computed afresh on each tick, not accumulated: with two Delta points and one Recon point,
    // Delta gets twice TicketsPerBase and Recon gets it once. Points owned by neither team count
    // for nobody.
    Team1Points = TicketsPerBase * delta;
    Team2Points = TicketsPerBase * recon;
    if (vx_RoomSettings* rules = modes::Rules()) {
        if (Team1Points > 0) {
            rules->IncreaseSpecificScore(Team::Delta, Team1Points);
        }
        if (Team2Points > 0) {
            rules->IncreaseSpecificScore(Team::Recon, Team2Points);
        }
    }
}

void ConquestManager::OnMasterClientSwitched(const relay::Player& newMaster) {
    if (modes::IsLocal(newMaster)) {
        StartTickets();
    }
}

// ---- the local player ----

void ConquestManager::OnLocalEnter(std::int32_t point) {
    ConquestPointInfo* info = Point(point);
    if (!info || !info->pointBase) {
        return;
    }
    // Only the local flag changes here; the actor lists change in RpcChangePointState, when the
    // status is applied.
    info->pointBase->isLocalIn = true;
    if (vx_RoomSettings* rules = modes::Rules()) {
        rules->SendSyncPointStatus(point, CovertPointStatus::Taking);
    }
}

void ConquestManager::OnLocalExit(std::int32_t point) {
    ConquestPointInfo* info = Point(point);
    if (!info || !info->pointBase) {
        return;
    }
    if (vx_RoomSettings* rules = modes::Rules()) {
        rules->SendSyncPointStatus(point, CovertPointStatus::Eviction);
    }
    HideCaptureBar();
    info->pointBase->isLocalIn = false;
}

void ConquestManager::OnLocalPlayerDeath() {
    const std::int32_t local = modes::LocalActor();
    vx_RoomSettings* rules = modes::Rules();
    for (std::int32_t i = 0; i < PointCount(); ++i) {
        ConquestPointInfo& info = objetivePoints[static_cast<std::size_t>(i)];
        // Membership is looked up in both lists, so the local player's team does not matter here.
        // Points without the player are skipped and send no eviction.
        if (!Contains(info.team1ActorsIn, local) && !Contains(info.team2ActorsIn, local)) {
            continue;
        }
        if (rules) {
            rules->SendSyncPointStatus(i, CovertPointStatus::Eviction);
        }
        if (info.pointBase) {
            info.pointBase->isLocalIn = false;
        }
        HideCaptureBar();
    }
}

// ---- point state ----

void ConquestManager::StartTakingThisPoint(std::int32_t point, Team team) {
    ConquestPointInfo* info = Point(point);
    // A capture already in progress is left alone, so repeated calls neither restart it nor
    // announce it twice.
    if (!info || !info->pointBase || info->pointBase->IsCapturing()) {
        return;
    }
    // Announcement indexes come in blocks of three points: 6 to 8 when the local team starts a
    // capture, 9 to 11 when the other team does. For point 1 that is 7 or 10. OnDomine uses 0 to 2
    // and 3 to 5 for finished captures, so a fourth point would run into the next block.
    modes::Announce(GameMode::Conquest, point + (team == modes::LocalTeam() ? 6 : 9));
    info->pointBase->StartCapture(team);
}

void ConquestManager::RpcChangePointState(std::int32_t point, CovertPointStatus status, const relay::Player& sender) {
    ConquestPointInfo* info = Point(point);
    if (!info) {
        return;
    }
    // A sender whose team is not Delta is counted as Recon, so exactly one of the two lists is
    // used.
    const Team team = PlayerProperties::GetPlayerTeam(sender) == Team::Delta ? Team::Delta : Team::Recon;
    const bool own = modes::IsLocal(sender);
    if (status == CovertPointStatus::Taking) {
        std::vector<std::int32_t>& mine = team == Team::Delta ? info->team1ActorsIn : info->team2ActorsIn;
        const std::vector<std::int32_t>& theirs = team == Team::Delta ? info->team2ActorsIn : info->team1ActorsIn;
        // A repeated Taking message must not list the sender twice, as the list sizes are the head
        // count.
        if (!Contains(mine, sender.actorNumber)) {
            mine.push_back(sender.actorNumber);
        }
        // Taking needs a strict majority with the sender included: 2 against 1 may take, 1 against
        // 1 is contested.
        const bool mayTake = theirs.size() < mine.size();
        if (own) {
            ShowContested(!mayTake);
        }
        const CovertPointStatus request = mayTake ? CovertPointStatus::Taking : CovertPointStatus::Contested;
        // These tests compare the request with the status from before this message, so pointStatus
        // may only be overwritten after them.
        if (request == CovertPointStatus::Taking && info->pointStatus != CovertPointStatus::Taking &&
            team != info->TeamOwner) {
            StartTakingThisPoint(point, team);
        } else if (request == CovertPointStatus::Contested && info->pointStatus == CovertPointStatus::Taking &&
                   info->pointBase) {
            info->pointBase->StopTaking();
        }
        // An owner's player walking onto a held point leaves it Taked. Say Delta owns it and one
        // Delta player enters: the request is Taking, but no capture starts because the team
        // already owns it. Storing Taking would make the test above refuse to start a later Recon
        // capture.
        const bool ownerKeeps = team == info->TeamOwner && info->pointStatus == CovertPointStatus::Taked;
        if (!ownerKeeps) {
            info->pointStatus = request;
        }
        return;
    }
    if (status == CovertPointStatus::Eviction) {
        if (own) {
            ShowContested(false);
        }
        Evict(point, sender.actorNumber, team);
        return;
    }
    info->pointStatus = status;
}

// Removes the actor, then judges the point again by the remaining head count. From 2 Delta against
// 1 Recon on a Recon point, a leaving Delta player makes it 1 against 1 and progress stops; a
// leaving Recon player makes it 2 against 0 and Delta's capture starts unless one is already
// running.
void ConquestManager::Evict(std::int32_t point, std::int32_t actor, Team team) {
    ConquestPointInfo* info = Point(point);
    if (!info) {
        return;
    }
    std::vector<std::int32_t>& list = team == Team::Delta ? info->team1ActorsIn : info->team2ActorsIn;
    std::erase(list, actor);
    CovertPointStatus request = CovertPointStatus::Eviction;
    const std::size_t delta = info->team1ActorsIn.size();
    const std::size_t others = info->team2ActorsIn.size();
    // An empty point falls back to a resting status, Taked if it has an owner and Untaked if not.
    // With players still on it, the status becomes Eviction.
    if (delta == 0 && others == 0) {
        request = info->TeamOwner != Team::None ? CovertPointStatus::Taked : CovertPointStatus::Untaked;
    }
    ConquestPointBase* base = info->pointBase.Get();
    if (delta != others) {
        const Team majority = delta > others ? Team::Delta : Team::Recon;
        if (majority != info->TeamOwner) {
            StartTakingThisPoint(point, majority);
        } else if (base) {
            // The owner outnumbering the others holds their progress where it is.
            base->StopTaking();
        }
    } else if (delta > 0) {
        if (base) {
            base->StopTaking();
        }
    } else if (team != info->TeamOwner && base) {
        base->CancelTaking();
    }
    info->pointStatus = request;
}

void ConquestManager::OnDomine(std::int32_t point, Team team) {
    ConquestPointInfo* info = Point(point);
    if (!info) {
        return;
    }
    if (info->pointBase) {
        info->pointBase->Secured(team);
    }
    info->TeamOwner = team;
    info->pointStatus = CovertPointStatus::Taked;
    if (modes::IsMasterClient()) {
        // fmt::runtime skips the compile-time format check, so a text that asks for more than
        // these two arguments, team name and then point name, throws when a point is taken.
        vx_EventHandler::KillEvent(fmt::format(fmt::runtime(vx_GameTexts::ConquestPointPrefix),
                                               PlayerProperties::GetTeamName(team), info->Name),
                                   "", "", std::string(engine::EnumToName(team)));
    }
    const std::vector<std::int32_t>& owners = team == Team::Delta ? info->team1ActorsIn : info->team2ActorsIn;
    // The score goes to the local player only if listed on the point for the capturing team at
    // this moment.
    if (Contains(owners, modes::LocalActor())) {
        modes::Score(std::string(vx_GameTexts::AreaSecured), PlayerScorePerCapture);
    }
    modes::Announce(GameMode::Conquest, point + (team == modes::LocalTeam() ? 0 : 3));
    if (Source) {
        Source->Play();
    }
}

// ---- newcomers and leavers ----

std::string ConquestManager::SnapshotText() const {
    std::string text;
    for (const ConquestPointInfo& point : objetivePoints) {
        text += fmt::format("{}|{}|{}|{}\n", static_cast<std::int32_t>(point.pointStatus),
                            static_cast<std::int32_t>(point.TeamOwner), JoinActors(point.team1ActorsIn),
                            JoinActors(point.team2ActorsIn));
    }
    return text;
}

std::optional<std::vector<ConquestManager::PointLine>> ConquestManager::ParseSnapshot(const std::string& status) {
    std::vector<PointLine> lines;
    for (std::string_view line : Split(status, '\n')) {
        // The newline that ends the last point leaves an empty part after the split.
        if (line.empty()) {
            continue;
        }
        const std::vector<std::string_view> fields = Split(line, '|');
        if (fields.size() != 4) {
            return std::nullopt;
        }
        const auto state = IntOf(fields[0]);
        const auto owner = IntOf(fields[1]);
        auto delta = ActorsOf(fields[2]);
        auto others = ActorsOf(fields[3]);
        // Both numbers are range-checked before they are cast to enums. A single bad field rejects
        // the whole snapshot, so no point is updated from a half-read text.
        if (!state || *state < 0 || *state > static_cast<std::int32_t>(CovertPointStatus::Eviction) || !owner ||
            *owner < 0 || *owner > static_cast<std::int32_t>(Team::All) || !delta || !others) {
            return std::nullopt;
        }
        lines.push_back(
            {static_cast<CovertPointStatus>(*state), static_cast<Team>(*owner), std::move(*delta), std::move(*others)});
    }
    return lines;
}

void ConquestManager::SyncCoverPointGame(const std::string& status) {
    const auto lines = ParseSnapshot(status);
    if (!lines) {
        return;
    }
    // Lines are matched to points by position, and the shorter of the two lists sets how many are
    // applied.
    for (std::size_t i = 0; i < lines->size() && i < objetivePoints.size(); ++i) {
        const PointLine& line = (*lines)[i];
        ConquestPointInfo& point = objetivePoints[i];
        point.pointStatus = line.status;
        point.TeamOwner = line.owner;
        point.team1ActorsIn.insert(point.team1ActorsIn.end(), line.delta.begin(), line.delta.end());
        point.team2ActorsIn.insert(point.team2ActorsIn.end(), line.others.begin(), line.others.end());
        if (point.pointBase) {
            point.pointBase->RefreshInfo();
        }
    }
}

void ConquestManager::OnOtherPlayerEnter(const relay::Player& player) {
    // Only the master client answers, so a newcomer is not sent a copy by each player in the room.
    if (vx_RoomSettings* rules = modes::Rules(); rules && modes::IsMasterClient()) {
        rules->SendConquestMatchData(player, SnapshotText());
    }
}

void ConquestManager::OnOtherPlayerLeave(const relay::Player& player) {
    // Gone from the room is gone from every point, with the re-test a leave makes.
    for (std::int32_t i = 0; i < PointCount(); ++i) {
        const ConquestPointInfo& info = objetivePoints[static_cast<std::size_t>(i)];
        // The team comes from the list that holds the actor, not from the departed player's
        // properties.
        if (Contains(info.team1ActorsIn, player.actorNumber)) {
            Evict(i, player.actorNumber, Team::Delta);
        } else if (Contains(info.team2ActorsIn, player.actorNumber)) {
            Evict(i, player.actorNumber, Team::Recon);
        }
    }
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::ConquestManager, "ConquestManager", 0);
