// The few functions the page's JavaScript calls into the game: the page's own lifecycle events, and
// what a browser test needs to find a button on screen and read the saved progress back.
#include <emscripten/emscripten.h>

#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/automation/object_path.h"
#include "app/automation/saved_progress.h"
#include "app/automation/scene_probe.h"
#include "app/web/web_app.h"
#include "engine/core/screen.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"

namespace {
std::string g_answer;  // what the last call returned; valid until the next call
}

extern "C" {

// pagehide / pageshow: the background and foreground the SDL window events also deliver.
EMSCRIPTEN_KEEPALIVE void ph_web_set_background(int background) {
    ph::web::SetBackground(background != 0);
}

// {"found":bool,"active":bool,"x":..,"y":..,"text":..,"time":..} for the object at `path`; x and y are
// where a tap on it lands, as a fraction of the screen (so the page scales them to the canvas' CSS
// box); time is the game's unscaled clock, which stands still while the game is in the background.
EMSCRIPTEN_KEEPALIVE const char* ph_web_probe(const char* path) {
    nlohmann::json answer = {{"found", false}};
    if (ph::Runtime::HasCurrent()) answer["time"] = ph::Runtime::Current().clock().unscaledTime();
    std::string error;
    const auto parsed = ph::ObjectPath::Parse(path, &error);
    if (!parsed || !ph::Runtime::HasCurrent()) {
        answer["error"] = parsed ? "the game is not running" : error;
    } else if (ph::GameObject* object = parsed->Resolve(ph::Runtime::Current())) {
        answer["found"] = true;
        answer["active"] = object->activeInHierarchy();
        std::string why;
        if (const auto at = ph::ScreenPointOf(*object, why)) {
            answer["x"] = at->x / static_cast<float>(ph::Screen::width());
            answer["y"] = at->y / static_cast<float>(ph::Screen::height());
        }
        if (const auto text = ph::ShownText(*object)) answer["text"] = *text;
    }
    g_answer = answer.dump();
    return g_answer.c_str();
}

// "" when the saved progress holds `key` = `expected`, else why not.
EMSCRIPTEN_KEEPALIVE const char* ph_web_saved_mismatch(const char* key, const char* expected) {
    std::string why;
    g_answer = ph::SavedValueEquals(key, expected, why) ? std::string() : why;
    return g_answer.c_str();
}

}  // extern "C"
