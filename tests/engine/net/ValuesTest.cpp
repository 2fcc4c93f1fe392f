// Engine values as relay values and back, and remote-call arguments as the engine's methods read them.
#include <gtest/gtest.h>

#include "engine/core/Methods.h"
#include "engine/net/RelayArgs.h"
#include "engine/net/Values.h"
#include "relay/client/RelayClient.h"
#include "relay/transport/InProcessNetwork.h"

namespace {

using engine::net::FromValue;
using engine::net::ToValue;

// The underlying type is one byte, yet an enum is expected to travel as Int32 below, unlike a
// plain std::uint8_t, which travels as Byte.
enum class Side : std::uint8_t { Delta = 1, Recon = 2 };

TEST(NetValues, EachCppKindTakesItsRelayKind) {
    struct Case {
        const char* what;
        relay::Value value;
        relay::ValueType type;
    };
    // Kinds without a relay type of their own widen to one that holds their whole range: short
    // goes to Int32, and unsigned int to Int64, since its values above 2147483647 would not fit
    // Int32. The first field names the row when a check fails.
    const Case cases[] = {
        {"bool", ToValue(true), relay::ValueType::Bool},
        {"byte", ToValue(std::uint8_t{7}), relay::ValueType::Byte},
        {"short", ToValue(short{7}), relay::ValueType::Int32},
        {"int", ToValue(7), relay::ValueType::Int32},
        {"unsigned int", ToValue(7u), relay::ValueType::Int64},
        {"int64", ToValue(std::int64_t{7}), relay::ValueType::Int64},
        {"enum", ToValue(Side::Recon), relay::ValueType::Int32},
        {"float", ToValue(0.5f), relay::ValueType::Float},
        {"double", ToValue(0.5), relay::ValueType::Double},
        {"text literal", ToValue("x"), relay::ValueType::String},
        {"std::string", ToValue(std::string("x")), relay::ValueType::String},
        {"vector", ToValue(engine::Vector3(1, 2, 3)), relay::ValueType::Vector3},
        {"rotation", ToValue(engine::Quaternion::identity), relay::ValueType::Quaternion},
        {"room player", ToValue(relay::Player{4, "n", "n", {}, false}), relay::ValueType::PlayerRef},
        {"no room player", ToValue(static_cast<const relay::Player*>(nullptr)), relay::ValueType::Null},
        {"table", ToValue(relay::Table{{"mt", 1}}), relay::ValueType::Table},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.Type(), c.type) << c.what;
    }
    // The type alone would not show which player is meant. The reference must carry the actor
    // number, 4.
    EXPECT_EQ(*ToValue(relay::Player{4, "n", "n", {}, false}).As<relay::PlayerRef>(), relay::PlayerRef{4});
}

TEST(NetValues, ReadsTakeFittingKindsOnlyAndLeaveTheTargetOtherwise) {
    int i = -1;
    // This read sets i to 42. The three refused reads after it share the variable, so the single
    // check for 42 at their end covers them together.
    EXPECT_TRUE(FromValue(relay::Value(std::int64_t{42}), i) && i == 42) << "any integer width within range";
    // 1 << 40 is 1099511627776, far above the largest 32-bit int. It must be refused, not cut down
    // to its low bits.
    EXPECT_FALSE(FromValue(relay::Value(std::int64_t{1} << 40), i));
    EXPECT_FALSE(FromValue(relay::Value(2.5), i)) << "no number into an integer";
    EXPECT_FALSE(FromValue(relay::Value("7"), i));
    EXPECT_EQ(i, 42);
    std::uint8_t small = 0;
    // -1 lies outside 0 to 255 and must not wrap round to 255.
    EXPECT_FALSE(FromValue(relay::Value(-1), small));
    Side side = Side::Delta;
    EXPECT_TRUE(FromValue(relay::Value(2), side) && side == Side::Recon);
    float f = 0;
    EXPECT_TRUE(FromValue(relay::Value(3), f) && f == 3.f) << "integers are numbers";
    bool b = false;
    EXPECT_FALSE(FromValue(relay::Value(1), b)) << "no integer into a bool";
    engine::Vector3 v;
    EXPECT_TRUE(FromValue(relay::Value(relay::Vector3{1, 2, 3}), v) && v == engine::Vector3(1, 2, 3));
    EXPECT_FALSE(FromValue(relay::Value(relay::Quaternion{}), v));
    relay::Table t;
    EXPECT_TRUE(FromValue(ToValue(relay::Table{{"a", 1}}), t) && t.size() == 1);
}

TEST(NetValues, CallArgumentsDecodeForTheEnginesMethodsAndTheStampOnlyInItsOwnPlace) {
    relay::InProcessNetwork network;
    // The client never joins a room here. It is only what RelayArgs looks players up in, so no
    // actor number can be found.
    relay::RelayClient client(network.Factory("nowhere"), network.GetClock());
    // The positions matter below: 0 is the integer, 1 the float, 2 the text, 3 the vector, 4 the
    // player reference and 5 the table.
    const relay::ValueArray values =
        engine::net::ValuesOf(5, 2.5f, "text", engine::Vector3(1, 2, 3), relay::PlayerRef{3}, relay::Table{{"k", 1}});
    engine::net::MessageInfo info;
    info.senderActor = 9;
    const engine::net::RelayArgs plain(values, client);
    // Passing the stamp adds one argument behind the six values, at index 6. The values themselves
    // keep their places, so a method with or without a stamp reads them alike.
    const engine::net::RelayArgs withInfo(values, client, &info);
    EXPECT_EQ(plain.Count(), 6u);
    EXPECT_EQ(withInfo.Count(), 7u);
    EXPECT_EQ(engine::DecodeArg<int>(plain, 0), 5);
    // The value travels as a float and is read as a double. 2.5 is exact in both, so plain
    // equality holds.
    EXPECT_EQ(engine::DecodeArg<double>(plain, 1), 2.5);
    EXPECT_EQ(engine::DecodeArg<std::string>(plain, 2), "text");
    EXPECT_EQ(engine::DecodeArg<engine::Vector3>(plain, 3), engine::Vector3(1, 2, 3));
    EXPECT_FALSE(engine::DecodeArg<std::string>(plain, 0));
    // A player who is not in the room arrives as none, and still makes the call.
    const auto player = engine::DecodeArg<const relay::Player*>(plain, 4);
    // There are two layers here: the optional says whether the argument decoded at all, and the
    // pointer inside says which player it is. Actor 3 is unknown, so the optional is filled and
    // the pointer is null.
    ASSERT_TRUE(player.has_value());
    EXPECT_EQ(*player, nullptr);
    EXPECT_FALSE(engine::DecodeArg<const relay::Player*>(plain, 0)) << "only a reference is a player";
    EXPECT_EQ(engine::DecodeArg<relay::Table>(plain, 5)->size(), 1u);
    EXPECT_EQ(engine::DecodeArg<relay::PlayerRef>(plain, 4), relay::PlayerRef{3});
    // The stamp is the extra last argument, and nowhere else.
    EXPECT_EQ(engine::DecodeArg<engine::net::MessageInfo>(withInfo, 6)->senderActor, 9);
    // Index 5 is the last argument here too, but it holds the table. Being last does not make a
    // value a stamp.
    EXPECT_FALSE(engine::DecodeArg<engine::net::MessageInfo>(plain, 5));
    EXPECT_FALSE(engine::DecodeArg<int>(withInfo, 6));
}

}  // namespace
