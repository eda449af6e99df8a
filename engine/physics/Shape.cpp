/*
 * Builds the collision shapes and answers the geometric questions asked of them: bounds, overlap,
 * closest point, capsule contact and ray hit. A sphere is a capsule whose segment has no length,
 * so the round shapes share the segment code. Boxes and ramps are mostly solved in their own frame
 * and the results turned back to world space, while two solids are compared on separating axes in
 * world space. The code relies on orthonormal axes and half extents of zero or more.
 */
#include "engine/physics/Shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float kEpsilon = 1e-12f;

bool IsIdentity(const glm::mat3& m) {
    const float tolerance = 1e-6f;
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) {
            if (std::abs(m[c][r] - (c == r ? 1.0f : 0.0f)) > tolerance) {
                return false;
            }
        }
    }
    return true;
}

// ------------------------------------------------------------ box and ramp in their own frame

glm::vec3 ToLocal(const Shape& s, const glm::vec3& p) {
    // The columns of axes are the shape's unit directions, so the transpose is the inverse
    // rotation. Axes carrying scale would break this; scale belongs in halfExtents.
    return glm::transpose(s.axes) * (p - s.centre);
}
glm::vec3 ToLocalDirection(const Shape& s, const glm::vec3& d) {
    return glm::transpose(s.axes) * d;
}

// Finds which corner, edge or inside region p falls in and projects onto that feature. For a ramp
// with h = (1, 0.5, 2) the corners in (y, z) are a = (-0.5, -2), b = (-0.5, 2), c = (0.5, 2). The
// point (1, 0) gives vb = -16, d2 = 9.5 and d6 = -7.5, so the answer lies 9.5 / 17 of the way
// along ac, about (0.06, 0.24).
glm::vec2 ClosestPointOnTriangle2D(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b,
                                   const glm::vec2& c) {
    const glm::vec2 ab = b - a;
    const glm::vec2 ac = c - a;
    const glm::vec2 ap = p - a;
    const float d1 = glm::dot(ab, ap);
    const float d2 = glm::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) {
        return a;
    }
    const glm::vec2 bp = p - b;
    const float d3 = glm::dot(ab, bp);
    const float d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) {
        return b;
    }
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) {
        return a + ab * (d1 / (d1 - d3));
    }
    const glm::vec2 cp = p - c;
    const float d5 = glm::dot(ab, cp);
    const float d6 = glm::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) {
        return c;
    }
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) {
        return a + ac * (d2 / (d2 - d6));
    }
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) {
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    }
    return p; // inside
}

// The ramp is the product of the width interval (x) and a right triangle in (y, z): separable.
glm::vec3 ClosestPointLocalRamp(const glm::vec3& p, const glm::vec3& h) {
    const glm::vec2 yz = ClosestPointOnTriangle2D(glm::vec2(p.y, p.z), glm::vec2(-h.y, -h.z),
                                                  glm::vec2(-h.y, h.z), glm::vec2(h.y, h.z));
    return glm::vec3(std::clamp(p.x, -h.x, h.x), yz.x, yz.y);
}

glm::vec3 ClosestPointLocalSolid(const Shape& s, const glm::vec3& p) {
    if (s.kind == ShapeKind::Box) {
        return glm::clamp(p, -s.halfExtents, s.halfExtents);
    }
    return ClosestPointLocalRamp(p, s.halfExtents);
}

// The solid as half-spaces dot(normal, p) <= offset in its own frame.
struct HalfSpace {
    glm::vec3 normal;
    float offset;
};

