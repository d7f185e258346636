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
// A screen or counter image; for the crosshair the shadow map, which it does not need.
layout(set = 0, binding = 1) uniform sampler2D image;

layout(location = 0) in vec2 textureCoordinate;

layout(location = 0) out vec4 outColor;

const float crosshairArm = 0.15; // arm length, as a share of the quad's side
const vec4 crosshairColor = vec4(0.95, 0.95, 0.88, 1.0);

void main()
{
    if (ubo.crosshairFlag == 1) {
        // Two bars about two pixels wide through the quad's centre; the rest of the quad stays clear.
        vec2 halfBarWidth = fwidth(textureCoordinate);
        vec2 fromCentre = abs(textureCoordinate - 0.5);
        bool onBar = (fromCentre.x <= halfBarWidth.x && fromCentre.y <= crosshairArm)
                  || (fromCentre.y <= halfBarWidth.y && fromCentre.x <= crosshairArm);
        if (!onBar) {
            discard;
        }
        outColor = crosshairColor;
    } else {
        outColor = texture(image, textureCoordinate);
    }
}
