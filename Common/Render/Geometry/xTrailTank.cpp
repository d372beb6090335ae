// The trail tank: its trails, released list, stored form, mesh and its
// installation through the render module.
#include "Common/Render/Geometry/xTrailTank.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xLibrary.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Render/Module/xRenderModule.h"

#include <cmath>

// Owns a set of ribbon trails through m_vpTrails and turns them into one triangle mesh. A trail
// that is no longer fed stays in m_vpTrails and is also linked into the released list, from which
// AddOrRecycleTrail takes it back once it has no points. The links live in the trails themselves,
// so a trail must leave that list before it is deleted. Install and Uninstall pass the tank to the
// render module.
xREGISTER_CLASS(xCTrailTank);

xCTLibrary<xCTrailTank> g_oTrailTankLibrary(true);

namespace
{
constexpr char c_szTag[] = "xTrailTank";

// The +side edge gets texture v 1 and the -side edge v 0, while u runs along the trail. The caller
// provides room for two vertices.
void _SetPair(xSVertex* vertices, xCVec3 const& pos, xCVec3 const& side, xCColor const& color, float u)
{
    vertices[0].m_v3Position = pos + side;
    vertices[0].m_v2TexCoord = xCVec2(u, 1.0f);
    vertices[0].m_oColor = color;
    vertices[1].m_v3Position = pos - side;
    vertices[1].m_v2TexCoord = xCVec2(u, 0.0f);
    vertices[1].m_oColor = color;
}
} // namespace

void xCTrailTank::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("RenderTarget"_xs);
    // Its buffers are GL objects, as the particle tanks' are.
    g_oTrailTankLibrary.SetHardwareContext(EHardwareRessourceContext::eGraphics);
}

xCTrailTank::~xCTrailTank() { ClearAllTrails(); }

bool xCTrailTank::Serialize(xISerializer& serializer)
{
    bool const bSaving = serializer.IsSaving();
    if (!xIResource::Serialize(serializer) || !m_oBounds.Serialize(serializer, ""))
        return false;
    xUInt32 uTrails = m_vpTrails.GetCount();
    if (!serializer.Serialize(uTrails, ""))
        return false;
    if (!bSaving)
    {
        ClearAllTrails();
        // Checked before any trail is made, so a damaged count is not acted on.
        if (uTrails > c_uMaxStoredTrails)
        {
            xLog(xSLogLevel::Error, c_szTag, "%u stored trails: the trail tank is damaged", uTrails);
            return false;
        }
    }
    for (xUInt32 t = 0; t < uTrails; ++t)
    {
        // A loaded trail starts with life time and damping 1 and on no released list, as none of
        // these is stored.
        xCTrail& rTrail = bSaving ? *m_vpTrails[t] : AddTrail();
        xUInt32 uPoints = rTrail.m_vPoints.GetCount();
        if (!serializer.Serialize(uPoints, ""))
            return false;
        if (!bSaving)
        {
            if (uPoints > c_uMaxStoredPoints)
            {
                xLog(xSLogLevel::Error, c_szTag, "a stored trail of %u points: the trail tank is damaged", uPoints);
                return false;
            }
            // The vector is brought to the stored length first, so that the one loop below serves
            // both saving and loading.
            rTrail.m_vPoints.Clear();
            for (xUInt32 i = 0; i < uPoints; ++i)
                rTrail.m_vPoints.Add();
        }
        for (xCTrailPoint& rPoint : rTrail.m_vPoints)
            if (!rPoint.m_v3Pos.Serialize(serializer, "") || !rPoint.m_v3Side.Serialize(serializer, "") ||
                !xSTSerialize<xCColor>::Serialize(serializer, rPoint.m_cColor, "") ||
                !serializer.Serialize(rPoint.m_fLife, ""))
                return false;
        // The trail's box is not stored, so it comes from the loaded points.
        if (!bSaving)
            rTrail.ComputeBounds();
    }
    if (!bSaving)
        ++m_iChangeCount;
    return true;
}

bool xCTrailTank::ReinstallAfterHardwareContextRestored()
{
    if (!InstallResource())
        return false;
    return xIResource::ReinstallAfterHardwareContextRestored();
}

bool xCTrailTank::Install()
{
    xIRenderModule* const pModule = xIRenderModule::GetInstance();
    // Fails without a render module, whereas Uninstall then succeeds, there being nothing to undo.
    return pModule && pModule->InstallTrailTank(*this);
}

bool xCTrailTank::Uninstall()
{
    xIRenderModule* const pModule = xIRenderModule::GetInstance();
    return !pModule || pModule->UninstallTrailTank(*this);
}

xCTrail& xCTrailTank::AddTrail()
{
    // Allocated on its own, so the returned reference stays valid while m_vpTrails grows.
    auto* const pTrail = new xCTrail();
    m_vpTrails.AddCopy(pTrail);
    return *pTrail;
}

xCTrail& xCTrailTank::AddOrRecycleTrail()
{
    // A released trail may still hold points to draw, so such trails are passed over. The chosen
    // one keeps its place in m_vpTrails.
    for (xCTrail* p = m_pFirstReleased; p; p = p->m_pNextReleased)
        if (p->m_vPoints.IsEmpty())
        {
            _UnlinkReleased(*p);
            p->m_fLifeTime = 1.0f;
            p->m_fDamping = 1.0f;
            p->m_oBounds = xCBox3::Inverted;
            return *p;
        }
    return AddTrail();
}

