#pragma once
// Simulated players for the relay's load benchmark, paced as the game paces them: each runs a frame every 1/60 s
// (from a phase of its own), and does in a frame what a game client does: take what arrived, act, send. The
// players are spread over a few threads; the benchmark's own thread only watches.
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace relaybench {

inline constexpr double kFrameSeconds = 1.0 / 60;

inline double Now() {
    using Clock = std::chrono::steady_clock;
    static const Clock::time_point start = Clock::now();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Datagrams and UDP payload bytes one player's socket sent and received.
struct SocketCounts {
    uint64_t datagramsSent = 0, datagramsReceived = 0;
    uint64_t bytesSent = 0, bytesReceived = 0;
    SocketCounts& operator+=(const SocketCounts& o) {
        datagramsSent += o.datagramsSent, datagramsReceived += o.datagramsReceived;
        bytesSent += o.bytesSent, bytesReceived += o.bytesReceived;
        return *this;
    }
};

class SimulatedPlayer {
public:
    virtual ~SimulatedPlayer() = default;
    // One frame of the game at `now` (seconds on relaybench::Now()).
    virtual void Frame(double now) = 0;
    // What this player's socket did so far; read on the player's own thread only.
    virtual SocketCounts Counts() const = 0;
};

// Runs each player's frames on one of `threads` threads until destroyed.
class Crowd {
public:
    Crowd(std::vector<std::unique_ptr<SimulatedPlayer>> players, int threads, uint32_t seed)
        : m_players(std::move(players)), m_slots(static_cast<size_t>(threads)) {
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> phase(0, kFrameSeconds);
        for (size_t t = 0; t < m_slots.size(); ++t) {
            std::vector<std::pair<double, SimulatedPlayer*>> mine;
            for (size_t i = t; i < m_players.size(); i += m_slots.size()) {
                mine.emplace_back(Now() + phase(random), m_players[i].get());
            }
            m_threads.emplace_back([this, t, mine = std::move(mine)]() mutable { Run(t, mine); });
            pthread_setname_np(m_threads.back().native_handle(), "crowd");
        }
    }
    ~Crowd() {
        m_running = false;
        for (std::thread& t : m_threads) {
            t.join();
        }
    }

    // Frames run and frames that began more than a millisecond late: the crowd keeps the game's pace only when
    // few are late.
    struct Pace {
        uint64_t frames = 0, late = 0;
    };
    Pace Frames() const { return Pace{m_frames.load(), m_late.load()}; }

    // Every player's counts at one moment, gathered by their threads.
    SocketCounts Snapshot() {
        const int request = ++m_request;
        while (m_answered.load() < request * static_cast<int>(m_slots.size())) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        SocketCounts total;
        std::lock_guard lock(m_mutex);
        for (const SocketCounts& slot : m_slots) {
            total += slot;
        }
        return total;
    }

private:
    void Run(size_t slot, std::vector<std::pair<double, SimulatedPlayer*>>& mine) {
        int answered = 0;
        while (m_running) {
            const double now = Now();
            double next = now + 0.001;
            for (auto& [due, player] : mine) {
                if (due <= now) {
                    ++m_frames;
                    m_late += now - due > 0.001 ? 1 : 0;
                    player->Frame(now);
                    // A frame that comes late is not made up for: the next follows one frame later.
                    due = std::max(due + kFrameSeconds, now);
                }
                next = std::min(next, due);
            }
            if (m_request.load() > answered) {
                answered = m_request.load();
                SocketCounts counts;
                for (auto& [due, player] : mine) {
                    counts += player->Counts();
                }
                {
                    std::lock_guard lock(m_mutex);
                    m_slots[slot] = counts;
                }
                ++m_answered;
            }
            const double wait = next - Now();
            if (wait > 0) {
                std::this_thread::sleep_for(std::chrono::duration<double>(std::min(wait, 0.001)));
            }
        }
    }

    std::vector<std::unique_ptr<SimulatedPlayer>> m_players;
    std::mutex m_mutex;
    std::vector<SocketCounts> m_slots;
    std::atomic<int> m_request{0}, m_answered{0};
    std::atomic<uint64_t> m_frames{0}, m_late{0};
    std::atomic<bool> m_running{true};
    std::vector<std::thread> m_threads;
};

}  // namespace relaybench
