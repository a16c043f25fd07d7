#pragma once
// A small demo scene: a lit room with a window, a primitive tabby cat, and a cream panel whose
// button feeds the cat step by step (the text changes, the bar fills, the button clicks).
namespace ph::content {

// Registers the demo scene as build index 0.
void RegisterDemoContent();
// Builds the demo scene's objects into the running scene (what build index 0 does).
void BuildDemoScene();

}  // namespace ph::content

namespace ph {
using content::RegisterDemoContent;
}
