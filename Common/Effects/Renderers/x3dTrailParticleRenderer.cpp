// The trail renderer: registration, stored form and the emit points it
// moves with the particles.
#include "Common/Effects/Renderers/x3dTrailParticleRenderer.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Drawing/xImDrawOpt.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Render/Geometry/xMeshBuffer.h"
#include "Common/Effects/Objects/xParticlesEmitter3dObject.h"
#include "Common/Render/Geometry/xParticleTank.h"
#include "Common/Render/Scene/x3dGraphNode.h"
#include "Common/Render/Shading/xMaterial.h"

#include <cmath>

// Draws trails by giving each living particle an emit point in m_oTrails and moving it along on
// every Render. Update advances the trails while particles live and drops the points once none are
// left. The trail object owns the points; the renderer keeps only their addresses, one per slot,
// beside the random number that tells which particle the slot last held. A point must therefore be
// removed from the trail object before its address is dropped. The settings supply the material,
// without which nothing is drawn, and the trail's measures.
xREGISTER_CLASS(xC3dTrailParticleRendererSettings);
xREGISTER_CLASS(xC3dTrailParticleRenderer);

namespace
{
bool _IsAlive(xCParticleTankSprite const& r) { return r.m_fLife > 0.0f && r.m_v2HalfSize.m_fX > 0.0f; }
} // namespace

void xC3dTrailParticleRendererSettings::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Trail Fx"_xs).Icon(xIcons::Particle).Version(1, 1);
    xMETA_PROPERTY(oClass, 0x07ED8AB8, Ui_GetMaterial, Ui_SetMaterial);
    xMETA_ATTRIBUTE(oClass, 0x07EDAAC3, m_fSegmentLengthMax).SetUnit(xCUnit::M);
    xMETA_ATTRIBUTE(oClass, 0x07EDAAC6, m_v3TrailFront);
    xMETA_ATTRIBUTE(oClass, 0x07EDAF8A, m_fPersistence).SetUnit(xCUnit::M);
    xMETA_ATTRIBUTE(oClass, 0x07EDAF8B, m_fSizeFactor).SetUnit(xCUnit::Ratio);
}

xC3dTrailParticleRendererSettings::xC3dTrailParticleRendererSettings() : m_oMaterialRef(xTGetMetaClassOf<xCMaterial>())
{
}

bool xC3dTrailParticleRendererSettings::Serialize(xISerializer& serializer)
{
    bool const bSaving = serializer.IsSaving();
    if (!xI3dParticleRendererSetting::Serialize(serializer) || !m_oMaterialRef.Serialize(serializer, "") ||
        !serializer.Serialize(m_fSegmentLengthMax, "") || !m_v3TrailFront.Serialize(serializer, "") ||
        !serializer.Serialize(m_fPersistence, ""))
        return false;
    // The size factor came with minor 1; older data ends before it, and the member keeps the value
    // it had.
    if ((bSaving || serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion() >= 1) &&
        !serializer.Serialize(m_fSizeFactor, ""))
        return false;
    if (!bSaving)
    {
        // Values that are not numbers would poison every trail point.
        if (!std::isfinite(m_fSegmentLengthMax))
            m_fSegmentLengthMax = 1.0f;
        // The test catches infinities as well as NaN, but zero and negative numbers pass through
        // unchanged.
        if (!std::isfinite(m_fPersistence))
            m_fPersistence = 1.0f;
        if (!std::isfinite(m_fSizeFactor))
            m_fSizeFactor = 1.0f;
        // Only the reference is stored, so the material itself is loaded here. The argument is a
        // copy because the setter overwrites the member it came from.
        Ui_SetMaterial(xCResourceRef(m_oMaterialRef));
    }
    return true;
}

xIMetaClass* xC3dTrailParticleRendererSettings::GetRuntimeClass() const
{
    return xCTRegisterClass<xC3dTrailParticleRenderer>::MetaClass();
}

void xC3dTrailParticleRendererSettings::Ui_SetMaterial(xCResourceRef const& reference)
{
    // The old material is let go first, so an empty reference leaves the handle null and Render
    // then returns false.
    m_pMaterial.Release();
    // The reference is rebuilt from archive and path with the material class, whatever class the
    // given one carried.
    m_oMaterialRef = xCResourceRef(reference.GetArchiveName(), reference.GetPath(), xTGetMetaClassOf<xCMaterial>());
    if (!m_oMaterialRef.IsEmpty())
        _xLoadResourceByType(m_oMaterialRef, *xTGetMetaClassOf<xCMaterial>(), m_pMaterial.GrabBaseHandle(),
                             &xCRscRequest::DefaultMaterial, nullptr);
}

void xC3dTrailParticleRendererSettings::SetMaterial(xCTResourcePtr<xCMaterial> const& material)
{
    // The stored reference is left as it was, so a material set this way is not what Serialize
    // writes.
    m_pMaterial = material;
}

xC3dTrailParticleRenderer::~xC3dTrailParticleRenderer() { _RemoveAll(); }

void xC3dTrailParticleRenderer::_RemoveAll()
{
    // Null entries are slots without a living particle. The destructor can call this because
    // members outlive its body.
    for (xCTrailEmitPoint* pPoint : m_vpEmitPoints)
        if (pPoint)
            m_oTrails.RemoveEmitPoint(*pPoint, false);
    m_vpEmitPoints.Clear();
    m_vuRandoms.Clear();
}

