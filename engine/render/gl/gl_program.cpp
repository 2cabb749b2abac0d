/*
 * Builds a GL program in two stages: each body is compiled behind the shared header, then both
 * shaders are linked, and the result replaces the held program only once linking succeeds. A
 * failure at either stage deletes the GL objects made so far, puts the log in `error` and leaves
 * the former program in place.
 */
#include "engine/render/gl/gl_program.hpp"

#include <vector>

#include "engine/render/gl/gl_api.hpp"

namespace engine::gl {
namespace {

GLuint Compile(GLenum kind, std::string_view header, std::string_view body, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    // The lengths go along because a string_view need not end in a zero byte.
    const char* parts[2] = {header.data(), body.data()};
    const GLint lengths[2] = {static_cast<GLint>(header.size()), static_cast<GLint>(body.size())};
    glShaderSource(shader, 2, parts, lengths);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // One byte more than the reported length, so that a length of 0 still gives a valid empty
        // string.
        std::vector<char> log(static_cast<std::size_t>(length) + 1, '\0');
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader does not compile: " + log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (m_program) glDeleteProgram(m_program);
}

bool GlProgram::Build(std::string_view header, std::string_view vertexBody,
                      std::string_view fragmentBody, std::string& error) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, header, vertexBody, error);
    if (!vs) return false;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, header, fragmentBody, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked for deletion here; GL frees it together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(length) + 1, '\0');
        glGetProgramInfoLog(program, length, nullptr, log.data());
        error = std::string("shader program does not link: ") + log.data();
        glDeleteProgram(program);
        return false;
    }
    // Uniform locations read before a rebuild belonged to the program deleted here and must be
    // asked for again.
    if (m_program) glDeleteProgram(m_program);
    m_program = program;
    return true;
}

int GlProgram::Uniform(const char* name) const {
    return glGetUniformLocation(m_program, name);
}

}  // namespace engine::gl
