// ChildProcess - posix_spawnp with redirections, a polling wait and a stop by process id.
#include "ChildProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <thread>

#include "support/ScratchFolder.h"

// Starts a child with its own environment and redirected output, then follows it through pid_,
// which is positive only from a successful Start until the child has been reaped. Wait polls and
// clears pid_ on exit; Stop builds on Wait and forces the end if that times out. RunProgram chains
// these steps for a program that should simply run and finish.
extern char** environ;

bool ChildProcess::Start(const Launch& launch, std::string& error) {
    std::map<std::string, std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry(*e);
        auto eq = entry.find('=');
        if (eq != std::string::npos) env[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    // Applied after the inherited variables, so the launch's values win on the same name.
    for (const auto& [k, v] : launch.env) env[k] = v;
    std::vector<std::string> envText;
    for (const auto& [k, v] : env) envText.push_back(k + "=" + v);
    std::vector<char*> envp, argv;
    // envp and argv point into these strings, so envText and args must stay alive and unchanged
    // until the spawn call returns.
    for (auto& s : envText) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = launch.args;
    for (auto& s : args) argv.push_back(s.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, launch.stdoutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, launch.stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself, so strerror gets rc and not errno.
    if (rc != 0) {
        error = "cannot start " + launch.args[0] + ": " + std::strerror(rc);
        return false;
    }
    pid_ = pid;
    return true;
}

std::optional<int> ChildProcess::Wait(double seconds) {
    if (pid_ <= 0) return std::nullopt;
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        int status = 0;
        pid_t r = waitpid(pid_, &status, WNOHANG);
        if (r == pid_) {
            // Once reaped, the id may be given to another process; clearing it keeps Stop from
            // signalling that one.
            pid_ = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        // Checked after waitpid, so even a wait of 0 seconds looks once.
        if (std::chrono::steady_clock::now() >= until) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void ChildProcess::Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    // Tests whether there is a result, not its value: exit code 0 counts as ended too.
    if (Wait(5)) return;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
}

int RunProgram(const ChildProcess::Launch& launch, double seconds, std::string* output) {
    ChildProcess::Launch s = launch;
    const ScratchFolder folder("child");
    if (output) s.stdoutFile = folder / "out.txt";
    // Declared after the folder, so on a timeout the child is stopped before its output folder is
    // removed.
    ChildProcess child;
    std::string error;
    if (!child.Start(s, error)) return -1;
    std::optional<int> code = child.Wait(seconds);
    if (output) *output = folder.Read("out.txt");
    return code.value_or(-1);
}
