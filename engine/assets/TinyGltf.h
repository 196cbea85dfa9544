#pragma once
// The glTF parser with the options this game builds it with. Every file that includes the
// parser must see the same options, so it is included only through this header, and only by
// the loader's own .cpp files. Pictures are never decoded (models are coloured by their
// material factors) and file access goes through the loader's confined callbacks only.
// The parser's code still writes files without the default file callbacks, and then
// misses this include.
#include <fstream>

#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_NO_FS
#include <tiny_gltf.h>
