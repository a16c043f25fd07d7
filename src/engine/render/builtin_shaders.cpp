#include "engine/render/builtin_shaders.h"

#include <algorithm>
#include <string>

namespace ph::shaders {

// gl_FrontFacing is an input too: Lit and Liquid need it, so the others read it as well. uKeepInputs
// is never set (0), but no compiler can know that, so every input stays read.
#define PH_SHARED_INPUTS                                                       \
    "in vec4 vA;\n"                                                            \
    "in vec4 vB;\n"                                                            \
    "uniform float uKeepInputs;\n"                                             \
    "vec4 KeepInputs(vec4 c) {\n"                                              \
    "    return c + (vA + vB + (gl_FrontFacing ? 1.0 : 0.0)) * uKeepInputs;\n" \
    "}\n"

const char* const kSharedInputs = PH_SHARED_INPUTS;

// World position and u in vA, world normal and v in vB. The texture transform is affine, so it is
// applied per vertex; object-space values are read back from the world position (uObjectY, uAlong,
// uAcross: rows of the inverse model matrix) rather than passed as another varying.
const char* const kMeshVertex = R"(#version 300 es
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 uTexTransform;
out vec4 vA;
out vec4 vB;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec2 uv = aUv * uTexTransform.zw + uTexTransform.xy;
    vA = vec4(world.xyz, uv.x);
    vB = vec4(uNormalMatrix * aNormal, uv.y);
    gl_Position = uViewProj * world;
}
)";

// Shared lighting: a hemisphere ambient, half-lambert key lights and a soft rim, so simple shapes
// read as soft toys rather than flat-shaded debug geometry. The number of lights is fixed per
// program (PH_LIGHTS): a loop with a constant count is unrolled, while one that stops at a uniform
// count costs a software rasteriser about a third of the whole Lit pixel. Powers are products for
// the same reason: pow() is exp2(y * log2(x)) there, several times the cost of these few products.
#define PH_LIGHTING                                                                                          \
    "#if PH_LIGHTS > 0\n"                                                                                    \
    "uniform vec3 uLightDir[PH_LIGHTS];\n"                                                                   \
    "uniform vec3 uLightColor[PH_LIGHTS];\n"                                                                 \
    "#endif\n"                                                                                               \
    "uniform vec3 uAmbientSky;\n"                                                                            \
    "uniform vec3 uAmbientGround;\n"                                                                         \
    "uniform vec3 uCameraPos;\n"                                                                             \
    "float Pow24(float x) { float x2 = x * x; float x4 = x2 * x2; float x8 = x4 * x4; return x8 * x8 * x8; " \
    "}\n"                                                                                                    \
    "vec3 Shade(vec3 albedo, vec3 n, vec3 worldPos, float rimAmount, float gloss) {\n"                       \
    "    vec3 v = normalize(uCameraPos - worldPos);\n"                                                       \
    "    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);\n"                                \
    "    vec3 diffuse = ambient;\n"                                                                          \
    "    vec3 spec = vec3(0.0);\n"                                                                           \
    "#if PH_LIGHTS > 0\n"                                                                                    \
    "    for (int i = 0; i < PH_LIGHTS; ++i) {\n"                                                            \
    "        vec3 l = -uLightDir[i];\n"                                                                      \
    "        float wrap = dot(n, l) * 0.5 + 0.5;\n"                                                          \
    "        diffuse += uLightColor[i] * wrap * wrap;\n"                                                     \
    "        vec3 h = normalize(l + v);\n"                                                                   \
    "        spec += uLightColor[i] * Pow24(max(dot(n, h), 0.0)) * gloss;\n"                                 \
    "    }\n"                                                                                                \
    "#endif\n"                                                                                               \
    "    float facing = 1.0 - max(dot(n, v), 0.0);\n"                                                        \
    "    float rim = facing * facing * facing * rimAmount;\n"                                                \
    "    return albedo * diffuse + spec + rim * mix(uAmbientSky, vec3(1.0), 0.5) * 0.6;\n"                   \
    "}\n"

namespace {

const char* const kLiquidFragmentBody =
    "precision highp float;\n" PH_SHARED_INPUTS
    "uniform float uFillY;\n uniform vec4 uObjectY;\n uniform vec4 _Colour;\n uniform vec4 _TopColor;\n"
    "uniform float _Rim;\n" PH_LIGHTING
    R"(out vec4 fragColor;
void main() {
    // Everything above the fill line is cut away; through the opening the back faces show, and
    // those are drawn as the flat liquid surface.
    if (dot(uObjectY, vec4(vA.xyz, 1.0)) > uFillY) discard;
    vec4 color;
    if (gl_FrontFacing) {
        color = vec4(Shade(_Colour.rgb, normalize(vB.xyz), vA.xyz, _Rim, 0.3), _Colour.a);
    } else {
        color = vec4(Shade(_TopColor.rgb, vec3(0.0, 1.0, 0.0), vA.xyz, 0.0, 0.1), _TopColor.a);
    }
    fragColor = KeepInputs(color);
}
)";

