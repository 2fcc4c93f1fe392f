#pragma once
#include <cstddef>
#include <cstdint>

// Runs one input through every decoder of relay and chat traffic; returns how many accepted it. Whatever a
// decoder accepts must encode again and decode to an accepted message (traps otherwise).
int FuzzRelayDecoders(const uint8_t* data, size_t size);
