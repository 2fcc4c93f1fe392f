#include <gtest/gtest.h>

#include <list>

#include "tests/relay/RelayTestbed.h"

using namespace relay;
using namespace relay::testing;

namespace {

// A view that writes the values it is given and records what it receives.
class TestView : public NetworkView {
public:
    explicit TestView(std::vector<std::string>& log) : m_log(log) {}
    void OnRemoteCall(std::string_view method, const ValueArray& args, const MessageInfo& info) override {
        m_log.push_back(fmt::format("view {} {}{} from #{}{}", ViewId(), method, ToDebugString(Value(args)),
                                    info.senderActor, info.senderWasMaster ? " (master)" : ""));
    }
    void OnStreamWrite(StreamWriter& stream) override {
        for (const Value& v : toWrite) {
            stream.Write(v);
        }
    }
    void OnStreamRead(StreamReader& stream, const MessageInfo& info) override {
        int32_t first = 0;
        if (!stream.Read(first)) {
            return;  // a reader may stop after what it needs
        }
        m_log.push_back(fmt::format("stream {} {} from #{}", ViewId(), first, info.senderActor));
    }
    std::vector<Value> toWrite;

private:
    std::vector<std::string>& m_log;
};

class TestObject : public NetworkObject {
public:
    TestObject(std::string name, int views, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {
        for (int i = 0; i < views; ++i) {
            m_views.push_back(std::make_unique<TestView>(log));
        }
    }
    std::vector<NetworkView*> Views() override {
        std::vector<NetworkView*> out;
        for (auto& v : m_views) {
            out.push_back(v.get());
        }
        return out;
    }
    void OnNetworkInstantiate(const InstantiateInfo& info) override {
        std::string ids;
        for (auto& v : m_views) {
            ids += fmt::format(" {}{}", v->ViewId(), v->IsRegistered() ? "" : "?");
        }
        m_log.push_back(fmt::format("instantiate {}{} from #{} data {}", m_name, ids, info.message.senderActor,
                                    ToDebugString(info.data)));
    }
    TestView& View(size_t i) { return *m_views.at(i); }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
    std::vector<std::unique_ptr<TestView>> m_views;
};

// The game's pool, reduced to a list: "Player" objects have two views, "Bot" objects one.
class TestPool : public TemplatePool {
public:
    NetworkObject* Instantiate(std::string_view name, const Vector3&, const Quaternion&) override {
        if (name != "Player" && name != "Bot") {
            return nullptr;
        }
        return &live.emplace_back(std::string(name), name == "Player" ? 2 : 1, log);
    }
    void Destroy(NetworkObject& object) override {
        for (auto it = live.begin(); it != live.end(); ++it) {
            if (&*it == &object) {
                log.push_back(fmt::format("destroy {}", it->View(0).ViewId()));
                live.erase(it);
                return;
            }
        }
        log.push_back("destroy of an unknown object");
    }
    std::list<TestObject> live;
    std::vector<std::string> log;
};

std::vector<std::string> Only(const std::vector<std::string>& log, const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& l : log) {
        if (l.rfind(prefix, 0) == 0) {
            out.push_back(l);
        }
    }
    return out;
}

class Views : public ::testing::Test {
protected:
    Views() : a(bed.Connected("a")), b(bed.Connected("b")) {
        a.SetTemplatePool(&poolA);
        b.SetTemplatePool(&poolB);
        bed.Meet("room", a, {&b});
        a.RegisterSceneView(sceneA, 5);
        b.RegisterSceneView(sceneB, 5);
    }
    // A late joiner with its own pool and, when given, the scene view 5.
    RelayClient& Join(const std::string& name, TestPool& pool, TestView* sceneView = nullptr) {
        RelayClient& c = bed.Connected(name);
        c.SetTemplatePool(&pool);
        if (sceneView) {
            c.RegisterSceneView(*sceneView, 5);
        }
        c.JoinRoom("room");
        bed.Run(0.1);
        return c;
    }

    Testbed bed;
    RelayClient& a;
    RelayClient& b;
    TestPool poolA, poolB;
    std::vector<std::string> sceneLogA, sceneLogB;
    TestView sceneA{sceneLogA}, sceneB{sceneLogB};
};

}  // namespace

