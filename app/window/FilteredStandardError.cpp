// FilteredStandardError - a memory file in place of descriptor 2 while the call runs.
#include "app/window/FilteredStandardError.h"

#include <cstdio>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

#ifndef __EMSCRIPTEN__
namespace {
// Points descriptor 2 at a memory file while a call runs, then restores it and passes on the lines
// that the filter does not drop. Working on the descriptor also catches text that a library writes
// past stdio, and whatever other threads print meanwhile. Kept lines appear only after the call
// has returned.
void WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = write(fd, text.data(), text.size());
        if (n <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

std::string ReadFromStart(int fd) {
    std::string text;
    // The writes left the shared file offset at the end, so reading must first go back.
    if (lseek(fd, 0, SEEK_SET) != 0) return text;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    return text;
}
}  // namespace
#endif

void RunWithStandardErrorFiltered(const std::function<void()>& call,
                                  const std::function<bool(std::string_view line)>& drop) {
#ifdef __EMSCRIPTEN__
    // The browser's sound prints nothing of its own, and there are no memory files to catch it in.
    (void)drop;
    call();
#else
    std::fflush(stderr);
    const int caught = memfd_create("wordrun-stderr", MFD_CLOEXEC);
    const int saved = caught >= 0 ? dup(STDERR_FILENO) : -1;
    // If any step fails, the call still runs, unfiltered.
    if (caught < 0 || saved < 0 || dup2(caught, STDERR_FILENO) < 0) {
        if (saved >= 0) close(saved);
        if (caught >= 0) close(caught);
        call();
        return;
    }
    call();
    // Text still buffered must reach the memory file before descriptor 2 is switched back.
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    const std::string text = ReadFromStart(caught);
    close(caught);

    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        // A line keeps its newline, and a last one without it still counts.
        const std::string_view line = rest.substr(0, end == std::string_view::npos ? rest.size() : end + 1);
        rest.remove_prefix(line.size());
        if (!drop(line)) WriteAll(STDERR_FILENO, line);
    }
#endif
}
