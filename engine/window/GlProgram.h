#pragma once
// A linked GLSL 330 program and its uniforms by name. A source that does not compile or link is a fault of ours:
// the constructor throws with the driver's log.
#include <map>
#include <string>

#include "engine/math/Matrix4x4.h"
#include "engine/tools/Color.h"

namespace engine::window {

class GlProgram {
public:
    GlProgram(const std::string& vertexSource, const std::string& fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const;
    void Set(const char* name, int value);
    void Set(const char* name, float value);
    void Set(const char* name, Vector2 value);
    void Set(const char* name, Vector3 value);
    void Set(const char* name, Color value);
    void Set(const char* name, const Matrix4x4& value);
    // An array uniform, element by element.
    void Set(const char* name, const Vector3* values, int count);
    void Set(const char* name, const float* values, int count);

private:
    int Location(const char* name);

    unsigned m_program = 0;
    std::map<std::string, int, std::less<>> m_locations;
};

}  // namespace engine::window
