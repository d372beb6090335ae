// The sphere-physics engine: registration, stepping, contacts, sleeping,
// ray casts and debug drawing.
#include "Common/Physics/xPhysicEngine.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Diagnostics/xAssertion.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/Volumes/xIntersect.h"
#include "Common/Math/Volumes/xPartitioning.h"
#include "Common/Physics/xCollisionInfo.h"
#include "Common/Physics/xDynamicSphere.h"
#include "Common/Physics/xGrindBar.h"
#include "Common/Physics/xPhysicEmitter.h"
#include "Common/Physics/xStaticOBox.h"
#include "Common/Physics/xStaticOCylinder.h"
#include "Common/Physics/xStaticSphere.h"

#include <algorithm>

// Steps the registered dynamic spheres and reports their contacts. Update splits the frame of each
// enabled sphere into sub-steps; each one runs the sleep test, the move, gravity and then the
// contacts. These come from the partitioning's traverser when one is set, otherwise from a walk
// over all lists, and both ways end in xPhysicalObjectCollide, which informs the two objects. The
// engine only points at its objects, so they must unregister before they die, and never during an
// update. Ray casts use the partitioning alone and hit only oriented boxes.
xREGISTER_CLASS(xCPhysicEngine);

xCColor const xCPhysicEngine::mc_oDynamicImRDrawColor = xColors::Green;
xCColor const xCPhysicEngine::mc_oFrozenDynamicImRDrawColor = xColors::Cyan;

namespace
{
// The longest step is a share of the radius, and the speed that sizes it is
// clamped.
constexpr float c_fStepShareOfRadius = 0.95f;
// Bounds the number of sub-steps. Only the size of a step uses the clamped speed; Move uses the
// real one.
constexpr float c_fMaxStepSpeed = 100.0f;
// The sleep speed that keeps a sphere awake forever.
constexpr float c_fNeverSleep = -3.0f;
constexpr float c_fAsleep = -1.0f;
constexpr float c_fSameCentre = 0.001f;
// Compared with a squared distance, so it stands for about the same 0.001 as c_fSameCentre.
constexpr float c_fOnSurface = 1.0000001e-6f;

// What one traversal of a sphere's neighbours carries.
struct xSTraverseRecord
{
    // Both pointers refer to the caller's locals and objects, and hold only for the duration of
    // the traversal.
    xSTime const* m_pTime;
    xCDynamicSphere* m_pSphere;
};

template <class T>
void _RemoveFirst(xCTVector<T*>& list, T& object)
{
    // An object that is not in the list is passed over, so unregistering it does no harm to the
    // list.
    unsigned const uIndex = list.Find(&object);
    if (uIndex != xCt::uMax)
        list.Remove(uIndex);
}

bool _CanMeet(xCDynamicSphere const& sphere, xIPhysicalObject const& other)
{
    // Equal owners never meet, two null owners included.
    return other.IsEnabled() && other.m_pOwner != sphere.m_pOwner;
}
} // namespace

// The record of one ray query.
struct _xCNearbyFoundCallback
{
    // Keeps the addresses of the end points, so both must outlive the query.
    _xCNearbyFoundCallback(xCVec3 const& from, xCVec3 const& to) : m_pFrom(&from), m_pTo(&to) {}

    static void OnAgentFound(xIPartitioningTraverser& traverser, xIPartitioningAgent& agent);

    xCVec3 const* m_pFrom;
    xCVec3 const* m_pTo;
    xIPhysicalObject* m_pHit = nullptr;
    // Starts at the far end of the segment; only a nearer hit replaces it.
    float m_fFraction = 1.0f;
};

void xCPhysicEngine::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Physic Engine"_xs).Version(1, 0);
    xMETA_PROPERTY(oClass, 0x010CC395, HasStateImRDraw, SetStateImRDraw).SetLabel("Use freeze state as color"_xs);
    xMETA_PROPERTY(oClass, 0x010CC397, GetPartitioningImRDraw, SetPartitioningImRDraw).SetLabel("Draw partitionning"_xs);
    xMETA_ATTRIBUTE(oClass, 0x010CE353, m_bObjectsImRDraw).SetLabel("Display objects"_xs);
}

// Update reads the top of the stack without a check, so the stack must never become empty.
xCPhysicEngine::xCPhysicEngine() { m_vbEnableStack.AddCopy(true); }