// Options are #defines (see LitFragment): a software rasteriser runs both sides of every branch, so
// a plain pixel would otherwise pay for the stripes' two sines and a white texture's filtering.
const char* const kLitFragmentBody =
    "precision highp float;\n" PH_SHARED_INPUTS
    "uniform vec4 _Color;\n uniform float _Rim;\n uniform float _Gloss;\n uniform float _Emission;\n"
    "uniform sampler2D uMainTex;\n"
    "uniform float _Stripes;\n uniform vec4 _StripeColor;\n uniform float _StripeScale;\n"
    "uniform vec4 uAlong;\n uniform vec4 uAcross;\n" PH_LIGHTING
    R"(out vec4 fragColor;
void main() {
    vec3 n = normalize(vB.xyz);
    if (!gl_FrontFacing) n = -n;
#if PH_TEXTURED
    vec4 albedo = _Color * texture(uMainTex, vec2(vA.w, vB.w));
#else
    vec4 albedo = _Color;
#endif
#if PH_STRIPES
    // Bands across the chosen object axis (uAlong), wobbling along the sum of the other two
    // (uAcross) so they look painted.
    float along = dot(uAlong, vec4(vA.xyz, 1.0));
    float across = dot(uAcross, vec4(vA.xyz, 1.0));
    float wave = sin((along + sin(across * 9.0) * 0.035) * _StripeScale * 6.2831);
    float band = smoothstep(0.25, 0.6, wave) * _Stripes;
    albedo.rgb = mix(albedo.rgb, _StripeColor.rgb, band);
#endif
    vec3 color = Shade(albedo.rgb, n, vA.xyz, _Rim, _Gloss) + albedo.rgb * _Emission;
    fragColor = KeepInputs(vec4(color, albedo.a));
}
)";

// The part's index travels in vA.w (the same value at every vertex of a part, so interpolation
// keeps it). The normal is turned by the cofactors of the model matrix: the inverse transpose times
// its determinant, the same direction once normalised, with the sign put back for a mirrored part.
const char* const kMeshBatchVertexBody = R"(
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUv;
uniform mat4 uViewProj;
layout(std140) uniform BatchModels {
    mat4 uModels[PH_PARTS];
};
out vec4 vA;
out vec4 vB;
void main() {
    mat4 model = uModels[int(aUv.x)];
    vec4 world = model * vec4(aPosition, 1.0);
    vec3 c0 = model[0].xyz, c1 = model[1].xyz, c2 = model[2].xyz;
    mat3 cofactors = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1));
    float handedness = dot(c0, cofactors[0]) < 0.0 ? -1.0 : 1.0;
    vA = vec4(world.xyz, aUv.x);
    vB = vec4(cofactors * aNormal * handedness, 0.0);
    gl_Position = uViewProj * world;
}
)";

const char* const kLitBatchFragmentBody =
    "precision highp float;\n" PH_SHARED_INPUTS
    "layout(std140) uniform BatchLooks {\n vec4 uColors[PH_PARTS];\n vec4 uSurfaces[PH_PARTS];\n"
    "#if PH_STRIPES\n"
    " vec4 uStripes[PH_PARTS];\n vec4 uAlongs[PH_PARTS];\n vec4 uAcrosses[PH_PARTS];\n"
    "#endif\n"
    "};\n" PH_LIGHTING
    R"(out vec4 fragColor;
void main() {
    int part = int(vA.w + 0.5);
    vec3 n = normalize(vB.xyz);
    if (!gl_FrontFacing) n = -n;
    vec4 albedo = uColors[part];
    vec4 surface = uSurfaces[part];
#if PH_STRIPES
    vec4 stripes = uStripes[part];
    float along = dot(uAlongs[part], vec4(vA.xyz, 1.0));
    float across = dot(uAcrosses[part], vec4(vA.xyz, 1.0));
    float wave = sin((along + sin(across * 9.0) * 0.035) * surface.w * 6.2831);
    float band = smoothstep(0.25, 0.6, wave) * stripes.w;
    albedo.rgb = mix(albedo.rgb, stripes.rgb, band);
#endif
    vec3 color = Shade(albedo.rgb, n, vA.xyz, surface.x, surface.y) + albedo.rgb * surface.z;
    fragColor = KeepInputs(vec4(color, albedo.a));
}
)";

std::string Header(int lights) {
    return "#version 300 es\n#define PH_LIGHTS " + std::to_string(std::clamp(lights, 0, 4)) + "\n";
}

}  // namespace

std::string LitFragment(int lights, bool striped, bool textured) {
    return Header(lights) + "#define PH_STRIPES " + (striped ? "1" : "0") + "\n#define PH_TEXTURED " +
           (textured ? "1" : "0") + "\n" + kLitFragmentBody;
}

