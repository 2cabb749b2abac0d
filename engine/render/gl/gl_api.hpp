#pragma once
// The OpenGL functions the renderer calls, from the system's headers: the 3.3 core profile on
// desktops (functions exported by libGL), OpenGL ES 3.0 in the ES build and on phones
// (AVENIDA_GLES, set by cmake/graphics.cmake). The renderer keeps to the calls both have.

#if AVENIDA_GLES
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#endif
