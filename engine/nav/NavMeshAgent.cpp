/*
 * Moves an agent over the navigation mesh by steering along a Detour path corridor. Warp puts the
 * agent on the mesh and starts the corridor, SetPath fills it with polygons, and Advance then
 * takes one frame of motion, either steering along corners or crossing an off-mesh link, before
 * writing the transform. The corridor and m_position move together except during a link, when the
 * corridor already waits at the far end. Polygon references hold for one mesh version only, so the
 * calls that use the corridor first check IsOnNavMesh.
 */
#include "engine/nav/NavMeshAgent.h"

#include <DetourPathCorridor.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/nav/recast/NavMeshData.h"
#include "engine/nav/recast/QueryFilter.h"

namespace engine {

namespace {

// Polygon capacity of the corridor; a path handed to setCorridor must fit in it.
constexpr int kMaxCorridor = 256;
constexpr int kMaxCorners = 32;
// Slack added to the stopping distance. Braking slows the agent ever more near the end, so with a
// stopping distance of 0 an exact test might not be met.
constexpr float kArrived = 0.01f;

Vector3 FromDt(const float* v) {
    return {v[0], v[1], v[2]};
}
// Distance on the ground plane, ignoring height.
float Flat(Vector3 a, Vector3 b) {
    return Vector3(a.x - b.x, 0, a.z - b.z).Magnitude();
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares
// dtPathCorridor, and unique_ptr needs the complete type to delete it.
NavMeshAgent::NavMeshAgent() = default;
NavMeshAgent::~NavMeshAgent() = default;

void NavMeshAgent::OnEnable() {
    m_system = &NavigationSystem::Of(GetWorld());
    m_system->Add(*this);
}

void NavMeshAgent::OnDisable() {
    if (m_system) {
        m_system->Remove(*this);
    }
    // Version 0 marks the agent as off the mesh. The corridor object stays allocated for the next
    // Warp.
    m_meshVersion = 0;
    m_hasPath = false;
    m_onLink = false;
    m_velocity = Vector3::zero;
}

bool NavMeshAgent::IsOnNavMesh() const {
    // A match also guarantees that m_corridor exists, since Warp sets the version only after
    // creating it. Once the mesh version changes, the agent counts as off the mesh until it is
    // placed again.
    return m_system && m_system->Mesh() && m_meshVersion == m_system->MeshVersion();
}

void NavMeshAgent::Place() {
    m_hasPath = false;
    m_onLink = false;
    m_velocity = m_desiredVelocity = Vector3::zero;
    m_meshVersion = 0;
    // Takes off the base offset that Follow adds: with an offset of 0.5, a transform at y = 1.5
    // searches from y = 1.
    Warp(GetTransform().Position() - Vector3::up * m_baseOffset);
}

bool NavMeshAgent::Warp(Vector3 position) {
    // State is cleared before the search, so a failed warp leaves the agent off the mesh and
    // without a path.
    m_hasPath = false;
    m_onLink = false;
    m_meshVersion = 0;
    const recast::NavMeshData* mesh = m_system ? m_system->Mesh() : nullptr;
    if (!mesh) {
        return false;
    }
    dtQueryFilter filter = recast::FilterOf(m_areaMask);
    const float at[3] = {position.x, position.y, position.z};
    // Detour takes half extents. The default radius 0.5 and height 2 search 1 unit sideways and 2
    // up and down; the minimum of 1 keeps small agents from missing the mesh.
    float reach = std::fmax(2 * m_radius, 1.f);
    const float extents[3] = {reach, std::fmax(m_height, 1.f), reach};
    dtPolyRef ref = 0;
    float nearest[3];
    mesh->Query().findNearestPoly(at, extents, &filter, &ref, nearest);
    if (!ref) {
        return false;
    }
    if (!m_corridor) {
        m_corridor = std::make_unique<dtPathCorridor>();
        m_corridor->init(kMaxCorridor);
    }
    m_corridor->reset(ref, nearest);
    m_position = m_destination = m_steeringTarget = FromDt(nearest);
    // Set last, because this is what declares the corridor usable.
    m_meshVersion = m_system->MeshVersion();
    if (m_updatePosition) {
        Follow();
    }
    return true;
}

bool NavMeshAgent::CalculatePath(Vector3 target, NavMeshPath& path) const {
    path.ClearCorners();
    // During a link the corridor's first polygon is at the far end while m_position is still on
    // the way, so the two can't start a plan together.
    if (!IsOnNavMesh() || m_onLink) {
        return false;
    }
    // Starts from the corridor's polygon instead of searching for one, which keeps the agent on
    // its own surface where floors overlap.
    return m_system->Plan(m_corridor->getFirstPoly(), m_position, target, m_areaMask, path);
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    NavMeshPath path;
    // Planning goes into a local path, so on failure the agent keeps the path it was following.
    if (!CalculatePath(target, path)) {
        return false;
    }
    SetPath(path);
    // Must come after SetPath, which stores the path's own end; for a partial path that end
    // differs from the requested target.
    m_destination = target;
    return true;
}

bool NavMeshAgent::SetPath(const NavMeshPath& path) {
    // Polygon references from another mesh version mean nothing in this one, so such a path is
    // refused.
    if (!IsOnNavMesh() || m_onLink || path.m_meshVersion != m_system->MeshVersion() || path.m_polygons.empty()) {
        return false;
    }
    // A path planned from elsewhere is planned again from here to its end.
    if (path.m_polygons.front() != m_corridor->getFirstPoly()) {
        NavMeshPath fromHere;
        if (!CalculatePath(path.m_end, fromHere)) {
            return false;
        }
        return SetPath(fromHere);
    }
    const float end[3] = {path.m_end.x, path.m_end.y, path.m_end.z};
    // Replaces the polygons and target but not the corridor's position, which is why the first
    // polygon has to be the one the agent is on.
    m_corridor->setCorridor(end, path.m_polygons.data(), static_cast<int>(path.m_polygons.size()));
    m_destination = path.m_end;
    m_pathStatus = path.m_status;
    m_hasPath = true;
    return true;
}

void NavMeshAgent::ResetPath() {
    m_hasPath = false;
    m_pathStatus = NavMeshPathStatus::PathInvalid;
    // Shrinks the corridor to the current polygon. During a link it is left alone so that the
    // crossing can finish. Velocity is kept, so Steer brakes the agent at its normal acceleration.
    if (IsOnNavMesh() && !m_onLink) {
        const float at[3] = {m_position.x, m_position.y, m_position.z};
        m_corridor->reset(m_corridor->getFirstPoly(), at);
    }
}

float NavMeshAgent::RemainingDistance() const {
    if (!m_hasPath || !IsOnNavMesh()) {
        return 0;
    }
    if (m_onLink) {
        // An estimate: the rest of the link plus a straight line from its end to the destination.
        return Vector3::Distance(m_position, m_linkEnd) + Vector3::Distance(m_linkEnd, m_destination);
    }
    dtQueryFilter filter = recast::FilterOf(m_areaMask);
    float corners[3 * kMaxCorners];
    unsigned char flags[kMaxCorners];
    dtPolyRef polys[kMaxCorners];
    int count = m_corridor->findCorners(corners, flags, polys, kMaxCorners, &m_system->Mesh()->Query(), &filter);
    float total = 0;
    Vector3 at = m_position;
    // Sums the legs between corners: from (0, 0, 0) over (3, 0, 4) to (3, 0, 10) is 5 + 6 = 11.
    for (int i = 0; i < count; ++i) {
        Vector3 corner = FromDt(&corners[static_cast<std::ptrdiff_t>(3) * i]);
        total += Vector3::Distance(at, corner);
        at = corner;
    }
    // The buffer filled up before the end of the path, so the rest is added as a straight line and
    // the total may be too short.
    if (count == kMaxCorners && !(flags[count - 1] & DT_STRAIGHTPATH_END)) {
        total += Vector3::Distance(at, FromDt(m_corridor->getTarget()));
    }
    return total;
}

OffMeshLinkData NavMeshAgent::CurrentOffMeshLinkData() const {
    OffMeshLinkData data;
    if (!m_onLink) {
        return data;
    }
    data.valid = true;
    data.startPos = m_linkStart;
    data.endPos = m_linkEnd;
    data.activated = true;
    if (const recast::NavMeshData* mesh = m_system->Mesh()) {
        if (const dtOffMeshConnection* con = mesh->Mesh().getOffMeshConnectionByRef(m_linkPolygon)) {
            // The connection's user id leads back to the OffMeshLink component. If there is none,
            // the data still reports the link as activated.
            data.offMeshLink = m_system->LinkOf(con->userId);
            if (data.offMeshLink) {
                data.activated = data.offMeshLink->Activated();
            }
        }
    }
    return data;
}

void NavMeshAgent::ActivateCurrentOffMeshLink(bool activated) {
    if (OffMeshLink* link = CurrentOffMeshLinkData().offMeshLink) {
        link->SetActivated(activated);
    }
}

void NavMeshAgent::CompleteOffMeshLink() {
    if (!m_onLink) {
        return;
    }
    EndLink();
    if (m_updatePosition) {
        Follow();
    }
}

void NavMeshAgent::EndLink() {
    m_onLink = false;
    // Also covers a link completed by the caller before the agent has travelled its full length.
    m_position = m_linkEnd;  // the corridor moved on to the link's end when the link began
    m_velocity = Vector3::zero;
    // Flat ignores height, so the corridor must also be down to its last polygon; otherwise a
    // destination on a floor right above would count as reached.
    if (m_hasPath && Flat(m_position, m_destination) <= std::fmax(m_stoppingDistance, kArrived) &&
        m_corridor->getPathCount() <= 1) {
        Arrive();
    }
}

void NavMeshAgent::SetNextPosition(Vector3 position) {
    if (m_onLink || !IsOnNavMesh()) {
        m_position = position;
        return;
    }
    dtQueryFilter filter = recast::FilterOf(m_areaMask);
    const float to[3] = {position.x, position.y, position.z};
    // Moves along the mesh surface and stops at its borders, so the resulting position can differ
    // from the requested one. The transform is not touched here.
    m_corridor->movePosition(to, &m_system->Mesh()->Query(), &filter);
    m_position = FromDt(m_corridor->getPos());
}

void NavMeshAgent::SetUpdatePosition(bool update) {
    m_updatePosition = update;
    if (update && IsOnNavMesh()) {
        Follow();
    }
}

void NavMeshAgent::Follow() {
    // On a link the agent is in the air between two ends; elsewhere it stands on the ground under the mesh.
    Vector3 feet = m_onLink ? m_position : m_system->GroundUnder(m_position);
    GetTransform().SetPosition(feet + Vector3::up * m_baseOffset);
}

void NavMeshAgent::Arrive() {
    // Stops at once, without braking. Destination and path status stay readable.
    m_hasPath = false;
    m_velocity = m_desiredVelocity = Vector3::zero;
}

void NavMeshAgent::Advance(float dt) {
    // Written as !(dt > 0) so that NaN is rejected along with zero and negative times.
    if (!IsOnNavMesh() || !(dt > 0)) {
        return;
    }
    if (m_onLink) {
        MoveOverLink(dt);
    } else {
        Steer(dt);
    }
    WriteTransform(dt);
}

void NavMeshAgent::MoveOverLink(float dt) {
    if (!m_autoTraverseOffMeshLink) {
        m_velocity = Vector3::zero;  // waits for CompleteOffMeshLink
        return;
    }
    Vector3 span = m_linkEnd - m_linkStart;
    // The minimum length avoids dividing by zero when both ends coincide.
    float length = std::fmax(span.Magnitude(), 1e-3f);
    // Progress is a fraction of the link: speed 3.5 for 0.1 s over a length of 7 adds 0.05. Lerp
    // clamps it, so the last step ends exactly on m_linkEnd.
    m_linkProgress += std::fmax(m_speed, 0.f) * dt / length;
    m_position = Vector3::Lerp(m_linkStart, m_linkEnd, m_linkProgress);
    m_velocity = span / length * m_speed;
    if (m_linkProgress >= 1) {
        EndLink();
    }
}

void NavMeshAgent::Steer(float dt) {
    dtNavMeshQuery& query = m_system->Mesh()->Query();
    dtQueryFilter filter = recast::FilterOf(m_areaMask);
    // Stays zero without a path or while stopped, so the code below brakes the agent instead of
    // halting it abruptly.
    Vector3 desired;
    bool finalLeg = false;
    float remaining = 0;
    if (m_hasPath && !m_isStopped) {
        float corners[3 * 4];
        unsigned char flags[4];
        dtPolyRef polys[4];
        int count = m_corridor->findCorners(corners, flags, polys, 4, &query, &filter);
        // findCorners drops corners the agent has practically reached, so having none left counts
        // as arrival.
        if (count == 0) {
            Arrive();
            return;
        }
        m_steeringTarget = FromDt(corners);
        bool linkAhead = (flags[0] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) != 0;
        // Close enough to a link's start: step onto the link.
        if (linkAhead && Flat(m_position, m_steeringTarget) <= std::fmax(m_speed * dt, 0.1f)) {
            dtPolyRef refs[2];
            float start[3], end[3];
            // On success this moves the corridor to the link's far end. On failure the agent goes
            // on steering towards the corner.
            if (m_corridor->moveOverOffmeshConnection(polys[0], refs, start, end, &query)) {
                m_onLink = true;
                // Starts from where the agent really is, not from the link's exact start, so it
                // doesn't jump.
                m_linkStart = m_position;
                m_linkEnd = FromDt(end);
                m_linkPolygon = refs[1];
                m_linkProgress = 0;
                m_velocity = m_desiredVelocity = Vector3::zero;
                return;
            }
        }
        // Only true when the path's end is among these four corners. findCorners cuts the list at
        // an off-mesh link, so braking for the destination doesn't begin before the link.
        finalLeg = (flags[count - 1] & DT_STRAIGHTPATH_END) != 0;
        remaining = RemainingDistance();
        if (finalLeg && remaining <= m_stoppingDistance + kArrived) {
            Arrive();
            return;
        }
        float speed = std::fmax(m_speed, 0.f);
        if (m_autoBraking && finalLeg) {
            // The highest speed from which the agent can still stop in the distance left, v =
            // sqrt(2 * a * d). With acceleration 8 and 0.25 left it is 2; with 1 left it is 4, so
            // the default speed 3.5 still applies.
            speed = std::fmin(speed, std::sqrt(2.f * m_acceleration * std::fmax(remaining - m_stoppingDistance, 0.f)));
        }
        // Steers on the ground plane only; height comes from the corridor after the move.
        Vector3 toward(m_steeringTarget.x - m_position.x, 0, m_steeringTarget.z - m_position.z);
        desired = toward.Normalized() * speed;
    }
    m_desiredVelocity = desired;
    // Limits the change of velocity, so speeding up, braking and turning share one budget:
    // acceleration 8 over 0.1 s allows a change of 0.8.
    Vector3 change = Vector3::ClampMagnitude(desired - m_velocity, std::fmax(m_acceleration, 0.f) * dt);
    m_velocity += change;
    Vector3 step = m_velocity * dt;
    // The last leg ends on the destination, not past it.
    if (finalLeg && step.Magnitude() > remaining - m_stoppingDistance) {
        step = step.Normalized() * std::fmax(remaining - m_stoppingDistance, 0.f);
    }
    if (step.SqrMagnitude() == 0) {
        return;
    }
    const float to[3] = {m_position.x + step.x, m_position.y + step.y, m_position.z + step.z};
    // The corridor keeps the move on the mesh, so the position is read back from it and not taken
    // from the step.
    m_corridor->movePosition(to, &query, &filter);
    m_position = FromDt(m_corridor->getPos());
    // Checked again after the move so that the path ends in the frame of arrival, not one later.
    if (finalLeg && RemainingDistance() <= m_stoppingDistance + kArrived) {
        Arrive();
    }
}

void NavMeshAgent::WriteTransform(float dt) {
    Transform& t = GetTransform();
    if (m_updatePosition) {
        Follow();
    }
    Vector3 flat(m_velocity.x, 0, m_velocity.z);
    // The limit is on squared speed, so below 0.01 the agent keeps its facing and LookRotation
    // gets no near-zero direction.
    if (m_updateRotation && !m_onLink && flat.SqrMagnitude() > 1e-4f) {
        // At 120 degrees per second a frame of 0.1 s turns at most 12 degrees.
        t.SetRotation(Quaternion::RotateTowards(t.Rotation(), Quaternion::LookRotation(flat), m_angularSpeed * dt));
    }
}

}  // namespace engine
