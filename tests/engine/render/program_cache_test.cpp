// Programs linked from stored driver binaries: they must draw what compiled ones draw, and a damaged
// or foreign entry must cost a compile, never a wrong frame or a GL error.
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/program_cache.h"
#include "engine/render/render_fixture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace ph::testing {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty cache folder and one fixed scene. Restart swaps the renderer in
// mid-test, so the same scene can be drawn first with compiled programs and then with whatever the
// folder holds.
class ProgramCacheTest : public RenderTest {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's entries.
        // Tests within one process share the name, so leftovers are removed before use as well as
        // after.
        folder = fs::temp_directory_path() / ("pawhaven_programs_" + std::to_string(getpid()));
        fs::remove_all(folder);
        // The folder has to be set before RenderTest::SetUp, which creates the renderer; otherwise
        // its programs could be looked up and stored elsewhere.
        ProgramCache::SetFolder(folder.string());
        RenderTest::SetUp();
        // A skip inside RenderTest::SetUp returns only from that method, so it is checked again
        // here before the scene is built.
        if (IsSkipped()) return;
        BuildScene();
    }
    void TearDown() override {
        // The renderer is destroyed here, before the folder it works with is deleted.
        RenderTest::TearDown();
        fs::remove_all(folder);
    }

    // Lit (striped and plain, two lights), Unlit, a blob shadow and a canvas with an image and a text:
    // every kind of program a frame of the game uses.
    void BuildScene() {
        GameObject* cameraObject = GameObject::Create("Camera");
        cameraObject->transform.localPosition = {0, 1, -6};
        cameraObject->transform.LookAt({0, 0.5f, 0});
        cameraObject->AddComponent<Camera>()->clearFlags = CameraClearFlags::SolidColor;
        for (float yaw : {30.0f, -60.0f}) {
            GameObject* light = GameObject::Create("Light");
            light->transform.SetEulerAngles({40, yaw, 0});
            light->AddComponent<Light>()->intensity = 0.6f;
        }
        GameObject* ball = CreatePrimitive(PrimitiveType::Sphere, "Ball", nullptr, Color::Hex("#E0A050"));
        ball->transform.localPosition = {-0.8f, 0.8f, 0};
        ball->GetComponent<MeshRenderer>()->castBlobShadow = true;
        ball->GetComponent<MeshRenderer>()->material().SetFloat("_Stripes", 1.0f);
        GameObject* box = CreatePrimitive(PrimitiveType::Cube, "Box", nullptr, Color::Hex("#4080C0"));
        box->transform.localPosition = {0.9f, 0.5f, 0};
        GameObject* floor = CreatePrimitive(PrimitiveType::Plane, "Floor", nullptr, Color::Hex("#806040"));
        floor->GetComponent<MeshRenderer>()->sharedMaterial()->shader = "Unlit";
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* badge = GameObject::Create("Badge", &canvas->transform);
        badge->AddComponent<RectTransform>()->Place({0.5f, 1.0f}, {0, -200}, {300, 300});
        badge->AddComponent<Image>()->SetSprite("PlayBadge");
        GameObject* label = GameObject::Create("Label", &canvas->transform);
        label->AddComponent<RectTransform>()->Place({0.5f, 0.0f}, {0, 200}, {900, 200});
        label->AddComponent<Text>()->text = "Pawhaven";
    }

    // A new renderer for the same window: its programs are built (or loaded) again.
    void Restart() {
        // The runtime holds a plain pointer to the renderer, so it must let go before the object
        // is destroyed. The window and the UI pass stay as they are.
        runtime->RemoveSystem(renderer.get());
        renderer.reset();
        std::string error;
        renderer = Renderer::Create(*window, &error);
        ASSERT_TRUE(renderer) << error;
        runtime->AddSystem(FrameSlot::Render, renderer.get());
    }

    // The paths are gathered before any is returned, so a caller can rewrite the files without
    // disturbing an open directory walk. With the error code, a folder that cannot be opened gives
    // an empty list and not an exception.
    std::vector<fs::path> Entries() const {
        std::vector<fs::path> entries;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec)) entries.push_back(entry.path());
        return entries;
    }

    fs::path folder;
};

