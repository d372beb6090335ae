// Trail and rope objects: feeding trails from emit points, relaxing ropes,
// their steps in the node's scene-graph scheduler and the mesh they draw.
#include "Common/Effects/Trails/xTrailGraphic3dObject.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Scheduling/xArrayScheduleStep.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Render/Draw/xDrawPrimitive.h"
#include "Common/Render/Draw/xDrawPrimitiveHandler.h"
#include "Common/Render/Geometry/xMeshBuffer.h"
#include "Common/Render/Scene/x3dGraphNode.h"
#include "Common/Render/Scene/xSceneGraph.h"
#include "Common/Render/Shading/xMaterial.h"

#include <algorithm>
#include <cmath>

// Turns moving emit points and hanging ropes into ribbon meshes. A trail or rope object joins a
// scheduler step when attached to a node and leaves it on detaching or destruction. In that step
// the points held in the shared trail tank are moved, and the tank is then built into one dynamic
// mesh buffer. Drawing is separate: _Insert hands the last built mesh to the pipeline with the
// node's matrix and a material. Emit points and ropes are owned by their object and point to
// trails in its tank, so they have to be dropped together with those trails.
xREGISTER_CLASS(xITrailGraphic3dObject);
xREGISTER_CLASS(xCTrailGraphic3dObject);
xREGISTER_CLASS(xCRopeTrail3dObject);

namespace
{
constexpr char c_szTag[] = "xTrailGraphic3dObject";

using xTTrailStep = xCTArrayScheduleStep<xCTrailGraphic3dObject, &xCTrailGraphic3dObject::_UpdateNodeCallback>;
using xTRopeStep = xCTArrayScheduleStep<xCRopeTrail3dObject, &xCRopeTrail3dObject::_UpdateNodeCallback>;

// The node's scene graph comes first, the object's own graph is used when it has no node, and null
// means there is no step to join.
xCScheduler* _SchedulerOf(xI3dObject const& object)
{
    xCSceneGraph* const pGraph = object.GetNode() ? object.GetNode()->GetSceneGraph() : object.GetSceneGraph();
    return pGraph ? pGraph->GrabScheduler() : nullptr;
}
} // namespace

void xCTrailEmitPoint::SetPos(xCVec3 const& pos)
{
    m_v3Pos = pos;
    // FLT_MAX in all three coordinates marks an origin not yet set. UpdateLastPoint begins an
    // empty trail there, so a point moved several times before its first step still draws from
    // where it started.
    if (m_v3Origin.m_fX == FLT_MAX && m_v3Origin.m_fY == FLT_MAX && m_v3Origin.m_fZ == FLT_MAX)
        m_v3Origin = pos;
}

bool xCTrailEmitPoint::TestNewSegmentCreation(xCTrailPoint const& point) const
{
    // Squares are compared to spare the roots. With the default length of 10, a move of 11 gives
    // 121 > 100 and passes, while a move of exactly 10 does not. A turn of the side vector is
    // enough by itself, which keeps tight curves smooth.
    return (m_v3Pos - point.m_v3Pos).GetSquareNorm() > m_fSegmentLength * m_fSegmentLength ||
           (m_v3Side - point.m_v3Side).GetSquareNorm() > m_fSegmentTurn * m_fSegmentTurn;
}

bool xCTrailEmitPoint::TestLastPointRefresh(xCTrailPoint const& point) const
{
    return (m_v3Pos - point.m_v3Pos).GetSquareNorm() > m_fRefreshDistance * m_fRefreshDistance;
}

xITrailGraphic3dObject::xITrailGraphic3dObject()
    : m_pMeshBuffer(xCMeshBuffer::Request(c_rrDynamicResourceRef, xCRscRequest(5)))
{
}

xITrailGraphic3dObject::~xITrailGraphic3dObject()
{
    m_pMeshBuffer = xCTResourcePtr<xCMeshBuffer>();
    m_pMaterial = xCTResourcePtr<xCMaterial>();
    m_oTank.ClearAllTrails();
}

xCMeshBuffer* xITrailGraphic3dObject::GetMeshBuffer() const { return m_pMeshBuffer.Get(); }

void xITrailGraphic3dObject::SetMaterial(xCTResourcePtr<xCMaterial> const& material) { m_pMaterial = material; }

