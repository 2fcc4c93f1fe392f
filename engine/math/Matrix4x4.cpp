/*
 * Builds transform and projection matrices, multiplies and inverts them, and reads rotation and
 * scale back out. Elements are addressed as (row, column), which hides the column-major storage
 * except where the whole array is copied or compared. A new matrix starts as the identity, so
 * builders either rely on its untouched elements or start from Zero.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/mat4x4.hpp>

namespace engine {

Matrix4x4 Matrix4x4::Zero() {
    Matrix4x4 r;
    std::memset(r.m, 0, sizeof r.m);
    return r;
}

// Scale acts first, then rotation, then translation, because the scale factors multiply whole
// columns of the rotation. The bottom row stays 0 0 0 1 from the identity.
Matrix4x4 Matrix4x4::TRS(Vector3 p, Quaternion q, Vector3 s) {
    // The rotation terms below hold only for a unit quaternion.
    q = q.Normalized();
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z, wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r;
    r(0, 0) = (1 - 2 * (yy + zz)) * s.x;
    r(1, 0) = 2 * (xy + wz) * s.x;
    r(2, 0) = 2 * (xz - wy) * s.x;
    r(0, 1) = 2 * (xy - wz) * s.y;
    r(1, 1) = (1 - 2 * (xx + zz)) * s.y;
    r(2, 1) = 2 * (yz + wx) * s.y;
    r(0, 2) = 2 * (xz + wy) * s.z;
    r(1, 2) = 2 * (yz - wx) * s.z;
    r(2, 2) = (1 - 2 * (xx + yy)) * s.z;
    r(0, 3) = p.x;
    r(1, 3) = p.y;
    r(2, 3) = p.z;
    return r;
}

// The camera looks down -z and w becomes -z. With n = 1 and f = 3, z = -1 gives -2 * -1 - 3 = -1
// and w = 1, so depth -1; z = -3 gives 3 / 3 = 1.
Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float n, float f) {
    Matrix4x4 r = Zero();
    float t = 1.f / std::tan(fov * Mathf::Deg2Rad * 0.5f);
    r(0, 0) = t / aspect;
    r(1, 1) = t;
    r(2, 2) = (f + n) / (n - f);
    r(2, 3) = 2.f * f * n / (n - f);
    r(3, 2) = -1.f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float l, float rt, float b, float t, float n, float f) {
    Matrix4x4 r;
    r(0, 0) = 2.f / (rt - l);
    r(1, 1) = 2.f / (t - b);
    r(2, 2) = -2.f / (f - n);
    r(0, 3) = -(rt + l) / (rt - l);
    r(1, 3) = -(t + b) / (t - b);
    r(2, 3) = -(f + n) / (f - n);
    return r;
}

// The right operand acts on a vector first: (A * B) * v equals A * (B * v).
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r = Zero();
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) {
                sum += (*this)(row, k) * o(k, col);
            }
            r(row, col) = sum;
        }
    }
    return r;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
    Vector4 r;
    for (int row = 0; row < 4; ++row) {
        r[row] = (*this)(row, 0) * v.x + (*this)(row, 1) * v.y + (*this)(row, 2) * v.z + (*this)(row, 3) * v.w;
    }
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector4 r = *this * Vector4(p, 1.f);
    // A point with w = 0 has no finite image, so it is returned undivided.
    float w = r.w != 0.f ? 1.f / r.w : 1.f;
    return {r.x * w, r.y * w, r.z * w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return Vector3(*this * Vector4(p, 1.f));
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return Vector3(*this * Vector4(v, 0.f));
}

Matrix4x4 Matrix4x4::Inverse() const {
    glm::mat4 g;
    // glm::mat4 is column-major too, so the floats copy over without a transpose. The matrix must
    // be invertible, since glm divides by the determinant without checking it.
    std::memcpy(&g[0][0], m, sizeof m);
    glm::mat4 inv = glm::inverse(g);
    Matrix4x4 r;
    std::memcpy(r.m, &inv[0][0], sizeof r.m);
    return r;
}

Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            r(row, col) = (*this)(col, row);
        }
    }
    return r;
}

void Matrix4x4::SetColumn(int i, Vector4 v) {
    for (int row = 0; row < 4; ++row) {
        (*this)(row, i) = v[row];
    }
}

// Only the z and y axes are used, so a mirrored x axis does not show in the result.
Quaternion Matrix4x4::GetRotation() const {
    Vector3 forward = MultiplyVector(Vector3::forward), up = MultiplyVector(Vector3::up);
    return Quaternion::LookRotation(forward, up);
}

// Column lengths carry no sign: a scale of -2 reads as 2.
Vector3 Matrix4x4::LossyScale() const {
    return {Vector3(GetColumn(0)).Magnitude(), Vector3(GetColumn(1)).Magnitude(), Vector3(GetColumn(2)).Magnitude()};
}

bool Matrix4x4::operator==(const Matrix4x4& o) const {
    for (int i = 0; i < 16; ++i) {
        // The tolerance is absolute, so from 128 upward, where neighbouring floats differ by more
        // than 1e-5, elements must match exactly.
        if (std::fabs(m[i] - o.m[i]) > 1e-5f) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