// ---------------------------------------------------------------------------
// Registration.

void xCPhysicEngine::_Register(xIPhysicalObject& object)
{
    object.SetEngine(this);
    if (!m_pPartitioning)
        return;
    // The object's kind becomes the agent's type, by which _Traverse later picks the cast, so the
    // kind must match the class.
    xIPartitioningAgent* const pAgent = m_pPartitioning->CreateAgent(xUInt32(object.GetAgentKind()), nullptr);
    pAgent->SetOwner(&object);
    object.SetAgent(pAgent);
    // The bounds are set before activation, so the agent does not enter the partitioning with
    // those of a fresh agent.
    object.UpdatePartitioningAgent();
    if (object.IsEnabled())
        pAgent->Activate();
}

void xCPhysicEngine::_Unregister(xIPhysicalObject& object)
{
    // Callbacks run inside the update's loops over the lists.
    xASSERT_INT_EQ(int(m_bUpdating), 0);
    if (m_pPartitioning && object.GetAgent())
    {
        m_pPartitioning->DestroyAgent(*object.GetAgent());
        // Cleared along with the engine below, so that neither a later move nor the object's
        // destructor uses them again.
        object.SetAgent(nullptr);
    }
    object.SetEngine(nullptr);
}

template <class T>
void xCPhysicEngine::_RegisterIn(xCTVector<T*>& list, T& object)
{
    _Register(object);
    list.AddCopy(&object);
}

template <class T>
void xCPhysicEngine::_UnregisterFrom(xCTVector<T*>& list, T& object)
{
    _RemoveFirst(list, object);
    _Unregister(object);
}

void xCPhysicEngine::RegisterObject(xCDynamicSphere& sphere)
{
    // A registered sphere starts awake, with its full delay ahead of it.
    sphere.m_fSleepCountdown = sphere.m_fSleepDelay;
    _RegisterIn(m_vpDynamicSpheres, sphere);
}

void xCPhysicEngine::UnregisterObject(xCDynamicSphere& sphere) { _UnregisterFrom(m_vpDynamicSpheres, sphere); }

void xCPhysicEngine::RegisterObject(xCStaticSphere& sphere) { _RegisterIn(m_vpStaticSpheres, sphere); }

void xCPhysicEngine::UnregisterObject(xCStaticSphere& sphere) { _UnregisterFrom(m_vpStaticSpheres, sphere); }

void xCPhysicEngine::RegisterObject(xCStaticOBox& box) { _RegisterIn(m_vpBoxes, box); }

void xCPhysicEngine::UnregisterObject(xCStaticOBox& box) { _UnregisterFrom(m_vpBoxes, box); }

void xCPhysicEngine::RegisterObject(xCStaticOCylinder& cylinder) { _RegisterIn(m_vpCylinders, cylinder); }

void xCPhysicEngine::UnregisterObject(xCStaticOCylinder& cylinder) { _UnregisterFrom(m_vpCylinders, cylinder); }

void xCPhysicEngine::RegisterObject(xCGrindBar& bar)
{
    // Sets only the engine and creates no agent, unlike _Register.
    bar.SetEngine(this);
    m_vpGrindBars.AddCopy(&bar);
}

void xCPhysicEngine::UnregisterObject(xCGrindBar& bar)
{
    xASSERT_INT_EQ(int(m_bUpdating), 0);
    _RemoveFirst(m_vpGrindBars, bar);
    bar.SetEngine(nullptr);
}

// The engine keeps no list of emitters and does not run their Update; lifetimes advance only when
// someone else calls it.
void xCPhysicEngine::RegisterObject(xCPhysicEmitter& emitter) { emitter._Register(*this); }

void xCPhysicEngine::UnregisterObject(xCPhysicEmitter& emitter) { emitter._Unregister(*this); }

void xCPhysicEngine::SetPartitioning(xIPartitioning* partitioning)
{
    // The traverser goes back to the partitioning that made it, before that pointer is replaced.
    if (m_pPartitioning && m_pTraverser)
        m_pPartitioning->DestroyTraverser(*m_pTraverser);
    m_pTraverser = nullptr;
    // Agents are made only in _Register, so objects registered before this call do not get one
    // from the new partitioning.
    m_pPartitioning = partitioning;
    if (m_pPartitioning)
        m_pTraverser = m_pPartitioning->CreateTraverser();
}