// A file that cannot be opened gives an empty vector.
std::vector<char> ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncating matters when the new bytes are fewer than the old, or the old tail would remain. The
// temporary stream closes at the end of the statement, so the file is complete when the next
// renderer reads it.
void WriteAll(const fs::path& path, const std::vector<char>& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST_F(ProgramCacheTest, ARendererWhoseProgramsComeFromTheCacheDrawsTheSameFrame) {
    Draw();
    // A copy, because the next Draw overwrites pixels.
    const std::vector<std::uint8_t> compiled = pixels;
    EXPECT_GE(Entries().size(), 4u) << "Lit, striped Lit, Unlit, shadow and UI are stored";
    // The hit count keeps running across renderers, so only its growth after this point says
    // anything about the restart.
    const std::uint64_t before = ProgramCache::hits();
    Restart();
    Draw();
    // Four covers Lit, striped Lit, Unlit and the shadow. Restart does not remake the UI pass, so
    // the bound does not count on it.
    EXPECT_GE(ProgramCache::hits() - before, 4u);
    EXPECT_TRUE(pixels == compiled) << "a program from the cache draws a different frame";
}

TEST_F(ProgramCacheTest, ADamagedOrForeignEntryIsAMissAndIsStoredAgain) {
    Draw();
    const std::vector<std::uint8_t> reference = pixels;
    // File layout: 8 bytes of magic, the key's length (4) and the key, the binary format (4), its
    // length (4), a checksum (8), the binary.
    auto keyLength = [](const std::vector<char>& b) {
        std::uint32_t n = 0;
        // The length follows the magic, so the key starts at byte 12. With a key of 100 bytes,
        // "other key" flips a bit of byte 62 and "unknown format" overwrites bytes 112 to 115.
        std::memcpy(&n, b.data() + 8, sizeof n);
        return static_cast<std::size_t>(n);
    };
    const std::pair<const char*, std::function<void(std::vector<char>&)>> damages[] = {
        {"truncated", [](std::vector<char>& b) { b.resize(b.size() / 2); }},
        {"binary byte changed", [](std::vector<char>& b) { b.back() ^= 0x5A; }},
        {"other key", [&](std::vector<char>& b) { b[12 + keyLength(b) / 2] ^= 0x01; }},
        {"unknown format", [&](std::vector<char>& b) { std::memset(b.data() + 12 + keyLength(b), 0x7F, 4); }},
        {"trailing bytes", [](std::vector<char>& b) { b.push_back('x'); }},
        {"not an entry", [](std::vector<char>& b) { b.assign(64, '\0'); }},
    };
    // Each round needs sound entries to damage: the first takes those stored by the opening Draw,
    // later ones those stored again in the round before.
    for (const auto& [what, damage] : damages) {
        for (const fs::path& entry : Entries()) {
            std::vector<char> bytes = ReadAll(entry);
            damage(bytes);
            WriteAll(entry, bytes);
        }
        const std::uint64_t before = ProgramCache::hits();
        Restart();
        Draw();
        // No growth means that not one damaged entry was linked.
        EXPECT_EQ(ProgramCache::hits(), before) << what;
        EXPECT_TRUE(pixels == reference) << what;
        // Compiling stored the entries afresh: the next start links from them again.
        Restart();
        Draw();
        // The count still starts before both restarts, but the first added nothing, so these hits
        // come from the second.
        EXPECT_GE(ProgramCache::hits() - before, 4u) << what;
    }
}

TEST_F(ProgramCacheTest, NoFolderMeansNoCache) {
    ProgramCache::SetFolder("");
    // The renderer from SetUp was created with the folder set, so the folder may already exist.
    // Once it is removed, finding it after the Draw would mean something had been stored there
    // again.
    fs::remove_all(folder);
    const std::uint64_t before = ProgramCache::hits();
    Restart();
    Draw();
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_EQ(ProgramCache::hits(), before);
}

}  // namespace
}  // namespace ph::testing
