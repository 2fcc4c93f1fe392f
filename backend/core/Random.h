#pragma once
// Random bytes for ids, tickets and secrets. Production uses the system's generator; tests may use a seeded
// stream (libsodium's deterministic generator) to get the same ids run after run.
#include <cstdint>
#include <mutex>
#include <string>

namespace backend {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void Fill(void* buffer, std::size_t size) = 0;

    // size random bytes as lower-case hex.
    std::string Hex(std::size_t size);
    // A number in [0, bound).
    std::uint32_t Below(std::uint32_t bound);
};

class SystemRandom final : public RandomSource {
public:
    SystemRandom();
    void Fill(void* buffer, std::size_t size) override;
};

class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed);
    void Fill(void* buffer, std::size_t size) override;

private:
    std::mutex m_mutex;
    unsigned char m_seed[32] = {};
    std::uint64_t m_counter = 0;
};

}  // namespace backend
