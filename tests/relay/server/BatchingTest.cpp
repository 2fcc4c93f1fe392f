// What one pass of the server relays to one player leaves together: one packet per delivery in the common case,
// the messages in the order the server took them; reliable events keep their order and arrive once however
// many of the streams beside them are lost.
#include <gtest/gtest.h>

#include <list>

#include "tests/relay/RelayTestbed.h"

using namespace relay;
using namespace relay::testing;

namespace {

// A view that streams its count and the pose of a soldier walking on, and notes what it reads.
class CountingView : public NetworkView {
public:
    void OnRemoteCall(std::string_view, const ValueArray&, const MessageInfo&) override {}
    void OnStreamWrite(StreamWriter& stream) override {
        // Counts from 1, so `written` is both the number of writes so far and the last count sent;
        // the loss test compares it with what arrived.
        stream.Write(++written);
        // The position moves 0.25 along x with each write, so no two writes carry the same
        // content.
        stream.WritePosition({0.25f * static_cast<float>(written), 1.5f, -3});
    }
    void OnStreamRead(StreamReader& stream, const MessageInfo&) override {
        int32_t count = 0;
        // Only a count that could be read is noted. The position behind it is left unread, since
        // order and loss show in the counts alone.
        if (stream.Read(count)) {
            read.push_back(count);
        }
    }
    int32_t written = 0;
    std::vector<int32_t> read;
};

class OneView : public NetworkObject {
public:
    std::vector<NetworkView*> Views() override { return {&view}; }
    void OnNetworkInstantiate(const InstantiateInfo&) override {}
    CountingView view;
};

class Pool : public TemplatePool {
public:
    NetworkObject* Instantiate(std::string_view, const Vector3&, const Quaternion&) override {
        return &objects.emplace_back();
    }
    void Destroy(NetworkObject& object) override {
        // Matches by address, not by content, so exactly the given object goes; one that is not in
        // the pool changes nothing.
        objects.remove_if([&](const OneView& o) { return &o == &object; });
    }
    // A list, because Instantiate hands out pointers into it: growing a vector would move the
    // objects and leave those pointers dangling.
    std::list<OneView> objects;
};

// Gives -1 for a message that is no event, which can't equal one of the codes 2 to 4 expected
// below, so a wrong message type fails the comparison instead of throwing.
int32_t EventCode(const wire::ServerMessage& m) {
    const auto* event = std::get_if<wire::EventData>(&m);
    return event ? event->code : -1;
}

}  // namespace

TEST(Batching, WhatOnePassRelaysToAPlayerLeavesInOnePacketPerDeliveryInOrder) {
    Testbed bed;
    // The host takes actor number 1, which is why the senders' numbers start at 2.
    RelayClient& host = bed.Connected("host");
    host.CreateRoom("room", {});
    bed.Run(0.1);
    std::vector<std::unique_ptr<RawPeer>> senders;
    for (const char* name : {"s1", "s2", "s3"}) {
        senders.push_back(std::make_unique<RawPeer>(bed));
        senders.back()->JoinAs(name, "room");
    }
    RawPeer watcher(bed);
    watcher.JoinAs("watcher", "room");
    // The senders are actors 2 to 4; each makes a view of its own block.
    for (int32_t actor = 2; actor <= 4; ++actor) {
        // View ids come from blocks of 1000 per actor: actor 2 uses 2001, actor 3 uses 3001, actor
        // 4 uses 4001.
        senders[actor - 2]->Send(wire::Instantiate{"Soldier", {}, {}, 0, {}, {actor * 1000 + 1}});
    }
    // Lets the instantiations reach the watcher before its packets are counted, so they can't mix
    // with those measured below.
    watcher.Run(0.1);

    // All of it reaches the server in one pass.
    const size_t before = watcher.packets.size();
    for (int32_t actor = 2; actor <= 4; ++actor) {
        RawPeer& sender = *senders[actor - 2];
        sender.Send(wire::StreamData{PackedUint{static_cast<uint64_t>(actor * 1000 + 1)}, PackedUint{1},
                                     ByteArray{static_cast<uint8_t>(actor)}},
                    Delivery::Unreliable);
        // The event code is the sender's actor number, so the watcher can tell the order of the
        // senders from the codes alone.
        sender.Send(wire::RaiseEvent{static_cast<uint8_t>(actor), Value("news"), EventReceivers::Others, {}, {}});
    }
    watcher.Run(0.05);

    ASSERT_EQ(watcher.packets.size() - before, 2u) << "one packet of each delivery";
    const RawPeer::Packet& reliable = watcher.packets[before];
    const RawPeer::Packet& unreliable = watcher.packets[before + 1];
    ASSERT_EQ(reliable.delivery, Delivery::Reliable);
    ASSERT_EQ(unreliable.delivery, Delivery::Unreliable);
    ASSERT_EQ(reliable.count, 3u);
    // Senders are looped over in actor order, so index 0 must hold code 2 and index 2 code 4.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(EventCode(watcher.received[reliable.first + i]), static_cast<int32_t>(i + 2)) << "in order";
    }
    ASSERT_EQ(unreliable.count, 1u) << "the streams in one batch";
    const auto* batch = std::get_if<wire::StreamBatch>(&watcher.received[unreliable.first]);
    ASSERT_TRUE(batch);
    ASSERT_EQ(batch->entries.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const wire::StreamEntry& entry = batch->entries[i];
        const int32_t actor = static_cast<int32_t>(i + 2);
        const wire::Stamp stamp = wire::UnpackStreamSender(entry.sender.value, 0);
        EXPECT_EQ(stamp.senderActor, actor) << "stamped by the server, in order";
        // The view is unpacked with the actor and the block size of 1000, and must give back the
        // full id, such as 3001 for actor 3.
        EXPECT_EQ(wire::UnpackStreamView(entry.view.value, actor, 1000), actor * 1000 + 1);
        EXPECT_EQ(entry.values, ByteArray{static_cast<uint8_t>(actor)});
    }
}

