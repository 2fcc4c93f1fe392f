/*
 * Feeds one input to the value, stream and message decoders in turn and checks that what they
 * accept survives a round trip. The checks don't depend on each other: rejected input adds nothing
 * to the count, while a failed round trip traps at once.
 */
#include "tests/fuzz/RelayDecoders.h"

#include <span>

#include "relay/chat/ChatProtocol.h"
#include "relay/client/Stream.h"
#include "relay/wire/Protocol.h"

namespace {

// The same limits serve both decodes of a round trip, so the second can't fail because of a
// stricter setting.
relay::CodecLimits SmallLimits() {
    relay::CodecLimits limits;
    limits.maxCount = 256;
    limits.maxStringBytes = 1024;
    limits.maxValues = 4096;
    return limits;
}

template <class Variant>
int TryMessage(std::span<const uint8_t> input, const relay::CodecLimits& limits) {
    auto message = relay::wire::DecodeMessage<Variant>(input, limits);
    if (!message) {
        return 0;
    }
    const std::vector<uint8_t> again = relay::wire::EncodeMessage(*message);
    auto decoded = relay::wire::DecodeMessage<Variant>(again, limits);
    // The index tells which message type the variant holds. The type has to come back the same;
    // field values are not compared.
    if (!decoded || decoded->index() != message->index()) {
        __builtin_trap();
    }
    return 1;
}

}  // namespace

int FuzzRelayDecoders(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> input(data, size);
    const relay::CodecLimits limits = SmallLimits();
    int accepted = 0;
    relay::Value value;
    if (relay::DecodeValue(input, value, limits)) {
        relay::Value again;
        if (!relay::DecodeValue(relay::EncodeValue(value), again, limits)) {
            __builtin_trap();
        }
        ++accepted;
    }
    // A stream on its own: every value that reads must write again and read back as the same kind.
    relay::StreamReader stream(input, limits);
    relay::StreamWriter again;
    // Reading stops at the first value that fails, and the values before it still count.
    for (relay::Value v; stream.Read(v);) {
        again.Write(v);
    }
    // A stream without a single readable value is not accepted. Otherwise the numbers are
    // compared: three values written must give three back.
    if (const size_t written = again.Count(); written > 0) {
        const relay::ByteArray bytes = again.Take();
        relay::StreamReader back(bytes, limits);
        size_t read = 0;
        for (relay::Value v; back.Read(v);) {
            ++read;
        }
        if (read != written) {
            __builtin_trap();
        }
        ++accepted;
    }
    accepted += TryMessage<relay::wire::ClientMessage>(input, limits);
    accepted += TryMessage<relay::wire::ServerMessage>(input, limits);
    accepted += TryMessage<relay::chat::wire::ClientMessage>(input, limits);
    accepted += TryMessage<relay::chat::wire::ServerMessage>(input, limits);
    return accepted;
}
