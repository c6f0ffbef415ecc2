// OpenAlAudioBackend on a real OpenAL device: OpenAL Soft's wave-file driver, chosen through its own
// configuration file, stands in for a sound card, so what the backend plays can be read back. (OpenAL
// Soft reads that file once per process, so this is the one OpenAL test of the program.)
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "support/ScratchFolder.h"
#include "app/demo/DemoTone.h"
#include "app/window/OpenAlAudioBackend.h"

namespace {

// Sets OpenAL Soft's configuration for the life of a test and restores what was there.
class OpenAlConfig {
public:
    OpenAlConfig(const std::filesystem::path& file, const std::string& text) {
        std::ofstream(file) << text;
        Save("ALSOFT_CONF", file.string());
        Save("ALSOFT_DRIVERS", "");
        unsetenv("ALSOFT_DRIVERS");
    }
    ~OpenAlConfig() {
        for (const auto& [name, value] : saved_) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }

private:
    void Save(const std::string& name, const std::string& value) {
        const char* old = std::getenv(name.c_str());
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        setenv(name.c_str(), value.c_str(), 1);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// The largest absolute 16-bit sample in the data chunk of a WAV file. With `whole` false: of what the
// writer has put after the chunk's start so far (the chunk's size is only written when the file closes).
int PeakOfWav(const std::filesystem::path& file, bool whole = true) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    for (std::size_t i = 12; i + 8 <= bytes.size();) {
        std::size_t size = bytes[i + 4] | bytes[i + 5] << 8 | bytes[i + 6] << 16 | static_cast<std::size_t>(bytes[i + 7]) << 24;
        if (std::string(bytes.begin() + static_cast<std::ptrdiff_t>(i), bytes.begin() + static_cast<std::ptrdiff_t>(i) + 4) == "data") {
            int peak = 0;
            const std::size_t end = whole ? i + 8 + size : bytes.size();
            for (std::size_t s = i + 8; s + 1 < bytes.size() && s < end; s += 2)
                peak = std::max(peak, std::abs(static_cast<int>(static_cast<std::int16_t>(bytes[s] | bytes[s + 1] << 8))));
            return peak;
        }
        i += 8 + size;
    }
    return -1;
}

TEST(OpenAlAudioBackend, PlaysOverlappingClipsOnTheDevice) {
    ScratchFolder folder;
    const auto wav = folder / "out.wav";
    OpenAlConfig config(folder / "alsoft.conf", "drivers = wave\n[wave]\nfile = " + wav.string() + "\n");
    std::string why;
    auto backend = OpenAlAudioBackend::Open(why);
    ASSERT_NE(backend, nullptr) << why;
    const AudioClip tone = MakeDemoTone("tone", 440, 0.2f);
    for (int i = 0; i < 3; ++i) backend->Play(tone, 0.5f);  // three voices at once
    backend->Play(AudioClip("empty", 44100, 1, {}), 1);     // nothing to play: ignored
    // The device mixes in real time: wait (polling the file) until the overlap has been written, then
    // close the device, which finishes the file.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (PeakOfWav(wav, false) <= 12000 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    backend.reset();
    const int peak = PeakOfWav(wav);
    // One tone at half volume peaks near 0.5 x 0.6 of full scale (about 9800); three that overlap add up.
    EXPECT_GT(peak, 12000) << "the device got the three sounds at once";
}

}  // namespace
