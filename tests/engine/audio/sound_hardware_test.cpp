/*
 * These tests check how MissingSoundHardware decides that sound cannot play: it returns a reason,
 * or an empty string when a device may exist. The fixture points the probe at a private temporary
 * directory, so the machine's own cards and servers have no say, and each test then adds one sign
 * of sound hardware at a time.
 */
#include "engine/audio/sound_hardware.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace ph {
namespace {

namespace fs = std::filesystem;

class SoundHardwareTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("sound_hw_" + std::to_string(::getpid()) +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers of an earlier run with the same process id would count as hardware, so the
        // directory starts empty.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "run");
        probe_.cardsFile = (dir_ / "cards").string();
        probe_.runtimeDir = (dir_ / "run").string();
    }
    void TearDown() override { fs::remove_all(dir_); }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // probe reads it.
    void WriteCards(const std::string& text) { std::ofstream(dir_ / "cards") << text; }

    fs::path dir_;
    SoundHardwareProbe probe_;
};

TEST_F(SoundHardwareTest, NoCardFileAndNoServerMeansNoDevice) {
    EXPECT_EQ(MissingSoundHardware(probe_), "no sound card and no sound server found");
}

TEST_F(SoundHardwareTest, KernelSayingNoCardsMeansNoDevice) {
    WriteCards("--- no soundcards ---\n");
    EXPECT_FALSE(MissingSoundHardware(probe_).empty());
}

TEST_F(SoundHardwareTest, AListedCardMayPlay) {
    WriteCards(" 0 [PCH            ]: HDA-Intel - HDA Intel PCH\n");
    EXPECT_EQ(MissingSoundHardware(probe_), "");
}

TEST_F(SoundHardwareTest, ASoundServerOrAChosenDriverMayPlayWithoutACard) {
    // An empty plain file is enough: the entry's name in the runtime directory counts, not its
    // content.
    std::ofstream(dir_ / "run" / "pipewire-0") << "";
    EXPECT_EQ(MissingSoundHardware(probe_), "");
    // With the file gone again, the two checks that follow rest on their flags alone.
    fs::remove(dir_ / "run" / "pipewire-0");
    probe_.driverChosen = true;  // SDL_AUDIODRIVER=dummy or disk
    EXPECT_EQ(MissingSoundHardware(probe_), "");
    probe_.driverChosen = false;
    probe_.serverNamed = true;
    EXPECT_EQ(MissingSoundHardware(probe_), "");
}

}  // namespace
}  // namespace ph
