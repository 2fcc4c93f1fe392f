/*
 * Compares the memory a value is measured to hold with its size on the wire and with the sum of
 * its parts' heap blocks.
 */
#include <gtest/gtest.h>

#include "relay/wire/Protocol.h"
#include "relay/wire/RetainedSize.h"

using namespace relay;

TEST(RetainedSize, ANullOnTheWireHoldsAWholeValueInMemory) {
    // The fault the limits guard against: nulls cost one byte each on the wire.
    const Value nulls(ValueArray(4000));
    const size_t wire = EncodeValue(nulls).size();
    EXPECT_LT(wire, 4010u);
    EXPECT_GE(RetainedBytes(nulls), 4000 * sizeof(Value));
    // The division is integral, so the quotient must reach 41: for 4000 bytes on the wire that
    // means at least 164,000 bytes held.
    EXPECT_GT(RetainedBytes(nulls) / wire, 40u) << "2 MiB sent would hold over 80 MiB";

    Value decoded;
    ASSERT_TRUE(DecodeValue(EncodeValue(nulls), decoded));
    EXPECT_EQ(RetainedBytes(decoded), RetainedBytes(nulls)) << "decoded values are measured as they are held";
}

TEST(RetainedSize, ContainersCountWhatTheirPartsHold) {
    const std::string longText(100, 'x');
    EXPECT_EQ(HeapBytes(std::string("short")), 0u) << "held inside the string";
    EXPECT_GE(HeapBytes(longText), 101u);
    EXPECT_EQ(RetainedBytes(Value(int32_t{7})), sizeof(Value));

    const Table one{{"key", Value(longText)}};
    const Table two{{"key", Value(longText)}, {"other", Value(longText)}};
    EXPECT_GT(HeapBytes(one), HeapBytes(longText) + sizeof(Value)) << "a node holds its key and its value";
    // This is exact because both keys are short enough to sit inside their strings, as "short"
    // does above, so the two nodes cost the same.
    EXPECT_EQ(HeapBytes(two), 2 * HeapBytes(one));

    const Value nested(ValueArray{Value(one), Value(two)});
    EXPECT_EQ(HeapBytes(nested), AllocationBytes(2 * sizeof(Value)) + HeapBytes(one) + HeapBytes(two));
    // A hundred integers of four bytes make one block of 400.
    EXPECT_EQ(HeapBytes(Value(IntArray(100))), AllocationBytes(400));
    EXPECT_EQ(HeapBytes(Value(StringArray{longText})), AllocationBytes(sizeof(std::string)) + HeapBytes(longText));
    EXPECT_GT(HeapBytes(Value(IntTable{{1, Value(one)}})), HeapBytes(one));
}
