// Global positioning nodes: the tree, the horizontal measures and tests, and
// the pruning walk of the queries.
#include "Common/Navigation/Steering/xGlobalPositioningNode.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImDrawOpt.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Volumes/xCylinder.h"
#include "Common/Math/Volumes/xExtentUnion.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Math/Volumes/xSphere.h"

#include <cmath>

// Keeps a parent and child tree of nodes in space and finds those that lie in a shape. The queries
// wrap a geometric test in a lambda and hand it to _Walk, which recurses from the queried node and
// appends parents before their children. Since one failed test drops a whole branch, the overlap
// tests need a positioned parent's radius to cover its children. UpdatePosAndRadiusFromChild
// provides that from the direct children only, so it must run from the leaves up.
// GetClosestGpnFromPos recurses by itself because its limit shrinks on the way. Detaching or
// destroying a node runs the callbacks registered on it.
xREGISTER_CLASS(xCGlobalPositioningNode);

namespace
{
// FlatUnit compares this with a squared length, so there it cuts off at about 0.0017 units; the
// cone and line tests compare it with a plain length.
constexpr float c_fSmall = 3e-6f;

float FlatLength(float x, float z) { return std::sqrt(x * x + z * z); }

// The horizontal unit direction of v; (0, 0, 1) when too short.
xCVec3 FlatUnit(xCVec3 const& v)
{
    float const fSq = v.m_fX * v.m_fX + v.m_fZ * v.m_fZ;
    if (fSq <= c_fSmall)
        return xCVec3(0.0f, 0.0f, 1.0f);
    float const fLen = std::sqrt(fSq);
    return xCVec3(v.m_fX / fLen, 0.0f, v.m_fZ / fLen);
}

// Rounding can push a cosine just past 1, and acos would then return NaN, which fails every later
// comparison.
float Clamp1(float x) { return x < -1.0f ? -1.0f : (x > 1.0f ? 1.0f : x); }
} // namespace

void xCGlobalPositioningNode::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Global Positioning Node"_xs);
}

xCGlobalPositioningNode::~xCGlobalPositioningNode()
{
    // The callbacks run in the destructor body, so this class's members, the tree links included,
    // can still be read through the reference.
    for (xTNotification const& rCall : m_voDestroyNotifications)
        if (!rCall.IsEmpty())
            rCall(*this);
}

void xCGlobalPositioningNode::AttachChild(xCGlobalPositioningNode& child)
{
    // A node has one parent and sits in one child list, so it leaves the old one first. This also
    // runs its detach notifications, even when the old parent is this node; the child then moves
    // to the front. A node must not be attached below itself, because IsChildOf and the walks rely
    // on the chain ending.
    if (child.m_pParent)
        child.m_pParent->DetachChild(child);
    child.m_pParent = this;
    m_oChildren.AddFirst(child);
}

void xCGlobalPositioningNode::DetachChild(xCGlobalPositioningNode& child)
{
    // A node that is not a direct child is left alone, and its notifications stay registered.
    if (child.m_pParent != this)
        return;
    m_oChildren.Remove(child);
    child.m_pParent = nullptr;
    // The calls are copied and the list is emptied before any of them runs, so a callback may
    // register a new notification without disturbing this loop; the new one waits for the next
    // detach. The parent is already null by then, so callbacks see a detached node.
    xCTVector<xTNotification> voCalls;
    for (xTNotification const& rCall : child.m_voDetachNotifications)
        voCalls.AddCopy(rCall);
    child.m_voDetachNotifications.Clear();
    for (xTNotification const& rCall : voCalls)
        if (!rCall.IsEmpty())
            rCall(child);
}

void xCGlobalPositioningNode::Detach()
{
    if (m_pParent)
        m_pParent->DetachChild(*this);
}

// Climbs the parent links, so a node does not count as its own child.
bool xCGlobalPositioningNode::IsChildOf(xCGlobalPositioningNode const& ancestor) const
{
    for (xCGlobalPositioningNode const* p = m_pParent; p; p = p->m_pParent)
        if (p == &ancestor)
            return true;
    return false;
}

