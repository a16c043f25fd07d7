// Untextured opaque Lit parts drawn together must look exactly as each drawn alone: a white main
// texture keeps a part out of the batches (textured parts are drawn one by one) without changing
// its colour, so the same scene drawn both ways is compared pixel by pixel.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/index_chunks.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_batch.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_fixture.h"
#include "engine/render/texture.h"

namespace ph::testing {
namespace {

class MeshBatchTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (!Drawing()) return;
        GameObject* eye = GameObject::Create("Camera");
        eye->transform.localPosition = {0, 0, -9};
        eye->transform.LookAt({0, 0, 0});
        auto* camera = eye->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = Color::Hex("#203040");
        GameObject* sun = GameObject::Create("Sun");
        sun->transform.SetEulerAngles({35, 40, 0});
        sun->AddComponent<Light>();
    }

    // More parts than one batch holds, each with its own colour and surface, stretched, turned and
    // some mirrored; every third striped along its own axis, so plain and striped parts take turns.
    void BuildParts(int count) {
        const PrimitiveType types[] = {PrimitiveType::Sphere, PrimitiveType::Cube, PrimitiveType::Capsule};
        const int columns = count > 48 ? static_cast<int>(std::ceil(std::sqrt(count * 0.66f))) : 6;
        const float step = 6.6f / static_cast<float>(columns);  // the whole grid stays in view
        const int rows = (count + columns - 1) / columns;
        for (int i = 0; i < count; ++i) {
            const float x = static_cast<float>(i % columns) - (columns - 1) * 0.5f;
            const float y = static_cast<float>(i / columns) - (rows - 1) * 0.5f;
            GameObject* part =
                CreatePrimitive(types[i % 3], "Part", nullptr,
                                Color(0.2f + 0.1f * (i % 7), 0.9f - 0.1f * (i % 5), 0.3f + 0.05f * (i % 9)));
            part->transform.localPosition = {x * step, y * step, 0.0f};
            const float mirror = i % 4 == 1 ? -1.0f : 1.0f;
            part->transform.localScale =
                glm::vec3(0.9f * mirror, 0.5f + 0.05f * (i % 5), 0.7f) * (step / 1.1f);
            part->transform.SetEulerAngles({10.0f * (i % 3), 25.0f * (i % 4), 15.0f * (i % 5)});
            Material& m = part->GetComponent<MeshRenderer>()->material();
            m.SetFloat("_Gloss", 0.1f * (i % 6));
            m.SetFloat("_Rim", 0.2f + 0.05f * (i % 4));
            m.SetFloat("_Emission", i % 5 == 0 ? 0.3f : 0.0f);
            if (i % 3 == 2) {
                m.SetFloat("_Stripes", 1.0f);
                m.SetColor("_StripeColor", Color::Hex("#301808"));
                m.SetFloat("_StripeScale", 4.0f);
                m.SetFloat("_StripeAxis", static_cast<float>(i % 3));
            }
            parts.push_back(part);
        }
    }

    // Draws the frame with every part alone (a white texture on each), then batched.
    void DrawBothWays(std::vector<std::uint8_t>& alone, std::vector<std::uint8_t>& batched) {
        for (GameObject* part : parts) {
            part->GetComponent<MeshRenderer>()->material().mainTexture = Texture2D::White();
        }
        Draw();
        alone = pixels;
        aloneDraws = renderer->drawCallsLastFrame();
        for (GameObject* part : parts) part->GetComponent<MeshRenderer>()->material().mainTexture = nullptr;
        Draw();
        batched = pixels;
        batchedDraws = renderer->drawCallsLastFrame();
    }

    // How many pixels differ by more than a shade (8 of 255 in any channel), and the largest difference.
    // A batch reads a pixel's world position back from its depth rather than interpolating it, so
    // the edges of a part's stripes may move by a few levels; a wrong colour, matrix or part index
    // shows as whole parts far off.
    static std::pair<int, int> Compare(const std::vector<std::uint8_t>& a,
                                       const std::vector<std::uint8_t>& b) {
        int most = 0, off = 0;
        for (std::size_t i = 0; i + 3 < a.size(); i += 4) {
            int d = 0;
            for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(a[i + c] - b[i + c]));
            most = std::max(most, d);
            off += d > 8;
        }
        return {off, most};
    }

    std::vector<GameObject*> parts;
    int aloneDraws = 0, batchedDraws = 0;
};

