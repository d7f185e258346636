#version 450
// A shadow shader that reads a binding the shared descriptor set does not have.
layout(location = 0) in vec3 inPosition;
layout(set = 0, binding = 7) uniform Light {
    mat4 lightSpace;
} light;

void main()
{
    gl_Position = light.lightSpace * vec4(inPosition, 1.0);
}