// Takes the plain mean of the direct children that have a position: children at x 2 and 6 put this
// node at x 4.
void xCGlobalPositioningNode::UpdatePositionFromChild()
{
    xCVec3 v3Sum = xCVec3::Null;
    unsigned uCount = 0;
    for (xCGlobalPositioningNode const& rChild : m_oChildren)
        if (rChild.m_bHasPosition)
        {
            v3Sum = v3Sum + rChild.m_v3Position;
            ++uCount;
        }
    // With no positioned child the old position and its flag stay, and the division by zero is
    // avoided.
    if (uCount == 0)
        return;
    SetPosition(v3Sum / float(uCount));
}

// Finds the smallest radius around the current position that encloses each positioned child with
// its own radius. The distance is three-dimensional: a child 3 away with radius 1 needs 4. With no
// positioned child the radius becomes 0 and still counts as set.
void xCGlobalPositioningNode::UpdateRadiusFromChild()
{
    float fRadius = 0.0f;
    for (xCGlobalPositioningNode const& rChild : m_oChildren)
        if (rChild.m_bHasPosition)
        {
            float const f = (rChild.m_v3Position - m_v3Position).GetNorm() + (rChild.m_bHasRadius ? rChild.m_fRadius : 0.0f);
            fRadius = f > fRadius ? f : fRadius;
        }
    SetRadius(fRadius);
}

void xCGlobalPositioningNode::UpdatePosAndRadiusFromChild()
{
    // The position comes first because the radius is measured from it.
    UpdatePositionFromChild();
    UpdateRadiusFromChild();
}

// Writes only what the node has. Without a direction or a position nothing is written, so the
// caller should pass in an initialised matrix.
void xCGlobalPositioningNode::ComputeWorldMatrix(xCMatrix4& out) const
{
    if (m_bHasDirection)
        out.SetRotationFromAtBestUp(m_v3Direction, xCVec3(0.0f, 1.0f, 0.0f));
    if (m_bHasPosition)
        out.SetTranslation(m_v3Position);
}

float xCGlobalPositioningNode::GetDistanceX0Z(xCVec3 const& p) const
{
    // A result of -1 is not unique to a missing position: a point 2 away from a node of radius 3
    // also gives -1. Test m_bHasPosition to tell the two apart.
    if (!m_bHasPosition)
        return -1.0f;
    return FlatLength(p.m_fX - m_v3Position.m_fX, p.m_fZ - m_v3Position.m_fZ) - (m_bHasRadius ? m_fRadius : 0.0f);
}

// Measures the gap between the two circles, so it is negative when they overlap.
float xCGlobalPositioningNode::GetDistanceX0Z(xCGlobalPositioningNode const& other) const
{
    if (!m_bHasPosition || !other.m_bHasPosition)
        return -1.0f;
    return FlatLength(other.m_v3Position.m_fX - m_v3Position.m_fX, other.m_v3Position.m_fZ - m_v3Position.m_fZ) -
           (m_bHasRadius ? m_fRadius : 0.0f) - (other.m_bHasRadius ? other.m_fRadius : 0.0f);
}

bool xCGlobalPositioningNode::GetProximityX0Z(xCVec3 const& p, float distance, bool ignoreRadius) const
{
    if (!m_bHasPosition)
        return false;
    float const R = distance + (m_bHasRadius && !ignoreRadius ? m_fRadius : 0.0f);
    float const dx = p.m_fX - m_v3Position.m_fX, dz = p.m_fZ - m_v3Position.m_fZ;
    // The two axis tests reject far points cheaply, and they also reject a negative R, which
    // squaring would turn into a positive reach.
    return std::fabs(dx) <= R && std::fabs(dz) <= R && dx * dx + dz * dz <= R * R;
}

bool xCGlobalPositioningNode::GetProximityX0Z(xCGlobalPositioningNode const& other, float distance,
                                              bool ignoreRadius) const
{
    if (!other.m_bHasPosition)
        return false;
    // The other node's radius is folded into the distance, so ignoreRadius drops only this node's
    // own radius. This node's position is checked in the called overload.
    return GetProximityX0Z(other.m_v3Position, distance + (other.m_bHasRadius ? other.m_fRadius : 0.0f), ignoreRadius);
}