// Returns how many entries of out were filled, at most 6. Normals point outwards with unit length,
// so dot(normal, p) - offset is a signed distance to the plane.
int LocalHalfSpaces(const Shape& s, HalfSpace out[6]) {
    const glm::vec3& h = s.halfExtents;
    if (s.kind == ShapeKind::Box) {
        out[0] = {{1, 0, 0}, h.x};
        out[1] = {{-1, 0, 0}, h.x};
        out[2] = {{0, 1, 0}, h.y};
        out[3] = {{0, -1, 0}, h.y};
        out[4] = {{0, 0, 1}, h.z};
        out[5] = {{0, 0, -1}, h.z};
        return 6;
    }
    out[0] = {{1, 0, 0}, h.x};
    out[1] = {{-1, 0, 0}, h.x};
    out[2] = {{0, -1, 0}, h.y};
    out[3] = {{0, 0, 1}, h.z};
    // The slope passes through the centre, hence its offset of 0. It replaces the top face, and
    // the front needs no plane because the ramp has no height there.
    const glm::vec3 slope(0.0f, h.z, -h.y);
    const float length = glm::length(slope);
    if (length <= kEpsilon) {
        return 4;
    }
    out[4] = {slope / length, 0.0f};
    return 5;
}

// Squared distance from the segment p + t d (t in [0, 1]) to the box [-h, h], exactly: the squared
// distance is a sum of per-axis quadratics whose active set only changes where the segment crosses
// a face plane, so it is minimised interval by interval (the minimum of a*t^2 + b*t + c is at -b/2a).
float SegmentBoxDistanceSq(const glm::vec3& p, const glm::vec3& d, const glm::vec3& h, float& bestT) {
    float breaks[8];
    int count = 0;
    breaks[count++] = 0.0f;
    breaks[count++] = 1.0f;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) > kEpsilon) {
            for (float side : {-1.0f, 1.0f}) {
                const float t = (side * h[i] - p[i]) / d[i];
                if (t > 0.0f && t < 1.0f) {
                    breaks[count++] = t;
                }
            }
        }
    }
    std::sort(breaks, breaks + count);
    float best = std::numeric_limits<float>::max();
    bestT = 0.0f;
    for (int k = 0; k + 1 < count; ++k) {
        const float t0 = breaks[k];
        const float t1 = breaks[k + 1];
        // The set of faces the segment is beyond cannot change within an interval, so the midpoint
        // decides it; the ends lie on the planes and could fall either way through rounding.
        const float mid = 0.5f * (t0 + t1);
        float qa = 0.0f;
        float qb = 0.0f;
        for (int i = 0; i < 3; ++i) {
            const float at = p[i] + mid * d[i];
            float base;
            if (at > h[i]) {
                base = p[i] - h[i];
            } else if (at < -h[i]) {
                base = p[i] + h[i];
            } else {
                continue;
            }
            qa += d[i] * d[i];
            qb += 2.0f * d[i] * base;
        }
        // qa is zero where the gap stays constant, and then t0 is as good as another t. With p =
        // (-3, 2, 0), d = (6, 0, 0) and h = (1, 1, 1) the breaks are 0, 1/3, 2/3, 1; the first
        // interval has qa = 36 and qb = -24, so t = 24 / 72 = 1/3, at squared distance 1.
        const float t = qa > kEpsilon ? std::clamp(-qb / (2.0f * qa), t0, t1) : t0;
        // Measured directly: the expanded quadratic loses precision to cancellation.
        const glm::vec3 q = p + d * t;
        const glm::vec3 gap = q - glm::clamp(q, -h, h);
        const float value = glm::dot(gap, gap);
        if (value < best) {
            best = value;
            bestT = t;
        }
    }
    return best;
}

