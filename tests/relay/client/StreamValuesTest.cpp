// A view's stream through the relay: what the owner writes is what every other copy reads, a pose within its
// tolerance and everything else exactly, also after the owner changes what it writes and for a player who
// joins later.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <list>

#include "tests/relay/RelayTestbed.h"

using namespace relay;
using namespace relay::testing;

namespace {

// The owner writes `poses` as poses and `values` as they are; other copies keep the last stream they read.
class ValuesView : public NetworkView {
public:
    void OnRemoteCall(std::string_view, const ValueArray&, const MessageInfo&) override {}
    void OnStreamWrite(StreamWriter& stream) override {
        for (const auto& [position, rotation] : poses) {
            stream.WritePosition(position);
            stream.WriteRotation(rotation);
        }
        for (const Value& v : values) {
            stream.Write(v);
        }
    }
    void OnStreamRead(StreamReader& stream, const MessageInfo& info) override {
        last.clear();
        for (Value v; stream.Read(v);) {
            last.push_back(std::move(v));
        }
        sender = info.senderActor;
        ++reads;
    }
    std::vector<std::pair<Vector3, Quaternion>> poses;
    std::vector<Value> values;
    std::vector<Value> last;
    int32_t sender = 0;
    int reads = 0;
};

class OneView : public NetworkObject {
public:
    std::vector<NetworkView*> Views() override { return {&view}; }
    void OnNetworkInstantiate(const InstantiateInfo&) override {}
    ValuesView view;
};

class Pool : public TemplatePool {
public:
    NetworkObject* Instantiate(std::string_view, const Vector3&, const Quaternion&) override {
        return &objects.emplace_back();
    }
    void Destroy(NetworkObject& object) override {
        objects.remove_if([&](const OneView& o) { return &o == &object; });
    }
    ValuesView& View() { return objects.front().view; }
    std::list<OneView> objects;
};

// The angle between two rotations, from the chord between the quaternions (blind to their sign).
double DegreesBetween(const Quaternion& a, const Quaternion& b) {
    auto chord = [&](double sign) {
        const double x = a.x - sign * b.x, y = a.y - sign * b.y, z = a.z - sign * b.z, w = a.w - sign * b.w;
        return std::sqrt(x * x + y * y + z * z + w * w);
    };
    return 4 * std::asin(std::min(1.0, std::min(chord(1), chord(-1)) / 2)) * 180 / 3.14159265358979323846;
}

// What `reader` read is what `writer` wrote, within the pose tolerances.
void ExpectSame(const ValuesView& writer, const ValuesView& reader) {
    ASSERT_EQ(reader.last.size(), 2 * writer.poses.size() + writer.values.size());
    size_t i = 0;
    for (const auto& [position, rotation] : writer.poses) {
        const Vector3* p = reader.last[i++].As<Vector3>();
        const Quaternion* q = reader.last[i++].As<Quaternion>();
        ASSERT_TRUE(p && q);
        EXPECT_LT(std::fabs(p->x - position.x), kPositionToleranceMetres);
        EXPECT_LT(std::fabs(p->y - position.y), kPositionToleranceMetres);
        EXPECT_LT(std::fabs(p->z - position.z), kPositionToleranceMetres);
        EXPECT_LE(DegreesBetween(*q, rotation), kRotationToleranceDegrees);
    }
    for (const Value& v : writer.values) {
        EXPECT_EQ(EncodeValue(reader.last[i]), EncodeValue(v)) << ToDebugString(v);
        ++i;
    }
}

class StreamValues : public ::testing::Test {
protected:
    StreamValues() {
        alice.client.SetTemplatePool(&alicePool);
        bob.client.SetTemplatePool(&bobPool);
        alice.client.Connect("ticket-alice");
        bob.client.Connect("ticket-bob");
        bed.Run(0.2);
        bed.Meet("room", alice.client, {&bob.client});
        alice.client.Instantiate("Soldier", {}, {});
        bed.Run(0.1);
    }
    Testbed bed;
    TestClient& alice = bed.AddClient("alice");
    TestClient& bob = bed.AddClient("bob");
    Pool alicePool, bobPool;
};

}  // namespace

TEST_F(StreamValues, WhatTheOwnerWritesIsWhatTheOthersRead) {
    ValuesView& mine = alicePool.View();
    mine.poses = {{{12.3456f, 0.0004f, -8191.5f}, {0, 0.9999619f, 0, 0.0087265f}},  // nearly half a turn
                  {{1e5f, 0, 0}, {0.1f, 0.2f, 0.3f, 0.9273618f}}};                  // beyond fixed point
    mine.values = {Value(int32_t{-7}),
                   Value(0.1f),
                   Value(std::nanf("")),
                   Value("Delta"),
                   Value(Vector3{0.5f, -9.81f, 0}),
                   Value(Table{{"mt", int32_t{2}}}),
                   Value(PlayerRef{1})};
    bed.Run(0.3);
    ValuesView& copy = bobPool.View();
    ASSERT_GT(copy.reads, 0);
    EXPECT_EQ(copy.sender, 1);
    ExpectSame(mine, copy);

    // Other kinds of values: the new shape goes along, and what follows reads as written.
    mine.poses.clear();
    mine.values = {Value(true), Value(int64_t{-1} << 40), Value(2.5), Value(IntArray{1, 2})};
    bed.Run(0.3);
    ExpectSame(mine, copy);
}

TEST_F(StreamValues, APlayerWhoJoinsLaterReadsTheStreamToo) {
    ValuesView& mine = alicePool.View();
    mine.poses = {{{-4.5f, 2, 7.25f}, {0, 0.3826834f, 0, 0.9238795f}}};
    mine.values = {Value(int32_t{3}), Value(357.25f)};
    bed.Run(0.3);
    TestClient& carol = bed.AddClient("carol");
    Pool carolPool;
    carol.client.SetTemplatePool(&carolPool);
    carol.client.Connect("ticket-carol");
    bed.Run(0.2);
    carol.client.JoinRoom("room");
    bed.Run(0.5);
    ASSERT_EQ(carolPool.objects.size(), 1u);
    EXPECT_GT(carolPool.View().reads, 0) << "the owner declared its shape to the joiner";
    ExpectSame(mine, carolPool.View());
}
