# The one switch between the two graphics APIs. Everything drawn goes through the OpenGL ES 3.0
# subset on both; the builds differ only in the context the window asks for, the GL headers and
# library, the shaders' #version line and ImGui's OpenGL 3 backend:
#   desktop (default)   OpenGL 3.3 core, <GL/glcorearb.h>, libGL, the packaged ImGui backend
#   AVENIDA_GLES=ON     OpenGL ES 3.0, <GLES3/gl3.h>, libGLESv2, the backend compiled for ES 3
# Code reads the choice as the preprocessor value AVENIDA_GLES (0 or 1) of the targets below,
# never as its own test of the platform.
option(AVENIDA_GLES "Draw with OpenGL ES 3.0 (the phones' API) instead of desktop OpenGL 3.3" OFF)
if(ANDROID)
    set(AVENIDA_GLES ON CACHE BOOL "" FORCE)
endif()

# avenida_gl: the GL headers and library of the chosen API. Modules that call GL or make its
# context link it privately.
add_library(avenida_gl INTERFACE)
if(AVENIDA_GLES)
    pkg_check_modules(GLESV2 REQUIRED IMPORTED_TARGET glesv2)
    target_link_libraries(avenida_gl INTERFACE PkgConfig::GLESV2)
    target_compile_definitions(avenida_gl INTERFACE AVENIDA_GLES=1)
else()
    find_package(OpenGL REQUIRED)
    target_link_libraries(avenida_gl INTERFACE OpenGL::GL)
    target_compile_definitions(avenida_gl INTERFACE AVENIDA_GLES=0)
endif()

# avenida_imgui: Dear ImGui with its SDL2 and OpenGL 3 backends. The packaged library holds the
# desktop OpenGL backend; for ES 3 the backend's source (shipped with libimgui-dev) is compiled
# here, and because its archive comes first on the link line the packaged copy is never pulled in.
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
add_library(avenida_imgui INTERFACE)
if(AVENIDA_GLES)
    set(imgui_backends /usr/share/doc/libimgui-dev/examples/backends)
    add_library(avenida_imgui_opengl3_es STATIC ${imgui_backends}/imgui_impl_opengl3.cpp)
    target_compile_definitions(avenida_imgui_opengl3_es PUBLIC IMGUI_IMPL_OPENGL_ES3)
    target_include_directories(avenida_imgui_opengl3_es SYSTEM PRIVATE /usr/include/imgui/backends)
    target_link_libraries(avenida_imgui_opengl3_es PRIVATE PkgConfig::IMGUI avenida_gl)
    target_compile_options(avenida_imgui_opengl3_es PRIVATE -w)  # not our code
    target_link_libraries(avenida_imgui INTERFACE avenida_imgui_opengl3_es)
endif()
target_link_libraries(avenida_imgui INTERFACE PkgConfig::IMGUI)
target_include_directories(avenida_imgui SYSTEM INTERFACE /usr/include/imgui/backends)