// Squared distance from a segment to the ramp: the distance to a convex solid is convex along
// the segment, so a golden-section search finds its minimum.
float SegmentRampDistanceSq(const glm::vec3& p, const glm::vec3& d, const glm::vec3& h, float& bestT) {
    auto f = [&](float t) {
        const glm::vec3 q = p + d * t;
        const glm::vec3 c = ClosestPointLocalRamp(q, h);
        return glm::dot(q - c, q - c);
    };
    // Since 1 - g = g * g, one inner sample lands where the next, shorter interval needs it, and
    // each pass costs one new call of f. The interval shrinks to 0.618 of its length a pass and
    // reaches 1e-7 after about 34.
    const float g = 0.6180340f;
    float lo = 0.0f;
    float hi = 1.0f;
    float x1 = hi - g * (hi - lo);
    float x2 = lo + g * (hi - lo);
    float f1 = f(x1);
    float f2 = f(x2);
    for (int i = 0; i < 40 && hi - lo > 1e-7f; ++i) {
        if (f1 < f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - g * (hi - lo);
            f1 = f(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + g * (hi - lo);
            f2 = f(x2);
        }
    }
    bestT = f1 < f2 ? x1 : x2;
    float best = std::min(f1, f2);
    // The samples stay inside the interval, so a minimum at an end of the segment is only
    // approached; trying both ends gives its value directly.
    for (float end : {0.0f, 1.0f}) {
        const float value = f(end);
        if (value < best) {
            best = value;
            bestT = end;
        }
    }
    return best;
}

// Squared distance from a world segment to a box or ramp. Also gives the segment in the solid's
// frame (start and delta) and the parameter `t` of its nearest point.
float SegmentSolidDistanceSq(const Shape& s, const glm::vec3& a, const glm::vec3& b, glm::vec3& localStart,
                             glm::vec3& localDelta, float& t) {
    localStart = ToLocal(s, a);
    localDelta = ToLocalDirection(s, b - a);
    if (s.kind == ShapeKind::Box) {
        return SegmentBoxDistanceSq(localStart, localDelta, s.halfExtents, t);
    }
    return SegmentRampDistanceSq(localStart, localDelta, s.halfExtents, t);
}

// ------------------------------------------------------------ separating axes for two solids

struct Polytope {
    // World-space corners and the candidate axes for SolidsOverlap. Opposite faces share an axis,
    // so a box needs 3; a ramp's slope adds a fourth face axis and a fourth edge axis.
    glm::vec3 vertices[8];
    int vertexCount = 0;
    glm::vec3 faceAxes[4];
    int faceCount = 0;
    glm::vec3 edgeAxes[4];
    int edgeCount = 0;
};

Polytope MakePolytope(const Shape& s) {
    Polytope p;
    const glm::vec3 x = s.axes[0] * s.halfExtents.x;
    const glm::vec3 y = s.axes[1] * s.halfExtents.y;
    const glm::vec3 z = s.axes[2] * s.halfExtents.z;
    p.faceAxes[0] = p.edgeAxes[0] = s.axes[0];
    p.faceAxes[1] = p.edgeAxes[1] = s.axes[1];
    p.faceAxes[2] = p.edgeAxes[2] = s.axes[2];
    p.faceCount = p.edgeCount = 3;
    if (s.kind == ShapeKind::Box) {
        for (int i = 0; i < 8; ++i) {
            p.vertices[i] = s.centre + ((i & 1) ? x : -x) + ((i & 2) ? y : -y) + ((i & 4) ? z : -z);
        }
        p.vertexCount = 8;
        return p;
    }
    p.vertices[0] = s.centre - x - y - z;
    p.vertices[1] = s.centre + x - y - z;
    p.vertices[2] = s.centre - x - y + z;
    p.vertices[3] = s.centre + x - y + z;
    p.vertices[4] = s.centre - x + y + z;
    p.vertices[5] = s.centre + x + y + z;
    p.vertexCount = 6;
    const glm::vec3 slopeNormal = s.axes[1] * s.halfExtents.z - s.axes[2] * s.halfExtents.y;
    const glm::vec3 slopeDirection = s.axes[1] * s.halfExtents.y + s.axes[2] * s.halfExtents.z;
    if (glm::dot(slopeNormal, slopeNormal) > kEpsilon) {
        p.faceAxes[p.faceCount++] = glm::normalize(slopeNormal);
        p.edgeAxes[p.edgeCount++] = glm::normalize(slopeDirection);
    }
    return p;
}

// Projects both corner sets on the axis and looks for a gap between the ranges. Only the order of
// values matters, so the axis need not have unit length. Ranges that just meet count as separated.
bool SeparatedOn(const glm::vec3& axis, const Polytope& a, const Polytope& b) {
    float minA = std::numeric_limits<float>::max();
    float maxA = -minA;
    float minB = minA;
    float maxB = -minA;
    for (int i = 0; i < a.vertexCount; ++i) {
        const float v = glm::dot(axis, a.vertices[i]);
        minA = std::min(minA, v);
        maxA = std::max(maxA, v);
    }
    for (int i = 0; i < b.vertexCount; ++i) {
        const float v = glm::dot(axis, b.vertices[i]);
        minB = std::min(minB, v);
        maxB = std::max(maxB, v);
    }
    return maxA <= minB || maxB <= minA;
}

// Two convex solids are apart when a face normal or a cross product of their edge directions shows
// a gap, so one such axis ends the test. Two tilted boxes need up to 3 + 3 + 9 = 15 axes.
bool SolidsOverlap(const Shape& sa, const Shape& sb) {
    if (sa.kind == ShapeKind::Box && sb.kind == ShapeKind::Box && sa.axisAligned && sb.axisAligned) {
        return BoundsOf(sa).Overlaps(BoundsOf(sb));
    }
    const Polytope a = MakePolytope(sa);
    const Polytope b = MakePolytope(sb);
    for (int i = 0; i < a.faceCount; ++i) {
        if (SeparatedOn(a.faceAxes[i], a, b)) {
            return false;
        }
    }
    for (int i = 0; i < b.faceCount; ++i) {
        if (SeparatedOn(b.faceAxes[i], a, b)) {
            return false;
        }
    }
    for (int i = 0; i < a.edgeCount; ++i) {
        for (int j = 0; j < b.edgeCount; ++j) {
            const glm::vec3 axis = glm::cross(a.edgeAxes[i], b.edgeAxes[j]);
            // Parallel edges give a cross product near zero. Corners all project to about 0 on it,
            // which SeparatedOn would take for a gap, so the axis is skipped; the face axes cover
            // that case.
            if (glm::dot(axis, axis) > 1e-10f && SeparatedOn(axis, a, b)) {
                return false;
            }
        }
    }
    return true;
}

float SquaredDistancePointSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 ab = b - a;
    const float length = glm::dot(ab, ab);
    const float t = length > kEpsilon ? std::clamp(glm::dot(p - a, ab) / length, 0.0f, 1.0f) : 0.0f;
    const glm::vec3 q = a + ab * t;
    return glm::dot(p - q, p - q);
}

