#include "engine/ui/fonts.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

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

// Empty font files (a copy cut short) are passed over like missing ones, and the files are let go
// and taken again when the fonts start over: each start gives fonts that open at any size.
TEST(Fonts, EmptyFilesArePassedOverAndARestartOpensTheFilesAgain) {
    namespace fs = std::filesystem;
    ::unsetenv("PAWHAVEN_FONT_DIR");
    const fs::path folder =
        fs::temp_directory_path() / ("pawhaven-empty-fonts-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::ofstream(folder / "DejaVuSans.ttf").flush();
    std::ofstream(folder / "DejaVuSans-Bold.ttf").flush();
    Fonts::SetFontDirectory(folder.string());
    for (int start = 0; start < 2; ++start) {
        Fonts::Shutdown();
        std::string error;
        ASSERT_TRUE(Fonts::Init(&error)) << error;
        EXPECT_TRUE(EndsWith(Fonts::regularPath(), "data/fonts/DejaVuSans.ttf")) << Fonts::regularPath();
        const auto guard = Fonts::Guard();
        for (const int size : {12, 48}) {
            TTF_Font* font = Fonts::Get(size, start == 1);
            ASSERT_NE(font, nullptr) << "start " << start << ", " << size << " px";
            int w = 0, h = 0;
            EXPECT_EQ(TTF_SizeUTF8(font, "Pawhaven", &w, &h), 0);
            EXPECT_GT(w, 0);
        }
    }
    Fonts::SetFontDirectory("");
    fs::remove_all(folder);
}

}  // namespace
}  // namespace ph
