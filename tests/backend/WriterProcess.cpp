/*
 * Runs a separate program with its standard output tied to a pipe and passes on its lines. The
 * constructor forks and keeps the child's id and the reading end; Next blocks until a line or the
 * end of the output comes, and Kill ends the child and collects its status. The destructor does
 * the same, so no child outlives its object.
 */
#include "WriterProcess.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <stdexcept>

namespace backend::test {

WriterProcess::WriterProcess(const std::string& databaseUrl) {
    int out[2];
    if (pipe(out) != 0) {
        throw std::runtime_error("no pipe for the writer process");
    }
    m_pid = fork();
    if (m_pid < 0) {
        close(out[0]);
        close(out[1]);
        throw std::runtime_error("cannot fork the writer process");
    }
    if (m_pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execl(BACKEND_CRASH_WRITER, BACKEND_CRASH_WRITER, databaseUrl.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl failed. _exit skips the exit handlers and stream buffers copied
        // from the parent.
        _exit(127);
    }
    // While the parent held a writing end of its own, fgets would never see the end of the output.
    close(out[1]);
    m_lines = fdopen(out[0], "r");
    if (!m_lines) {
        close(out[0]);
        Kill();
        throw std::runtime_error("cannot read the writer process");
    }
}

WriterProcess::~WriterProcess() {
    Kill();
    if (m_lines) {
        std::fclose(m_lines);
    }
}

bool WriterProcess::Next(std::string& what, std::string& value) {
    char line[256];
    if (!m_lines || !std::fgets(line, sizeof line, m_lines)) {
        return false;
    }
    std::istringstream in(line);
    what.clear();
    value.clear();
    in >> what >> value;
    return true;
}

bool WriterProcess::Kill() {
    if (m_pid <= 0) {
        return false;
    }
    kill(m_pid, SIGKILL);
    int status = 0;
    waitpid(m_pid, &status, 0);
    // Makes a second Kill, such as the destructor's, return at once instead of signalling an id
    // that may belong to another process by then.
    m_pid = -1;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace backend::test
