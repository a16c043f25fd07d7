#include "engine/ui/fonts.h"

#include <cstdlib>
#include <string>

#include <SDL_ttf.h>
#include <gtest/gtest.h>

namespace ph {
namespace {

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The fonts ship with the game: they come from its data folder, never from the system's.
TEST(Fonts, OpenTheShippedFilesFromTheDataFolder) {
    ::unsetenv("PAWHAVEN_FONT_DIR");
    Fonts::SetFontDirectory("/nonexistent/folder");  // a setting that names nothing is passed over
    std::string error;
    ASSERT_TRUE(Fonts::Init(&error)) << error;
    EXPECT_TRUE(EndsWith(Fonts::regularPath(), "data/fonts/DejaVuSans.ttf")) << Fonts::regularPath();
    EXPECT_TRUE(EndsWith(Fonts::boldPath(), "data/fonts/DejaVuSans-Bold.ttf")) << Fonts::boldPath();
    EXPECT_EQ(Fonts::regularPath().find("/usr/share/fonts"), std::string::npos);
    const auto guard = Fonts::Guard();
    TTF_Font* regular = Fonts::Get(30, false);
    TTF_Font* bold = Fonts::Get(30, true);
    ASSERT_NE(regular, nullptr);
    ASSERT_NE(bold, nullptr);
    EXPECT_STREQ(TTF_FontFaceFamilyName(regular), "DejaVu Sans");
    EXPECT_STREQ(TTF_FontFaceStyleName(bold), "Bold");
    EXPECT_EQ(Fonts::Get(30, false), regular) << "one open font per size";
}

}  // namespace
}  // namespace ph
