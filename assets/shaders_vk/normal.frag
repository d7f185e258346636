#version 450

layout(set = 0, binding = 0, std140) uniform UniformBlock {
    mat4 lightSpaceMatrix;
    vec4 lightPosition; // w: far plane of the shadow map
    vec4 lightDirection;
    vec4 objectColor;
    mat4 mvpMatrix;
    mat4 modelMatrix;
    vec4 cameraPosition;
    int reserved;
    int screenWidth;
    int screenHeight;
    int crosshairFlag;
    float ambientFactor;
    float diffuseFactor;
    float specularFactor;
    float shininess;
} ubo;
layout(set = 0, binding = 1) uniform sampler2D colorTexture;
layout(set = 0, binding = 2) uniform sampler2D normalMap;
layout(set = 0, binding = 4) uniform sampler2D shadowMap;

layout(location = 0) in vec3 worldPosition;
layout(location = 1) in vec3 worldNormal;
layout(location = 2) in vec2 textureCoordinate;
layout(location = 3) in vec3 worldTangentXY;
layout(location = 4) in vec3 worldTangentZ;

layout(location = 0) out vec4 outColor;

const float shadowNearPlane = 0.001;
const float coneOuterCos = cos(radians(30.0)); // half the flashlight's 60 degree field of view
const float coneInnerCos = cos(radians(24.0));
const vec3 flashlightColor = vec3(1.8, 1.68, 1.45);
const vec3 duskSkyAmbient = vec3(0.075, 0.08, 0.12);
const vec3 duskGroundAmbient = vec3(0.045, 0.04, 0.035);

struct Surface {
    vec3 normal;       // interpolated normal, turned to the side the camera sees
    vec3 faceNormal;   // the triangle's own normal, on the same side
    mat3 tangentFrame; // tangent (u grows), bitangent (towards the top of the image), normal
};

// Every texture is sampled as sRGB, so the hardware has decoded it; data maps need their stored
// values back. A polynomial in the fourth root follows the sRGB curve to within 1.3/255 for every 8-bit
// value, at a fraction of the cost of pow on a CPU device.
vec3 storedValue(vec3 decoded)
{
    vec3 r = sqrt(sqrt(decoded));
    return clamp(r * (-0.2388678 + r * (2.0202510 + r * (-1.0004195 + r * 0.2140775))), 0.0, 1.0);
}

vec3 safeNormalize(vec3 v)
{
    float lengthSquared = dot(v, v);
    return lengthSquared > 1e-30 ? v * inversesqrt(lengthSquared) : vec3(0.0);
}

// The unit direction of the part of v across n; zero when v is (nearly) zero or along n.
vec3 directionAcross(vec3 v, vec3 n)
{
    vec3 across = v - n * dot(n, v);
    float lengthSquared = dot(across, across);
    return lengthSquared > 1e-4 * dot(v, v) && lengthSquared > 1e-30 ? across * inversesqrt(lengthSquared) : vec3(0.0);
}

Surface surfaceAtFragment()
{
    vec3 dpdx = dFdx(worldPosition);
    vec3 dpdy = dFdy(worldPosition);
    vec2 dtdx = dFdx(textureCoordinate);
    vec2 dtdy = dFdy(textureCoordinate);

    vec3 screenFace = safeNormalize(cross(dpdx, dpdy));
    vec3 face = dot(screenFace, ubo.cameraPosition.xyz - worldPosition) < 0.0 ? -screenFace : screenFace;
    vec3 n = safeNormalize(worldNormal);
    if (n == vec3(0.0)) {
        n = face;
    }
    // Flat quads such as the walls are seen from both sides: light the side the camera looks at.
    if (dot(n, face) < 0.0) {
        n = -n;
    }

    // Directions in which u and v grow across the triangle, from the screen-space derivatives.
    vec3 dpdyAcross = cross(dpdy, screenFace);
    vec3 dpdxAcross = cross(screenFace, dpdx);
    vec3 uDirection = dpdyAcross * dtdx.x + dpdxAcross * dtdy.x;
    vec3 vDirection = dpdyAcross * dtdx.y + dpdxAcross * dtdy.y;

    vec3 zPart = dot(worldTangentZ, uDirection) < 0.0 ? -worldTangentZ : worldTangentZ;
    vec3 tangent = directionAcross(worldTangentXY + zPart, n);
    if (tangent == vec3(0.0)) {
        tangent = directionAcross(uDirection, n);
    }
    if (tangent == vec3(0.0)) {
        tangent = normalize(cross(n, abs(n.y) < 0.9 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0)));
    }
    vec3 bitangent = cross(n, tangent);
    // Normal maps point +y to the top of the image, where v (rows stored top to bottom) shrinks.
    if (dot(bitangent, vDirection) > 0.0) {
        bitangent = -bitangent;
    }
    return Surface(n, face, mat3(tangent, bitangent, n));
}

// Some objects bind their colour picture as the normal map as well. A real normal map averages to a
// vector out of the surface, so its 1 x 1 level tells the two apart (texelFetch is not held to the
// sampler's LOD range).
bool isNormalMap()
{
    vec3 average = storedValue(texelFetch(normalMap, ivec2(0), textureQueryLevels(normalMap) - 1).rgb) * 2.0 - 1.0;
    return average.z > 0.5 && length(average.xy) < 0.5;
}

