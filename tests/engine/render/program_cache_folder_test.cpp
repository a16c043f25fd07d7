/*
 * Checks how the program cache picks its folder: the PAWHAVEN_SHADER_CACHE variable goes before
 * the application's cache path, and the answer follows each change of either. The variable belongs
 * to the whole process, so the test clears it at both ends.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/render/program_cache.h"

namespace ph {
namespace {

// The cache follows the app's cache folder, not the saved progress: a fresh save keeps its programs.
TEST(ProgramCacheFolder, LivesInTheCacheFolderAndFollowsIt) {
    ::unsetenv("PAWHAVEN_SHADER_CACHE");
    Application::SetTemporaryCachePath("");
    EXPECT_EQ(ProgramCache::folder(), "") << "no cache folder, no cache";
    // The trailing slash must not end up doubled in the result.
    Application::SetTemporaryCachePath("/tmp/ph-cache/");
    EXPECT_EQ(ProgramCache::folder(), "/tmp/ph-cache/shaders");
    Application::SetPersistentDataPath("/tmp/ph-data");
    EXPECT_EQ(ProgramCache::folder(), "/tmp/ph-cache/shaders") << "the data folder does not move it";
    Application::SetTemporaryCachePath("/tmp/other");
    EXPECT_EQ(ProgramCache::folder(), "/tmp/other/shaders");
    ::setenv("PAWHAVEN_SHADER_CACHE", "off", 1);
    EXPECT_EQ(ProgramCache::folder(), "");
    ::setenv("PAWHAVEN_SHADER_CACHE", "/tmp/own", 1);
    // A path from the variable is used as it stands, with no "shaders" added.
    EXPECT_EQ(ProgramCache::folder(), "/tmp/own");
    ::unsetenv("PAWHAVEN_SHADER_CACHE");
}

}  // namespace
}  // namespace ph
