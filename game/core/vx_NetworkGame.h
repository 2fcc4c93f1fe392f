#pragma once
// The custom event channel: sends string-keyed tables as custom events in five forms, hands every incoming
// event of codes 101 to 104 to its channel, carries out kick and ban (101), and keeps what the menu scene reads
// after a match: the kicked flag, the party member list and the friend requests made during the match.
//
// One object for the whole run of a world: it lives on a persistent object; a later copy (the next scene's)
// removes its own object at once. Every event is sent reliably and in order.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/vx_NetworkHelper.h"
#include "relay/client/RelayClient.h"

namespace engine::net {
struct MessageInfo;
}

namespace game {

class PendingCounters;

class vx_NetworkGame : public vx_NetworkHelper {
public:
    vx_NetworkGame();
    ~vx_NetworkGame() override;

    // The world's channel object: the cached one while it lives, else the first one the loaded scenes hold.
    static vx_NetworkGame* Instance();

    // The five send forms, all reliable and in order.
    void SendDataOverNetwork(std::uint8_t code, const relay::Table& table);        // every client, sender too
    void SendDataOverNetworkOthers(std::uint8_t code, const relay::Table& table);  // every client but the sender
    // Every client, kept in the room's cache for later joiners, also after the sender left.
    void SendDataOverNetworkBuffered(std::uint8_t code, const relay::Table& table);
    // Removes the cached events of that code whose content holds every key of `filter`.
    void RemoveDataOverNetworkBuffered(std::uint8_t code, const relay::Table& filter);
    void SendDataOverNetworkToPlayer(std::uint8_t code, const relay::Table& table, const relay::Player& player);

    void KickPlayer(const relay::Player& player);
    void BanPlayer(const relay::Player& player);

    bool IsKicked() const { return m_IsKicked; }
    void SetIsKicked(bool kicked) { m_IsKicked = kicked; }
    void AddCacheFriend(const std::string& name);
    bool hasThisFriend(std::string_view name) const;
    // The party list is empty or starts with the local nickname.
    bool IsPartyLeader() const;

    // The local player's counter posts of this run ("Kills", "Deaths", "Score"); null without a network.
    PendingCounters* Counters() const { return m_counters.get(); }

    std::vector<std::string> AllMatchFriendRequest;
    std::vector<std::string> AllPartyMembers;  // leader first

private:
    class Dispatcher;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Raise(std::uint8_t code, const relay::Table& table, const relay::EventOptions& options);
    void OnEventCustom(std::uint8_t code, const relay::Value& content, const engine::net::MessageInfo& info);
    // Kick and ban count only from the master client (as stamped when it sent) or a DEV, MOD or GM of the staff
    // table under the sender's verified nickname.
    bool MaySendKick(const engine::net::MessageInfo& info) const;
    void OnKick();
    void OnBan();
    void Register();
    void Unregister();

    bool m_IsKicked = false;
    bool m_duplicate = false;  // another copy is the world's channel
    std::unique_ptr<Dispatcher> m_dispatcher;
    std::unique_ptr<PendingCounters> m_counters;
    relay::RelayClient* m_registeredWith = nullptr;
};

}  // namespace game
