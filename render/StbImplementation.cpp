// StbImplementation - the one translation unit that compiles the stb libraries the renderer uses
// (PNG reading and writing), so the rest of the code includes them as plain headers.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
