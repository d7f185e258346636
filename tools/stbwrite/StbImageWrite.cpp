// The one translation unit that holds stb_image_write's implementation for the generator and the tests.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
