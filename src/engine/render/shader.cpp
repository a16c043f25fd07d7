/*
 * Turns a vertex and a fragment source into one linked GL program and sets its uniforms by name.
 * Build first asks ProgramCache for a finished program and compiles, links and stores one only
 * when that fails; a failed compile or link puts program_ back to 0, which is what valid() tests.
 * Set finds its uniform through Location but writes to whichever program is current, so Use has to
 * come first.
 */
#include "engine/render/shader.h"

#include <vector>

#include <fmt/format.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl.h"
#include "engine/render/program_cache.h"

namespace ph {
namespace {

unsigned Compile(GLenum type, const char* source, std::string* log) {
    const unsigned shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // One byte more than the reported length keeps text.data() a valid empty string when the
        // driver reports a length of 0.
        std::vector<char> text(static_cast<std::size_t>(length) + 1, '\0');
        glGetShaderInfoLog(shader, length, nullptr, text.data());
        *log = text.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    // Names belong to one context: in a later one the same number may be another program, so
    // nothing is deleted once the generation has moved on.
    if (program_ && generation_ == gl::LiveGeneration()) glDeleteProgram(program_);
}

bool ShaderProgram::Build(std::string_view label, const char* vertexSource, const char* fragmentSource,
                          std::string* error) {
    program_ = glCreateProgram();
    generation_ = gl::LiveGeneration();
    const std::string key = ProgramCache::Key(vertexSource, fragmentSource);
    if (ProgramCache::Load(program_, key)) return true;

    std::string log;
    const unsigned vs = Compile(GL_VERTEX_SHADER, vertexSource, &log);
    if (!vs) {
        *error = fmt::format("[render] the {} vertex shader does not compile: {}", label, log);
        glDeleteProgram(program_);
        program_ = 0;
        return false;
    }
    const unsigned fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, &log);
    if (!fs) {
        // The vertex shader has already compiled by now, so this early return has to delete it as
        // well.
        glDeleteShader(vs);
        *error = fmt::format("[render] the {} fragment shader does not compile: {}", label, log);
        glDeleteProgram(program_);
        program_ = 0;
        return false;
    }
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    // Attribute slots are fixed by the next link, so these calls, like the retrievable hint below,
    // must come before glLinkProgram.
    glBindAttribLocation(program_, 0, "aPosition");
    glBindAttribLocation(program_, 1, "aNormal");
    glBindAttribLocation(program_, 2, "aUv");
    glBindAttribLocation(program_, 3, "aColor");
    glProgramParameteri(program_, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glLinkProgram(program_);
    // Deleting an attached shader only marks it for deletion; detaching first lets it be freed at
    // once.
    glDetachShader(program_, vs);
    glDetachShader(program_, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[2048] = {};
        glGetProgramInfoLog(program_, sizeof text - 1, nullptr, text);
        *error = fmt::format("[render] the {} shader does not link: {}", label, text);
        glDeleteProgram(program_);
        program_ = 0;
        return false;
    }
    ProgramCache::Store(program_, key);
    return true;
}

void ShaderProgram::Use() const {
    glUseProgram(program_);
}

int ShaderProgram::Location(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    // A name that is no active uniform gives -1, which is kept too; GL ignores writes to -1, so
    // setting such a name does nothing.
    const int location = glGetUniformLocation(program_, name);
    locations_.emplace(name, location);
    return location;
}

void ShaderProgram::BindBlock(const char* name, unsigned binding) {
    // Works on program_ directly, so unlike Set it does not need Use first.
    const GLuint index = glGetUniformBlockIndex(program_, name);
    if (index != GL_INVALID_INDEX) glUniformBlockBinding(program_, index, binding);
}

void ShaderProgram::Set(const char* name, float v) {
    glUniform1f(Location(name), v);
}
void ShaderProgram::Set(const char* name, int v) {
    glUniform1i(Location(name), v);
}
void ShaderProgram::Set(const char* name, const glm::vec2& v) {
    glUniform2fv(Location(name), 1, glm::value_ptr(v));
}
void ShaderProgram::Set(const char* name, const glm::vec3& v) {
    glUniform3fv(Location(name), 1, glm::value_ptr(v));
}
void ShaderProgram::Set(const char* name, const glm::vec4& v) {
    glUniform4fv(Location(name), 1, glm::value_ptr(v));
}
void ShaderProgram::Set(const char* name, const glm::mat3& m) {
    glUniformMatrix3fv(Location(name), 1, GL_FALSE, glm::value_ptr(m));
}
void ShaderProgram::Set(const char* name, const glm::mat4& m) {
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace ph
