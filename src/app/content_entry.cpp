#include "app/content_entry.h"

#include "content/game_content.h"

namespace ph {

void RegisterContent() { RegisterGameContent(); }

}  // namespace ph
