/*
 * Takes a client from a create or join request to a loading map. The create and join calls only
 * pass the request to the relay client; the rest happens in OnJoinedRoom, which the client calls
 * on this listener. There the map name is read from the room's properties, so creator and joiner
 * take the same path.
 */
#include "game/core/MatchEntry.h"

#include "engine/files/EnumNames.h"
#include "engine/files/SceneManager.h"
#include "game/core/PropertiesKeys.h"
#include "game/core/vx_SceneLoader.h"

namespace game {

// Registered for exactly this object's lifetime, so both the world and the client must outlive it.
MatchEntry::MatchEntry(engine::World& world, relay::RelayClient& client) : m_world(world), m_client(client) {
    m_client.AddListener(*this);
}

MatchEntry::~MatchEntry() {
    m_client.RemoveListener(*this);
}

relay::RoomOptions MatchEntry::LobbyRoomOptions(const MatchRoomSettings& settings) {
    relay::RoomOptions options;
    options.maxPlayers = settings.maxPlayers;
    options.visible = false;
    options.open = false;
    // Each property goes in twice: its value into the room's table and its key into the list shown
    // in the lobby. A key added to props alone would not be lobby-listed. The mode is stored as
    // text, so GameMode::TDM becomes "TDM".
    auto set = [&](std::string_view key, relay::Value value) {
        options.props.emplace(std::string(key), std::move(value));
        options.lobbyKeys.emplace_back(key);
    };
    set(PropertiesKeys::TimeRoomKey, relay::Value(settings.timeRoom));
    set(PropertiesKeys::GameModeKey, relay::Value(std::string(engine::EnumToName(settings.mode))));
    set(PropertiesKeys::SceneNameKey, relay::Value(settings.map));
    set(PropertiesKeys::RoomMaxScore, relay::Value(settings.maxScore));
    set(PropertiesKeys::RoomPassworld, relay::Value(settings.password));
    set(PropertiesKeys::WithBotsKey, relay::Value(settings.withBots));
    set(PropertiesKeys::BotDifficulty, relay::Value(settings.botDifficulty));
    set(PropertiesKeys::Ranked, relay::Value(settings.ranked));
    set(PropertiesKeys::MatchState, relay::Value(settings.matchState));
    return options;
}

bool MatchEntry::CreateRoom(const std::string& name, const MatchRoomSettings& settings) {
    return m_client.CreateRoom(name, LobbyRoomOptions(settings));
}

bool MatchEntry::JoinRoom(const std::string& name) {
    return m_client.JoinRoom(name);
}

bool MatchEntry::LoadMap(const std::string& map) {
    // Through the scene's loading screen where it has one; a bare scene (a test's) loads the map at once.
    if (vx_SceneLoader* loader = engine::FindObjectOfType<vx_SceneLoader>()) {
        return loader->LoadLevel(map);
    }
    return engine::SceneManager::LoadScene(map);
}

void MatchEntry::OnJoinedRoom() {
    // Paused inside the join's own delivery: nothing after it reaches the world before the map is ready.
    m_client.PauseIncoming();
    const relay::Room* room = m_client.CurrentRoom();
    auto it = room ? room->props.find(PropertiesKeys::SceneNameKey) : relay::Table::const_iterator{};
    // A missing room, a missing property and a value that is not a string all end as null here.
    // The room test comes first because without a room the iterator is only a placeholder and must
    // not be compared.
    const std::string* map = room && it != room->props.end() ? it->second.As<std::string>() : nullptr;
    // LoadMap is static and is given no world, so this scope makes the entry's own world the
    // current one while it runs.
    engine::World::Scope scope(m_world);
    if (!map || !LoadMap(*map)) {
        m_world.Log().Error("The room names no map this client has; leaving it");
        // On this path no map will come up to resume the queue, so it is resumed here before
        // leaving; otherwise the client would stay paused.
        m_client.ResumeIncoming();
        m_client.LeaveRoom();
    }
}

}  // namespace game
