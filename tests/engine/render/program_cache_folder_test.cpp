#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/render/program_cache.h"

namespace ph {
namespace {

// The cache belongs to the game's data folder, so --data-dir moves it and a phone clears it with
// the app's data; nothing goes to $HOME.
TEST(ProgramCacheFolder, LivesInTheDataFolderAndFollowsIt) {
    ::unsetenv("PAWHAVEN_SHADER_CACHE");
    Application::SetPersistentDataPath("");
    EXPECT_EQ(ProgramCache::folder(), "") << "no data folder, no cache";
    Application::SetPersistentDataPath("/tmp/ph-data");
    EXPECT_EQ(ProgramCache::folder(), "/tmp/ph-data/cache/shaders");
    Application::SetPersistentDataPath("/tmp/other");
    EXPECT_EQ(ProgramCache::folder(), "/tmp/other/cache/shaders");
    ::setenv("PAWHAVEN_SHADER_CACHE", "off", 1);
    EXPECT_EQ(ProgramCache::folder(), "");
    ::unsetenv("PAWHAVEN_SHADER_CACHE");
}

}  // namespace
}  // namespace ph
