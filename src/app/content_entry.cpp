#include "app/content_entry.h"

#include "content/demo/demo_scene.h"

namespace ph {

// The demo stands in until the game's own scenes are registered here instead.
void RegisterContent() { RegisterDemoContent(); }

}  // namespace ph