void xCTrailTank::RecycleTrail(xCTrail& trail)
{
    // A second release would link the trail in twice and corrupt the list and its count.
    if (trail.m_pReleasedList == this)
        return;
    trail.m_pReleasedList = this;
    trail.m_pPrevReleased = nullptr;
    trail.m_pNextReleased = m_pFirstReleased;
    if (m_pFirstReleased)
        m_pFirstReleased->m_pPrevReleased = &trail;
    else
        m_pLastReleased = &trail;
    m_pFirstReleased = &trail;
    ++m_uReleasedCount;
}

void xCTrailTank::_UnlinkReleased(xCTrail& trail)
{
    if (trail.m_pReleasedList != this)
        return;
    // No previous link means the trail is the head, no next link that it is the tail. A lone trail
    // is both, and both ends become null.
    if (trail.m_pPrevReleased)
        trail.m_pPrevReleased->m_pNextReleased = trail.m_pNextReleased;
    else
        m_pFirstReleased = trail.m_pNextReleased;
    if (trail.m_pNextReleased)
        trail.m_pNextReleased->m_pPrevReleased = trail.m_pPrevReleased;
    else
        m_pLastReleased = trail.m_pPrevReleased;
    trail.m_pNextReleased = trail.m_pPrevReleased = nullptr;
    trail.m_pReleasedList = nullptr;
    --m_uReleasedCount;
}

void xCTrailTank::RemoveTrail(xCTrail& trail)
{
    // Must come before the delete, or the list would keep pointers to freed memory.
    _UnlinkReleased(trail);
    unsigned const uIndex = m_vpTrails.Find(&trail);
    if (uIndex != xCt::uMax)
        m_vpTrails.Remove(uIndex);
    delete &trail;
}

void xCTrailTank::ClearAllTrails()
{
    // Unlinking reads the trails, so it precedes the deletes. Released trails are in m_vpTrails
    // too and are freed through it.
    while (m_pFirstReleased)
        _UnlinkReleased(*m_pFirstReleased);
    for (xCTrail* pTrail : m_vpTrails)
        delete pTrail;
    m_vpTrails.Clear();
}

void xCTrailTank::BuildTriangleMesh(xSTriangleMesh& mesh, xCBox3& box) const
{
    mesh.ClearContent();
    box = xCBox3::Inverted;
    for (xCTrail const* pTrail : m_vpTrails)
    {
        xCTVector<xCTrailPoint> const& rPoints = pTrail->m_vPoints;
        unsigned const uCount = rPoints.GetCount();
        if (uCount < 2)
            continue;
        // A life time of 0 gives u = 0 instead of a division by zero.
        float const fInvLifeTime = pTrail->m_fLifeTime != 0.0f ? 1.0f / pTrail->m_fLifeTime : 0.0f;
        // Each point gives a pair of vertices: 4 points make 3 segments and 8 vertices, pair i
        // starting at 2 * i.
        xSVertex* const pVertices = mesh.AddStrip(uCount - 1, false);
        xCTrailPoint const& r0 = rPoints[0];
        xCTrailPoint const& r1 = rPoints[1];
        if (r0.m_fLife <= -0.0000001f)
        {
            // The pair sits where the life crosses 0 between the first two points.
            float const fDiff = r0.m_fLife - r1.m_fLife;
            // Lives of -0.5 and 1.5 give fDiff = -2 and t = 0.25, a quarter of the way to the
            // second point. Nearly equal lives give t = 0, which avoids dividing by almost
            // nothing.
            float const t = std::fabs(fDiff) > 0.0000001f ? r0.m_fLife / fDiff : 0.0f;
            xCColor const c(r0.m_cColor.m_fR + (r1.m_cColor.m_fR - r0.m_cColor.m_fR) * t,
                            r0.m_cColor.m_fG + (r1.m_cColor.m_fG - r0.m_cColor.m_fG) * t,
                            r0.m_cColor.m_fB + (r1.m_cColor.m_fB - r0.m_cColor.m_fB) * t,
                            r0.m_cColor.m_fA + (r1.m_cColor.m_fA - r0.m_cColor.m_fA) * t);
            _SetPair(pVertices, r0.m_v3Pos + (r1.m_v3Pos - r0.m_v3Pos) * t, r0.m_v3Side + (r1.m_v3Side - r0.m_v3Side) * t,
                     c, 0.0f);
        }
        else
            _SetPair(pVertices, r0.m_v3Pos, r0.m_v3Side, r0.m_cColor, r0.m_fLife * fInvLifeTime);
        for (unsigned i = 1; i < uCount; ++i)
            _SetPair(pVertices + 2 * i, rPoints[i].m_v3Pos, rPoints[i].m_v3Side, rPoints[i].m_cColor,
                     rPoints[i].m_fLife * fInvLifeTime);
        // Relies on the trail's box being up to date, as the points are not measured here.
        box.Extend(pTrail->m_oBounds);
    }
}
