#pragma once
// backend_crash_writer in a process of its own: it writes to a database in a loop and reports each commit on a
// line ("account ID" once, then "data N" and "coin N"), so a test can read beside it or kill it mid-write.
#include <sys/types.h>

#include <cstdio>
#include <string>

namespace backend::test {

class WriterProcess {
public:
    // Throws std::runtime_error when the process cannot be started.
    explicit WriterProcess(const std::string& databaseUrl);
    ~WriterProcess();
    WriterProcess(const WriterProcess&) = delete;
    WriterProcess& operator=(const WriterProcess&) = delete;

    // The next report, as its word and its value; false once the process has said all it will.
    bool Next(std::string& what, std::string& value);
    // Kills it (SIGKILL) and waits for it; true when the signal ended it, false when it had stopped by itself.
    bool Kill();

private:
    pid_t m_pid = -1;
    std::FILE* m_lines = nullptr;
};

}  // namespace backend::test
