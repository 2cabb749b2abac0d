// tinygltf's code, compiled inside the fuzzer's build so that its instrumentation reaches it.
#define TINYGLTF_IMPLEMENTATION
#include <tiny_gltf.h>
