/*
 * Draws the gathered contents with two GL programs, one that shades meshes and one that turns
 * points into soft round sprites. Draw limits itself to the camera's viewport, clears as the
 * camera asks, and runs DrawSolids before DrawParticles, because the particles are tested against
 * the depth the solids leave. Boxes, spheres and cylinders share one mesh per kind, while triangle
 * meshes are uploaded at first use and kept by address. Construction, drawing and destruction all
 * need a current GL context.
 */
#include "engine/window/WorldPass.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/window/Gl.h"

namespace engine::window {

namespace {

// These two limits are also the array sizes written out in kSolidFragment, so they have to change
// together.
constexpr int kMaxDirectional = 4;
constexpr int kMaxPoint = 8;
constexpr int kPointsPerCloud = 24;

// Normals go through the inverse transpose of the model matrix, so uneven scale doesn't tilt them
// off their faces. Their length may change on the way; the fragment shader normalizes them.
const char* kSolidVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(uNormalMatrix) * aNormal;
    gl_Position = uViewProjection * world;
}
)";

// A sky-and-ground ambient keeps shapes readable in a scene without lights; the lights add to it.
const char* kSolidFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uEye;
uniform int uDirectionalCount;
uniform vec3 uDirectionalTo[4];
uniform vec3 uDirectionalColor[4];
uniform int uPointCount;
uniform vec3 uPointPosition[8];
uniform vec3 uPointColor[8];
uniform float uPointRange[8];
uniform vec3 uPointAxis[8];
uniform float uPointCosCone[8];
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    if (dot(n, uEye - vWorld) < 0.0) n = -n;
    vec3 light = mix(vec3(0.28, 0.27, 0.25), vec3(0.55, 0.58, 0.62), n.y * 0.5 + 0.5);
    for (int i = 0; i < uDirectionalCount; ++i) {
        light += uDirectionalColor[i] * max(dot(n, uDirectionalTo[i]), 0.0);
    }
    for (int i = 0; i < uPointCount; ++i) {
        vec3 d = uPointPosition[i] - vWorld;
        float dist = max(length(d), 1e-4);
        float fall = clamp(1.0 - dist / max(uPointRange[i], 1e-4), 0.0, 1.0);
        float cone = dot(-d / dist, uPointAxis[i]) >= uPointCosCone[i] ? 1.0 : 0.0;
        light += uPointColor[i] * max(dot(n, d / dist), 0.0) * fall * fall * cone;
    }
    fragColor = vec4(uColor.rgb * light, uColor.a);
}
)";

// The division by w shrinks sprites with distance under a perspective projection. Under an
// orthographic one w is 1, so the same line leaves the size alone. The limits keep a point near
// the eye from growing without bound and a far one from falling below a pixel.
const char* kPointVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in float aSize;
uniform mat4 uViewProjection;
uniform float uPixelsPerUnit;
out vec4 vColor;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    gl_PointSize = max(aSize * uPixelsPerUnit / max(gl_Position.w, 0.05), 1.0);
    vColor = aColor;
}
)";

// Cuts the square sprite to a disc and fades it towards the rim. Here r is the squared distance
// from the middle, so halfway out it is 0.25 and three quarters of the alpha remain.
const char* kPointFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec2 p = gl_PointCoord * 2.0 - 1.0;
    float r = dot(p, p);
    if (r > 1.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * (1.0 - r));
}
)";

// The vertex as it lies in the buffer; the constructor's attribute pointers read it as three, four
// and one floats, so a change here needs one there.
struct PointVertex {
    Vector3 position;
    Color color;
    float size;
};

Matrix4x4 ViewProjection(const Camera& camera) {
    const Transform& t = camera.GetTransform();
    // Cameras look along +Z; GL's eye space looks along -Z.
    const Matrix4x4 view =
        Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::one).Inverse();
    Matrix4x4 projection;
    if (camera.Orthographic()) {
        // The orthographic size is half the view's height: size 5 with aspect 2 shows 20 by 10
        // units.
        const float h = camera.OrthographicSize(), w = h * camera.Aspect();
        projection = Matrix4x4::Ortho(-w, w, -h, h, camera.NearClipPlane(), camera.FarClipPlane());
    } else {
        projection = Matrix4x4::Perspective(camera.FieldOfView(), camera.Aspect(), camera.NearClipPlane(),
                                            camera.FarClipPlane());
    }
    return projection * view;
}

// A stable spread of directions, one per particle of a cloud.
Vector3 SpreadDirection(int i) {
    // Turning by the golden angle at each step, while y runs evenly from near 1 to near -1,
    // spreads the points without visible rows.
    const float golden = 2.39996323f;
    const float y = 1.f - 2.f * (static_cast<float>(i) + 0.5f) / static_cast<float>(kPointsPerCloud);
    const float r = std::sqrt(std::max(0.f, 1.f - y * y));
    const float phi = golden * static_cast<float>(i);
    // The height is folded into the range 0.4 to 1, so every particle rises. The result is
    // therefore not a unit vector.
    return {r * std::cos(phi), std::fabs(y) * 0.6f + 0.4f, r * std::sin(phi)};
}

}  // namespace

