// StbTrueType - the one translation unit that compiles stb_truetype's implementation for the tools.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