bool xCGlobalPositioningNode::IsInRange(xCVec3 const& p, float minimum, float maximum, bool ignoreRadius) const
{
    if (!m_bHasPosition)
        return false;
    float const D = FlatLength(p.m_fX - m_v3Position.m_fX, p.m_fZ - m_v3Position.m_fZ);
    float const r = m_bHasRadius && !ignoreRadius ? m_fRadius : 0.0f;
    // Tests whether the node's span from D - r to D + r meets the range, ends included. With D 10,
    // r 2 and a range of 11 to 20 it passes, as 11 <= 12 and 20 >= 8.
    return minimum <= D + r && maximum >= D - r;
}

bool xCGlobalPositioningNode::IsInRange(xCGlobalPositioningNode const& other, float minimum, float maximum,
                                        bool ignoreRadius) const
{
    if (!m_bHasPosition || !other.m_bHasPosition)
        return false;
    float const D = FlatLength(other.m_v3Position.m_fX - m_v3Position.m_fX, other.m_v3Position.m_fZ - m_v3Position.m_fZ);
    // As in the proximity test, ignoreRadius leaves the other node's radius in the sum.
    float const r = (m_bHasRadius && !ignoreRadius ? m_fRadius : 0.0f) + (other.m_bHasRadius ? other.m_fRadius : 0.0f);
    return minimum <= D + r && maximum >= D - r;
}

bool xCGlobalPositioningNode::IsInHeight(xCVec3 const& p, float minimum, float maximum) const
{
    if (!m_bHasPosition)
        return false;
    // Positive when the node is above p; the limits are signed, so a minimum of -1 admits nodes up
    // to 1 below.
    float const fDy = m_v3Position.m_fY - p.m_fY;
    return minimum <= fDy && fDy <= maximum;
}

// Points from p towards the node, and is (0, 0, 1) when p is almost straight above or below it.
xCVec3 xCGlobalPositioningNode::ComputeFlatDirFrom(xCVec3 const& p) const { return FlatUnit(m_v3Position - p); }

// Gives the point of the node's circle that faces p, at the node's height, and the normal pointing
// back to p. For a node at the origin with radius 2 and p at (10, 0, 0), the position is (2, 0, 0)
// and the normal (1, 0, 0). An unset radius keeps its default 0 and yields the centre.
void xCGlobalPositioningNode::ComputeColPosNorm(xCVec3 const& p, xCVec3& position, xCVec3& normal) const
{
    xCVec3 const u = ComputeFlatDirFrom(p);
    position = xCVec3(m_v3Position.m_fX - u.m_fX * m_fRadius, m_v3Position.m_fY, m_v3Position.m_fZ - u.m_fZ * m_fRadius);
    normal = xCVec3::Null - u;
}

// Tests the node's circle against a flat wedge, cut off at minimum and maximum; heights play no
// part. Neither this nor the line test checks m_bHasPosition: _Walk does so before calling them,
// and a direct caller has to do the same.
bool xCGlobalPositioningNode::TestGpnInCone(xCVec3 const& apex, xCVec3 const& direction, float minimum, float maximum,
                                            float halfAngle, bool ignoreRadius) const
{
    if (maximum == 0.0f)
        return false;
    float const r = m_bHasRadius && !ignoreRadius ? m_fRadius : 0.0f;
    float const dx = m_v3Position.m_fX - apex.m_fX, dz = m_v3Position.m_fZ - apex.m_fZ;
    float const D = FlatLength(dx, dz);
    if (maximum < D - r)
        return false;
    bool const bInner = r + D < minimum;
    // When the apex lies within the node's circle or practically at its centre, there is no useful
    // angle and the direction is not consulted. This exit also keeps the divisions by D below
    // valid.
    if (bInner || D < r || D <= c_fSmall)
        return !bInner;
    // Here maximum is above zero, so the scaling keeps the direction, which need not be of unit
    // length.
    xCVec3 const f = FlatUnit(direction * maximum);
    float const c = Clamp1(f.m_fX * dx / D + f.m_fZ * dz / D);
    // A cosine falls as its angle grows, so a larger one means the centre is inside the wedge.
    if (c > std::cos(halfAngle))
        return true;
    if (r > 0.0f)
    {
        // The centre is outside, but the circle may still cross the edge. fTheta is the angle
        // beyond that edge; fAlong and fSide are the centre's distances along and off it. At D 10,
        // 40 degrees off the axis with a half angle of 30, fTheta is 10 degrees, fAlong about 9.85
        // and fSide about 1.74, so radius 2 reaches the edge and radius 1 does not.
        float const fTheta = std::acos(c) - halfAngle;
        float const fAlong = D * std::cos(fTheta), fSide = D * std::sin(fTheta);
        float const fNear = fAlong - minimum, fFar = fAlong - maximum;
        if (fNear >= 0.0f && fFar <= 0.0f)
            return fSide <= r;
        // Before the near end or past the far end, the nearest point of the edge is its corner, so
        // the distance to that corner decides.
        if (fNear < 0.0f)
            return fSide * fSide + fNear * fNear < r * r;
        return fSide * fSide + fFar * fFar < r * r;
    }
    return false;
}

