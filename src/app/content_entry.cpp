/*
 * Forwards each registration call to the content module that implements it.
 */
#include "app/content_entry.h"

#include "content/demo/demo_scene.h"
#include "content/game_content.h"

namespace ph {

void RegisterContent() {
    RegisterGameContent();
}

void RegisterDemo() {
    RegisterDemoContent();
}

}  // namespace ph
