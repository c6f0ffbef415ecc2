// ChildProcess - runs a program with an argument list (no shell) and waits for it to end.
#include "tools/speech/ChildProcess.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

#include <spawn.h>
#include <sys/wait.h>

// Starts a child with posix_spawnp and holds its pid until the child is reaped. The pid is the
// whole state: above 0 a child is still owed a wait, -1 means none is. Wait and moving from an
// object both reset it, so the destructor waits only for what is left.
extern char** environ;

std::string ProcessExit::Describe() const {
    return exited ? "exit status " + std::to_string(code) : "killed by signal " + std::to_string(code);
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv) {
    if (argv.empty()) {
        throw std::invalid_argument("ChildProcess: no program to run");
    }
    // The pointers below point into these strings, so they must outlive the spawn call.
    std::vector<std::string> copies = argv;  // posix_spawn takes non-const strings
    std::vector<char*> pointers;
    for (std::string& argument : copies) {
        pointers.push_back(argument.data());
    }
    pointers.push_back(nullptr);
    // The error number is returned rather than left in errno.
    const int error = posix_spawnp(&pid_, pointers[0], nullptr, nullptr, pointers.data(), environ);
    if (error != 0) {
        pid_ = -1;
        throw std::runtime_error("cannot run " + argv[0] + ": " + std::strerror(error));
    }
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept : pid_(std::exchange(other.pid_, -1)) {}

ChildProcess::~ChildProcess() {
    if (pid_ > 0) {
        int status = 0;
        // A signal handler can interrupt the wait, which is then simply repeated.
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
    }
}

ProcessExit ChildProcess::Wait() {
    if (pid_ <= 0) {
        throw std::logic_error("ChildProcess::Wait: the process was already waited for");
    }
    int status = 0;
    pid_t result = 0;
    do {
        result = waitpid(pid_, &status, 0);
    } while (result < 0 && errno == EINTR);
    // Cleared before the throw below, so the destructor won't wait again after a failure.
    pid_ = -1;
    if (result < 0) {
        throw std::runtime_error(std::string("cannot wait for a child process: ") + std::strerror(errno));
    }
    if (WIFEXITED(status)) {
        return ProcessExit{true, WEXITSTATUS(status)};
    }
    return ProcessExit{false, WIFSIGNALED(status) ? WTERMSIG(status) : 0};
}