// ---------------------------------------------------------------------------
// Stepping.

void xCPhysicEngine::Start(xSTime const&) { m_bStarted = true; }

void xCPhysicEngine::Stop(xSTime const&) { m_bStarted = false; }

void xCPhysicEngine::Update(xSTime const& time)
{
    if (m_vbEnableStack[m_vbEnableStack.GetCount() - 1])
    {
        m_bUpdating = true;
        // Spheres registered by a callback wait for the next frame.
        unsigned const uCount = m_vpDynamicSpheres.GetCount();
        // Goes by index because a callback may register spheres, and the growing list may move its
        // storage.
        for (unsigned i = 0; i < uCount; ++i)
        {
            xCDynamicSphere& rSphere = *m_vpDynamicSpheres[i];
            if (rSphere.IsEnabled())
                _UpdateDynSphere(time, rSphere);
        }
        m_bUpdating = false;
    }
    // Runs even while stepping is disabled, so objects moved by hand are still brought up to date.
    if (m_pPartitioning)
        m_pPartitioning->Update();
}

void xCPhysicEngine::_UpdateDynSphere(xSTime const& time, xCDynamicSphere& sphere)
{
    sphere.SetFreeFlight(true);
    float fRemaining = time.m_fDelta;
    // A frame without time leaves the sphere marked as in free flight, with no contact test to
    // clear the mark.
    if (fRemaining <= 0.0f)
        return;
    // A sub-step shorter than the radius keeps a sphere from jumping over thin obstacles. With
    // radius 0.5 the limit is 0.475: at a steady speed of 50, a frame of 0.02 splits into 0.0095,
    // 0.0095 and 0.001.
    float const fLongestStep = c_fStepShareOfRadius * sphere.GetRadius();
    while (fRemaining > 0.0f)
    {
        // Read again for each sub-step, because drag, gravity and callbacks change the speed.
        float const fSpeed = std::min(sphere.m_v3Speed.GetNorm(), c_fMaxStepSpeed);
        float fStep = fRemaining;
        // A sphere without a positive radius would never end its sub-steps:
        // it moves in one.
        if (fLongestStep <= 0.0f || fRemaining * fSpeed < fLongestStep)
            fRemaining = 0.0f;
        else
        {
            // The speed cannot be zero here, since a resting sphere took the single-step branch.
            fStep = fLongestStep / fSpeed;
            fRemaining -= fStep;
        }

        // A speed above the sleep speed restarts the countdown and so also wakes a sleeping
        // sphere. At or below it the countdown runs by the sub-step; one that is already -1 stays
        // there.
        if (sphere.m_fSleepSpeed != c_fNeverSleep)
        {
            if (sphere.m_fSleepSpeed < fSpeed)
                sphere.m_fSleepCountdown = sphere.m_fSleepDelay;
            else if (sphere.m_fSleepCountdown > fStep)
                sphere.m_fSleepCountdown -= fStep;
            else
            {
                sphere.m_fSleepCountdown = c_fAsleep;
                // Leaves before move, gravity and contact tests, so a sleeping sphere gains no
                // speed from gravity. Other spheres can still hit it and wake it by giving it
                // speed.
                return;
            }
        }

        xSTime oStep;
        oStep.m_fDelta = fStep;
        // The total is the frame's, the same for all sub-steps; only the delta is that of the
        // sub-step.
        oStep.m_fTotal = time.m_fTotal;
        // The move uses the speed from before this sub-step's gravity, which takes effect in the
        // next move.
        sphere.Move(oStep);
        if (sphere.m_fGravityFactor != 0.0f)
            sphere.ApplyGravity(fStep);

        if (m_pTraverser)
        {
            if (sphere.GetAgent())
            {
                xSTraverseRecord oRecord{&oStep, &sphere};
                // The traversal is finished when the call returns, so the record can live on the
                // stack.
                m_pTraverser->TraverseAgentNearbies(&_Traverse, *sphere.GetAgent(), &oRecord);
            }
        }
        else if (!_CollideWithAll(oStep, time, sphere))
            return;
    }
}

