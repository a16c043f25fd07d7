#pragma once
// GLSL ES 3.00 sources of the built-in shaders.
//
// Every built-in program passes the same two varyings from its vertex to its fragment shader, and
// every fragment shader reads all eight components (see kSharedInputs). A software rasteriser
// (Mesa llvmpipe) compiles one triangle-setup routine per distinct set of fragment inputs, with
// LLVM, about 4 ms each and never cached on disk; programs that read the same inputs share one. The
// meshes use them as (world position, u) and (world normal, v); the UI as (pixel position, uv) and
// the vertex colour; the sky clear as the near and far points of the view ray.
#include <string>

namespace ph::shaders {

// The inputs and uKeepInputs, for a fragment shader; KeepInputs(c) returns c reading every input.
extern const char* const kSharedInputs;

extern const char* const kMeshVertex;
// Lit and Liquid are made per number of directional lights (0..4): see PH_LIGHTING.
std::string LitFragment(int lights, bool striped, bool textured);
std::string LiquidFragment(int lights);
// Untextured opaque Lit parts drawn together (engine/render/mesh_batch.h): the part's index comes in
// aUv.x and picks its matrix, colour and surface from arrays of `parts` entries.
std::string MeshBatchVertex(int parts);
std::string LitBatchFragment(int lights, bool striped, int parts);
extern const char* const kUnlitFragment;
extern const char* const kSkyMaterialFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;
extern const char* const kUiAtlasFragment;

}  // namespace ph::shaders
