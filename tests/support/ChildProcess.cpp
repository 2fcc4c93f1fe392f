/*
 * Runs a program as a child and collects its standard output and error through a single pipe. The
 * constructor starts it, and reading happens only inside the waiting calls, which append to one
 * buffer that the line search walks through once. A process id above zero means the child has not
 * been reaped yet; signalling, waiting and the destructor all depend on that.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

extern char** environ;

namespace testsupport {

using SteadyTime = std::chrono::steady_clock;

namespace {

// The result points into the given strings, which have to stay alive and unchanged while it is
// used. The closing null ends the list for the spawn call.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> out;
    out.reserve(texts.size() + 1);
    for (std::string& t : texts) {
        out.push_back(t.data());
    }
    out.push_back(nullptr);
    return out;
}

std::vector<std::string> Environment(const std::vector<std::string>& overrides) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        bool replaced = false;
        for (const std::string& o : overrides) {
            // Compares names up to and including the '=', so that A=1 replaces A=0 but leaves AB=0
            // alone. Overrides must have the form NAME=value.
            const std::size_t eq = o.find('=');
            replaced = replaced || entry.compare(0, eq + 1, o, 0, eq + 1) == 0;
        }
        if (!replaced) {
            env.push_back(entry);
        }
    }
    env.insert(env.end(), overrides.begin(), overrides.end());
    return env;
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, std::vector<std::string> args,
                           const std::vector<std::string>& environment) {
    int fds[2];
    // Both pipe ends close in the child when the program starts; the copies made by dup2 do not
    // inherit the flag and stay open.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    args.insert(args.begin(), program);
    std::vector<std::string> env = Environment(environment);
    std::vector<char*> argv = Pointers(args);
    std::vector<char*> envp = Pointers(env);
    const int rc = posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held a write end, reading would never reach the end of the output.
    close(fds[1]);
    m_out = fds[0];
    if (rc != 0) {
        m_pid = -1;
        throw std::runtime_error("cannot start " + program);
    }
}

ChildProcess::~ChildProcess() {
    if (m_pid > 0) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    close(m_out);
}

bool ChildProcess::ReadSome(std::chrono::milliseconds timeout) {
    pollfd p{m_out, POLLIN, 0};
    // A negative timeout would make poll wait without end, so it is raised to 0. A timeout returns
    // true; false means that the output ended or failed.
    const int ready = poll(&p, 1, static_cast<int>(std::max<long>(0, timeout.count())));
    if (ready <= 0) {
        return true;
    }
    char chunk[4096];
    const ssize_t n = read(m_out, chunk, sizeof chunk);
    if (n <= 0) {
        return false;
    }
    m_output.append(chunk, static_cast<std::size_t>(n));
    return true;
}

// Lines passed over are not searched again by later calls. An unfinished line stays in the buffer
// until its newline arrives.
std::optional<std::string> ChildProcess::WaitForLine(std::string_view marker, std::chrono::milliseconds timeout) {
    const auto end = SteadyTime::now() + timeout;
    for (;;) {
        std::size_t newline;
        while ((newline = m_output.find('\n', m_scanned)) != std::string::npos) {
            std::string line = m_output.substr(m_scanned, newline - m_scanned);
            m_scanned = newline + 1;
            if (line.find(marker) != std::string::npos) {
                return line;
            }
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - SteadyTime::now());
        if (left.count() <= 0 || !ReadSome(left)) {
            return std::nullopt;
        }
    }
}

void ChildProcess::Signal(int signal) {
    if (m_pid > 0) {
        kill(m_pid, signal);
    }
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds timeout) {
    const auto end = SteadyTime::now() + timeout;
    for (;;) {
        int status = 0;
        if (m_pid > 0 && waitpid(m_pid, &status, WNOHANG) == m_pid) {
            // Once reaped, the id may go to another process, so it must not be signalled again.
            m_pid = -1;
            // Up to the end of its output, which comes at once now that nothing writes to the pipe.
            const auto drained = SteadyTime::now() + std::chrono::seconds(1);
            while (SteadyTime::now() < drained && ReadSome(std::chrono::milliseconds(100))) {
            }
            // Follows the shell's convention: death by SIGTERM, signal 15, gives 143.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        if (SteadyTime::now() >= end) {
            return std::nullopt;
        }
        // Reading while waiting keeps the child from blocking on a full pipe.
        ReadSome(std::chrono::milliseconds(20));
    }
}

// If the child outlasts the timeout the result is empty, and it runs on until the destructor kills
// it.
std::optional<int> ChildProcess::Stop(std::chrono::milliseconds timeout) {
    Signal(SIGTERM);
    return Wait(timeout);
}

}  // namespace testsupport
