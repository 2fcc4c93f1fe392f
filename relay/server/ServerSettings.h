#pragma once
// Every limit of the relay server is a setting; the program fills them from its command line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "relay/wire/Codec.h"
#include "relay/wire/DropReason.h"

namespace relay {

struct ServerSettings {
    std::string appId = "fireteam";              // a connection with another application id is refused
    std::vector<std::string> regions = {"eu"};   // the first one serves connections that name no region
    size_t maxPeers = 4000;                      // per host; past it a connection is told "The server is full."
    size_t maxSessionsPerAccount = 1;            // a login past it closes the account's oldest session
    size_t maxMessageBytes = size_t{16} * 1024;  // a larger incoming message is dropped and counted
    double messagesPerSecond = 240;              // per peer, over a burst allowance
    double messageBurst = 480;
    uint32_t maxDroppedMessages = 480;   // rate-limited messages before the peer is dropped
    uint32_t maxMalformedMessages = 16;  // malformed or forbidden messages before the peer is dropped
    double authTimeoutSeconds = 10;      // a peer that has not authenticated by then is dropped
    size_t maxRoomsPerRegion = 2000;
    size_t maxRoomsPerAccount = 4;   // rooms made by one account that are still open
    int32_t maxPlayersPerRoom = 10;  // a room's own maximum is capped to this
    // What a room keeps for joiners (cached events, kept calls, instantiations), by count and by the bytes it
    // holds in memory; one player's share has its own limit, so that no player can take a room's whole cache.
    size_t maxCachedItemsPerRoom = 4096;
    size_t maxCachedBytesPerRoom = size_t{1} << 20;
    size_t maxCachedItemsPerPlayer = 1024;
    size_t maxCachedBytesPerPlayer = size_t{256} << 10;
    size_t maxPropertyKeys = 128;                 // keys of one room's or player's table
    size_t maxPropertyBytes = size_t{16} * 1024;  // one room's or player's table, as held in memory
    size_t maxFriendsPerLookup = 64;
    size_t maxNameBytes = 64;  // room names, nicknames, template and method names
    size_t maxViewsPerInstantiation = 64;
    int32_t viewIdBlockSize = 1000;             // ids below the first block are scene views, owned by the master
    std::string passwordKey = "RoomPassworld";  // room property whose text the server keeps to itself
    CodecLimits codec;
};

// Shown instead of a room password's text wherever the server sends room properties.
inline constexpr const char* kPasswordSetMarker = "*";

struct ServerStats {
    uint64_t messagesIn = 0;        // messages received (a packet may hold several)
    uint64_t messagesOut = 0;       // messages relayed or answered, each receiver counted
    uint64_t malformed = 0;         // could not be decoded
    uint64_t oversized = 0;         // larger than maxMessageBytes
    uint64_t rateLimited = 0;       // over the peer's rate
    uint64_t unauthenticated = 0;   // anything but authentication before login
    uint64_t forbidden = 0;         // another player's properties or stream, ids outside the own block, ...
    uint64_t peersDropped = 0;      // disconnected by the server for a fault or a limit
    uint64_t cacheFull = 0;         // cache additions refused at the room's limit
    uint64_t cacheShareFull = 0;    // cache additions refused at the sending player's share
    uint64_t sessionsReplaced = 0;  // sessions closed by a newer login of their account
    uint64_t roomsRefused = 0;      // rooms not made: the account's or the region's limit
    DropCounts dropped;             // every dropped incoming message, by reason

    // The counts of several servers (the hosts of one process) together.
    ServerStats& operator+=(const ServerStats& other) {
        messagesIn += other.messagesIn, messagesOut += other.messagesOut;
        malformed += other.malformed, oversized += other.oversized, rateLimited += other.rateLimited;
        unauthenticated += other.unauthenticated, forbidden += other.forbidden, peersDropped += other.peersDropped;
        cacheFull += other.cacheFull, cacheShareFull += other.cacheShareFull;
        sessionsReplaced += other.sessionsReplaced, roomsRefused += other.roomsRefused;
        dropped += other.dropped;
        return *this;
    }
};

}  // namespace relay
