// Encoding and decoding speed of a typical custom event, of a player's stream (written and read through the
// compact stream codec) and of the batch that carries nine room mates' streams to one player.
#include <benchmark/benchmark.h>

#include "relay/client/Stream.h"
#include "relay/client/TransformSmoother.h"
#include "relay/wire/Protocol.h"

using namespace relay;

namespace {

// Mixes integers, a player reference, a vector, a quaternion and a string, so the event benchmarks
// run through several value encodings and not just one.
wire::ServerMessage SampleEvent() {
    Table content{{"mt", int32_t{6}},         {"Winner", int32_t{1}},    {"Reason", int32_t{2}},
                  {"sender", PlayerRef{3}},   {"pos", Vector3{1, 2, 3}}, {"rot", Quaternion{0, 0.7f, 0, 0.7f}},
                  {"text", "Killed by rifle"}};
    return wire::EventData{104, content, wire::Stamp{3, false, 123.25}};
}

// The player's stream: the pose through the transform serializer, then five values.
void WritePlayerStream(StreamWriter& w) {
    // A fresh smoother on each call means no state carries over, so each call writes the same pose
    // from the same start; its construction is part of the timed write.
    TransformSmoother smoother;
    smoother.Write(w, Vector3{12.5f, 0.1f, -31.25f}, Quaternion{0, 0.38f, 0, 0.925f});
    w.Write(int32_t{1}), w.Write(int32_t{3}), w.Write(0.f), w.Write(357.5f), w.Write(int32_t{0});
}

void BM_EncodeEvent(benchmark::State& state) {
    const wire::ServerMessage message = SampleEvent();
    for (auto _ : state) {
        benchmark::DoNotOptimize(wire::EncodeMessage(message));
    }
}

void BM_DecodeEvent(benchmark::State& state) {
    // Encoded once before the loop, so only decoding is timed.
    const std::vector<uint8_t> bytes = wire::EncodeMessage(SampleEvent());
    for (auto _ : state) {
        benchmark::DoNotOptimize(wire::DecodeMessage<wire::ServerMessage>(bytes));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_WritePlayerStream(benchmark::State& state) {
    StreamWriter w;
    for (auto _ : state) {
        // Without this the values of earlier passes would pile up, and value_bytes would count
        // them all instead of one stream.
        w.Clear();
        WritePlayerStream(w);
        benchmark::DoNotOptimize(w.Values().data());
    }
    state.counters["value_bytes"] = static_cast<double>(w.Values().size());
}

void BM_ReadPlayerStream(benchmark::State& state) {
    StreamWriter w;
    WritePlayerStream(w);
    for (auto _ : state) {
        // Reading uses the stream up, so each pass needs a new reader over the same shape and
        // values.
        StreamReader r(w.Shape(), w.Values());
        TransformSmoother smoother;
        // Reads must follow the order of the writes: the smoother takes the pose first, then the
        // loop drains the five values until Read returns false.
        smoother.Read(r, 1);
        for (Value v; r.Read(v);) {
            benchmark::DoNotOptimize(v);
        }
    }
}

void BM_DecodeStreamBatch(benchmark::State& state) {
    StreamWriter w;
    WritePlayerStream(w);
    wire::StreamBatch batch{PackedUint{123456}, {}};
    // Actors 2 to 10 are the nine senders; their view numbers run from 2 * 1000 + 1 = 2001 to
    // 10001.
    for (int32_t actor = 2; actor <= 10; ++actor) {
        batch.entries.push_back(wire::StreamEntry{PackedUint{wire::PackStreamSender(actor, false)},
                                                  PackedUint{wire::PackStreamView(actor * 1000 + 1, actor, 1000)},
                                                  PackedUint{1}, w.Values()});
    }
    const std::vector<uint8_t> bytes = wire::EncodeMessage(wire::ServerMessage(batch));
    for (auto _ : state) {
        benchmark::DoNotOptimize(wire::DecodeMessage<wire::ServerMessage>(bytes));
    }
    // Size of the whole encoded message; what exceeds nine times value_bytes is the batch's own
    // overhead.
    state.counters["batch_bytes"] = static_cast<double>(bytes.size());
}

}  // namespace

BENCHMARK(BM_EncodeEvent)->MinTime(0.2);
BENCHMARK(BM_DecodeEvent)->MinTime(0.2);
BENCHMARK(BM_WritePlayerStream)->MinTime(0.2);
BENCHMARK(BM_ReadPlayerStream)->MinTime(0.2);
BENCHMARK(BM_DecodeStreamBatch)->MinTime(0.2);
BENCHMARK_MAIN();
