// ChildProcess - a program the tests start (the player, Xvfb, xdotool), with its output in files, its
// own environment additions, and a wait that gives up after a while. Descriptors without close-on-exec
// are inherited (Xvfb reports its display number through one).
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

class ChildProcess {
public:
    struct Launch {
        std::vector<std::string> args;                 // args[0] is the program, found on $PATH
        std::map<std::string, std::string> env;        // set on top of this process's environment
        std::filesystem::path stdoutFile = "/dev/null";
        std::filesystem::path stderrFile = "/dev/null";
    };

    // Starts the program; false (with `error` set) when it cannot be started.
    bool Start(const Launch& launch, std::string& error);
    // Waits up to `seconds` for the exit; the exit code, or -1 for a signal. Nothing when still running.
    std::optional<int> Wait(double seconds);
    // Ends the child (SIGTERM, then SIGKILL) if it still runs; the destructor does it too.
    void Stop();
    bool Running() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }

    ChildProcess() = default;
    ~ChildProcess() { Stop(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

private:
    pid_t pid_ = -1;
};

// Runs a program to its end (at most `seconds`) and returns its exit code (-1: signal or timeout); its
// standard output goes to `output` when given.
int RunProgram(const ChildProcess::Launch& launch, double seconds, std::string* output = nullptr);
