#pragma once
// A compiled GLSL ES 3.00 program with its uniform locations looked up once by name.
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/glm.hpp>

namespace ph {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links; on failure writes the driver's log into *error (naming `label`).
    bool Build(std::string_view label, const char* vertexSource, const char* fragmentSource,
               std::string* error);
    void Use() const;
    bool valid() const { return program_ != 0; }

    int Location(const char* name);
    // Reads the uniform block `name` from uniform buffer binding `binding` (a program without it
    // is left as it is).
    void BindBlock(const char* name, unsigned binding);
    void Set(const char* name, float v);
    void Set(const char* name, int v);
    void Set(const char* name, const glm::vec2& v);
    void Set(const char* name, const glm::vec3& v);
    void Set(const char* name, const glm::vec4& v);
    void Set(const char* name, const glm::mat3& m);
    void Set(const char* name, const glm::mat4& m);

private:
    unsigned program_ = 0;
    unsigned generation_ = 0;
    // Keyed by the literal's address: callers pass string literals, so a lookup allocates nothing.
    std::unordered_map<const char*, int> locations_;
};

}  // namespace ph