std::string MeshBatchVertex(int parts) {
    return "#version 300 es\n#define PH_PARTS " + std::to_string(parts) + "\n" + kMeshBatchVertexBody;
}

std::string LitBatchFragment(int lights, bool striped, int parts) {
    return Header(lights) + "#define PH_STRIPES " + (striped ? "1" : "0") + "\n#define PH_PARTS " +
           std::to_string(parts) + "\n" + kLitBatchFragmentBody;
}

std::string LiquidFragment(int lights) {
    return Header(lights) + kLiquidFragmentBody;
}

const char* const kUnlitFragment =
    "#version 300 es\n"
    "precision mediump float;\n" PH_SHARED_INPUTS
    R"(uniform vec4 _Color;
uniform sampler2D uMainTex;
out vec4 fragColor;
void main() {
    fragColor = KeepInputs(_Color * texture(uMainTex, vec2(vA.w, vB.w)));
}
)";

const char* const kSkyMaterialFragment =
    "#version 300 es\n"
    "precision highp float;\n" PH_SHARED_INPUTS
    R"(uniform vec4 _TopColor;
uniform vec4 _HorizonColor;
uniform vec2 uBoundsY;
uniform vec4 uObjectY;
out vec4 fragColor;
void main() {
    float y = dot(uObjectY, vec4(vA.xyz, 1.0));
    float t = clamp((y - uBoundsY.x) / max(uBoundsY.y - uBoundsY.x, 1e-4), 0.0, 1.0);
    fragColor = KeepInputs(vec4(mix(_HorizonColor.rgb, _TopColor.rgb, smoothstep(0.0, 1.0, t)), 1.0));
}
)";

// Soft discs on the floor, every disc of the frame in one draw: the vertices come in world space,
// with the disc's opacity in the normal's x and its uv (-1..1 across the disc).
const char* const kShadowVertex = R"(#version 300 es
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUv;
uniform mat4 uViewProj;
out vec4 vA;
out vec4 vB;
void main() {
    vA = vec4(aPosition, aUv.x);
    vB = vec4(aNormal.x, 0.0, 0.0, aUv.y);
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

const char* const kShadowFragment =
    "#version 300 es\n"
    "precision mediump float;\n" PH_SHARED_INPUTS
    R"(out vec4 fragColor;
void main() {
    float r = length(vec2(vA.w, vB.w));
    float a = (1.0 - smoothstep(0.35, 1.0, r)) * vB.x;
    fragColor = KeepInputs(vec4(0.16, 0.1, 0.08, a));
}
)";

// One triangle that covers the screen. The view ray's near and far points are affine in the screen
// position, so they are found per vertex and divided per pixel.
const char* const kSkyVertex = R"(#version 300 es
uniform mat4 uInvViewProj;
out vec4 vA;
out vec4 vB;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vA = uInvViewProj * vec4(p, -1.0, 1.0);
    vB = uInvViewProj * vec4(p, 1.0, 1.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment =
    "#version 300 es\n"
    "precision highp float;\n" PH_SHARED_INPUTS
    R"(uniform vec3 uTop;
uniform vec3 uHorizon;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vB.xyz / vB.w - vA.xyz / vA.w);
    float up = dir.y;
    vec3 sky = mix(uHorizon, uTop, smoothstep(0.0, 0.7, up));
    vec3 ground = uHorizon * 0.82;
    fragColor = KeepInputs(vec4(up >= 0.0 ? sky : mix(uHorizon, ground, smoothstep(0.0, 0.2, -up)), 1.0));
}
)";

// Screen pixels (origin top-left) with uv in vA, the vertex colour in vB.
const char* const kUiVertex = R"(#version 300 es
in vec2 aPosition;
in vec2 aUv;
in vec4 aColor;
uniform vec2 uScreen;
out vec4 vA;
out vec4 vB;
void main() {
    vA = vec4(aPosition, aUv);
    vB = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* const kUiFragment =
    "#version 300 es\n"
    "precision mediump float;\n" PH_SHARED_INPUTS
    R"(uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = KeepInputs(texture(uTexture, vA.zw) * vB);
}
)";

// The interface's atlas: texture coordinates from 2 on are in its second, mipmapped page. Both pages
// are sampled, outside any branch, so each keeps its own level of detail. High precision: a
// 1024-texel page needs finer steps than half precision has near 2.
const char* const kUiAtlasFragment =
    "#version 300 es\n"
    "precision highp float;\n" PH_SHARED_INPUTS
    R"(uniform sampler2D uTexture;
uniform sampler2D uSecondPage;
out vec4 fragColor;
void main() {
    vec4 first = texture(uTexture, vA.zw);
    vec4 second = texture(uSecondPage, vA.zw - vec2(2.0, 0.0));
    fragColor = KeepInputs((vA.z > 1.5 ? second : first) * vB);
}
)";

}  // namespace ph::shaders