void xC3dTrailParticleRenderer::Update(xCParticleTank const& tank, xSTime const& time)
{
    if (tank.m_uLivingCount != 0)
        m_oTrails._UpdateNodeCallback(time);
    else
        _RemoveAll();
}

bool xC3dTrailParticleRenderer::Render(xIDrawPrimitiveHandler& handler, xI3dGraphNode& node,
                                       xCParticlesEmitter3dObject& object)
{
    auto const* const pSetting = static_cast<xC3dTrailParticleRendererSettings const*>(m_pSettings);
    if (!pSetting || pSetting->GetMaterial().IsNull())
        return false;
    m_oTrails.SetMaterial(pSetting->GetMaterial());
    xCParticleTank const& rTank = object.GetTank();
    unsigned const uSlots = rTank.GetSlotCount();
    // Points of vanished slots leave the trail object before the list is cut, since afterwards
    // their addresses would be lost.
    for (unsigned i = uSlots; i < m_vpEmitPoints.GetCount(); ++i)
        if (m_vpEmitPoints[i])
            m_oTrails.RemoveEmitPoint(*m_vpEmitPoints[i], false);
    while (m_vpEmitPoints.GetCount() > uSlots)
        m_vpEmitPoints.Remove(m_vpEmitPoints.GetCount() - 1);
    while (m_vuRandoms.GetCount() > uSlots)
        m_vuRandoms.Remove(m_vuRandoms.GetCount() - 1);
    while (m_vpEmitPoints.GetCount() < uSlots)
        m_vpEmitPoints.AddCopy(nullptr);
    while (m_vuRandoms.GetCount() < uSlots)
        m_vuRandoms.AddCopy(0u);

    bool const bLocal = object.GetUseLocalTransform();
    // Local trails keep particle positions as they are and draw under the emitter's node.
    // Otherwise points are placed in world space and drawn under the root, so moving the node does
    // not drag along the trail already laid.
    xCMatrix4 const m4Place = bLocal ? xCMatrix4() : node.GetWorldMatrix();
    xI3dGraphNode* pDrawNode = &node;
    if (!bLocal && node.GetRootNode())
        pDrawNode = node.GetRootNode();

    xCParticleTankSprite const* const pParticles = rTank.GetParticles();
    for (unsigned i = 0; i < uSlots; ++i)
    {
        xCParticleTankSprite const& r = pParticles[i];
        xCTrailEmitPoint*& rpPoint = m_vpEmitPoints[i];
        if (!_IsAlive(r))
        {
            if (rpPoint)
                m_oTrails.RemoveEmitPoint(*rpPoint, false);
            rpPoint = nullptr;
            // Clearing the number along with the point makes the slot look new to the next
            // particle.
            m_vuRandoms[i] = 0;
            continue;
        }
        if (rpPoint && r.m_uRandom != m_vuRandoms[i])
        {
            // Another particle in the slot: its trail starts anew.
            m_oTrails.RemoveEmitPoint(*rpPoint, true);
            rpPoint = nullptr;
        }
        // Persistence is handed over only when a point is created, so a changed setting reaches
        // later points only. Segment length and size factor are read again on every Render.
        if (!rpPoint)
            rpPoint = &m_oTrails.AddEmitPoint(pSetting->m_fPersistence, 1.0f);
        m_vuRandoms[i] = r.m_uRandom;
        rpPoint->SetPos(m4Place.TransformPoint(r.m_v3Pos));
        rpPoint->m_fSegmentLength = pSetting->m_fSegmentLengthMax;
        // The side is at right angles to both motion and front, with length size factor times half
        // width. Speed (0, 0, 5) and front (0, 1, 0) give w = (-5, 0, 0) and a square of 25; with
        // factor 2 and half width 0.5 the scale is 1 / 5, so the side is (-1, 0, 0).
        xCVec3 const w = r.m_v3Speed.Cross(pSetting->m_v3TrailFront);
        float const fSquare = w.GetSquareNorm();
        // A particle at rest or moving along the front gives almost no cross product. The point
        // then keeps its earlier side, which avoids dividing by a length near zero.
        if (fSquare > 3e-6f)
            rpPoint->m_v3Side = w * (pSetting->m_fSizeFactor * r.m_v2HalfSize.m_fX / std::sqrt(fSquare));
        rpPoint->m_cColor = r.m_cColor;
    }
    // The trail object sits on no node of its own: it draws under the chosen one.
    return m_oTrails._Insert(handler, *pDrawNode);
}

void xC3dTrailParticleRenderer::DebugDraw(xCImRenderer& renderer, xCDebugDrawInfo const&, xI3dGraphNode const* node) const
{
    // Slots whose particle was dead at the last Render hold null and show no sphere.
    for (xCTrailEmitPoint const* pPoint : m_vpEmitPoints)
        if (pPoint)
        {
            xCVec3 const v3At = node ? node->GetWorldMatrix().TransformPoint(pPoint->m_v3Pos) : pPoint->m_v3Pos;
            renderer.DrawSphere(v3At, 0.1f, xCImDrawOpt::DefaultValues);
        }
}
