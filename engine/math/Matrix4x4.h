/*
 * Holds a transform or projection as sixteen floats, with element access, builders and products on
 * top. Translate, Rotate and Scale all go through TRS with neutral values for the other parts, so
 * they share its conventions. The short accessors index the array directly and therefore depend on
 * the storage order that Index defines.
 */
#pragma once
// 4x4 matrix, column vectors (p' = M * p), stored column-major.
#include <cstddef>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Matrix4x4 {
    // The default is the identity; the translation sits in elements 12 to 14.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    // Only declared here, because the type is still incomplete inside its own body; the definition
    // follows the struct.
    static const Matrix4x4 identity;
    static Matrix4x4 Zero();

    float operator()(int row, int column) const { return m[Index(row, column)]; }
    float& operator()(int row, int column) { return m[Index(row, column)]; }

    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Translate(Vector3 v) { return TRS(v, Quaternion::identity, Vector3::one); }
    static Matrix4x4 Rotate(Quaternion q) { return TRS(Vector3::zero, q, Vector3::one); }
    static Matrix4x4 Scale(Vector3 s) { return TRS(Vector3::zero, Quaternion::identity, s); }
    // Projection matrices in the clip-space convention of OpenGL (depth -1..1).
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(Vector4 v) const;
    Vector3 MultiplyPoint(Vector3 p) const;     // with perspective divide
    Vector3 MultiplyPoint3x4(Vector3 p) const;  // affine only
    Vector3 MultiplyVector(Vector3 v) const;    // no translation
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;
    Vector4 GetColumn(int i) const { return {m[Index(0, i)], m[Index(1, i)], m[Index(2, i)], m[Index(3, i)]}; }
    // Neighbours in a row lie 4 floats apart.
    Vector4 GetRow(int i) const { return {m[i], m[4 + i], m[8 + i], m[12 + i]}; }
    void SetColumn(int i, Vector4 v);
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
    Quaternion GetRotation() const;
    Vector3 LossyScale() const;
    bool operator==(const Matrix4x4& o) const;

private:
    // Row 1, column 3 is 3 * 4 + 1 = 13, the y translation. Indices are not range-checked.
    static constexpr std::size_t Index(int row, int column) {
        return static_cast<std::size_t>(column) * 4 + static_cast<std::size_t>(row);
    }
};

inline constexpr Matrix4x4 Matrix4x4::identity{};

}  // namespace engine
