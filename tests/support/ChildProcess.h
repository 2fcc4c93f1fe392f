#pragma once
// A program started by a test, with its standard output and error read through one pipe. Every wait is bounded;
// a process still running when the object goes is killed.
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

class ChildProcess {
public:
    // `environment` entries ("KEY=VALUE") replace the test's own entries of the same key.
    ChildProcess(const std::string& program, std::vector<std::string> args,
                 const std::vector<std::string>& environment = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The first line not yet returned that holds `marker`, read as it comes; nothing when the time runs out or
    // the output ends first.
    std::optional<std::string> WaitForLine(std::string_view marker, std::chrono::milliseconds timeout);
    // Everything the process has written so far (read by the waits).
    const std::string& Output() const { return m_output; }

    void Signal(int signal);
    // The exit status (128 + the signal when a signal ended it), or nothing when it does not end in time. The
    // rest of its output is read first.
    std::optional<int> Wait(std::chrono::milliseconds timeout);
    // SIGTERM, then Wait.
    std::optional<int> Stop(std::chrono::milliseconds timeout);

private:
    // Reads what is there within `timeout`; false when the output has ended.
    bool ReadSome(std::chrono::milliseconds timeout);

    pid_t m_pid = -1;
    int m_out = -1;
    std::string m_output;
    std::size_t m_scanned = 0;  // lines before this offset have been looked at by WaitForLine
};

}  // namespace testsupport