WorldPass::WorldPass() : m_solid(kSolidVertex, kSolidFragment), m_points(kPointVertex, kPointFragment) {
    m_box = std::make_unique<GlMesh>(ShapeMeshes::Box());
    m_sphere = std::make_unique<GlMesh>(ShapeMeshes::Sphere(m_quality.sphereSegments));
    m_cylinder = std::make_unique<GlMesh>(ShapeMeshes::Cylinder(m_quality.sphereSegments));
    glGenVertexArrays(1, &m_pointVao);
    glGenBuffers(1, &m_pointVbo);
    // The vertex array remembers the attribute layout and the buffer it reads from, so
    // DrawParticles only binds it and refills the buffer.
    glBindVertexArray(m_pointVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_pointVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(PointVertex),
                          reinterpret_cast<const void*>(offsetof(PointVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(PointVertex),
                          reinterpret_cast<const void*>(offsetof(PointVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(PointVertex),
                          reinterpret_cast<const void*>(offsetof(PointVertex, size)));
    glBindVertexArray(0);
}

WorldPass::~WorldPass() {
    glDeleteBuffers(1, &m_pointVbo);
    glDeleteVertexArrays(1, &m_pointVao);
}

void WorldPass::SetQuality(const WorldPassQuality& quality) {
    // Only a new segment count needs new meshes; the light limit is read afresh at each draw.
    if (quality.sphereSegments != m_quality.sphereSegments) {
        m_sphere = std::make_unique<GlMesh>(ShapeMeshes::Sphere(quality.sphereSegments));
        m_cylinder = std::make_unique<GlMesh>(ShapeMeshes::Cylinder(quality.sphereSegments));
    }
    m_quality = quality;
}

const GlMesh& WorldPass::MeshOf(const SolidShape& shape) {
    switch (shape.kind) {
        case SolidShape::Kind::Sphere:
            return *m_sphere;
        case SolidShape::Kind::Cylinder:
            return *m_cylinder;
        case SolidShape::Kind::Mesh: {
            // Needs a mesh, which AddCollider ensures for this kind. The weak pointer catches an
            // address reused by another mesh. While a mesh lives its upload is kept, so later
            // changes to its vertices don't show.
            auto& entry = m_meshes[shape.mesh.get()];
            if (!entry.second || entry.first.expired()) {
                entry.first = shape.mesh;
                entry.second = std::make_unique<GlMesh>(ShapeMeshes::FlatShaded(*shape.mesh));
            }
            return *entry.second;
        }
        case SolidShape::Kind::Box:
            break;
    }
    return *m_box;
}

void WorldPass::Draw(const Camera& camera, const WorldContents& contents, const Rect& viewport, FrameStats& stats) {
    const auto x = static_cast<GLint>(std::lround(viewport.x)), y = static_cast<GLint>(std::lround(viewport.y));
    const auto w = static_cast<GLsizei>(std::lround(viewport.width));
    const auto h = static_cast<GLsizei>(std::lround(viewport.height));
    // A viewport that rounds to nothing returns before any GL state is touched.
    if (w <= 0 || h <= 0) {
        return;
    }
    glViewport(x, y, w, h);
    // glClear ignores the viewport but obeys the scissor; without it one camera's clear would wipe
    // what others drew elsewhere in the same target.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    if (camera.ClearFlags() == CameraClearFlags::SolidColor) {
        const Color c = camera.BackgroundColor();
        glClearColor(c.r, c.g, c.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.ClearFlags() == CameraClearFlags::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    const Matrix4x4 viewProjection = ViewProjection(camera);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Both sides of a face are drawn, and the shader flips normals that point away from the eye. A
    // mirrored scale, which reverses the winding, therefore loses no faces.
    glDisable(GL_CULL_FACE);
    DrawSolids(camera, contents, viewProjection, stats);
    DrawParticles(camera, contents, viewProjection, viewport, stats);
    // Left on, these would carry over into the effects and canvases that follow, and the scissor
    // would also clip the next clear of the whole screen.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
}

void WorldPass::DrawSolids(const Camera& camera, const WorldContents& contents, const Matrix4x4& viewProjection,
                           FrameStats& stats) {
    m_solid.Use();
    m_solid.Set("uViewProjection", viewProjection);
    m_solid.Set("uEye", camera.GetTransform().Position());
    Vector3 to[kMaxDirectional], dirColor[kMaxDirectional];
    Vector3 position[kMaxPoint], pointColor[kMaxPoint], axis[kMaxPoint];
    float range[kMaxPoint], cosCone[kMaxPoint];
    int directional = 0, point = 0;
    // The quality may ask for more than the shader holds: 10 lights become 8.
    const int maxPoint = std::clamp(m_quality.maxPointLights, 0, kMaxPoint);
    // Slots are filled in list order and lights past a limit are left out. Directional lights have
    // no place to test against the view, and the quality setting doesn't limit them.
    for (const LightSource& light : contents.lights) {
        const Vector3 rgb = Vector3(light.color.r, light.color.g, light.color.b) * light.intensity;
        if (light.type == LightType::Directional) {
            if (directional < kMaxDirectional) {
                // The shader wants the way to the light, the reverse of where it shines.
                to[directional] = (light.direction * -1.f).Normalized();
                dirColor[directional++] = rgb;
            }
        } else if (point < maxPoint && camera.SeesSphere(light.position, light.range)) {
            position[point] = light.position;
            pointColor[point] = rgb;
            // The light fades with the square of what is left of the range: 5 units away with a
            // range of 10, (1 - 0.5) squared leaves a quarter.
            range[point] = light.range;
            axis[point] = light.direction.Normalized();
            // A 60 degree spot lights what lies within 30 degrees of its axis, a cosine of about
            // 0.87. No cosine is below -2, so a point light passes the cone test in every
            // direction.
            cosCone[point++] = light.type == LightType::Spot ? std::cos(light.spotAngle * 0.5f * Mathf::Deg2Rad) : -2.f;
        }
    }
    m_solid.Set("uDirectionalCount", directional);
    m_solid.Set("uPointCount", point);
    // The counts above are set even when zero, so the shader never reads entries left from an
    // earlier draw.
    if (directional > 0) {
        m_solid.Set("uDirectionalTo", to, directional);
        m_solid.Set("uDirectionalColor", dirColor, directional);
    }
    if (point > 0) {
        m_solid.Set("uPointPosition", position, point);
        m_solid.Set("uPointColor", pointColor, point);
        m_solid.Set("uPointRange", range, point);
        m_solid.Set("uPointAxis", axis, point);
        m_solid.Set("uPointCosCone", cosCone, point);
    }
    for (const SolidShape& shape : contents.solids) {
        if (!camera.SeesSphere(shape.center, shape.radius, shape.layer)) {
            continue;
        }
        m_solid.Set("uModel", shape.model);
        m_solid.Set("uNormalMatrix", shape.model.Inverse().Transpose());
        m_solid.Set("uColor", shape.color);
        MeshOf(shape).Draw();
        ++stats.drawCalls;
    }
}

void WorldPass::DrawParticles(const Camera& camera, const WorldContents& contents, const Matrix4x4& viewProjection,
                              const Rect& viewport, FrameStats& stats) {
    std::vector<PointVertex> points;
    for (const ParticleCloud& cloud : contents.particles) {
        // A particle gets at most about 1.7 units from the centre and its sprite reaches under 0.2
        // further, so a radius of 2 holds the whole cloud.
        if (!camera.SeesSphere(cloud.position, 2.f, cloud.layer)) {
            continue;
        }
        for (int i = 0; i < kPointsPerCloud; ++i) {
            const float phase = static_cast<float>(i) / kPointsPerCloud;
            // Nothing is kept between frames: the age, from 0 to 1, follows from the time and the
            // particle's index. At time 3 with lifetime 2, particle 6 has 1.5 + 0.25, so age 0.75:
            // a quarter of its alpha is left and it has gone three quarters of its way. Particle
            // 12 comes to 2.0 and starts again at 0.
            const float age = std::fmod(cloud.time / cloud.lifetime + phase, 1.f);
            Color c = cloud.color;
            c.a *= 1.f - age;
            points.push_back({cloud.position + SpreadDirection(i) * (age * 1.5f), c, 0.08f + age * 0.25f});
        }
    }
    if (points.empty()) {
        return;
    }
    m_points.Use();
    m_points.Set("uViewProjection", viewProjection);
    // How many pixels one unit covers at depth 1. A 90 degree view 600 pixels high gives 300,
    // which the shader brings down to 30 at depth 10. An orthographic size of 5 gives 60 at any
    // depth.
    const float tanHalf = std::tan(camera.FieldOfView() * 0.5f * Mathf::Deg2Rad);
    m_points.Set("uPixelsPerUnit", camera.Orthographic() ? viewport.height / (2 * camera.OrthographicSize())
                                                         : viewport.height / (2 * std::max(tanHalf, 1e-4f)));
    glEnable(GL_PROGRAM_POINT_SIZE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Solids still hide particles, but particles, which aren't sorted, don't cut holes in one
    // another.
    glDepthMask(GL_FALSE);
    glBindVertexArray(m_pointVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_pointVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(points.size() * sizeof(PointVertex)), points.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(points.size()));
    ++stats.drawCalls;
    // Must be on again before the next camera, since glClear leaves the depth buffer alone while
    // depth writes are off.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_PROGRAM_POINT_SIZE);
}

}  // namespace engine::window
