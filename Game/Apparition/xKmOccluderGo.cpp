// Occluders: the hidden volume seen from an eye, their bounds and the
// scene's list.
#include "Game/Apparition/xKmOccluderGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Values/xAxisFreedom.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Game/App/xKmIcons.h"
#include "Game/Props/xKmGameCategory.h"
#include "Game/Scene/xKmGameScene.h"

// Turns a flat rectangle, lying in the object's local XY plane, into the volume it hides from an
// eye. The half size and m_m4Initial are the source of the rest: loading, moving, turning and
// registering recompute the cached world box from them, and BuildOccluder derives its planes from
// them for the eye it is given. Registration puts the object in the scene's list, and
// unregistration or destruction takes it out.
xREGISTER_CLASS(xCKmOccluderGo);

void xCKmOccluderGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM occluder"_xs).Icon(xIcons::KmOccluder).Version(1, c_uCurrentMinor);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::KMoor());
    xMETA_ATTRIBUTE(oClass, 36002770u, m_v2HalfSize).SetUnit(xCUnit::M);
}

xCKmOccluderGo::~xCKmOccluderGo()
{
    // m_pListScene is set only while the object is registered with that scene, so an object
    // destroyed in that state does not leave a dangling entry in the list.
    if (m_pListScene)
        m_pListScene->UnregisterOccluder(*this);
}

bool xCKmOccluderGo::Serialize(xISerializer& serializer)
{
    if (!xCMatrixGo::Serialize(serializer))
        return false;
    bool const bSaving = serializer.IsSaving();
    // Data of minor version 0 holds no half size, so loading it keeps the current value, which is
    // 4 by 2 in a new object.
    if (bSaving || serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion() >= 1)
        if (!m_v2HalfSize.Serialize(serializer, ""))
            return false;
    if (!bSaving)
        _UpdateWorldBounds();
    return true;
}

xCBox3 xCKmOccluderGo::ComputeLocalBounding() const
{
    return xCBox3(xCVec3(-m_v2HalfSize.m_fX, -m_v2HalfSize.m_fY, -0.01f),
                  xCVec3(m_v2HalfSize.m_fX, m_v2HalfSize.m_fY, 0.01f));
}

void xCKmOccluderGo::_UpdateWorldBounds()
{
    xCBox3 const oLocal = ComputeLocalBounding();
    m_b3WorldBounds.Transform(m_m4Initial, oLocal.m_v3Min, oLocal.m_v3Max);
}

void xCKmOccluderGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    xCMatrixGo::DebugDraw(renderer, info);
    _ImDraw(renderer, info.m_oDrawOpt);
}

void xCKmOccluderGo::_ImDraw(xCImRenderer const& renderer, xCImDrawOpt const& opt) const
{
    renderer.DrawOBox(ComputeLocalBounding(), m_m4Initial, opt);
}

xCAxisFreedom xCKmOccluderGo::GetRotFreedom() const { return xCAxisFreedom::Y; }

void xCKmOccluderGo::GetWorldOBox(xCOBox3& box) const
{
    box = xCOBox3(m_m4Initial, xCBox3(xCVec3(-m_v2HalfSize.m_fX, -m_v2HalfSize.m_fY, -0.51f),
                                      xCVec3(m_v2HalfSize.m_fX, m_v2HalfSize.m_fY, 0.51f)));
}

void xCKmOccluderGo::SetInitialPos(xCVec3 const& pos)
{
    // The base goes first, because the bounds are computed from the matrix that holds the
    // position.
    xCMatrixGo::SetInitialPos(pos);
    _UpdateWorldBounds();
}

void xCKmOccluderGo::SetInitialRot(xCQuaternion const& rot)
{
    xCMatrixGo::SetInitialRot(rot);
    _UpdateWorldBounds();
}

void xCKmOccluderGo::OnGameRegister()
{
    xCMatrixGo::OnGameRegister();
    _UpdateWorldBounds();
    // The cast gives null for no scene or another kind of scene; the object then joins no list,
    // and unregistering skips the scene.
    m_pListScene = dynamic_cast<xCKmGameScene*>(GetScene());
    if (m_pListScene)
        m_pListScene->RegisterOccluder(*this);
}

void xCKmOccluderGo::OnGameUnregister()
{
    xCMatrixGo::OnGameUnregister();
    if (m_pListScene)
        m_pListScene->UnregisterOccluder(*this);
    // Cleared so that the destructor does not unregister a second time.
    m_pListScene = nullptr;
}

bool xCKmOccluderGo::BuildOccluder(xCPlaneSet& planes, xCVec3 const& eye) const
{
    xCMatrix4 const& m = m_m4Initial;
    xCVec3 const R = m.GetRow(0) * m_v2HalfSize.m_fX;
    xCVec3 const U = m.GetRow(1) * m_v2HalfSize.m_fY;
    xCVec3 const Z = m.GetRow(2);
    xCVec3 const P = m.GetTranslation();
    xCPlane oLeft;
    xCPlane oRight;
    // Left edge from top to bottom, right edge from bottom to top.
    if (!xCPlaneSet::ComputeEdgePlane(eye, P - R + U, P - R - U, oLeft) ||
        !xCPlaneSet::ComputeEdgePlane(eye, P + R - U, P + R + U, oRight))
    {
        // Emptied so that a set reused from an earlier eye keeps no old planes.
        planes.SetCount(0);
        return false;
    }
    xCPlane oFront(Z, Z.Dot(P));
    // The front plane has to face the eye. With Z (0, 0, 1) and P (0, 0, 5) the distance is 5; an
    // eye at the origin gives 0, which is less, so the plane is turned round.
    bool const bEyeBehind = Z.Dot(eye) < oFront.m_fDistance;
    if (bEyeBehind)
        oFront = xCPlaneSet::Negated(oFront);
    // The edges are walked in a fixed order, which winds the other way when seen from behind. The
    // side planes are then turned as well, or their inside would be the wrong side.
    if (xCPlaneSet::IsQuadFlipped(bEyeBehind, m_v2HalfSize))
    {
        oLeft = xCPlaneSet::Negated(oLeft);
        oRight = xCPlaneSet::Negated(oRight);
    }
    // No plane bounds the top or the bottom, so the volume runs on above and below the rectangle.
    planes.SetPlane(0, oFront);
    planes.SetPlane(1, oLeft);
    planes.SetPlane(2, oRight);
    planes.SetCount(3);
    return true;
}