void xITrailGraphic3dObject::_RebuildMesh(bool invalidateLocks)
{
    xCMeshBuffer* const pBuffer = m_pMeshBuffer.Get();
    // An empty tank still gets through while the mesh has vertices, so the last ribbon is taken
    // off the screen.
    if (!pBuffer || (m_oTank.GetTrails().IsEmpty() && pBuffer->GetTriMesh().GetNbVertices() == 0))
        return;
    pBuffer->Lock();
    pBuffer->SetStreamMask(c_oITrailGraphic3dObjectMeshFlags);
    if (invalidateLocks)
        pBuffer->InvalidateAllLockFlags();
    // The build is also given the local box, so SetLocalBounds must come after it; _Insert takes
    // the same box to world space.
    m_oTank.BuildTriangleMesh(pBuffer->GrabTriMesh(), m_oLocalBox);
    pBuffer->Unlock();
    SetLocalBounds(m_oLocalBox);
}

bool xITrailGraphic3dObject::_Insert(xIDrawPrimitiveHandler& handler, xI3dGraphNode& node)
{
    xCMeshBuffer* const pBuffer = m_pMeshBuffer.Get();
    if (!pBuffer || pBuffer->GetTriMesh().GetNbTriangles() == 0)
        return false;
    // A trail without a loaded material is drawn with the handler's error material, and is skipped
    // only if that is missing too.
    xCMaterial* pMaterial = m_pMaterial.Get();
    if (!pMaterial)
        pMaterial = handler.GetErrorMaterial();
    if (!pMaterial)
        return false;
    // The primitive carries the address of this box, which is why it is a member and not a local
    // that would end with the call.
    m_oWorldBox.Transform(node.GetWorldMatrix(), m_oLocalBox.m_v3Min, m_oLocalBox.m_v3Max);
    xCDrawPrimitive oPrimitive;
    oPrimitive.m_pMeshBuffer = pBuffer;
    oPrimitive.m_pMaterial = pMaterial;
    oPrimitive.m_pWorldMatrix = &node.GetWorldMatrix();
    oPrimitive.m_pWorldBounds = &m_oWorldBox;
    oPrimitive.m_pLightConfig = handler.GetLightConfig();
    oPrimitive.m_bUnlit = node.HasFlag(xI3dGraphNode::eFlagSelfIlluminated) || pMaterial->m_bSelfIlluminated;
    // The node's flag is required. Where the material leaves shadow casting unset, opaque
    // materials cast and others do not.
    oPrimitive.m_bCastsShadows =
        node.HasFlag(xI3dGraphNode::eFlagCastsShadow) &&
        pMaterial->GetCastsShadows().GetOrDefault(pMaterial->GetAlphaMode() == xCMaterial::AlphaMode::Opaque);
    oPrimitive.m_bReceivesShadows =
        pMaterial->GetReceivesShadow().ApplyAnd(node.HasFlag(xI3dGraphNode::eFlagReceivesShadow), true);
    return handler.InsertPrimitive(oPrimitive);
}

// The trail's last point follows the emitter, and the one before it is the latest fixed point.
// With a segment length of 10 and points at 0 and 9, an emitter at 12 is 12 away from the fixed 0,
// so a point is added; 9 is now fixed and the next test measures from it.
void xCTrailGraphic3dObject::_xCEmitPoint::UpdateLastPoint()
{
    if (!m_pTrail)
        return;
    xCTrail& rTrail = *m_pTrail;
    unsigned const uCount = rTrail.m_vPoints.GetCount();
    if (uCount == 0)
    {
        // A ribbon needs two points, so an empty trail gets the origin and the present position at
        // once.
        xCTrailPoint oOrigin(*this);
        oOrigin.m_v3Pos = m_v3Origin;
        rTrail.InsertLastPoint(oOrigin);
        rTrail.InsertLastPoint(*this);
        return;
    }
    xCTrailPoint const& rBefore = rTrail.m_vPoints[uCount >= 2 ? uCount - 2 : 0];
    if (!TestNewSegmentCreation(rBefore))
    {
        rTrail.SetLastPoint(*this);
        return;
    }
    // At the limit the oldest point is reused as the newest, so the tail shortens instead of the
    // trail growing.
    if (uCount >= m_uMaxPoints)
        rTrail.RecycleFirstPointToLast(*this);
    else
        rTrail.InsertLastPoint(*this);
}

