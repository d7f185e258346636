#version 450

// One vertex buffer per stream; the tangent attribute is R32G32, so only its x and y arrive.
layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec3 inNormal;
layout(location = 2) in vec2 inTextureCoordinate;
layout(location = 3) in vec2 inTangent;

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

// The shadow pass draws depth only, from the flashlight: object space to the light's clip space.
void main()
{
    gl_Position = ubo.lightSpaceMatrix * ubo.modelMatrix * vec4(inPosition, 1.0);
}