bool xCGlobalPositioningNode::TestGpnInLine(xCVec3 const& from, xCVec3 const& to, float width, bool ignoreRadius) const
{
    float const r = m_bHasRadius && !ignoreRadius ? m_fRadius : 0.0f;
    float const sx = to.m_fX - from.m_fX, sz = to.m_fZ - from.m_fZ;
    float m = FlatLength(sx, sz);
    float ux = 0.0f, uz = 1.0f;
    // A segment of no length takes +z as its direction, which avoids dividing by zero.
    if (m <= c_fSmall)
        m = 0.0f;
    else
        ux = sx / m, uz = sz / m;
    float const px = m_v3Position.m_fX - from.m_fX, pz = m_v3Position.m_fZ - from.m_fZ;
    float const p = px * ux + pz * uz;
    // A node's radius reaches past either end; below -r, not r: a node on
    // the line near its start is in it, and the test of the next step could
    // otherwise never pass.
    if (p < -r || p > r + m)
        return false;
    float const o = FlatLength(px, pz);
    // The start point lies in the node's circle. The small margin also catches a node exactly at
    // the start with r 0, where p / o would divide by zero.
    if (o <= r + 1e-7f)
        return true;
    // The product is the distance from the line. On a line along x from the origin, a node at x 4,
    // z 3 has p 4 and o 5, giving 5 * 0.6 = 3; with width 5 and radius 1 the limit is 3.5, and it
    // passes.
    return o * std::sin(std::acos(Clamp1(p / o))) <= width * 0.5f + r;
}

bool xCGlobalPositioningNode::IsMatching(xTKinds const* kinds) const
{
    // Checked first, so such a node stays out even when kinds is null or lists its value. A null
    // kinds otherwise accepts all, while an empty buffer accepts none.
    if (m_iKind == c_iNeverMatches)
        return false;
    if (!kinds)
        return true;
    for (int iKind : *kinds)
        if (iKind == m_iKind)
            return true;
    return false;
}

template <class TTest>
void xCGlobalPositioningNode::_Walk(xTResult& out, xTFilter const* filter, xTKinds const* kinds, TTest const& test) const
{
    // A refusal by the filter ends the whole branch, not just this node; a null or empty filter
    // refuses nothing.
    if (filter && !filter->IsEmpty() && !(*filter)(*this))
        return;
    // A node without a position cannot fail the test, so it can serve as a plain group whose
    // children are still tested.
    if (m_bHasPosition && !test(*this))
        return;
    // A kind that does not match keeps only this node out, and its children are still visited. The
    // result holds bare pointers, good only while the nodes live.
    if (IsMatching(kinds))
        out.AddCopy(this);
    for (xCGlobalPositioningNode const& rChild : m_oChildren)
        rChild._Walk(out, filter, kinds, test);
}

void xCGlobalPositioningNode::GetAllGpn(xTResult& out, xTFilter const* filter, xTKinds const* kinds) const
{
    _Walk(out, filter, kinds, [](xCGlobalPositioningNode const&) { return true; });
}

void xCGlobalPositioningNode::GetAllGpnInCone(xTResult& out, xTFilter const* filter, xTKinds const* kinds,
                                              xCVec3 const& apex, xCVec3 const& direction, float minimum,
                                              float maximum, float halfAngle, bool ignoreRadius) const
{
    // Only the node the query starts from may ignore its radius.
    _Walk(out, filter, kinds, [&](xCGlobalPositioningNode const& n) {
        return n.TestGpnInCone(apex, direction, minimum, maximum, halfAngle, ignoreRadius && &n == this);
    });
}

