// OpenAlAudioBackend on a real OpenAL device: OpenAL Soft's wave-file driver, chosen through its own
// configuration file, stands in for a sound card, so what the backend plays (sounds, the music's loop)
// can be read back. OpenAL Soft reads that file each time it is loaded; the backend loads it at Open and
// unloads it with the backend, or at once where no device opens.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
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

// The samples of a WAV file from the device, as shares of full scale: OpenAL Soft's wave writer writes
// 32-bit floats (16-bit integers are read too). With `whole` false: what the writer has put after the
// data chunk's start so far (the chunk's size is only written when the file closes).
std::vector<float> DeviceSamples(const std::filesystem::path& file, bool whole = true) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    const auto u32 = [&](std::size_t i) {
        return static_cast<std::uint32_t>(bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16) |
               static_cast<std::uint32_t>(bytes[i + 3]) << 24;
    };
    int bits = 16;
    std::vector<float> out;
    for (std::size_t i = 12; i + 8 <= bytes.size();) {
        const std::size_t size = u32(i + 4);
        const std::string tag(bytes.begin() + static_cast<std::ptrdiff_t>(i), bytes.begin() + static_cast<std::ptrdiff_t>(i) + 4);
        if (tag == "fmt " && i + 24 <= bytes.size()) bits = bytes[i + 22] | bytes[i + 23] << 8;
        if (tag == "data") {
            const std::size_t end = whole ? std::min(bytes.size(), i + 8 + size) : bytes.size();
            const std::size_t width = bits == 32 ? 4 : 2;
            for (std::size_t s = i + 8; s + width <= end; s += width) {
                if (width == 4) {
                    const std::uint32_t raw = u32(s);
                    float v;
                    std::memcpy(&v, &raw, sizeof v);
                    out.push_back(v);
                } else {
                    out.push_back(static_cast<std::int16_t>(bytes[s] | bytes[s + 1] << 8) / 32768.0f);
                }
            }
            return out;
        }
        i += 8 + size;
    }
    return out;
}

// The largest absolute sample among `samples`' last `count` (all when count is 0).
float Peak(const std::vector<float>& samples, std::size_t count = 0) {
    float peak = 0;
    const std::size_t from = count && samples.size() > count ? samples.size() - count : 0;
    for (std::size_t i = from; i < samples.size(); ++i) peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

// The bytes the writer has put into the file so far.
std::uintmax_t Written(const std::filesystem::path& file) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    return error ? 0 : size;
}

// Whether a library whose file name holds `name` is mapped into this process.
bool Mapped(const std::string& name) {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find(name) != std::string::npos) return true;
    return false;
}

// Polls until `done` holds or 30 s have passed.
void WaitFor(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(20));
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
    while (Peak(DeviceSamples(wav, false)) <= 0.37f && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));

    // The music loops: a tenth of a second of tone still sounds a second later, at the volume set; once
    // stopped the device falls silent. (A tenth of a second of stereo 32-bit output is 35,280 bytes.)
    constexpr std::size_t kTenthBytes = 35280, kTenthSamples = 8820;
    backend->PlayMusic(MakeDemoTone("loop", 330, 0.1f), 0.5f);
    const std::uintmax_t looping = Written(wav);
    WaitFor([&] { return Written(wav) > looping + 10 * kTenthBytes; });
    const float loud = Peak(DeviceSamples(wav, false), 2 * kTenthSamples);
    EXPECT_GT(loud, 0.1f) << "the music goes on past its clip's end";
    backend->SetSuspended(true);  // a page gone to the background
    const std::uintmax_t held = Written(wav);
    WaitFor([&] { return Written(wav) > held + 4 * kTenthBytes; });
    EXPECT_LT(Peak(DeviceSamples(wav, false), kTenthSamples), 0.002f) << "a suspended device is silent";
    backend->SetSuspended(false);
    const std::uintmax_t resumed = Written(wav);
    WaitFor([&] { return Written(wav) > resumed + 4 * kTenthBytes; });
    EXPECT_NEAR(Peak(DeviceSamples(wav, false), 2 * kTenthSamples), loud, 0.02f) << "and the loop goes on after";
    backend->SetMusicVolume(0.1f);
    const std::uintmax_t quieter = Written(wav);
    WaitFor([&] { return Written(wav) > quieter + 4 * kTenthBytes; });
    EXPECT_NEAR(Peak(DeviceSamples(wav, false), 2 * kTenthSamples) / loud, 0.2f, 0.05f) << "the volume follows";
    backend->StopMusic();
    const std::uintmax_t stopped = Written(wav);
    WaitFor([&] { return Written(wav) > stopped + 4 * kTenthBytes; });
    EXPECT_LT(Peak(DeviceSamples(wav, false), kTenthSamples), 0.002f) << "stopped music is silent";

    backend.reset();
    const std::vector<float> all = DeviceSamples(wav);
    // One tone at half volume peaks near 0.5 x 0.6 of full scale, less the centre pan's 3 dB; three that
    // overlap add up past it, and nothing comes near full scale.
    EXPECT_GT(Peak(all), 0.37f) << "the device got the three sounds at once";
    EXPECT_LT(Peak(all), 1.0f);
}

// Where no sound can play, Open says why and OpenAL is not kept loaded: its pages (and ALSA's below
// it) would stay resident for nothing.
TEST(OpenAlAudioBackend, WithoutADeviceKeepsNoOpenAlLoaded) {
    struct Case {
        const char* library;
        const char* reason;
    };
    const Case cases[] = {
        {OpenAlLibrary::kSystemLibrary, "no OpenAL device opened"},
        {"libopenal-not-installed.so.1", "no OpenAL library (libopenal-not-installed.so.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.library);
        ScratchFolder folder;
        OpenAlConfig config(folder / "alsoft.conf", "drivers = no-such-driver\n");
        std::string why;
        EXPECT_EQ(OpenAlAudioBackend::Open(why, c.library), nullptr);
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        EXPECT_FALSE(Mapped("libopenal")) << "OpenAL stays loaded with no device";
    }
}

}  // namespace
