/*
 * Brackets the life of the engine's statics by resetting them to the same starting values on
 * construction and destruction. The assertions state the required nesting: EngineState is made
 * before the Runtime and destroyed after it, with g_exists tracking the single owner.
 */
#include "engine/state/engine_state.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/application.h"
#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/effects/lightning_flash.h"
#include "engine/render/program_cache.h"
#include "engine/render/render_settings.h"
#include "engine/resources/resources.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_manager.h"

namespace ph {
namespace {
bool g_exists = false;
}

EngineState::EngineState() {
    PH_ASSERT(!g_exists, "Only one EngineState may exist at a time; the app and each test make exactly one");
    PH_ASSERT(!Runtime::HasCurrent(),
              "Make the EngineState before the Runtime, so the runtime starts from it");
    g_exists = true;
    // The statics may have been changed before an owner existed, so construction resets them too.
    ResetAll();
}

EngineState::~EngineState() {
    PH_ASSERT(!Runtime::HasCurrent(), "Destroy the Runtime before the EngineState that owns what it used");
    ResetAll();
    g_exists = false;
}

bool EngineState::Exists() {
    return g_exists;
}

// Needs no owner and doesn't check for one. It empties the scene registry, so scenes have to be
// registered after the EngineState is made.
void EngineState::ResetAll() {
    Debug::ClearCaptured();
    Application::SetPersistentDataPath(".");
    Application::SetTemporaryCachePath("./cache");
    Application::SetSettingsPath("");
    Application::SetFocused(true);
    Application::ResetQuit();
    Screen::SetSize(540, 960, 1.0f);
    SceneManager::ClearRegistry();
    Resources::Clear();
    RenderSettings::Reset();
    ProgramCache::UseDefaultFolder();
    LightningFlash::Reset();
    Audio::Shutdown();  // back to the null backend, nothing paused
    AudioListener::volume = 1.0f;
}

}  // namespace ph
