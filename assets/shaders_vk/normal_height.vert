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

layout(location = 0) out vec3 worldPosition;
layout(location = 1) out vec3 worldNormal;
layout(location = 2) out vec2 textureCoordinate;
// The mesh tangent is a unit vector, so its missing z has the length sqrt(1 - x^2 - y^2); only its
// sign is unknown. Both parts go to the fragment stage, which picks the sign.
layout(location = 3) out vec3 worldTangentXY;
layout(location = 4) out vec3 worldTangentZ;

void main()
{
    mat3 model = mat3(ubo.modelMatrix);
    worldPosition = (ubo.modelMatrix * vec4(inPosition, 1.0)).xyz;
    worldNormal = transpose(inverse(model)) * inNormal;
    textureCoordinate = inTextureCoordinate;
    float tangentZLength = sqrt(max(1.0 - dot(inTangent, inTangent), 0.0));
    worldTangentXY = model * vec3(inTangent, 0.0);
    worldTangentZ = model * vec3(0.0, 0.0, tangentZLength);
    gl_Position = ubo.mvpMatrix * vec4(inPosition, 1.0);
}
