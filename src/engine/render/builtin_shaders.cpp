#include "engine/render/builtin_shaders.h"

namespace ph::shaders {

const char* const kMeshVertex = R"(#version 300 es
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec3 vObjectPos;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    vObjectPos = aPosition;
    gl_Position = uViewProj * world;
}
)";

// Shared lighting: a hemisphere ambient, half-lambert key lights and a soft rim, so simple shapes
// read as soft toys rather than flat-shaded debug geometry.
#define PH_LIGHTING                                                                            \
    "uniform vec3 uLightDir[4];\n"                                                             \
    "uniform vec3 uLightColor[4];\n"                                                           \
    "uniform int uLightCount;\n"                                                               \
    "uniform vec3 uAmbientSky;\n"                                                              \
    "uniform vec3 uAmbientGround;\n"                                                           \
    "uniform vec3 uCameraPos;\n"                                                               \
    "vec3 Shade(vec3 albedo, vec3 n, vec3 worldPos, float rimAmount, float gloss) {\n"         \
    "    vec3 v = normalize(uCameraPos - worldPos);\n"                                         \
    "    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);\n"                  \
    "    vec3 diffuse = ambient;\n"                                                            \
    "    vec3 spec = vec3(0.0);\n"                                                             \
    "    for (int i = 0; i < 4; ++i) {\n"                                                      \
    "        if (i >= uLightCount) break;\n"                                                   \
    "        vec3 l = -uLightDir[i];\n"                                                        \
    "        float wrap = dot(n, l) * 0.5 + 0.5;\n"                                            \
    "        diffuse += uLightColor[i] * wrap * wrap;\n"                                       \
    "        vec3 h = normalize(l + v);\n"                                                     \
    "        spec += uLightColor[i] * pow(max(dot(n, h), 0.0), 24.0) * gloss;\n"               \
    "    }\n"                                                                                  \
    "    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * rimAmount;\n"                       \
    "    return albedo * diffuse + spec + rim * mix(uAmbientSky, vec3(1.0), 0.5) * 0.6;\n"     \
    "}\n"

const char* const kLitFragment = "#version 300 es\n"
    "precision highp float;\n"
    "in vec3 vWorldPos;\n in vec3 vNormal;\n in vec2 vUv;\n in vec3 vObjectPos;\n"
    "uniform vec4 _Color;\n uniform float _Rim;\n uniform float _Gloss;\n uniform float _Emission;\n"
    "uniform float _Stripes;\n uniform vec4 _StripeColor;\n uniform float _StripeScale;\n uniform float _StripeAxis;\n"
    "uniform sampler2D uMainTex;\n uniform vec4 uTexTransform;\n"
    PH_LIGHTING
    R"(out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec4 albedo = _Color * texture(uMainTex, vUv * uTexTransform.zw + uTexTransform.xy);
    if (_Stripes > 0.0) {
        // Tabby bands across the chosen object axis, wobbling a little so they look painted.
        float along = _StripeAxis < 0.5 ? vObjectPos.x : (_StripeAxis < 1.5 ? vObjectPos.y : vObjectPos.z);
        float across = vObjectPos.x + vObjectPos.y + vObjectPos.z - along;
        float wave = sin((along + sin(across * 9.0) * 0.035) * _StripeScale * 6.2831);
        float band = smoothstep(0.25, 0.6, wave) * _Stripes;
        albedo.rgb = mix(albedo.rgb, _StripeColor.rgb, band);
    }
    vec3 color = Shade(albedo.rgb, n, vWorldPos, _Rim, _Gloss) + albedo.rgb * _Emission;
    fragColor = vec4(color, albedo.a);
}
)";

const char* const kUnlitFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform vec4 _Color;
uniform sampler2D uMainTex;
uniform vec4 uTexTransform;
out vec4 fragColor;
void main() {
    fragColor = _Color * texture(uMainTex, vUv * uTexTransform.zw + uTexTransform.xy);
}
)";

const char* const kSkyMaterialFragment = R"(#version 300 es
precision highp float;
in vec3 vObjectPos;
uniform vec4 _TopColor;
uniform vec4 _HorizonColor;
uniform vec2 uBoundsY;
out vec4 fragColor;
void main() {
    float t = clamp((vObjectPos.y - uBoundsY.x) / max(uBoundsY.y - uBoundsY.x, 1e-4), 0.0, 1.0);
    fragColor = vec4(mix(_HorizonColor.rgb, _TopColor.rgb, smoothstep(0.0, 1.0, t)), 1.0);
}
)";

const char* const kLiquidFragment = "#version 300 es\n"
    "precision highp float;\n"
    "in vec3 vWorldPos;\n in vec3 vNormal;\n in vec3 vObjectPos;\n"
    "uniform float uFillY;\n uniform vec4 _Colour;\n uniform vec4 _TopColor;\n uniform float _Rim;\n"
    PH_LIGHTING
    R"(out vec4 fragColor;
void main() {
    // Everything above the fill line is cut away; through the opening the back faces show, and
    // those are drawn as the flat liquid surface.
    if (vObjectPos.y > uFillY) discard;
    if (gl_FrontFacing) {
        fragColor = vec4(Shade(_Colour.rgb, normalize(vNormal), vWorldPos, _Rim, 0.3), _Colour.a);
    } else {
        fragColor = vec4(Shade(_TopColor.rgb, vec3(0.0, 1.0, 0.0), vWorldPos, 0.0, 0.1), _TopColor.a);
    }
}
)";

const char* const kSkyVertex = R"(#version 300 es
out vec2 vNdc;
void main() {
    // One triangle that covers the screen.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 300 es
precision highp float;
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uTop;
uniform vec3 uHorizon;
out vec4 fragColor;
void main() {
    vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    float up = dir.y;
    vec3 sky = mix(uHorizon, uTop, smoothstep(0.0, 0.7, up));
    vec3 ground = uHorizon * 0.82;
    fragColor = vec4(up >= 0.0 ? sky : mix(uHorizon, ground, smoothstep(0.0, 0.2, -up)), 1.0);
}
)";

const char* const kShadowVertex = R"(#version 300 es
in vec3 aPosition;
in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
out vec2 vUv;
void main() {
    vUv = aUv * 2.0 - 1.0;
    gl_Position = uViewProj * uModel * vec4(aPosition, 1.0);
}
)";

const char* const kShadowFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform float uOpacity;
out vec4 fragColor;
void main() {
    float r = length(vUv);
    float a = (1.0 - smoothstep(0.35, 1.0, r)) * uOpacity;
    fragColor = vec4(0.16, 0.1, 0.08, a);
}
)";

}  // namespace ph::shaders