xCTrailGraphic3dObject::~xCTrailGraphic3dObject()
{
    // The step calls back into this object, so it must be left before anything is torn down.
    _LeaveStep();
    ClearAllTrailsAndEmitPoints();
}

void xCTrailGraphic3dObject::AttachedToNode(xI3dGraphNode& node)
{
    xITrailGraphic3dObject::AttachedToNode(node);
    _JoinStep();
}

void xCTrailGraphic3dObject::DetachingFromNode()
{
    // Must precede the base call: the scheduler is found through the node, which the object is
    // about to lose.
    _LeaveStep();
    xITrailGraphic3dObject::DetachingFromNode();
}

void xCTrailGraphic3dObject::_JoinStep()
{
    xCScheduler* const pScheduler = _SchedulerOf(*this);
    // The flag prevents a second registration. With no scheduler it stays false, so a later
    // attachment can try again.
    if (m_bInStep || !pScheduler)
        return;
    xTTrailStep::RegisterToSchedulerT<xTTrailStep>(*pScheduler, *this, xCTStr<char>(), c_iUpdatePriority,
                                                    c_u32UpdateStepId, false);
    m_bInStep = true;
}

void xCTrailGraphic3dObject::_LeaveStep()
{
    if (!m_bInStep)
        return;
    // Has to pass the same priority and step id as _JoinStep did.
    if (xCScheduler* const pScheduler = _SchedulerOf(*this))
        xTTrailStep::UnregisterFromScheduler(*pScheduler, *this, c_iUpdatePriority, c_u32UpdateStepId, false);
    m_bInStep = false;
}

// The object owns the returned point, which stays at its address until RemoveEmitPoint or
// ClearAllTrailsAndEmitPoints deletes it.
xCTrailGraphic3dObject::_xCEmitPoint& xCTrailGraphic3dObject::AddEmitPoint(float lifeTime, float damping)
{
    auto* const pPoint = new _xCEmitPoint();
    // The emit point is itself a trail point and is what gets inserted, so its life is the
    // starting life of the points it emits. The step ages the points in the trail, not this one.
    pPoint->m_fLife = lifeTime;
    xCTrail& rTrail = m_oTank.AddOrRecycleTrail();
    rTrail.m_fLifeTime = lifeTime;
    rTrail.m_fDamping = damping;
    pPoint->m_pTrail = &rTrail;
    m_vpEmitPoints.AddCopy(pPoint);
    return *pPoint;
}

// Finds the point by address and deletes it, so the caller's reference is dead afterwards. A point
// that belongs to another object is ignored.
void xCTrailGraphic3dObject::RemoveEmitPoint(xCTrailEmitPoint& point, bool immediate)
{
    for (unsigned i = 0; i < m_vpEmitPoints.GetCount(); ++i)
    {
        _xCEmitPoint* const pPoint = m_vpEmitPoints[i];
        if (pPoint != &point)
            continue;
        if (pPoint->m_pTrail)
        {
            if (immediate)
                m_oTank.RemoveTrail(*pPoint->m_pTrail);
            else
            {
                // The released trail is fed one last time, so the ribbon ends at the emitter's
                // final position; the step then ages it away.
                m_oTank.RecycleTrail(*pPoint->m_pTrail);
                pPoint->UpdateLastPoint();
            }
        }
        m_vpEmitPoints.Remove(i);
        delete pPoint;
        return;
    }
}

// Also ends the life of references given out by AddEmitPoint. The mesh buffer is not touched here:
// the next step rebuilds it without the ribbons.
void xCTrailGraphic3dObject::ClearAllTrailsAndEmitPoints()
{
    for (_xCEmitPoint* pPoint : m_vpEmitPoints)
        delete pPoint;
    m_vpEmitPoints.Clear();
    m_oTank.ClearAllTrails();
    m_oLocalBox = xCBox3::Inverted;
    m_oWorldBox = xCBox3::Inverted;
}

