// ChildProcess - runs a program with an argument list (no shell) and waits for it to end.
#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

struct ProcessExit {
    bool exited = false;  // ended by returning from main or calling exit
    int code = 0;         // the exit status when `exited`, else the signal that ended it

    bool Succeeded() const { return exited && code == 0; }
    // "exit status 3" or "killed by signal 9".
    std::string Describe() const;
};

class ChildProcess {
public:
    // Starts argv[0] (searched on PATH when it has no slash) with exactly these arguments: each one
    // reaches the program as it is, whatever characters it holds. Throws std::runtime_error naming the
    // program when it cannot be started.
    explicit ChildProcess(const std::vector<std::string>& argv);
    ~ChildProcess();  // waits for a process nobody waited for, so none is left behind as a zombie

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&&) = delete;

    // Blocks until the process ends; call once.
    ProcessExit Wait();

private:
    pid_t pid_ = -1;  // -1 once waited for
};