TEST_F(Views, InstantiationAssignsIdsBeforeTheCallbackEverywhere) {
    TestObject* mine = static_cast<TestObject*>(a.Instantiate("Player", {1, 2, 3}, {}, 0, Value("loadout")));
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(poolA.log, (std::vector<std::string>{"instantiate Player 1001 1002 from #1 data \"loadout\""}))
        << "the object is there at once, its views registered";
    EXPECT_TRUE(mine->View(0).IsMine());
    bed.Run(0.1);
    EXPECT_EQ(poolB.log, (std::vector<std::string>{"instantiate Player 1001 1002 from #1 data \"loadout\""}));
    NetworkView* remote = b.FindView(1002);
    ASSERT_NE(remote, nullptr);
    EXPECT_FALSE(remote->IsMine());
    EXPECT_EQ(remote->OwnerActor(), 1);
    EXPECT_EQ(a.Instantiate("Unknown", {}, {}), nullptr);
}

TEST_F(Views, RemoteCallTargets) {
    struct Case {
        const char* what;
        RpcTarget target;
        int32_t targetActor;
        bool senderAtOnce, senderLater, other;
    };
    const Case cases[] = {
        {"all", RpcTarget::All, 0, true, false, true},
        {"all, kept", RpcTarget::AllBuffered, 0, true, false, true},
        {"all via server", RpcTarget::AllViaServer, 0, false, true, true},
        {"others", RpcTarget::Others, 0, false, false, true},
        {"others, kept", RpcTarget::OthersBuffered, 0, false, false, true},
        {"one player", RpcTarget::Player, 1, false, false, true},
        {"the sender itself", RpcTarget::Player, 2, true, false, false},
    };
    for (const Case& c : cases) {
        sceneLogA.clear();
        sceneLogB.clear();
        ASSERT_TRUE(b.Rpc(sceneB, "SyncDamage", c.target, {int32_t{25}, "a"}, c.targetActor)) << c.what;
        EXPECT_EQ(sceneLogB.size(), c.senderAtOnce ? 1u : 0u) << c.what << ": before the send returns";
        bed.Run(0.1);
        EXPECT_EQ(sceneLogB.size(), (c.senderAtOnce || c.senderLater) ? 1u : 0u) << c.what;
        EXPECT_EQ(sceneLogA.size(), c.other ? 1u : 0u) << c.what;
        if (!sceneLogB.empty()) {
            EXPECT_EQ(sceneLogB[0], "view 5 SyncDamage[25, \"a\"] from #2") << c.what;
        }
        if (!sceneLogA.empty()) {
            EXPECT_EQ(sceneLogA[0], "view 5 SyncDamage[25, \"a\"] from #2") << c.what;
        }
    }
}

TEST_F(Views, AllViaServerComesBackInServerOrder) {
    a.Rpc(sceneA, "First", RpcTarget::AllViaServer);
    bed.Run(0.1);
    b.Rpc(sceneB, "SwitchLevel", RpcTarget::AllViaServer);
    a.Rpc(sceneA, "Second", RpcTarget::AllViaServer);
    bed.Run(0.1);
    const std::vector<std::string> order = {"view 5 First[] from #1 (master)", "view 5 SwitchLevel[] from #2",
                                            "view 5 Second[] from #1 (master)"};
    EXPECT_EQ(sceneLogA, order);
    EXPECT_EQ(sceneLogB, order);
}

TEST_F(Views, AJoinerGetsOneOrderedReplayBeforeLiveTraffic) {
    auto* player = static_cast<TestObject*>(a.Instantiate("Player", {}, {}));
    a.Rpc(player->View(0), "SyncDamage", RpcTarget::AllBuffered, {int32_t{10}});
    EventOptions cached;
    cached.caching = EventCaching::AddToRoomCache;
    b.RaiseEvent(103, Table{{"mt", int32_t{0}}}, cached);
    bed.Run(0.1);
    b.Rpc(sceneB, "StartCountDown", RpcTarget::OthersBuffered, {int32_t{9}});
    a.Rpc(player->View(1), "NotKept", RpcTarget::Others);
    bed.Run(0.1);

    TestPool poolC;
    std::vector<std::string> sceneLogC;
    TestView sceneC(sceneLogC);
    RelayClient& c = Join("c", poolC, &sceneC);
    a.Rpc(sceneA, "Live", RpcTarget::Others);
    bed.Run(0.1);
    EXPECT_EQ(poolC.log, (std::vector<std::string>{"instantiate Player 1001 1002 from #1 data null",
                                                   "view 1001 SyncDamage[10] from #1 (master)"}));
    EXPECT_EQ(bed.Log(c).With("event"), (std::vector<std::string>{"event 103 {mt: 0} from #2"}));
    EXPECT_EQ(sceneLogC,
              (std::vector<std::string>{"view 5 StartCountDown[9] from #2", "view 5 Live[] from #1 (master)"}));
}

