/*
 * Finds by trial a camera position from which a set of points lands inside a viewport rectangle:
 * the camera is really moved, the points are projected, and the error becomes a slide over the
 * ground or a step back. Frame drives the loop, Fits ends it, and GroundAt turns screen positions
 * into ground positions. The camera is put back before Frame returns, so moving it to the result
 * is left to the caller.
 */
#include "game/command/CameraFraming.h"

#include <cmath>
#include <optional>

#include "engine/render/Camera.h"

namespace fl {

namespace {

// Meets the ray with the plane y = groundY: from height 10 with direction y -0.5, t is 20. A
// nearly level ray, or a crossing behind the origin, gives nothing.
std::optional<glm::vec3> GroundAt(const Camera& camera, glm::vec2 viewport, float groundY) {
    const Ray ray = camera.ViewportPointToRay(viewport);
    if (std::abs(ray.direction.y) < 1e-4f) return std::nullopt;
    const float t = (groundY - ray.origin.y) / ray.direction.y;
    if (t <= 0.0f) return std::nullopt;
    return ray.origin + ray.direction * t;
}

}  // namespace

bool CameraFraming::Fits(const Camera& camera, const std::vector<glm::vec3>& points, Area area) {
    for (const glm::vec3& p : points) {
        const glm::vec3 v = camera.WorldToViewportPoint(p);
        if (v.z <= 0.0f || v.x < area.min.x || v.x > area.max.x || v.y < area.min.y || v.y > area.max.y)
            return false;
    }
    return true;
}

glm::vec3 CameraFraming::Frame(Camera& camera, glm::vec3 start, const std::vector<glm::vec3>& points,
                               Area area, float groundY) {
    // A camera at or under the ground sees no ground to slide over.
    if (!(start.y > groundY + 0.5f)) return start;
    Transform& t = camera.transform();
    const glm::vec3 saved = t.Position();
    t.SetPosition(start);
    // Each round centres the points' box in the area, then backs away a little when the box is too big
    // for it; perspective makes the centring approximate, so it repeats until they fit.
    for (int round = 0; round < 60 && !points.empty() && !Fits(camera, points, area); ++round) {
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (const glm::vec3& p : points) {
            const glm::vec3 v = camera.WorldToViewportPoint(p);
            lo = glm::min(lo, glm::vec2(v));
            hi = glm::max(hi, glm::vec2(v));
        }
        const std::optional<glm::vec3> seen = GroundAt(camera, (lo + hi) * 0.5f, groundY);
        const std::optional<glm::vec3> wanted = GroundAt(camera, (area.min + area.max) * 0.5f, groundY);
        if (seen && wanted) {
            glm::vec3 p = t.Position();
            // Seen at x 12 and wanted at x 9 moves the camera by +3, which brings the box's centre
            // to the area's centre.
            p.x += seen->x - wanted->x;
            p.z += seen->z - wanted->z;
            t.SetPosition(p);
        }
        const glm::vec2 need = hi - lo, room = area.max - area.min;
        // Every fourth round backs away regardless, in case centring alone never makes a small
        // enough box fit.
        if (need.x > room.x * 0.98f || need.y > room.y * 0.98f || round % 4 == 3) {
            const glm::vec3 view = camera.ViewportPointToRay({0.5f, 0.5f}).direction;
            const float height = std::max(t.Position().y - groundY, 1.0f);
            t.SetPosition(t.Position() - view * (height * 0.08f));
        }
    }
    const glm::vec3 framed = t.Position();
    t.SetPosition(saved);
    const bool finite = std::isfinite(framed.x) && std::isfinite(framed.y) && std::isfinite(framed.z);
    return finite ? framed : start;
}

}  // namespace fl