void xCGlobalPositioningNode::GetAllGpnInCone(xTResult& out, xTFilter const* filter, xTKinds const* kinds,
                                              xCVec3 const& apex, xCVec3 const& direction, float minimum,
                                              float maximum, float halfAngle, float minHeight, float maxHeight,
                                              bool ignoreRadius) const
{
    _Walk(out, filter, kinds, [&](xCGlobalPositioningNode const& n) {
        // Heights are relative to the apex and use the node's centre; its radius does not widen
        // them.
        float const fDy = n.m_v3Position.m_fY - apex.m_fY;
        return n.TestGpnInCone(apex, direction, minimum, maximum, halfAngle, ignoreRadius && &n == this) &&
               minHeight <= fDy && fDy <= maxHeight;
    });
}

void xCGlobalPositioningNode::GetAllGpnInLine(xTResult& out, xTFilter const* filter, xTKinds const* kinds,
                                              xCVec3 const& from, xCVec3 const& to, float width,
                                              bool ignoreRadius) const
{
    _Walk(out, filter, kinds, [&](xCGlobalPositioningNode const& n) {
        return n.TestGpnInLine(from, to, width, ignoreRadius && &n == this);
    });
}

void xCGlobalPositioningNode::GetAllGpnAroundPos(xTResult& out, xTFilter const* filter, xTKinds const* kinds,
                                                 xCVec3 const& position, float radius, bool ignoreRadius) const
{
    _Walk(out, filter, kinds, [&](xCGlobalPositioningNode const& n) {
        return n.GetProximityX0Z(position, radius, ignoreRadius && &n == this);
    });
}

void xCGlobalPositioningNode::GetAllGpnAroundPos(xTResult& out, xTFilter const* filter, xTKinds const* kinds,
                                                 xCVec3 const& position, float minimum, float maximum,
                                                 bool ignoreRadius) const
{
    _Walk(out, filter, kinds, [&](xCGlobalPositioningNode const& n) {
        return n.IsInRange(position, minimum, maximum, ignoreRadius && &n == this);
    });
}

void xCGlobalPositioningNode::GetAllGpnAroundPos(xTResult& out, xTFilter const* filter, xTKinds const* kinds,
                                                 xCVec3 const& position, float minimum, float maximum,
                                                 float minHeight, float maxHeight, bool ignoreRadius) const
{
    _Walk(out, filter, kinds, [&](xCGlobalPositioningNode const& n) {
        float const fDy = n.m_v3Position.m_fY - position.m_fY;
        return n.IsInRange(position, minimum, maximum, ignoreRadius && &n == this) && minHeight <= fDy &&
               fDy <= maxHeight;
    });
}

void xCGlobalPositioningNode::GetAllGpnInOBox(xTResult& out, xTFilter const* filter, xTKinds const* kinds,
                                              xCOBox3 const& box, bool ignoreRadius) const
{
    _Walk(out, filter, kinds, [&](xCGlobalPositioningNode const& n) {
        // Here, as in the sphere and cylinder queries, ignoreRadius applies to each node visited,
        // not only to the starting one.
        return n.m_bHasRadius && !ignoreRadius ? bool(box.ContainsSphere(n.m_v3Position, n.m_fRadius))
                                               : bool(box.ContainsPoint(n.m_v3Position));
    });
}

void xCGlobalPositioningNode::GetAllGpnInSphere(xTResult& out, xTFilter const* filter, xTKinds const* kinds,
                                                xCSphere const& sphere, xCMatrix4 const& matrix,
                                                bool ignoreRadius) const
{
    _Walk(out, filter, kinds, [&](xCGlobalPositioningNode const& n) {
        // The node is brought into the space of the matrix, but its radius is used unscaled, so
        // the matrix must preserve lengths.
        xCVec3 const p = matrix.OrthoInvTransformPoint(n.m_v3Position);
        float const fR = sphere.GetRadius();
        // The whole node must fit inside, in three dimensions: 4 away with radius 2 fails in a
        // sphere of radius 5, as 6 > 5.
        if (n.m_bHasRadius && !ignoreRadius)
            return (p - sphere.m_v3Center).GetNorm() + n.m_fRadius <= fR;
        return (p - sphere.m_v3Center).GetSquareNorm() <= fR * fR;
    });
}