// Supplies a contact normal when two cores meet and leave no direction between them. Up is
// preferred, flattened against the axis; an axis within about 26 degrees of vertical gets world X,
// since flattening up would leave little to normalise.
glm::vec3 AnyPerpendicular(const glm::vec3& axis) {
    const glm::vec3 up(0, 1, 0);
    if (glm::dot(axis, axis) <= kEpsilon) {
        return up;
    }
    const glm::vec3 n = glm::normalize(axis);
    return std::abs(glm::dot(n, up)) < 0.9f ? glm::normalize(up - n * glm::dot(n, up)) : glm::vec3(1, 0, 0);
}

// Gives the nearer root; d must have unit length, since the quadratic's leading factor is taken as
// 1. An origin inside the sphere is no hit. From (-5, 0, 0) along +X to a unit sphere at the
// origin, b = -5, q = 24 and disc = 1, so t = 4.
bool RaySphere(const glm::vec3& o, const glm::vec3& d, const glm::vec3& c, float r, float& t) {
    const glm::vec3 oc = o - c;
    const float b = glm::dot(oc, d);
    const float q = glm::dot(oc, oc) - r * r;
    if (q < 0.0f) {
        return false;
    }
    const float disc = b * b - q;
    if (disc < 0.0f) {
        return false;
    }
    t = -b - std::sqrt(disc);
    return t >= 0.0f;
}

} // namespace

// ------------------------------------------------------------ public

Shape Shape::Sphere(const glm::vec3& centre, float radius) {
    Shape s;
    s.kind = ShapeKind::Sphere;
    s.centre = s.segmentA = s.segmentB = centre;
    s.radius = radius;
    return s;
}

Shape Shape::Capsule(const glm::vec3& a, const glm::vec3& b, float radius) {
    Shape s;
    s.kind = ShapeKind::Capsule;
    s.centre = 0.5f * (a + b);
    s.segmentA = a;
    s.segmentB = b;
    s.radius = radius;
    return s;
}

Shape Shape::Box(const glm::vec3& centre, const glm::mat3& axes, const glm::vec3& halfExtents) {
    Shape s;
    s.kind = ShapeKind::Box;
    s.centre = centre;
    s.axes = axes;
    s.halfExtents = halfExtents;
    s.axisAligned = IsIdentity(axes);
    return s;
}