// Ageing comes before feeding, so the newest point sits exactly at its emitter when the mesh is
// built.
void xCTrailGraphic3dObject::_UpdateNodeCallback(xSTime const& time)
{
    float const d = time.m_fDelta;
    for (xCTrail* pTrail : m_oTank.GetTrails())
    {
        xCTVector<xCTrailPoint>& rPoints = pTrail->m_vPoints;
        // The share of speed kept this step: a delta of 0.02 with a damping of 5 keeps 0.9.
        float const k = 1.0f - d * pTrail->m_fDamping;
        for (unsigned i = rPoints.GetCount(); i-- > 0;)
        {
            xCTrailPoint& r = rPoints[i];
            r.m_fLife -= d;
            r.m_v3Speed = r.m_v3Speed * k;
            r.m_v3Pos = r.m_v3Pos + r.m_v3Speed * d;
        }
        // The oldest point goes only once its successor has expired too, because the segment
        // between them is visible while one end lives. Lives of -0.1, 0.2 and 0.5 remove nothing.
        // One point at most is dropped per step, except that a last expired pair goes together, as
        // a single point draws no segment.
        if (rPoints.GetCount() >= 2 && rPoints[0].m_fLife <= 0.0f && rPoints[1].m_fLife <= 0.0f)
        {
            if (rPoints.GetCount() == 2)
                pTrail->RemoveAllPoints();
            else
                pTrail->RemoveFirstPoint();
        }
    }
    for (_xCEmitPoint* pPoint : m_vpEmitPoints)
        pPoint->UpdateLastPoint();
    // The whole mesh changed: a lock with no change flag would leave the
    // device's copy as it was installed, and the ribbon would never show.
    _RebuildMesh(true);
}

xCRopeTrail3dObject::~xCRopeTrail3dObject()
{
    _LeaveStep();
    DestroyAllRopes();
}

void xCRopeTrail3dObject::AttachedToNode(xI3dGraphNode& node)
{
    xITrailGraphic3dObject::AttachedToNode(node);
    _JoinStep();
}

void xCRopeTrail3dObject::DetachingFromNode()
{
    _LeaveStep();
    xITrailGraphic3dObject::DetachingFromNode();
}

void xCRopeTrail3dObject::_JoinStep()
{
    xCScheduler* const pScheduler = _SchedulerOf(*this);
    if (m_bInStep || !pScheduler)
        return;
    xTRopeStep::RegisterToSchedulerT<xTRopeStep>(*pScheduler, *this, xCTStr<char>(), c_iUpdatePriority,
                                                  c_u32UpdateStepId, false);
    m_bInStep = true;
}

void xCRopeTrail3dObject::_LeaveStep()
{
    if (!m_bInStep)
        return;
    if (xCScheduler* const pScheduler = _SchedulerOf(*this))
        xTRopeStep::UnregisterFromScheduler(*pScheduler, *this, c_iUpdatePriority, c_u32UpdateStepId, false);
    m_bInStep = false;
}

// The object owns the returned rope until DestroyRope or DestroyAllRopes. The owner moves the rope
// by writing its start and end, which the step reads.
xCRopeTrail3dObject::xCRope* xCRopeTrail3dObject::CreateRope(xCVec3 const& start, xCVec3 const& end, unsigned count)
{
    if (count < 2)
    {
        xLog(xSLogLevel::Error, c_szTag, "a rope of %u points has no two ends: none is made", count);
        return nullptr;
    }
    auto* const pRope = new xCRope();
    pRope->m_v3Start = start;
    pRope->m_v3End = end;
    pRope->m_uPointCount = count;
    xCTrail& rTrail = m_oTank.AddTrail();
    rTrail.m_fLifeTime = 2.0f;
    for (unsigned i = 0; i < count; ++i)
        rTrail.m_vPoints.Add();
    // For a rope, life is a place along its length and is not aged: 5 points get 0, 0.2, 0.4, 0.6
    // and 1.
    rTrail.m_vPoints[0].m_v3Pos = start;
    rTrail.m_vPoints[0].m_fLife = 0.0f;
    rTrail.m_vPoints[count - 1].m_v3Pos = end;
    rTrail.m_vPoints[count - 1].m_fLife = 1.0f;
    for (unsigned i = 2; i < count; ++i)
    {
        float const c = float(i - 1) / float(count);
        rTrail.m_vPoints[i - 1].m_fLife = c;
        rTrail.m_vPoints[i - 1].m_v3Pos = start * (c / 2.0f) + end * (1.0f - c / 2.0f);
    }
    rTrail.ComputeBounds();
    pRope->m_pTrail = &rTrail;
    m_vpRopes.AddCopy(pRope);
    return pRope;
}

