// A 10-minute headless local match of ten players, as `fireteam --virtual --players 10` plays it: the client
// program runs 600 s of match time on virtual time, and the figure is its speed-up over real time on one core:
// match seconds per second of the CPU time the program used (all its threads together: the work one core does),
// with the wall-clock speed-up beside it. Real time is the baseline (1x); the goal is at least 100x. The run
// counts only when the servers' log shows all ten players in the room, the local one spawned, and the program
// printed no error.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kPlayers = 10;
constexpr double kMatchSeconds = 600;
constexpr double kGoal = 100;
constexpr const char* kProfile = "bench";

struct Run {
    bool started = false;
    int status = -1;
    double wallSeconds = 0, cpuSeconds = 0;
    std::set<std::string> joined;  // players the relay put in the room
    bool spawned = false;
    std::vector<std::string> errors;
};

double Seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

// Runs the client with `args` and an empty data folder of its own, reading what it prints line by line.
Run Play(const std::vector<std::string>& args, const std::filesystem::path& dataHome) {
    Run run;
    int out[2];
    if (pipe(out) != 0) {
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        if (std::string(*e).rfind("XDG_DATA_HOME=", 0) != 0) {
            env.emplace_back(*e);
        }
    }
    env.push_back("XDG_DATA_HOME=" + dataHome.string());
    std::vector<char*> argv, envp;
    for (const std::string& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    for (const std::string& e : env) {
        envp.push_back(const_cast<char*>(e.c_str()));
    }
    envp.push_back(nullptr);
    const auto begin = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return run;
    }
    run.started = true;
    FILE* lines = fdopen(out[0], "r");
    char buffer[4096];
    while (lines && std::fgets(buffer, sizeof buffer, lines)) {
        const std::string line(buffer);
        run.spawned = run.spawned || line.find("spawn menu closed") != std::string::npos;
        if (line.find("error") != std::string::npos) {
            run.errors.push_back(line);
        }
    }
    if (lines) {
        std::fclose(lines);
    }
    rusage usage{};
    wait4(pid, &run.status, 0, &usage);
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    run.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    // The servers log to the profile, not to the screen.
    std::ifstream log(dataHome / "fireteam" / kProfile / "services.log");
    for (std::string line; std::getline(log, line);) {
        if (const auto at = line.find("relay: '");
            at != std::string::npos && line.find("' joined room") != std::string::npos) {
            run.joined.insert(line.substr(at + 8, line.find('\'', at + 8) - at - 8));
        }
    }
    return run;
}

}  // namespace

int main() {
    char folder[] = "/tmp/fireteam-bench-match.XXXXXX";
    if (!mkdtemp(folder)) {
        std::perror("bench_local_match: cannot make a data folder");
        return 1;
    }
    const std::vector<std::string> args = {FIRETEAM_CLIENT,   "--virtual",
                                           "--players",       std::to_string(kPlayers),
                                           "--match-seconds", std::to_string(static_cast<int>(kMatchSeconds)),
                                           "--seconds",       std::to_string(static_cast<int>(kMatchSeconds)),
                                           "--assets",        FIRETEAM_SOURCE_ASSETS,
                                           "--profile",       kProfile};
    const Run run = Play(args, folder);
    std::filesystem::remove_all(folder);

    std::printf("local match: %d players, %.0f s of match time on virtual time\n", kPlayers, kMatchSeconds);
    if (!run.started || !WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0 ||
        static_cast<int>(run.joined.size()) != kPlayers || !run.spawned || !run.errors.empty()) {
        std::printf("  FAILED: the match did not run as it should (exit %d, %zu players joined, spawned %s)\n",
                    WIFEXITED(run.status) ? WEXITSTATUS(run.status) : -1, run.joined.size(),
                    run.spawned ? "yes" : "no");
        for (const std::string& e : run.errors) {
            std::printf("  %s", e.c_str());
        }
        return 1;
    }
    std::printf("  cpu %.2f s, wall %.2f s\n", run.cpuSeconds, run.wallSeconds);
    std::printf("  speed-up over real time on one core: %.1fx (cpu), %.1fx (wall); baseline real time 1x, goal %.0fx\n",
                kMatchSeconds / run.cpuSeconds, kMatchSeconds / run.wallSeconds, kGoal);
    return 0;
}
