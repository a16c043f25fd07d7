#pragma once
// The one place that decides which content the app boots: scenes, templates, menus and sounds.
namespace ph {

void RegisterContent();

}  // namespace ph