bool xCPhysicEngine::_CollideWithAll(xSTime const& step, xSTime const& frame, xCDynamicSphere& sphere)
{
    // Counts are read again after each test: objects a callback registers
    // are met in the same pass.
    for (unsigned i = 0; i < m_vpDynamicSpheres.GetCount(); ++i)
    {
        // Checked before each test, because the previous callback may have disabled the sphere;
        // false then ends its remaining sub-steps too.
        if (!sphere.IsEnabled())
            return false;
        xCDynamicSphere& rOther = *m_vpDynamicSpheres[i];
        // A pair of moving spheres is tested from both sides, once in the update of each, so a
        // callback can run twice in a frame for a lasting overlap.
        if (&rOther != &sphere && _CanMeet(sphere, rOther))
            _Collide(step, sphere, rOther);
    }
    for (unsigned i = 0; i < m_vpStaticSpheres.GetCount(); ++i)
    {
        if (!sphere.IsEnabled())
            return false;
        if (_CanMeet(sphere, *m_vpStaticSpheres[i]))
            _Collide(step, sphere, *m_vpStaticSpheres[i]);
    }
    for (unsigned i = 0; i < m_vpBoxes.GetCount(); ++i)
    {
        if (!sphere.IsEnabled())
            return false;
        if (_CanMeet(sphere, *m_vpBoxes[i]))
            _Collide(step, sphere, *m_vpBoxes[i]);
    }
    for (unsigned i = 0; i < m_vpCylinders.GetCount(); ++i)
    {
        if (!sphere.IsEnabled())
            return false;
        if (_CanMeet(sphere, *m_vpCylinders[i]))
            _Collide(step, sphere, *m_vpCylinders[i]);
    }
    for (unsigned i = 0; i < m_vpGrindBars.GetCount(); ++i)
    {
        if (!sphere.IsEnabled())
            return false;
        _CollideGrindBar(frame, sphere, *m_vpGrindBars[i]);
    }
    return true;
}

void xCPhysicEngine::_Traverse(xIPartitioningTraverser& traverser, xIPartitioningAgent& agent)
{
    xSTraverseRecord const& rRecord = *static_cast<xSTraverseRecord const*>(traverser.GetUserData());
    xCDynamicSphere& rSphere = *rRecord.m_pSphere;
    // An earlier callback of the same traversal may have disabled the sphere.
    if (!rSphere.IsEnabled())
        return;
    xIPhysicalObject* const pOther = static_cast<xIPhysicalObject*>(agent.GetOwner());
    // Agents without an owner, or with the same owner as the sphere, make no contact.
    if (!pOther || pOther->m_pOwner == rSphere.m_pOwner)
        return;
    switch (agent.GetType())
    {
    case eAgentOBox:
        _Collide(*rRecord.m_pTime, rSphere, static_cast<xCStaticOBox&>(*pOther));
        break;
    case eAgentOCylinder:
        _Collide(*rRecord.m_pTime, rSphere, static_cast<xCStaticOCylinder&>(*pOther));
        break;
    case eAgentStaticSphere:
        _Collide(*rRecord.m_pTime, rSphere, static_cast<xCStaticSphere&>(*pOther));
        break;
    case eAgentGrindBar:
        _CollideGrindBar(*rRecord.m_pTime, rSphere, static_cast<xCGrindBar&>(*pOther));
        break;
    case eAgentReserved:
        break;
    // Any type without a case of its own is taken for a dynamic sphere, so a new kind of object
    // needs a case here before it is registered.
    default:
        _Collide(*rRecord.m_pTime, rSphere, static_cast<xCDynamicSphere&>(*pOther));
        break;
    }
}

// ---------------------------------------------------------------------------
// Pair tests.

void xPhysicalObjectCollide(xIPhysicalObject& a, xIPhysicalObject& b, xCVec3 const& point, xCVec3 const& normal,
                            float depth, xSTime const& time)
{
    // Both records are filled before either object is told, because the point may be a reference
    // to the position of a, which a.Collide can change.
    xCCollisionInfo oA;
    oA.m_v3Normal = normal;
    oA.m_v3Penetration = normal * -depth;
    oA.m_v3ContactPoint = point;
    oA.m_oTime = time;
    oA.m_pObject = &a;
    oA.m_pOther = &b;
    xCCollisionInfo oB;
    oB.m_v3Normal = -normal;
    oB.m_v3Penetration = normal * depth;
    oB.m_v3ContactPoint = point;
    oB.m_oTime = time;
    oB.m_pObject = &b;
    oB.m_pOther = &a;
    // The second object is told even if the first one's callback disabled or moved something.
    a.Collide(oA);
    b.Collide(oB);
}

