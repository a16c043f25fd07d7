#pragma once
// GLSL ES 3.00 sources of the built-in shaders.
namespace ph::shaders {

extern const char* const kMeshVertex;
extern const char* const kLitFragment;
extern const char* const kUnlitFragment;
extern const char* const kSkyMaterialFragment;
extern const char* const kLiquidFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;

}  // namespace ph::shaders