vec3 shadingNormal(Surface surface, vec2 uv)
{
    vec3 mapped = storedValue(texture(normalMap, uv).rgb) * 2.0 - 1.0;
    vec3 n = safeNormalize(surface.tangentFrame * mapped);
    return isNormalMap() && n != vec3(0.0) ? n : surface.normal;
}

// The depth stored in the shadow map (Vulkan's 0..1) for a distance from the flashlight along its axis;
// it grows with the distance. Distances at or before the light give -1, in front of every stored depth.
float storedDepth(float distance, float farPlane)
{
    float depth = (farPlane - shadowNearPlane * farPlane / max(distance, 1e-6)) / (farPlane - shadowNearPlane);
    return distance > 0.0 ? depth : -1.0;
}

// Share of the flashlight reaching the point, 0 to 1: the four texels around it are compared in one
// gather and the comparisons weighted like a bilinear read, a smooth edge one texel wide for a single
// read of the shadow map (its reads were most of the cost on a CPU device). cosToLight is the cosine
// between the triangle's normal and the direction to the light.
// Written without branches: on a CPU device every fragment runs every line anyway, and branches
// around texture reads make them dearer.
float shadowVisibility(vec3 position, float cosToLight)
{
    vec4 clip = ubo.lightSpaceMatrix * vec4(position, 1.0);
    float w = max(clip.w, shadowNearPlane);
    vec3 ndc = clip.xyz / w;
    // Clip y points down like the map's rows, so x and y map straight onto texture coordinates.
    vec2 uv = ndc.xy * 0.5 + 0.5;
    bool inMap = clip.w > shadowNearPlane && all(greaterThanEqual(uv, vec2(0.0))) && all(lessThanEqual(uv, vec2(1.0)))
              && ndc.z <= 1.0;
    // A texel covers more depth on surfaces the light grazes, and the map's precision drops with
    // distance: the bias grows with both.
    float slope = sqrt(max(1.0 - cosToLight * cosToLight, 0.0)) / max(cosToLight, 0.2);
    float bias = 0.01 + clip.w * 0.003 * (1.0 + slope);
    // An occluder nearer than the biased distance has a smaller stored depth: one conversion for all taps.
    float litFrom = storedDepth(clip.w - bias, ubo.lightPosition.w);
    vec2 texels = vec2(textureSize(shadowMap, 0));
    vec2 at = clamp(uv, 0.5 / texels, 1.0 - 0.5 / texels);
    // The gather returns (left, next row), (right, next row), (right, this row), (left, this row).
    vec4 lit = step(vec4(litFrom), textureGather(shadowMap, at, 0));
    vec2 weight = fract(at * texels - 0.5);
    return inMap ? mix(mix(lit.w, lit.z, weight.x), mix(lit.x, lit.y, weight.x), weight.y) : 0.0;
}

// Dusk ambient plus the flashlight: a spot with a soft cone edge that fades out towards the shadow
// map's far plane; Blinn-Phong with the material's factors.
vec3 shade(vec3 albedo, Surface surface, vec3 n, float specularStrength)
{
    vec3 ambient = albedo * mix(duskGroundAmbient, duskSkyAmbient, n.y * 0.5 + 0.5) * (1.0 + ubo.ambientFactor);

    vec3 toLight = ubo.lightPosition.xyz - worldPosition;
    float distanceToLight = length(toLight);
    vec3 l = toLight / max(distanceToLight, 1e-4);
    float cone = smoothstep(coneOuterCos, coneInnerCos, dot(-l, safeNormalize(ubo.lightDirection.xyz)));
    float farPlane = ubo.lightPosition.w;
    float falloff = (1.0 - smoothstep(0.7 * farPlane, farPlane, distanceToLight))
                  / (1.0 + 0.02 * distanceToLight * distanceToLight);
    float cosToLight = dot(surface.faceNormal, l);
    float light = cosToLight > 0.0 ? cone * falloff : 0.0;
    light *= shadowVisibility(worldPosition, cosToLight);

    vec3 v = safeNormalize(ubo.cameraPosition.xyz - worldPosition);
    vec3 h = safeNormalize(l + v);
    float diffuse = ubo.diffuseFactor * max(dot(n, l), 0.0);
    float specular = specularStrength * ubo.specularFactor * pow(max(dot(n, h), 0.0), max(ubo.shininess, 1.0));
    return ambient + flashlightColor * light * (albedo * diffuse + specular);
}

// The colour picture's nearest mip level for this fragment, read from that level alone: on a CPU
// device a read that blends two levels costs about twice one from a single level.
vec3 colorAt(vec2 uv)
{
    vec2 texels = vec2(textureSize(colorTexture, 0));
    vec2 acrossX = dFdx(uv) * texels;
    vec2 acrossY = dFdy(uv) * texels;
    float level = floor(0.5 * log2(max(dot(acrossX, acrossX), dot(acrossY, acrossY))) + 0.5);
    return textureLod(colorTexture, uv, level).rgb;
}

void main()
{
    Surface surface = surfaceAtFragment();
    vec3 albedo = colorAt(textureCoordinate);
    outColor = vec4(shade(albedo, surface, shadingNormal(surface, textureCoordinate), 1.0), 1.0);
}
