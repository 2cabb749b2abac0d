/*
 * Copies GL's string answers into owned strings, with an empty one wherever GL returns null
 * instead of text.
 */
#include "engine/render/gl/context_info.hpp"

#include "engine/render/gl/gl_api.hpp"

namespace engine::gl {
namespace {

std::string Read(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

ContextInfo ReadContextInfo() {
    return {Read(GL_VERSION), Read(GL_SHADING_LANGUAGE_VERSION), Read(GL_RENDERER)};
}

}  // namespace engine::gl
