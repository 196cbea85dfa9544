// The parser's code, compiled once for the whole game.
#define TINYGLTF_IMPLEMENTATION
#include "engine/assets/TinyGltf.h"
