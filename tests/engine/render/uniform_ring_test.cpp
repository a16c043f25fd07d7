// The ring the batches' uniform blocks are written to: a frame's blocks must never share bytes with
// the blocks of the frames still in flight, and a block bound before the ring outgrows its buffer
// must still be bound, in a live buffer, for the draw that follows; so must one reserved then and
// bound after.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/gl.h"
#include "engine/render/uniform_ring.h"
#include "engine/render/window.h"
#include "gl_required.h"

namespace ph::testing {
namespace {

// Mapped where the driver offers buffer storage, and sent with buffer updates as in a browser.
class UniformRingTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        std::string error;
        window = Window::Open(DisplayMode::Offscreen, 64, 64, &error);
        if (!window) PH_WITHOUT_GL("no GL context: " << error);
    }

    static GLint Bound(unsigned binding, GLenum what) {
        GLint value = -1;
        glGetIntegeri_v(what, binding, &value);
        return value;
    }

    std::unique_ptr<Window> window;
};

TEST_P(UniformRingTest, AFramesBlocksStayClearOfTheFramesInFlight) {
    if (IsSkipped()) return;
    constexpr int kInFlight = 2;
    UniformRing ring(kInFlight, GetParam());
    struct Range {
        std::size_t from, to;
    };
    std::vector<std::vector<Range>> frames;
    for (int frame = 0; frame < 8; ++frame) {
        ring.BeginFrame();
        std::vector<Range>& ranges = frames.emplace_back();
        for (std::size_t size : {16384u, 8192u, 20480u}) {
            const UniformRing::Block block = ring.Reserve(size);
            std::fill(block.bytes, block.bytes + size, static_cast<std::uint8_t>(frame));
            ring.Bind(0, block);
            ranges.push_back({block.offset, block.offset + size});
        }
    }
    // Each frame against the ones that may still be drawn while it is written.
    for (std::size_t f = 1; f < frames.size(); ++f) {
        for (std::size_t back = 1; back <= kInFlight && back <= f; ++back) {
            for (const Range& a : frames[f]) {
                for (const Range& b : frames[f - back]) {
                    EXPECT_TRUE(a.to <= b.from || b.to <= a.from)
                        << "frame " << f << " [" << a.from << ", " << a.to << ") overlaps frame " << f - back
                        << " [" << b.from << ", " << b.to << ")";
                }
            }
        }
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A batch reserves its two blocks, writes both, then binds both: growing the ring between the two
// reservations must leave the first block where it was, written and bound, until the frame ends.
TEST_P(UniformRingTest, BlocksReservedBeforeTheRingGrowsStayTheirs) {
    if (IsSkipped()) return;
    UniformRing ring(2, GetParam());
    ring.BeginFrame();
    const UniformRing::Block bound = ring.Reserve(16384);
    ring.Bind(0, bound);
    const UniformRing::Block unbound = ring.Reserve(8192);
    // Far more than the ring's first buffer holds: it makes a larger one.
    const UniformRing::Block large = ring.Reserve(1 << 20);
    std::fill(unbound.bytes, unbound.bytes + unbound.size, std::uint8_t{7});
    ring.Bind(1, unbound);
    ring.Bind(2, large);
    const GLint old = Bound(0, GL_UNIFORM_BUFFER_BINDING);
    EXPECT_NE(Bound(2, GL_UNIFORM_BUFFER_BINDING), old);
    EXPECT_EQ(Bound(1, GL_UNIFORM_BUFFER_BINDING), old);
    EXPECT_TRUE(glIsBuffer(static_cast<GLuint>(old)));
    EXPECT_EQ(Bound(0, GL_UNIFORM_BUFFER_START), static_cast<GLint>(bound.offset));
    EXPECT_EQ(Bound(1, GL_UNIFORM_BUFFER_START), static_cast<GLint>(unbound.offset));
    if (!GetParam()) {
        // What was written after the ring grew went to the block's own buffer.
        glBindBuffer(GL_UNIFORM_BUFFER, static_cast<GLuint>(old));
        const auto* sent = static_cast<const std::uint8_t*>(glMapBufferRange(
            GL_UNIFORM_BUFFER, static_cast<GLintptr>(unbound.offset), 8192, GL_MAP_READ_BIT));
        ASSERT_NE(sent, nullptr);
        EXPECT_TRUE(std::all_of(sent, sent + 8192, [](std::uint8_t b) { return b == 7; }));
        glUnmapBuffer(GL_UNIFORM_BUFFER);
    }
    // The frame after, the outgrown buffer is gone and every block comes from the new one.
    ring.BeginFrame();
    ring.Bind(0, ring.Reserve(16384));
    EXPECT_EQ(Bound(0, GL_UNIFORM_BUFFER_BINDING), Bound(2, GL_UNIFORM_BUFFER_BINDING));
    EXPECT_FALSE(glIsBuffer(static_cast<GLuint>(old)));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(BothWays, UniformRingTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Mapped" : "Sent";
                         });

}  // namespace
}  // namespace ph::testing