void xCRopeTrail3dObject::DestroyRope(xCRope& rope)
{
    unsigned const uIndex = m_vpRopes.Find(&rope);
    // A rope not in the list is left alone and not deleted, since this object does not own it.
    if (uIndex == xCt::uMax)
        return;
    m_vpRopes.Remove(uIndex);
    if (rope.m_pTrail)
        m_oTank.RemoveTrail(*rope.m_pTrail);
    delete &rope;
}

void xCRopeTrail3dObject::DestroyAllRopes()
{
    // Ends because DestroyRope takes each listed rope out; working from the back avoids shifting
    // the others.
    while (!m_vpRopes.IsEmpty())
        DestroyRope(*m_vpRopes[m_vpRopes.GetCount() - 1]);
}

void xCRopeTrail3dObject::_UpdateNodeCallback(xSTime const& time)
{
    float const d = time.m_fDelta;
    bool bAnyPoints = false;
    for (xCRope* pRope : m_vpRopes)
    {
        xCTrail* const pTrail = pRope->m_pTrail;
        if (!pTrail || pTrail->m_vPoints.IsEmpty())
            continue;
        bAnyPoints = true;
        xCTVector<xCTrailPoint>& rPoints = pTrail->m_vPoints;
        // Both counts can be changed from outside, through the rope's public field and GrabTank,
        // so the smaller one bounds the loops.
        unsigned const uCount = std::min(pRope->m_uPointCount, rPoints.GetCount());
        if (uCount < 2)
            continue;
        m_oTank.Lock();
        rPoints[0].m_v3Pos = pRope->m_v3Start;
        rPoints[0].m_fLife = 0.0f;
        rPoints[uCount - 1].m_v3Pos = pRope->m_v3End;
        rPoints[uCount - 1].m_fLife = 1.0f;
        // How taut the rope is: ends 5 apart on a rest length of 10 give 0.5, and 1 is fully
        // stretched.
        float const fRatio = (pRope->m_v3End - pRope->m_v3Start).GetNorm() / pRope->m_fRestLength;
        if (uCount >= 3)
        {
            // The pull towards the middle of the two neighbours, quick for a taut rope and slow
            // for a slack one. With a delta of 0.02 and a ratio of 0.5, k is 1 * 0.5 + 0.5 * 0.06
            // = 0.53: each neighbour weighs 0.265 and the point itself 0.47, which add up to 1.
            float const k = std::min(d * 50.0f, 1.0f) * fRatio + (1.0f - fRatio) * (d * 3.0f);
            // Works in place, so each point already sees the new position of the one before it;
            // changing the direction would change the motion.
            for (unsigned j = 1; j + 1 < uCount; ++j)
                rPoints[j].m_v3Pos = (rPoints[j - 1].m_v3Pos + rPoints[j + 1].m_v3Pos) * (k / 2.0f) +
                                     rPoints[j].m_v3Pos * (1.0f - k);
            // A separate pass, since a side needs the settled positions of both neighbours. It is
            // the chord between them turned a quarter in the XY plane: (3, 4, 0) gives (0.8,
            // -0.6). The side's Z is left as it is.
            for (unsigned j = 1; j + 1 < uCount; ++j)
            {
                xCVec3 const c = rPoints[j + 1].m_v3Pos - rPoints[j - 1].m_v3Pos;
                float const fSquare = c.GetSquareNorm();
                xCVec3& rSide = rPoints[j].m_v3Side;
                // Neighbours that almost coincide give no direction, and dividing by their
                // distance would blow up.
                if (fSquare > 0.000003f)
                {
                    float const fLength = std::sqrt(fSquare);
                    rSide.m_fX = c.m_fY / fLength;
                    rSide.m_fY = -c.m_fX / fLength;
                }
                else
                    rSide.m_fX = rSide.m_fY = 0.0f;
            }
        }
        // An end has no neighbour on one side, so it borrows the side of the point next to it.
        rPoints[0].m_v3Side = rPoints[1].m_v3Side;
        rPoints[uCount - 1].m_v3Side = rPoints[uCount - 2].m_v3Side;
        m_oTank.Unlock();
        pTrail->ComputeBounds();
    }
    // Without ropes, a mesh that still has vertices is rebuilt to remove what was last drawn.
    if (bAnyPoints || (GetMeshBuffer() && GetMeshBuffer()->GetTriMesh().GetNbVertices() != 0))
        _RebuildMesh(true);
}
