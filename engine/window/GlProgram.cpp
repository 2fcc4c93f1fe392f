/*
 * Builds a GL program from two sources and sets its uniforms by name. The constructor compiles
 * both stages, links them and throws with the log on failure, freeing what it made first. Each Set
 * overload goes through Location, which caches what the driver answers, and writes to the program
 * in use, so call Use before Set.
 */
#include "engine/window/GlProgram.h"

#include <stdexcept>
#include <vector>

#include "engine/window/Gl.h"

namespace engine::window {

namespace {

GLuint Compile(GLenum kind, const std::string& source) {
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The extra zeroed byte keeps the text terminated even when the driver reports a log
        // length of 0.
        std::vector<char> log(static_cast<std::size_t>(length) + 1);
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        glDeleteShader(shader);
        throw std::logic_error(std::string("shader does not compile: ") + log.data());
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(const std::string& vertexSource, const std::string& fragmentSource) {
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    // If the fragment stage throws, the vertex shader has no other owner, so it is deleted before
    // the exception goes on.
    try {
        fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        glDeleteShader(vertex);
        throw;
    }
    m_program = glCreateProgram();
    glAttachShader(m_program, vertex);
    glAttachShader(m_program, fragment);
    glLinkProgram(m_program);
    // GL only marks attached shaders for deletion; they go away together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(m_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(m_program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(length) + 1);
        glGetProgramInfoLog(m_program, length, nullptr, log.data());
        // A constructor that throws gets no destructor call, so the program is deleted by hand.
        glDeleteProgram(m_program);
        throw std::logic_error(std::string("shader program does not link: ") + log.data());
    }
}

GlProgram::~GlProgram() {
    glDeleteProgram(m_program);
}

void GlProgram::Use() const {
    glUseProgram(m_program);
}

// A name the program lacks gives -1, which is cached too; GL silently ignores a uniform write to
// -1, so a mistyped name raises no error.
int GlProgram::Location(const char* name) {
    auto it = m_locations.find(name);
    if (it == m_locations.end()) {
        it = m_locations.emplace(name, glGetUniformLocation(m_program, name)).first;
    }
    return it->second;
}

void GlProgram::Set(const char* name, int value) {
    glUniform1i(Location(name), value);
}
void GlProgram::Set(const char* name, float value) {
    glUniform1f(Location(name), value);
}
void GlProgram::Set(const char* name, Vector2 value) {
    glUniform2f(Location(name), value.x, value.y);
}
void GlProgram::Set(const char* name, Vector3 value) {
    glUniform3f(Location(name), value.x, value.y, value.z);
}
void GlProgram::Set(const char* name, Color value) {
    glUniform4f(Location(name), value.r, value.g, value.b, value.a);
}
// GL_FALSE means no transpose: GL reads the 16 floats as column after column.
void GlProgram::Set(const char* name, const Matrix4x4& value) {
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, value.m);
}
void GlProgram::Set(const char* name, const Vector3* values, int count) {
    // The array is passed as a plain run of floats, which holds only while Vector3 has no padding.
    static_assert(sizeof(Vector3) == 3 * sizeof(float));
    glUniform3fv(Location(name), count, &values->x);
}
void GlProgram::Set(const char* name, const float* values, int count) {
    glUniform1fv(Location(name), count, values);
}

}  // namespace engine::window