void xCPhysicEngine::_Collide(xSTime const& time, xCDynamicSphere& sphere, xCDynamicSphere& other)
{
    xCVec3 const& p = sphere.GetPosition();
    float const r = sphere.GetRadius();
    float const fReach = r + other.GetRadius();
    xCVec3 const v3Offset = p - other.GetPosition();
    float const d = v3Offset.GetNorm();
    if (d < c_fSameCentre)
    {
        // Centres this close give no usable direction, and dividing by the distance would blow up,
        // so the X axis serves as the normal.
        xPhysicalObjectCollide(sphere, other, p, xCVec3::UnitX, 0.5f * fReach, time);
        return;
    }
    if (d >= fReach)
        return;
    xCVec3 const n = v3Offset / d;
    float const fOverlap = fReach - d;
    // The contact lies in the middle of the overlap, so each sphere gives way by half. With radii
    // 0.5 and distance 0.8 the overlap is 0.2, the contact is 0.4 from both centres, and Collide
    // can push each by 0.1.
    xPhysicalObjectCollide(sphere, other, p - n * (r - fOverlap / 2.0f), n, fOverlap / 2.0f, time);
}

void xCPhysicEngine::_Collide(xSTime const& time, xCDynamicSphere& sphere, xCStaticSphere& other)
{
    xCVec3 const& p = sphere.GetPosition();
    float const fReach = sphere.GetRadius() + other.m_fRadius;
    xCVec3 const v3Offset = p - other.m_v3Center;
    float const d = v3Offset.GetNorm();
    if (d < c_fSameCentre)
    {
        xPhysicalObjectCollide(sphere, other, p, xCVec3::UnitX, 0.5f * fReach, time);
        return;
    }
    if (d >= fReach)
        return;
    xCVec3 const n = v3Offset / d;
    // The contact lies on the static sphere's surface, so the moving one does all the yielding.
    // For a static radius of 2 at the origin and a sphere of 0.5 at (2.3, 0, 0), the contact is
    // (2, 0, 0) and Collide can push it by 0.2 to 2.5.
    xPhysicalObjectCollide(sphere, other, other.m_v3Center + n * other.m_fRadius, n, d - other.m_fRadius, time);
}

namespace
{
// Against the nearest point of a box or a cylinder.
void _CollideWithNearest(xSTime const& time, xCDynamicSphere& sphere, xIPhysicalObject& other, xCVec3 const& nearest)
{
    xCVec3 const& p = sphere.GetPosition();
    float const r = sphere.GetRadius();
    xCVec3 const v3Offset = p - nearest;
    float const e = v3Offset.GetSquareNorm();
    // When the centre coincides with the nearest point there is no direction to normalize, so the
    // X axis is used.
    if (e < c_fOnSurface)
    {
        xPhysicalObjectCollide(sphere, other, nearest, xCVec3::UnitX, r, time);
        return;
    }
    // Comparing squares leaves the square root to real contacts. Mere touching does not count.
    if (e >= r * r)
        return;
    float const d = std::sqrt(e);
    xPhysicalObjectCollide(sphere, other, nearest, v3Offset / d, d - r, time);
}
} // namespace

void xCPhysicEngine::_Collide(xSTime const& time, xCDynamicSphere& sphere, xCStaticOBox& box)
{
    xCVec3 v3Nearest;
    box.ComputeNearestPoint(sphere.GetPosition(), v3Nearest);
    // The nearest point is a local copy, so callbacks that move the sphere or the box do not
    // affect it.
    _CollideWithNearest(time, sphere, box, v3Nearest);
}

void xCPhysicEngine::_Collide(xSTime const& time, xCDynamicSphere& sphere, xCStaticOCylinder& cylinder)
{
    xCVec3 v3Nearest;
    cylinder.ComputeNearestPoint(sphere.GetPosition(), v3Nearest);
    _CollideWithNearest(time, sphere, cylinder, v3Nearest);
}