TEST_F(MeshBatchTest, PartsDrawnTogetherLookAsEachDrawnAlone) {
    if (!Drawing()) return;
    // Enough plain parts (two in three) to fill more than one batch.
    const int count = renderer->batchParts() * 3 / 2 + 6;
    BuildParts(count);
    std::vector<std::uint8_t> alone, batched;
    DrawBothWays(alone, batched);
    if (!Drawing()) return;
    const auto [off, most] = Compare(alone, batched);
    // Only a pixel here and there on an outline may settle differently.
    EXPECT_LE(off, 12) << "largest difference " << most;
    // Two plain batches and one striped, each drawn as strips in pieces. Some batch takes more than
    // one piece, so the joins between pieces are in the picture too; a strip takes at most about
    // half the indices of a list.
    EXPECT_EQ(aloneDraws, count);
    std::size_t triangles = 0;
    for (GameObject* part : parts) triangles += part->GetComponent<MeshRenderer>()->mesh->indices.size() / 3;
    EXPECT_GT(batchedDraws, 3);
    EXPECT_LE(batchedDraws, static_cast<int>(1.6 * static_cast<double>(triangles) / kIndicesPerDraw + 3));
}

// A sphere keeps a copy of each pole per segment and of its first segment's edge for its texture;
// a batch, untextured, joins them, so the triangles around them are strips and not lone triangles:
// four spheres, 2880 triangles, fit one piece.
TEST_F(MeshBatchTest, ASpheresTextureSeamsAreJoinedIntoItsStrips) {
    for (int i = 0; i < 4; ++i) {
        GameObject* ball = CreatePrimitive(PrimitiveType::Sphere, "Ball", nullptr, Color::Hex("#E08040"));
        ball->transform.localPosition = {1.6f * static_cast<float>(i) - 2.4f, 0.3f * static_cast<float>(i),
                                         0.0f};
        ball->transform.SetEulerAngles({30.0f * static_cast<float>(i), 50.0f, 0.0f});
        parts.push_back(ball);
    }
    std::vector<std::uint8_t> alone, batched;
    DrawBothWays(alone, batched);
    if (!Drawing()) return;
    const auto [off, most] = Compare(alone, batched);
    EXPECT_LE(off, 12) << "largest difference " << most;
    EXPECT_EQ(batchedDraws, 1);  // as lone triangles the poles would take a second piece
}

TEST_F(MeshBatchTest, ChangedPartsAndMeshesAreDrawnAsTheyAreNow) {
    BuildParts(20);
    Draw();  // the batches' buffers are made here
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"a part moved and recoloured",
         [&] {
             parts[3]->transform.localPosition += glm::vec3(0.4f, 0.3f, 0.0f);
             parts[3]->GetComponent<MeshRenderer>()->material().SetColor(Color::Hex("#10E0E0"));
         }},
        {"a part given another mesh",
         [&] { parts[5]->GetComponent<MeshRenderer>()->mesh = Mesh::Primitive(PrimitiveType::Cone); }},
        {"a part hidden", [&] { parts[7]->SetActive(false); }},
        {"a part made see-through",
         [&] { parts[9]->GetComponent<MeshRenderer>()->material().SetColor(Color(1.0f, 0.2f, 0.2f, 0.5f)); }},
        {"a mesh changed in place",
         [&] {
             auto own = std::make_shared<Mesh>();
             const Mesh& cube = *Mesh::Primitive(PrimitiveType::Cube);
             own->vertices = cube.vertices;
             own->indices = cube.indices;
             own->MarkChanged();
             parts[11]->GetComponent<MeshRenderer>()->mesh = own;
             Draw();  // batched as it was, then stretched to twice its height
             for (Vertex& v : own->vertices) v.position.y *= 2.0f;
             own->MarkChanged();
         }},
    };
    for (const Change& change : changes) {
        change.apply();
        std::vector<std::uint8_t> alone, batched;
        DrawBothWays(alone, batched);
        if (!Drawing()) return;
        const auto [off, most] = Compare(alone, batched);
        EXPECT_LE(off, 12) << change.what << ": largest difference " << most;
    }
}

TEST(MeshBatchParts, ABatchHoldsWhatTheDriversUniformBlocksHold) {
    struct Case {
        int blockBytes, parts;
    };
    const Case cases[] = {
        {16384, 204},  // the least OpenGL ES 3.0 promises: five vectors a part in the fragment block
        {65536, kMaxBatchParts},
        {2048, kMinBatchParts},  // a driver answering below the promise still gets the least
        {0, kMinBatchParts},
    };
    for (const Case& c : cases) EXPECT_EQ(BatchPartsFor(c.blockBytes), c.parts) << c.blockBytes;
}

}  // namespace
}  // namespace ph::testing
