#version 450
// One pixel per binding of the shared layout: 0 the uniform block's first vector, 1 to 3 the centre texel of
// each texture, 4 and 5 the shadow map's depth at its centre and near a corner.
layout(set = 0, binding = 0) uniform UniformBlock { vec4 firstVector; } block;
layout(set = 0, binding = 1) uniform sampler2D firstTexture;
layout(set = 0, binding = 2) uniform sampler2D secondTexture;
layout(set = 0, binding = 3) uniform sampler2D thirdTexture;
layout(set = 0, binding = 4) uniform sampler2D shadowMap;
layout(location = 0) out vec4 result;

void main()
{
    int pixel = int(gl_FragCoord.x);
    vec2 centre = vec2(0.5);
    if (pixel == 0)
        result = block.firstVector;
    else if (pixel == 1)
        result = texture(firstTexture, centre);
    else if (pixel == 2)
        result = texture(secondTexture, centre);
    else if (pixel == 3)
        result = texture(thirdTexture, centre);
    else if (pixel == 4)
        result = vec4(texture(shadowMap, centre).r);
    else if (pixel == 5)
        result = vec4(texture(shadowMap, vec2(0.02)).r);
    else
        result = vec4(-1.0);
}