void xCPhysicEngine::_CollideGrindBar(xSTime const& time, xCDynamicSphere& sphere, xCGrindBar& bar)
{
    xCVec3 const& p = sphere.GetPosition();
    float const r = sphere.GetRadius();
    xCBox3 const& rBounds = bar.GetBounding();
    xCVec3 v3Clamped;
    for (xUInt i = 0; i < 3; ++i)
    {
        // Clamping gives the box point nearest the centre. With radius 0.5, a centre at x = 3 and
        // a box ending at 2.2, the gap of 0.8 rejects the bar on the first axis.
        v3Clamped[i] = std::clamp(p[i], rBounds.m_v3Min[i], rBounds.m_v3Max[i]);
        if (std::abs(v3Clamped[i] - p[i]) > r)
            return;
    }
    // The gaps may each fit and still be too long together: 0.4 on two axes makes about 0.57,
    // beyond a radius of 0.5.
    if ((v3Clamped - p).GetSquareNorm() > r * r)
        return;
    xCLine3d const& rLine = bar.m_oLine;
    // Starting at 1 pairs each point with the one before it; a line with fewer than two points
    // makes no contact.
    for (xUInt i = 1; i < rLine.GetPointsCount(); ++i)
    {
        xCVec3 v3Exit, v3Entry;
        if (!xIntersect::LineSphere(rLine.GetPoint(i - 1), rLine.GetPoint(i), p, r, &v3Exit, &v3Entry))
            continue;
        // When both points lie on the sphere, the middle of the chord is the point of the line
        // nearest the centre.
        xCVec3 const m = (v3Exit + v3Entry) / 2.0f;
        xCVec3 const v3Offset = p - m;
        float const d = v3Offset.GetNorm();
        // A bar through the centre has no direction of its own.
        xCVec3 const n = d < c_fSameCentre ? xCVec3::UnitX : v3Offset / d;
        xPhysicalObjectCollide(sphere, bar, m, n, r - d, time);
        // Only the first segment that hits counts, so a sphere at a corner of the line gets one
        // contact, not two.
        return;
    }
}

// ---------------------------------------------------------------------------
// Ray casts.

void _xCNearbyFoundCallback::OnAgentFound(xIPartitioningTraverser& traverser, xIPartitioningAgent& agent)
{
    _xCNearbyFoundCallback& rQuery = *static_cast<_xCNearbyFoundCallback*>(traverser.GetUserData());
    xIPhysicalObject* const pObject = static_cast<xIPhysicalObject*>(agent.GetOwner());
    // Everything but oriented boxes is transparent to rays, as are agents without an owner.
    if (!pObject || agent.GetType() != xCPhysicEngine::eAgentOBox)
        return;
    xCStaticOBox& rBox = static_cast<xCStaticOBox&>(*pObject);
    // The segment is taken into the box's own frame, where the box is axis-aligned. Fractions
    // along the segment are the same in both frames, so hits on different boxes can be compared.
    xCVec3 const v3From = rBox.GetMatrix().OrthoInvTransformPoint(*rQuery.m_pFrom);
    xCVec3 const v3To = rBox.GetMatrix().OrthoInvTransformPoint(*rQuery.m_pTo);
    float fFraction = 1.0f;
    // The strict comparison keeps the first of two equal hits and leaves out one exactly at the
    // end point, where the fraction is 1.
    if (rBox.GetBox().IntersectsSegment(v3From, v3To, &fFraction) && fFraction < rQuery.m_fFraction)
    {
        rQuery.m_fFraction = fFraction;
        rQuery.m_pHit = &rBox;
    }
}

namespace
{
void _SpanAgent(xIPartitioningAgent& agent, xCVec3 const& from, xCVec3 const& to)
{
    // The box is grown from the first point, so the end points may come in any order.
    xCBox3 oBox(from, from);
    oBox.Extend(to);
    agent.UpdateBoundingAlignedBox(oBox);
}
} // namespace

xIPhysicalObject* xCPhysicEngine::_RayCast(xIPartitioningAgent& agent, xIPartitioningTraverser& traverser,
                                           xCVec3 const& from, xCVec3 const& to, float* fraction)
{
    _xCNearbyFoundCallback oQuery(from, to);
    traverser.TraverseAgentNearbies(&_xCNearbyFoundCallback::OnAgentFound, agent, &oQuery);
    // Without a hit the caller's fraction is left untouched.
    if (oQuery.m_pHit && fraction)
        *fraction = oQuery.m_fFraction;
    return oQuery.m_pHit;
}