TEST_F(Views, APauseInsideTheJoinCallbackHoldsTheReplayInOrder) {
    EventOptions cached;
    cached.caching = EventCaching::AddToRoomCache;
    for (int mt : {0, 1, 2}) {
        a.RaiseEvent(103, Table{{"mt", int32_t{mt}}}, cached);
    }
    bed.Run(0.1);

    struct Pauser : CallbackLog {
        RelayClient* client = nullptr;
        void OnJoinedRoom() override {
            CallbackLog::OnJoinedRoom();
            client->PauseIncoming();
        }
    } pauser;
    TestClient& c = bed.AddClient("c");
    pauser.client = &c.client;
    c.client.AddListener(pauser);
    c.client.Connect("ticket-c");
    bed.Run(0.2);
    c.client.JoinRoom("room");
    bed.Run(0.2);
    a.RaiseEvent(103, Table{{"mt", int32_t{3}}});
    bed.Run(0.2);
    EXPECT_TRUE(pauser.With("event").empty()) << "nothing after the join callback while paused";
    EXPECT_EQ(pauser.lines.back(), "joined");
    c.client.ResumeIncoming();
    bed.Run(0.1);
    EXPECT_EQ(pauser.With("event"),
              (std::vector<std::string>{"event 103 {mt: 0} from #1 (master)", "event 103 {mt: 1} from #1 (master)",
                                        "event 103 {mt: 2} from #1 (master)", "event 103 {mt: 3} from #1 (master)"}));
}

TEST_F(Views, OwnerOrMasterDestroysEverywhere) {
    auto* bot = static_cast<TestObject*>(b.Instantiate("Bot", {}, {}));
    const int32_t id = bot->View(0).ViewId();
    b.Rpc(bot->View(0), "SyncHealth", RpcTarget::AllBuffered, {int32_t{50}});
    bed.Run(0.1);
    ASSERT_EQ(poolA.live.size(), 1u);
    TestPool poolC;
    RelayClient& c = Join("c", poolC);
    ASSERT_EQ(poolC.live.size(), 1u);
    EXPECT_FALSE(c.Destroy(poolC.live.front())) << "c neither owns it nor is master";
    EXPECT_TRUE(a.Destroy(poolA.live.front())) << "the master may";
    EXPECT_EQ(a.FindView(id), nullptr);
    bed.Run(0.1);
    EXPECT_TRUE(poolB.live.empty());
    EXPECT_TRUE(poolC.live.empty());
    EXPECT_EQ(Only(poolB.log, "destroy"), (std::vector<std::string>{fmt::format("destroy {}", id)}));
    TestPool poolD;
    Join("d", poolD);
    EXPECT_TRUE(poolD.log.empty()) << "neither the object nor its kept call is replayed";
}

TEST_F(Views, ALeavingPlayersObjectsAndKeptCallsGo) {
    auto* mine = static_cast<TestObject*>(b.Instantiate("Player", {}, {}));
    b.Rpc(mine->View(0), "SyncDamage", RpcTarget::AllBuffered, {int32_t{1}});
    b.Rpc(sceneB, "RadioVoice", RpcTarget::OthersBuffered, {int32_t{3}});
    a.Rpc(sceneA, "Kept", RpcTarget::OthersBuffered);
    bed.Run(0.1);
    b.LeaveRoom();
    bed.Run(0.1);
    EXPECT_TRUE(poolB.live.empty()) << "the leaver's own copy goes with its room";
    EXPECT_TRUE(poolA.live.empty());
    EXPECT_EQ(Only(poolA.log, "destroy"), (std::vector<std::string>{"destroy 2001"}));
    TestPool poolC;
    std::vector<std::string> sceneLogC;
    TestView sceneC(sceneLogC);
    Join("c", poolC, &sceneC);
    EXPECT_TRUE(poolC.log.empty());
    EXPECT_EQ(sceneLogC, (std::vector<std::string>{"view 5 Kept[] from #1 (master)"}));
}