TEST(Batching, PacketsStayWithinTheFrameSizeUnlessOneMessageIsLarger) {
    InProcessNetwork net;
    auto server = net.Listen("relay");
    auto client = net.Connect("relay");
    net.Advance(0.01);
    TransportEvent e;
    // Zero stands for "no peer seen yet"; the assertion after the loop stops the test if the
    // connection never showed up.
    PeerId peer = 0;
    while (server->Poll(e)) {
        peer = e.peer;
    }
    ASSERT_NE(peer, 0u);
    // 100 messages of 100 bytes, then one of three frames' worth, in one pass.
    for (uint8_t i = 0; i < 100; ++i) {
        // Each message is filled with its own index, so a byte's value tells which message it came
        // from.
        server->Send(peer, std::vector<uint8_t>(100, i), Delivery::Reliable);
    }
    server->Send(peer, std::vector<uint8_t>(3 * kFrameBytes, 200), Delivery::Reliable);
    server->Flush();
    net.Advance(0.01);
    std::vector<std::vector<uint8_t>> packets;
    while (client->Poll(e)) {
        if (e.kind == TransportEvent::Kind::Received) {
            packets.push_back(e.data);
        }
    }
    // Rounded down, as a message is not split over two packets.
    const size_t perPacket = kFrameBytes / 100;
    // The small messages round up to whole packets, and the large one adds its own. With a frame
    // of 1200 bytes, say, 12 fit in each, so 100 take (100 + 11) / 12 = 9 packets and the total is
    // 10.
    ASSERT_EQ(packets.size(), (100 + perPacket - 1) / perPacket + 1);
    std::vector<uint8_t> all;
    // Leaves out the last packet, which holds the large message and may exceed the frame. Writing
    // `i + 1 <` rather than `size() - 1` avoids unsigned wrap-around on an empty list.
    for (size_t i = 0; i + 1 < packets.size(); ++i) {
        EXPECT_LE(packets[i].size(), kFrameBytes);
        all.insert(all.end(), packets[i].begin(), packets[i].end());
    }
    EXPECT_EQ(packets.back().size(), 3 * kFrameBytes) << "a large message goes alone and whole";
    ASSERT_EQ(all.size(), 100u * 100);
    for (size_t i = 0; i < all.size(); ++i) {
        // Byte 250 of the joined data, for example, must be 2, as it lies in the third message.
        ASSERT_EQ(all[i], i / 100) << "in order, none split";
    }
}

// Streams lost at random (the network's seeded loss) beside events that must all arrive once, in order.
TEST(Batching, AReliableEventBehindStreamsArrivesOnceAndInOrderUnderLoss) {
    for (uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        Testbed bed({}, {0.01, 0.004, 0}, seed);
        TestClient& sender = bed.AddClient("sender");
        // Only this client's link loses packets, 30 in 100; the sender's link loses none, so what
        // is missing was lost on the lossy side.
        TestClient& lossy = bed.AddClient("lossy", LinkConditions{0.02, 0.004, 0.3});
        Pool senderPool, lossyPool;
        sender.client.SetTemplatePool(&senderPool);
        lossy.client.SetTemplatePool(&lossyPool);
        sender.client.Connect("ticket-sender");
        lossy.client.Connect("ticket-lossy");
        bed.Run(0.3);
        bed.Meet("room", sender.client, {&lossy.client});
        // The cast holds because Pool creates nothing but OneView objects.
        auto* object = static_cast<OneView*>(sender.client.Instantiate("Soldier", {}, {}));
        ASSERT_TRUE(object);
        object->view.SetSendRate(50);
        bed.Run(0.2);
        // Each event leaves in a pass that carries a stream as well.
        for (int32_t n = 1; n <= 40; ++n) {
            sender.client.RaiseEvent(9, Value(n),
                                     EventOptions{EventReceivers::Others, {}, EventCaching::None, Delivery::Reliable});
            bed.Run(0.05);
        }
        // Time for the last events to be sent again if they were lost.
        bed.Run(0.5);
        std::vector<std::string> expected;
        for (int32_t n = 1; n <= 40; ++n) {
            expected.push_back(fmt::format("event 9 {} from #1 (master)", ToDebugString(Value(n))));
        }
        // Comparing the whole list catches a missing, a repeated and a misplaced event at once.
        EXPECT_EQ(lossy.log.With("event 9"), expected);
        const std::vector<int32_t>& read = lossyPool.objects.front().view.read;
        const int32_t written = object->view.written;
        // With 30% loss about 70 of 100 streams should arrive. The bounds of 90 and 30 are wide
        // enough for chance, yet still fail if nothing is lost or hardly anything gets through.
        EXPECT_LT(static_cast<double>(read.size()), 0.9 * written) << "streams were lost";
        EXPECT_GT(static_cast<double>(read.size()), 0.3 * written) << "most came through";
        // Equal neighbours count as sorted, so this checks order only.
        EXPECT_TRUE(std::is_sorted(read.begin(), read.end())) << "never an older one after a newer";
    }
}