Shape Shape::Ramp(const glm::vec3& centre, const glm::mat3& axes, const glm::vec3& halfExtents) {
    Shape s = Box(centre, axes, halfExtents);
    s.kind = ShapeKind::Ramp;
    return s;
}

Aabb BoundsOf(const Shape& s) {
    switch (s.kind) {
    case ShapeKind::Sphere:
    case ShapeKind::Capsule: {
        const glm::vec3 r(s.radius);
        return {glm::min(s.segmentA, s.segmentB) - r, glm::max(s.segmentA, s.segmentB) + r};
    }
    case ShapeKind::Box:
    case ShapeKind::Ramp:
        break;
    }
    glm::vec3 extent;
    for (int i = 0; i < 3; ++i) {
        // Each world axis collects the share of the three half extents that points along it. Half
        // extents (2, 1, 1) turned 45 degrees about Y reach 0.707 * 2 + 0.707 * 1 = 2.12 on X. A
        // ramp takes the bounds of its full box.
        extent[i] = std::abs(s.axes[0][i]) * s.halfExtents.x + std::abs(s.axes[1][i]) * s.halfExtents.y +
                    std::abs(s.axes[2][i]) * s.halfExtents.z;
    }
    return {s.centre - extent, s.centre + extent};
}

// Returns the squared distance, with s and t as the fractions along the first and second segment;
// either may be a single point. For (0, 0, 0)-(2, 0, 0) and (3, 1, 0)-(3, 5, 0), s = 1.5 clamps to
// 1 and t = -0.25 clamps to 0, leaving (2, 0, 0) and (3, 1, 0) at squared distance 2.
float ClosestPointsSegments(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                            const glm::vec3& q2, float& s, float& t) {
    const glm::vec3 d1 = q1 - p1;
    const glm::vec3 d2 = q2 - p2;
    const glm::vec3 r = p1 - p2;
    const float a = glm::dot(d1, d1);
    const float e = glm::dot(d2, d2);
    const float f = glm::dot(d2, r);
    if (a <= kEpsilon && e <= kEpsilon) {
        s = t = 0.0f;
        return glm::dot(r, r);
    }
    if (a <= kEpsilon) {
        s = 0.0f;
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kEpsilon) {
            t = 0.0f;
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            s = denom > kEpsilon ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Clamping t moves the point on the second segment, so s is solved again for that end;
            // the old s could leave a pair that is not the closest.
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    const glm::vec3 c1 = p1 + d1 * s;
    const glm::vec3 c2 = p2 + d2 * t;
    return glm::dot(c1 - c2, c1 - c2);
}

// Round shapes are tested by the distance from their core segment, squared to spare a root. That
// comparison is strict, so a round shape just touching another does not overlap it.
bool ShapesOverlap(const Shape& a, const Shape& b) {
    if (a.isRound() && b.isRound()) {
        float s;
        float t;
        const float reach = a.radius + b.radius;
        return ClosestPointsSegments(a.segmentA, a.segmentB, b.segmentA, b.segmentB, s, t) < reach * reach;
    }
    if (a.isRound() || b.isRound()) {
        const Shape& round = a.isRound() ? a : b;
        const Shape& solid = a.isRound() ? b : a;
        glm::vec3 start;
        glm::vec3 delta;
        float t;
        return SegmentSolidDistanceSq(solid, round.segmentA, round.segmentB, start, delta, t) <
               round.radius * round.radius;
    }
    return SolidsOverlap(a, b);
}

glm::vec3 ClosestPointOnShape(const Shape& s, const glm::vec3& p) {
    if (s.isRound()) {
        const glm::vec3 ab = s.segmentB - s.segmentA;
        const float length = glm::dot(ab, ab);
        const float t =
            length > kEpsilon ? std::clamp(glm::dot(p - s.segmentA, ab) / length, 0.0f, 1.0f) : 0.0f;
        const glm::vec3 core = s.segmentA + ab * t;
        const glm::vec3 away = p - core;
        const float distance = glm::length(away);
        return distance <= s.radius ? p : core + away * (s.radius / distance);
    }
    return s.centre + s.axes * ClosestPointLocalSolid(s, ToLocal(s, p));
}

// Finds which way and how far to push the capsule out of the shape. The normal points from the
// shape towards the capsule, so moving the capsule by normal * depth ends the contact. out is
// written only when the result is true.
bool CapsuleContact(const glm::vec3& a, const glm::vec3& b, float radius, const Shape& shape, Contact& out) {
    if (shape.isRound()) {
        float s;
        float t;
        const float reach = radius + shape.radius;
        const float distSq = ClosestPointsSegments(a, b, shape.segmentA, shape.segmentB, s, t);
        if (distSq >= reach * reach) {
            return false;
        }
        const glm::vec3 onCapsule = a + (b - a) * s;
        const glm::vec3 onShape = shape.segmentA + (shape.segmentB - shape.segmentA) * t;
        const float distance = std::sqrt(distSq);
        out.normal = distance > 1e-6f ? (onCapsule - onShape) / distance : AnyPerpendicular(b - a);
        out.depth = reach - distance;
        out.point = onShape + out.normal * shape.radius;
        return true;
    }
    glm::vec3 start;
    glm::vec3 delta;
    float t;
    const float distSq = SegmentSolidDistanceSq(shape, a, b, start, delta, t);
    if (distSq >= radius * radius) {
        return false;
    }
    const glm::vec3 onSegment = start + delta * t;
    const glm::vec3 onSolid = ClosestPointLocalSolid(shape, onSegment);
    const float distance = glm::length(onSegment - onSolid);
    // Below this gap the direction between core and solid is mostly rounding noise, so the core is
    // treated as inside and the faces decide the normal.
    if (distance > 1e-5f) {
        out.normal = shape.axes * ((onSegment - onSolid) / distance);
        out.depth = radius - distance;
        out.point = shape.centre + shape.axes * onSolid;
        return true;
    }
    // The core is inside: push out through the face that needs the least travel.
    HalfSpace planes[6];
    const int count = LocalHalfSpaces(shape, planes);
    float best = std::numeric_limits<float>::max();
    int bestPlane = 0;
    for (int i = 0; i < count; ++i) {
        // The whole core must end up a radius clear of the plane, so its lowest end sets the
        // distance. In a box with h = (1, 1, 1), a vertical core at its middle from y = 0.5 to 1.5
        // with radius 0.5 needs 1 + 0.5 - 0.5 = 1 through the top but 1.5 through a side, so it
        // leaves upwards.
        const float lowest =
            std::min(glm::dot(planes[i].normal, start), glm::dot(planes[i].normal, start + delta));
        const float push = planes[i].offset + radius - lowest;
        if (push < best) {
            best = push;
            bestPlane = i;
        }
    }
    const HalfSpace& plane = planes[bestPlane];
    const glm::vec3 deepest =
        glm::dot(plane.normal, start) < glm::dot(plane.normal, start + delta) ? start : start + delta;
    out.normal = shape.axes * plane.normal;
    out.depth = best;
    out.point = shape.centre +
                shape.axes * (deepest + plane.normal * (plane.offset - glm::dot(plane.normal, deepest)));
    return true;
}

// minUp is the least world Y accepted for a face normal, the cosine of the steepest slope. An
// upright ramp 4 long and 1 high has 2 / sqrt(4.25) = 0.97 on its slope. The point is compared
// with the face planes only, so it should already lie on the surface.
bool IsOnFaceFacingUp(const Shape& shape, const glm::vec3& point, float minUp) {
    if (shape.isRound()) {
        return false;
    }
    const glm::vec3 local = ToLocal(shape, point);
    HalfSpace planes[6];
    const int count = LocalHalfSpaces(shape, planes);
    for (int i = 0; i < count; ++i) {
        const bool onPlane = std::abs(glm::dot(planes[i].normal, local) - planes[i].offset) < 1e-3f;
        if (onPlane && (shape.axes * planes[i].normal).y >= minUp) {
            return true;
        }
    }
    return false;
}

// d must have unit length, so that t is a distance. A start inside the shape is no hit, and out is
// left unchanged when the result is false.
bool RaycastShape(const Shape& s, const glm::vec3& origin, const glm::vec3& d, float maxDistance,
                  ShapeRayHit& out) {
    if (s.kind == ShapeKind::Sphere) {
        float t;
        if (!RaySphere(origin, d, s.centre, s.radius, t) || t > maxDistance) {
            return false;
        }
        out.distance = t;
        out.normal = s.radius > 0 ? (origin + d * t - s.centre) / s.radius : -d;
        return true;
    }
    if (s.kind == ShapeKind::Capsule) {
        // RaySphere rejects only a start inside the end it tests, so without this check a ray
        // starting in the middle of the capsule would report hitting an end sphere from within.
        if (SquaredDistancePointSegment(origin, s.segmentA, s.segmentB) < s.radius * s.radius) {
            return false;
        }
        float best = std::numeric_limits<float>::max();
        glm::vec3 normal(0.0f);
        // The surface is made of two end spheres and a side. Where the ray enters a sphere through
        // the part buried in the side, it met the side earlier, so the smaller t wins.
        for (const glm::vec3& end : {s.segmentA, s.segmentB}) {
            float t;
            if (RaySphere(origin, d, end, s.radius, t) && t < best) {
                best = t;
                normal = (origin + d * t - end) / s.radius;
            }
        }
        const glm::vec3 ab = s.segmentB - s.segmentA;
        const float length = glm::length(ab);
        if (length > 1e-6f) {
            const glm::vec3 u = ab / length;
            const glm::vec3 ao = origin - s.segmentA;
            // Removing the part along the axis leaves a ray against a circle. qa near zero means
            // the ray runs along the axis, where only the end spheres can be hit first.
            const glm::vec3 dp = d - u * glm::dot(d, u);
            const glm::vec3 op = ao - u * glm::dot(ao, u);
            const float qa = glm::dot(dp, dp);
            const float qb = glm::dot(dp, op);
            const float qc = glm::dot(op, op) - s.radius * s.radius;
            const float disc = qb * qb - qa * qc;
            if (qa > kEpsilon && disc >= 0.0f) {
                const float t = (-qb - std::sqrt(disc)) / qa;
                // The quadratic describes an endless cylinder; the position along the axis keeps
                // only hits between the two ends.
                const float along = glm::dot(ao + d * t, u);
                if (t >= 0.0f && along >= 0.0f && along <= length && t < best) {
                    best = t;
                    normal = (op + dp * t) / s.radius;
                }
            }
        }
        if (best > maxDistance) {
            return false;
        }
        out.distance = best;
        out.normal = normal;
        return true;
    }
    const glm::vec3 o = ToLocal(s, origin);
    const glm::vec3 dir = ToLocalDirection(s, d);
    HalfSpace planes[6];
    const int count = LocalHalfSpaces(s, planes);
    // Clips the ray by each half-space: planes it enters raise enter, planes it leaves lower
    // leave, and it misses once enter passes leave. Starting leave at maxDistance rejects distant
    // hits by the same test. From (-5, 0, 0) along +X to a box with h = (1, 1, 1), enter is 4 and
    // leave at most 6.
    float enter = -std::numeric_limits<float>::max();
    float leave = maxDistance;
    glm::vec3 normal(0.0f);
    for (int i = 0; i < count; ++i) {
        const float denom = glm::dot(planes[i].normal, dir);
        const float outside = glm::dot(planes[i].normal, o) - planes[i].offset;
        if (std::abs(denom) < kEpsilon) {
            // A ray parallel to the plane stays on one side of it: outside is a miss, while inside
            // the plane sets no limit.
            if (outside > 0.0f) {
                return false;
            }
            continue;
        }
        const float t = -outside / denom;
        if (denom < 0.0f) {
            if (t > enter) {
                enter = t;
                normal = planes[i].normal;
            }
        } else if (t < leave) {
            leave = t;
        }
        if (enter > leave) {
            return false;
        }
    }
    if (enter < 0.0f) {
        return false;
    }
    out.distance = enter;
    out.normal = s.axes * normal;
    return true;
}

} // namespace engine
