// The painter sends a frame's quads in as few draws as painting order allows.
#include <vector>

#include "engine/render/render_fixture.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_painter.h"

namespace ph::testing {
namespace {

using UiPainterTest = RenderTest;

// Repeating textures stay out of the shared atlas pages: each is a draw of its own.
std::shared_ptr<Texture2D> Solid(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    // Holds four opaque pixels of the one colour, 16 bytes, so a probe anywhere inside a square
    // drawn with it reads the same value.
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 4; ++i) rgba.insert(rgba.end(), {r, g, b, 255});
    return Texture2D::FromPixels(2, 2, std::move(rgba), {.repeat = true});
}

// Corners and texture coordinates pair up by index and run round the square from (x, y), with y
// growing down the screen.
void Square(UiPainter& painter, Texture2D* texture, float x, float y, float size) {
    const glm::vec2 corners[4] = {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}};
    const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    painter.Quad(texture, corners, uvs, Color::White());
}

// Each case is drawn in a frame of its own, then checked twice: by the number of draws, and by a
// pixel that would change colour if joining quads had broken their order.
TEST_F(UiPainterTest, QuadsJoinEarlierDrawsOfTheirTextureOnlyWhereNothingSinceOverlapsThem) {
    auto red = Solid(255, 0, 0), blue = Solid(0, 0, 255);
    struct Case {
        const char* what;
        std::vector<std::pair<Texture2D*, glm::vec3>> squares;  // texture, (x, y, size)
        int draws;
        // A pixel and the texture expected on top there.
        glm::vec2 probe;
        Texture2D* top;
    };
    // In the first case blue covers x 60 to 90 and y 10 to 40 while the second red starts at y 60,
    // so moving that red ahead of blue changes nothing and two draws do. In the second, blue ends
    // at 60 and the red starts at 40: the probe at (50, 50) lies in both and would turn blue if
    // the reds were joined.
    const Case cases[] = {
        {"apart from the blue one, the second red joins the first",
         {{red.get(), {10, 10, 30}}, {blue.get(), {60, 10, 30}}, {red.get(), {10, 60, 30}}},
         2,
         {20, 70},
         red.get()},
        {"over the blue one, the second red is drawn after it",
         {{red.get(), {10, 10, 30}}, {blue.get(), {30, 30, 30}}, {red.get(), {40, 40, 30}}},
         3,
         {50, 50},
         red.get()},
        {"a blue one wholly below the screen is left out",
         {{red.get(), {10, 10, 30}}, {blue.get(), {10, 330, 30}}},
         1,
         {20, 20},
         red.get()},
        {"the blue one stays over the first red",
         {{red.get(), {10, 10, 30}}, {blue.get(), {30, 30, 30}}, {red.get(), {100, 100, 30}}},
         2,
         {35, 35},
         blue.get()},
    };
    for (const Case& c : cases) {
        // The overlay has to go before the next case adds its own, or the squares of both would
        // count towards the draws.
        const int id = ui->AddOverlay([&](UiPainter& painter) {
            for (const auto& [texture, at] : c.squares) Square(painter, texture, at.x, at.y, at.z);
        });
        Draw();
        if (!Drawing()) return;
        ui->RemoveOverlay(id);
        EXPECT_EQ(renderer->drawCallsLastFrame(), c.draws) << c.what;
        const Pixel p = At(c.probe);
        const Color expected = c.top == red.get() ? Color::Hex("#FF0000") : Color::Hex("#0000FF");
        EXPECT_TRUE(p.Near(expected)) << c.what << ": " << p;
    }
}

// The overlay reads `at` by reference, so moving the square needs no new overlay, only another
// frame.
TEST_F(UiPainterTest, AFrameLikeTheLastIsDrawnAgainAndTheNextChangeShows) {
    auto red = Solid(255, 0, 0);
    glm::vec2 at(20, 20);
    ui->AddOverlay([&](UiPainter& painter) { Square(painter, red.get(), at.x, at.y, 30); });
    // The first frame has nothing to repeat; the three after it send the same quads again and must
    // still show them.
    for (int frame = 0; frame < 4; ++frame) {
        Draw();
        if (!Drawing()) return;
        EXPECT_TRUE(At(glm::vec2(35, 35)).Near(Color::Hex("#FF0000"))) << "frame " << frame;
    }
    // The square moves from 20..50 on both axes to x 100..130 and y 200..230. Its new centre must
    // be red and its old centre must not, which a repeat of the previous frame would fail on both
    // counts.
    at = {100, 200};
    Draw();
    EXPECT_TRUE(At(glm::vec2(115, 215)).Near(Color::Hex("#FF0000")));
    EXPECT_FALSE(At(glm::vec2(35, 35)).Near(Color::Hex("#FF0000")));
}

}  // namespace
}  // namespace ph::testing