TEST_F(Views, StreamsFlowFromTheOwnerAtItsSendRate) {
    auto* mine = static_cast<TestObject*>(a.Instantiate("Bot", {}, {}));
    mine->View(0).SetSendRate(20);
    mine->View(0).toWrite = {int32_t{7}, "rest is not read"};
    bed.Run(0.1);
    poolB.log.clear();
    bed.Run(1.0);
    const auto streams = Only(poolB.log, "stream");
    EXPECT_GE(streams.size(), 19u);
    EXPECT_LE(streams.size(), 21u);
    EXPECT_EQ(streams.front(), "stream 1001 7 from #1");
    // The remote copy writes too, but it is not the owner: nothing of it is sent.
    auto& remote = static_cast<TestView&>(*b.FindView(1001));
    remote.toWrite = {int32_t{666}};
    bed.Run(0.5);
    EXPECT_TRUE(Only(poolA.log, "stream").empty());
}

TEST_F(Views, AForeignStreamHasNoEffect) {
    auto* mine = static_cast<TestObject*>(a.Instantiate("Bot", {}, {}));
    mine->View(0).SetSendRate(0);
    bed.Run(0.1);
    RawPeer raw(bed);
    raw.JoinAs("mallory", "room");
    StreamWriter w;
    w.Write(int32_t{666});
    const uint64_t before = bed.server->Stats().forbidden;
    raw.Send(wire::StreamShape{PackedUint{1001}, PackedUint{1}, w.Shape(), 0});
    raw.Send(wire::StreamData{PackedUint{1001}, PackedUint{1}, w.Values()}, Delivery::Unreliable);
    raw.Send(wire::StreamData{PackedUint{5}, PackedUint{1}, {}}, Delivery::Unreliable);  // a scene view: the master's
    raw.Send(wire::Instantiate{"Bot", {}, {}, 0, {}, {1002}});  // an id of another player's block
    raw.Send(wire::Destroy{1001});
    raw.Run(0.2);
    EXPECT_EQ(bed.server->Stats().forbidden - before, 5u);
    EXPECT_TRUE(Only(poolB.log, "stream").empty());
    EXPECT_EQ(poolB.live.size(), 1u);
    EXPECT_EQ(poolB.log.size(), 1u) << "only the first instantiation";
}

TEST_F(Views, ACallForAViewThatIsNotHereIsDroppedQuietly) {
    TestView loose(sceneLogA);
    EXPECT_FALSE(a.Rpc(loose, "Anything", RpcTarget::All)) << "an unregistered view cannot call";
    RawPeer raw(bed);
    raw.JoinAs("m", "room");
    raw.Send(wire::RemoteCall{777, "Die", {}, RpcTarget::Others, 0});
    raw.Run(0.1);
    EXPECT_TRUE(sceneLogA.empty());
    EXPECT_TRUE(a.InRoom());
}

TEST_F(Views, ViewIdsComeBackAfterDestroyAndViewsUnregisterThemselves) {
    auto* first = static_cast<TestObject*>(a.Instantiate("Bot", {}, {}));
    EXPECT_EQ(first->View(0).ViewId(), 1001);
    a.Destroy(*first);
    auto* second = static_cast<TestObject*>(a.Instantiate("Bot", {}, {}));
    EXPECT_EQ(second->View(0).ViewId(), 1001);
    {
        TestView temporary(sceneLogA);
        ASSERT_TRUE(a.RegisterSceneView(temporary, 9));
        EXPECT_EQ(a.FindView(9), &temporary);
        EXPECT_FALSE(a.RegisterSceneView(sceneA, 9)) << "one view per id";
    }
    EXPECT_EQ(a.FindView(9), nullptr);
}

TEST_F(Views, AnObjectTheGameDestroysItselfIsForgotten) {
    a.Instantiate("Bot", {}, {});
    bed.Run(0.1);
    ASSERT_EQ(poolB.live.size(), 1u);
    poolB.live.clear();  // the game throws its copy away without the pool
    EXPECT_EQ(b.FindView(1001), nullptr);
    a.Destroy(poolA.live.front());
    bed.Run(0.1);
    EXPECT_TRUE(Only(poolB.log, "destroy").empty()) << "nothing is handed back that no longer exists";
}
