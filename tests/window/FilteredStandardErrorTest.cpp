// RunWithStandardErrorFiltered: the lines the filter names are dropped, every other line written while
// the call runs (by it or by another thread) comes out after it in order, and standard error is put back.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

#include "app/window/FilteredStandardError.h"
#include "support/ScratchFolder.h"

namespace {

// Points descriptor 2 at a file for the life of the test, so what reaches standard error can be read.
class StandardErrorToFile {
public:
    explicit StandardErrorToFile(const std::filesystem::path& file) : file_(file) {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, STDERR_FILENO);
        close(fd);
    }
    ~StandardErrorToFile() {
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    std::string Text() const {
        std::fflush(stderr);
        return ReadFileBytes(file_);
    }

private:
    std::filesystem::path file_;
    int saved_ = -1;
};

void Write(const char* text) {
    std::fputs(text, stderr);
}

TEST(FilteredStandardError, DropsTheNamedLinesAndPassesOnTheRestInOrder) {
    ScratchFolder folder;
    StandardErrorToFile out(folder / "stderr.txt");
    Write("before\n");
    RunWithStandardErrorFiltered(
        [] {
            Write("ALSA lib pcm.c: Unknown PCM default\n");
            Write("kept by the call\n");
            std::thread([] { Write("written by another thread\n"); }).join();
            Write("ALSA lib conf.c: another complaint\n");
            Write("the last line, with no end");
        },
        [](std::string_view line) { return line.substr(0, 9) == "ALSA lib "; });
    Write("\nafter\n");
    EXPECT_EQ(out.Text(), "before\nkept by the call\nwritten by another thread\nthe last line, with no end\nafter\n");
}

TEST(FilteredStandardError, NothingCaughtWritesNothing) {
    ScratchFolder folder;
    StandardErrorToFile out(folder / "stderr.txt");
    bool ran = false;
    RunWithStandardErrorFiltered([&ran] { ran = true; }, [](std::string_view) { return false; });
    EXPECT_TRUE(ran);
    EXPECT_EQ(out.Text(), "");
}

}  // namespace
