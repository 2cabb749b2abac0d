#pragma once
// A linked GL shader program made from a vertex and a fragment shader body, each put after the
// platform's shader header (#version line and precisions).

#include <string>
#include <string_view>

namespace engine::gl {

class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False with `error` holding the compiler's or linker's log.
    bool Build(std::string_view header, std::string_view vertexBody, std::string_view fragmentBody,
               std::string& error);
    unsigned id() const { return m_program; }
    // -1 for a uniform the program does not use (setting it is then a no-op).
    int Uniform(const char* name) const;

  private:
    unsigned m_program = 0;
};

}  // namespace engine::gl
