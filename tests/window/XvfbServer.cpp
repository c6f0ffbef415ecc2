// XvfbServer - start-up through -displayfd, which writes the display number once the server is ready.
#include "XvfbServer.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cctype>

namespace {
constexpr int kStartSeconds = 20;
}

bool XvfbServer::Start(int width, int height, std::string& why) {
    int fds[2];
    if (pipe(fds) != 0) {
        why = "no pipe for Xvfb's display number";
        return false;
    }
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    ChildProcess::Launch launch;
    launch.args = {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                 std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp",
                 // no reset when the last client goes, so the next one never finds the server restarting
                 "-noreset"};
    bool started = server_.Start(launch, why);
    close(fds[1]);
    if (!started) {
        close(fds[0]);
        return false;
    }
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (poll(&p, 1, kStartSeconds * 1000) > 0) {
        char c = 0;
        if (read(fds[0], &c, 1) != 1 || c == '\n') break;
        if (std::isdigit(static_cast<unsigned char>(c))) number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        server_.Stop();
        why = "Xvfb did not report a display within " + std::to_string(kStartSeconds) + " s";
        return false;
    }
    display_ = ":" + number;
    return true;
}

std::map<std::string, std::string> XvfbServer::Environment() const {
    return {{"DISPLAY", display_}, {"LIBGL_ALWAYS_SOFTWARE", "1"}, {"WAYLAND_DISPLAY", ""}};
}
