// stb_image's implementation for the picture comparison.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