void xCGlobalPositioningNode::GetAllGpnInCylinder(xTResult& out, xTFilter const* filter, xTKinds const* kinds,
                                                  xCCylinder const& cylinder, xCMatrix4 const& matrix,
                                                  bool ignoreRadius) const
{
    _Walk(out, filter, kinds, [&](xCGlobalPositioningNode const& n) {
        xCVec3 const p = matrix.OrthoInvTransformPoint(n.m_v3Position);
        return n.m_bHasRadius && !ignoreRadius ? bool(cylinder.ContainsSphere(p, n.m_fRadius))
                                               : bool(cylinder.Contains(p));
    });
}

void xCGlobalPositioningNode::GetAllGpnInExtent(xTResult& out, xTFilter const* filter, xTKinds const* kinds,
                                                xCExtentUnion const& extent, xCMatrix4 const& matrix) const
{
    // The shape is centred on the origin of the matrix, and the nodes' radii count in each case. A
    // kind without its own case is treated as a box.
    switch (extent.GetKind())
    {
    case xSExtent::eSphere:
        GetAllGpnInSphere(out, filter, kinds, xCSphere(xCVec3::Null, extent.GetSphereRadius()), matrix, false);
        break;
    case xSExtent::eCylinder:
        GetAllGpnInCylinder(out, filter, kinds,
                            xCCylinder(xCVec3::Null, extent.GetCylinderRadius(), extent.GetCylinderHalfHeight(),
                                       -extent.GetCylinderHalfHeight()),
                            matrix, false);
        break;
    case xSExtent::eCone:
        GetAllGpnInCone(out, filter, kinds, matrix.GetTranslation(), matrix.GetAt(), 0.0f,
                        2.0f * extent.GetConeHalfHeight() * std::tan(extent.GetConeHalfAngle()),
                        extent.GetConeHalfAngle(), false);
        break;
    default:
        GetAllGpnInOBox(out, filter, kinds,
                        xCOBox3(matrix, xCBox3(xCVec3::Null - extent.GetBoxHalfExtent(), extent.GetBoxHalfExtent())),
                        false);
        break;
    }
}

void xCGlobalPositioningNode::GetClosestGpnFromPos(xCGlobalPositioningNode const*& best, float& distance,
                                                   xTFilter const* filter, xTKinds const* kinds,
                                                   xCVec3 const& position) const
{
    if (filter && !filter->IsEmpty() && !(*filter)(*this))
        return;
    float fDistance = 0.0f;
    if (m_bHasPosition)
    {
        fDistance = FlatLength(position.m_fX - m_v3Position.m_fX, position.m_fZ - m_v3Position.m_fZ) -
                    (m_bHasRadius ? m_fRadius : 0.0f);
        // The incoming distance is the search limit, and best stays untouched if nothing beats it.
        // Skipping the children too is right only when this node's radius covers them. On a tie,
        // the node found first stays.
        if (fDistance >= distance)
            return;
    }
    if (IsMatching(kinds))
    {
        best = this;
        // Stored before the children are visited, so they and later siblings must beat the new
        // value.
        distance = fDistance;
    }
    for (xCGlobalPositioningNode const& rChild : m_oChildren)
        rChild.GetClosestGpnFromPos(best, distance, filter, kinds, position);
}

void xCGlobalPositioningNode::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info,
                                        xCColor const& color, bool recursive) const
{
    xCImDrawOpt const oOpt(info.m_oDrawOpt, color);
    if (m_bHasPosition)
    {
        if (m_bHasRadius)
            renderer.DrawCircle(m_v3Position, m_fRadius, xCVec3(0.0f, 1.0f, 0.0f), oOpt);
        if (m_bHasBox)
            renderer.DrawAABox(m_b3Box, oOpt);
        if (m_bHasVelocity)
            renderer.DrawFlatArrow(m_v3Position, m_v3Position + m_v3Velocity, xCVec3(0.0f, 1.0f, 0.0f), color, 0.05f,
                                   0.5f, 0.5f);
    }
    // A node without a position draws nothing itself, yet its children are still drawn.
    if (!recursive)
        return;
    for (xCGlobalPositioningNode const& rChild : m_oChildren)
    {
        if (m_bHasPosition && rChild.m_bHasPosition)
            renderer.DrawLine(m_v3Position, rChild.m_v3Position, 0.1f, color, oOpt);
        rChild.DebugDraw(renderer, info, color, true);
    }
}
