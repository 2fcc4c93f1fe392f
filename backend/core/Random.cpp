/*
 * Turns raw random bytes into hex text and bounded numbers. Hex and Below take their bytes from
 * the virtual Fill, so both sources share them and a seeded source repeats its results when the
 * calls come in the same order. Both constructors start libsodium before any bytes can be drawn.
 */
#include "backend/core/Random.h"

#include <sodium.h>

#include <cstring>
#include <stdexcept>
#include <vector>

namespace backend {

namespace {

void InitSodium() {
    if (sodium_init() < 0) {
        throw std::runtime_error("libsodium failed to start");
    }
}

}  // namespace

std::string RandomSource::Hex(std::size_t size) {
    std::vector<unsigned char> bytes(size);
    Fill(bytes.data(), size);
    // sodium_bin2hex also writes a terminating zero, which needs room here and is dropped below: 8
    // bytes take a 17-character buffer and give 16 characters.
    std::string hex(size * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes.data(), size);
    hex.pop_back();
    return hex;
}

std::uint32_t RandomSource::Below(std::uint32_t bound) {
    if (bound < 2) {
        return 0;
    }
    // Rejection sampling keeps every value equally likely.
    const std::uint32_t limit = UINT32_MAX - UINT32_MAX % bound;
    std::uint32_t v = 0;
    do {
        Fill(&v, sizeof v);
    } while (v >= limit);
    return v % bound;
}

SystemRandom::SystemRandom() {
    InitSodium();
}

void SystemRandom::Fill(void* buffer, std::size_t size) {
    randombytes_buf(buffer, size);
}

SeededRandom::SeededRandom(std::uint64_t seed) {
    InitSodium();
    std::memcpy(m_seed, &seed, sizeof seed);
}

void SeededRandom::Fill(void* buffer, std::size_t size) {
    std::lock_guard lock(m_mutex);
    // Each call draws from its own stream: the seed with a call counter in its last bytes.
    unsigned char seed[randombytes_SEEDBYTES];
    std::memcpy(seed, m_seed, sizeof seed);
    // Advanced under the lock, so two threads never draw from the same stream.
    const std::uint64_t counter = ++m_counter;
    std::memcpy(seed + 24, &counter, sizeof counter);
    randombytes_buf_deterministic(buffer, size, seed);
}

}  // namespace backend
