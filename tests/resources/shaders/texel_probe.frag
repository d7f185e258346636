#version 450
// Pixel 0: (width, height, level count) of the texture at binding 1. Pixels 1 to levels: the first texel of
// each level. Then every texel of level 0, row by row.
layout(set = 0, binding = 1) uniform sampler2D probed;
layout(location = 0) out vec4 result;

void main()
{
    int pixel = int(gl_FragCoord.x);
    ivec2 size = textureSize(probed, 0);
    int levels = textureQueryLevels(probed);
    if (pixel == 0) {
        result = vec4(size, levels, 0.0);
    } else if (pixel <= levels) {
        result = texelFetch(probed, ivec2(0, 0), pixel - 1);
    } else {
        int texel = pixel - 1 - levels;
        result = texelFetch(probed, ivec2(texel % size.x, texel / size.x), 0);
    }
}