xIPhysicalObject* xCPhysicEngine::RayCast(xCVec3 const& from, xCVec3 const& to, float* fraction)
{
    // Creates and destroys an agent and a traverser for each call; a caller with many rays can
    // keep a ray-cast agent and reuse it.
    xCRayCastAgent* const pAgent = CreateRayCastAgent();
    if (!pAgent)
        return nullptr;
    xIPhysicalObject* const pHit = pAgent->RayCast(from, to, fraction);
    DestroyRayCastAgent(*pAgent);
    return pHit;
}

xCRayCastAgent* xCPhysicEngine::CreateRayCastAgent()
{
    // Ray casts depend on the partitioning: without one there is no agent, and RayCast reports no
    // hit.
    if (!m_pPartitioning)
        return nullptr;
    xCRayCastAgent* const pAgent = new xCRayCastAgent();
    pAgent->m_pAgent = m_pPartitioning->CreateAgent(eAgentRayCast, nullptr);
    pAgent->m_pTraverser = m_pPartitioning->CreateTraverser();
    pAgent->m_pEngine = this;
    return pAgent;
}

void xCPhysicEngine::DestroyRayCastAgent(xCRayCastAgent& agent)
{
    // Agent and traverser go back to the current partitioning, so a ray-cast agent has to be
    // destroyed before the partitioning that made it is replaced.
    if (m_pPartitioning)
    {
        if (agent.m_pTraverser)
            m_pPartitioning->DestroyTraverser(*agent.m_pTraverser);
        if (agent.m_pAgent)
            m_pPartitioning->DestroyAgent(*agent.m_pAgent);
    }
    delete &agent;
}

xIPhysicalObject* xCPhysicEngine::RayCast(xCRayCastAgent& agent, xCVec3 const& from, xCVec3 const& to, float* fraction)
{
    return agent.RayCast(from, to, fraction);
}

xIPhysicalObject* xCRayCastAgent::RayCast(xCVec3 const& from, xCVec3 const& to, float* fraction)
{
    if (!m_pAgent || !m_pTraverser)
        return nullptr;
    // The agent must cover the new segment before the traversal, because its bounds decide which
    // boxes are found.
    _SpanAgent(*m_pAgent, from, to);
    return xCPhysicEngine::_RayCast(*m_pAgent, *m_pTraverser, from, to, fraction);
}

void xCRayCastAgent::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    if (m_pAgent)
        m_pAgent->DebugDraw(renderer, info);
}

// ---------------------------------------------------------------------------
// Geometry helpers.

bool xCPhysicEngine::HalfSpaceTest(xCVec3 const& p, xCVec3 const& a, xCVec3 const& b, xCVec3 const& c)
{
    // The order of the points chooses the side: for (0, 0, 0), (1, 0, 0), (0, 1, 0) the normal is
    // (0, 0, 1), so points with positive z pass. Points on the plane fail, and so does every point
    // if the three lie on one line.
    xCVec3 const n = (a - b).Cross(a - c);
    return p.Dot(n) > a.Dot(n);
}

bool xCPhysicEngine::IntersectionLineCircle(xCVec3 const& p0, xCVec3 const& p1, xCVec3 const& centre,
                                            xCVec3 const& normal, float radius, float width, float& t)
{
    return xIntersect::LineCircle(p0, p1, centre, normal, radius, width, t);
}

// ---------------------------------------------------------------------------
// Drawing.

void xCPhysicEngine::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    // The master switch; the object and partitioning switches below work independently of each
    // other.
    if (!m_bDebugDraw)
        return;
    if (m_bObjectsImRDraw)
    {
        for (xCDynamicSphere const* pSphere : m_vpDynamicSpheres)
        {
            pSphere->DebugDraw(renderer, info);
            // The dynamic spheres also show their agents' bounds, which makes an agent that lags
            // behind its sphere visible.
            if (pSphere->GetAgent())
                pSphere->GetAgent()->DebugDraw(renderer, info);
        }
        for (xCStaticSphere const* pSphere : m_vpStaticSpheres)
            pSphere->DebugDraw(renderer, info);
        for (xCStaticOBox const* pBox : m_vpBoxes)
            pBox->DebugDraw(renderer, info);
        for (xCStaticOCylinder const* pCylinder : m_vpCylinders)
            pCylinder->DebugDraw(renderer, info);
    }
    if (m_bPartitioningImRDraw && m_pPartitioning)
        m_pPartitioning->DebugDraw(renderer, info);
}
