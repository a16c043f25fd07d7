// The real device path through SDL2_mixer, on SDL's disk driver (output written to a file) and its
// dummy driver. Each test opens the device for well under two seconds.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include "engine/audio/audio_fixture.h"
#include "engine/audio/sdl_audio_backend.h"

namespace ph::testing {
namespace {

// Shared base for the tests below: it opens a real backend on a named SDL driver and installs it
// in Audio, so that sources made through the fixture play on that device.
class DeviceTest : public AudioTest {
protected:
    SdlAudioBackend* OpenDevice(const char* driver) {
        // SDL reads this variable when its audio starts, so it has to be set before Open; set
        // later, the test would run on the machine's default driver.
        setenv("SDL_AUDIODRIVER", driver, 1);
        auto backend = SdlAudioBackend::Open({44100, 8, 512});
        if (!backend) return nullptr;
        // The raw pointer is taken before the move empties the unique_ptr. Audio owns the backend
        // from then on, so the pointer must not be used once Audio has let go of it.
        SdlAudioBackend* raw = backend.get();
        Audio::SetBackend(std::move(backend));
        return raw;
    }
};

struct DiskCase {
    const char* what;
    float listenerVolume;
    bool heard;
};

// GoogleTest finds this by argument-dependent lookup and names a failing case by its text instead
// of dumping the struct's bytes.
void PrintTo(const DiskCase& c, std::ostream* out) {
    *out << c.what;
}

class DiskDriver : public DeviceTest, public ::testing::WithParamInterface<DiskCase> {};

TEST_P(DiskDriver, WritesTheClickOnlyWhenTheListenerCanHearIt) {
    const DiskCase& c = GetParam();
    // The process id keeps test processes running side by side from writing over each other's
    // output. Both cases share the name, which is why each removes the file after reading it.
    const auto file = std::filesystem::temp_directory_path() /
                      ("pawhaven_disk_audio_" + std::to_string(::getpid()) + ".raw");
    // The disk driver picks its output path when the device opens, so this too comes before
    // OpenDevice.
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    ASSERT_NE(OpenDevice("disk"), nullptr);
    AudioListener::volume = c.listenerVolume;
    AudioSource* effects = MakeSource("Effects");

    effects->PlayOneShot(Tone("ButtonClick", 0.15f, 1000.0f, 0.5f), 1.0f);
    Frames(1);
    // The driver writes in real time; wait for 0.35 s of output (the tone and some silence after it).
    for (int waited = 0;
         waited < 1500 && (!std::filesystem::exists(file) || std::filesystem::file_size(file) < 61740u);
         waited += 20) {
        // The 61740 bytes are 0.35 s * 44100 frames * 2 channels * 2 bytes. The loop gives up
        // after 75 rounds, about 1.5 s, so a stalled driver fails the size check below instead of
        // hanging.
        SDL_Delay(20);
    }
    Audio::Shutdown();  // closes the device, which flushes the file

    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    // A quarter of a second of 16-bit stereo is 44100 bytes. Without this check the silent case
    // would also pass on an empty file, whose peak is 0 as well.
    ASSERT_GT(bytes.size(), 44100u) << "the device ran for a while";
    int peak = 0;
    std::size_t loud = 0;
    // Testing i + 1 leaves out an odd last byte, and memcpy reads the sample without assuming that
    // the char buffer is aligned for it.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        std::int16_t s;
        std::memcpy(&s, &bytes[i], 2);
        peak = std::max(peak, std::abs(static_cast<int>(s)));
        if (std::abs(static_cast<int>(s)) > 1000) ++loud;
    }
    if (c.heard) {
        EXPECT_NEAR(peak, 16384, 1200) << "a 0.5 sine at unity gain";
        // The threshold is 8820 samples out of the 13230 that 0.15 s of stereo holds, which leaves
        // room for those near the sine's zero crossings.
        EXPECT_GT(loud, 44100u * 2 / 10) << "most of 0.15 s of stereo tone";
    } else {
        EXPECT_EQ(peak, 0) << "nothing at all reaches the file";
    }
}

INSTANTIATE_TEST_SUITE_P(Listener, DiskDriver,
                         ::testing::Values(DiskCase{"listener on", 1.0f, true},
                                           DiskCase{"listener off", 0.0f, false}));

TEST_F(DeviceTest, PausingAllPausesEveryChannelAndResumesOnlyThoseNotPausedOnTheirOwn) {
    SdlAudioBackend* device = OpenDevice("dummy");
    ASSERT_NE(device, nullptr);
    AudioSource* music = MakeSource("Music", Tone("Bg", 1.0f), true);
    AudioSource* rain = MakeSource("Rain", Tone("Rain", 1.0f), true);
    music->Play();
    rain->Play();
    Frames(1);
    // The backend is asked by voice number: 1 for the source played first and 2 for the second, so
    // the order of the Play calls matters here.
    const int musicChannel = device->ChannelOf(1);
    const int rainChannel = device->ChannelOf(2);
    ASSERT_GE(musicChannel, 0);
    ASSERT_GE(rainChannel, 0);
    // Rain is paused on its own before PauseAll, so that resuming everything has one channel it
    // must leave alone.
    rain->Pause();

    Audio::PauseAll(true);
    // With -1 SDL_mixer returns how many channels are paused, not a yes or no.
    EXPECT_EQ(Mix_Paused(-1), 2);
    Audio::PauseAll(false);
    EXPECT_EQ(Mix_Paused(musicChannel), 0);
    EXPECT_EQ(Mix_Paused(rainChannel), 1);
    rain->UnPause();
    EXPECT_EQ(Mix_Paused(-1), 0);
}

TEST_F(DeviceTest, ChannelsLoopEndAndFollowTheListenerVolume) {
    SdlAudioBackend* device = OpenDevice("dummy");
    ASSERT_NE(device, nullptr);
    AudioSource* pouring = MakeSource("Pouring", Tone("Pour", 0.05f), true);
    AudioSource* coin = MakeSource("Coin", Tone("Coin", 0.05f));
    pouring->Play();
    coin->Play();
    const int loopChannel = device->ChannelOf(1);
    const int onceChannel = device->ChannelOf(2);
    ASSERT_GE(loopChannel, 0);
    ASSERT_GE(onceChannel, 0);

    AudioListener::volume = 0.5f;
    Frames(1);
    // A volume of -1 only queries. Half of SDL_mixer's full volume of 128 is 64.
    EXPECT_EQ(Mix_Volume(loopChannel, -1), 64);

    for (int waited = 0; waited < 1500 && Mix_Playing(onceChannel); waited += 20) SDL_Delay(20);
    EXPECT_EQ(Mix_Playing(onceChannel), 0) << "a one-off clip ends by itself";
    // 100 ms is twice the loop's 0.05 s clip, so a channel that failed to loop would have ended by
    // now.
    SDL_Delay(100);
    EXPECT_EQ(Mix_Playing(loopChannel), 1) << "a loop plays on past its length";
}

TEST_F(DeviceTest, PitchIsRenderedIntoTheChunkAtTheDeviceRate) {
    SdlAudioBackend* device = OpenDevice("dummy");
    ASSERT_NE(device, nullptr);
    ASSERT_EQ(device->frequency(), 44100);
    AudioSource* normal = MakeSource("Normal", Tone("One", 1.0f), true);
    AudioSource* fast = MakeSource("Fast", Tone("One", 1.0f), true);
    // Pitch is set before Play because the chunks are inspected right after it, with no frame in
    // between to apply a later change.
    fast->pitch = 2.0f;
    normal->Play();
    fast->Play();

    const Mix_Chunk* plain = Mix_GetChunk(device->ChannelOf(1));
    const Mix_Chunk* octaveUp = Mix_GetChunk(device->ChannelOf(2));
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(octaveUp, nullptr);
    EXPECT_EQ(plain->alen, 44100u * 2 * 2) << "one second of 16-bit stereo";
    // Pitch 2 leaves 22050 frames of 4 bytes, 88200 in all; the 64 bytes of tolerance allow 16
    // frames of rounding.
    EXPECT_NEAR(static_cast<double>(octaveUp->alen), 44100.0 * 2, 64.0) << "half as long at pitch 2";
}

}  // namespace
}  // namespace ph::testing
