#pragma once
// What the current GL context says of itself (version, shading language, renderer), for the
// line the game prints when its window opens and for tests that must know which API they run on.

#include <string>

namespace engine::gl {

struct ContextInfo {
    std::string version;          // "OpenGL ES 3.2 Mesa 22.3.6", "4.5 (Core Profile) Mesa ..."
    std::string shadingLanguage;  // "OpenGL ES GLSL ES 3.20", "4.50"
    std::string renderer;         // "llvmpipe (LLVM 15.0.6, 256 bits)"
    bool IsOpenGLES() const { return version.rfind("OpenGL ES", 0) == 0; }
};

// Reads the current context's strings (empty where it gives none).
ContextInfo ReadContextInfo();

}  // namespace engine::gl
