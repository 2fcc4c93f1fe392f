// Encoding and decoding speed of a typical custom event and of a player's stream message.
#include <benchmark/benchmark.h>

#include "relay/wire/Protocol.h"

using namespace relay;

namespace {

wire::ServerMessage SampleEvent() {
    Table content{{"mt", int32_t{6}},         {"Winner", int32_t{1}},    {"Reason", int32_t{2}},
                  {"sender", PlayerRef{3}},   {"pos", Vector3{1, 2, 3}}, {"rot", Quaternion{0, 0.7f, 0, 0.7f}},
                  {"text", "Killed by rifle"}};
    return wire::EventData{104, content, wire::Stamp{3, false, 123.25}};
}

void BM_EncodeEvent(benchmark::State& state) {
    const wire::ServerMessage message = SampleEvent();
    for (auto _ : state) {
        benchmark::DoNotOptimize(wire::EncodeMessage(message));
    }
}

void BM_DecodeEvent(benchmark::State& state) {
    const std::vector<uint8_t> bytes = wire::EncodeMessage(SampleEvent());
    for (auto _ : state) {
        benchmark::DoNotOptimize(wire::DecodeMessage<wire::ServerMessage>(bytes));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_DecodeStream(benchmark::State& state) {
    Writer w;
    w.Write(Vector3{1, 2, 3}), w.Write(Quaternion{}), w.Write(int32_t{1}), w.Write(0.5f);
    const std::vector<uint8_t> bytes =
        wire::EncodeMessage(wire::ServerMessage(wire::StreamUpdate{1001, w.Take(), wire::Stamp{1, true, 1}}));
    for (auto _ : state) {
        benchmark::DoNotOptimize(wire::DecodeMessage<wire::ServerMessage>(bytes));
    }
}

}  // namespace

BENCHMARK(BM_EncodeEvent)->MinTime(0.2);
BENCHMARK(BM_DecodeEvent)->MinTime(0.2);
BENCHMARK(BM_DecodeStream)->MinTime(0.2);
BENCHMARK_MAIN();
