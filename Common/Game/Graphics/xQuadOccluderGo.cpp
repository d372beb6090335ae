// The quad occluder: its boxes, stored form and registration with the
// scene's occlusion context.
#include "Common/Game/Graphics/xQuadOccluderGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Game/Graphics/xOcclusionSceneContext.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Containers/xTester.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Volumes/xOBox3.h"

// Gives a rectangle its boxes and lists it with the scene's occlusion context. An occluder active
// in edition is listed from OnGameRegister to OnGameUnregister, another one from GameStart to
// GameStop. m_pContext is set exactly while the occluder is listed, which makes registering or
// unregistering twice harmless. The world box is a cached value that the context reads, so it is
// recomputed on registration and after a change of placement.
xREGISTER_CLASS(xCQuadOccluderGo);

namespace
{
// The scene's occlusion context, of exactly that class.
class xCOcclusionContextTester : public xITTester<xIGameSceneContext>
{
public:
    bool Test(xIGameSceneContext const& context) const override
    {
        // Comparing class ids makes the static_cast in _RegisterToContext valid.
        return context.GetClassId() == xCOcclusionSceneContext::c_u32MetaClassId;
    }
};
} // namespace

void xCQuadOccluderGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Quad occluder"_xs).Version(1, 1).Icon("Editor/Icon/icon_occluder_32.png"_xs);
    xIGameObject::SetMetaClassCategory(meta, xGameObjectMetaClassCategory::Render());
    xMETA_PROPERTY(oClass, 199716896u, _UiGetActiveInEdition, _UiSetActiveInEdition);
    xMETA_ATTRIBUTE(oClass, 36002770u, m_v2HalfSize).SetUnit(xCUnit::M);
}

// The context holds a plain pointer to the occluder, which must leave the list before it dies.
xCQuadOccluderGo::~xCQuadOccluderGo() { _UnregisterFromContext(); }

bool xCQuadOccluderGo::Serialize(xISerializer& serializer)
{
    if (!xCMatrixGo::Serialize(serializer) || !m_v2HalfSize.Serialize(serializer, nullptr))
        return false;
    bool const bSaving = serializer.IsSaving();
    // Saving writes the flag as minor 1; loading a file of minor 0 skips it and leaves the member
    // as it was.
    xUInt32 const uMinor = bSaving ? 1u : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    return !(bSaving || uMinor >= 1) || serializer.Serialize(m_bActiveInEdition, nullptr);
}

void xCQuadOccluderGo::OnGameRegister()
{
    xCMatrixGo::OnGameRegister();
    // The box is computed before listing, so the context does not meet an occluder with a stale
    // one.
    _ComputeWorldBounding();
    if (m_bActiveInEdition)
        _RegisterToContext();
}

void xCQuadOccluderGo::OnGameUnregister()
{
    _UnregisterFromContext();
    xCMatrixGo::OnGameUnregister();
}

void xCQuadOccluderGo::GameStart()
{
    xCMatrixGo::GameStart();
    if (!m_bActiveInEdition)
        _RegisterToContext();
}

void xCQuadOccluderGo::GameStop()
{
    // An occluder active in edition was listed at registration, not by GameStart, and stays listed
    // when the game stops.
    if (!m_bActiveInEdition)
        _UnregisterFromContext();
    xCMatrixGo::GameStop();
}

void xCQuadOccluderGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    xCBox3 oLocal;
    ComputeLocalBounding(oLocal);
    renderer.DrawOBox(oLocal, m_m4Initial, info.m_oDrawOpt);
}

void xCQuadOccluderGo::_ImDraw(xCImRenderer const& renderer) const
{
    xCBox3 oLocal;
    ComputeLocalBounding(oLocal);
    renderer.DrawOBox(oLocal, m_m4Initial, xCImDrawOpt::DefaultValues);
}

void xCQuadOccluderGo::GetWorldOBox(xCOBox3& box) const
{
    // The pick box is 1.02 thick against 0.02 for the world box, since a nearly flat box is hard
    // to hit when seen edge-on.
    xCVec3 const vHalf(m_v2HalfSize.m_fX, m_v2HalfSize.m_fY, c_fPickHalfThickness);
    box.m_m4Transform = m_m4Initial;
    box.m_b3Box = xCBox3(-vHalf, vHalf);
}

void xCQuadOccluderGo::SetInitialPos(xCVec3 const& pos)
{
    xCMatrixGo::SetInitialPos(pos);
    // The box derives from the initial matrix, so it is refreshed after the base class has taken
    // the new position.
    _ComputeWorldBounding();
}

void xCQuadOccluderGo::SetInitialRot(xCQuaternion const& rot)
{
    xCMatrixGo::SetInitialRot(rot);
    _ComputeWorldBounding();
}

void xCQuadOccluderGo::_UiSetActiveInEdition(bool active)
{
    if (active == m_bActiveInEdition)
        return;
    m_bActiveInEdition = active;
    if (active)
    {
        // Outside a scene only the flag changes, and OnGameRegister acts on it later.
        if (!m_pContext && GetScene())
            _RegisterToContext();
    }
    else
        _UnregisterFromContext();
}

bool xCQuadOccluderGo::_RegisterToContext()
{
    if (m_pContext)
        return true;
    xCGameScene const* const pScene = GetScene();
    if (!pScene)
        return false;
    xIGameSceneContext* const pFound = pScene->FindSceneContext(xCOcclusionContextTester());
    if (!pFound)
        return false;
    m_pContext = static_cast<xCOcclusionSceneContext*>(pFound);
    m_pContext->RegisterQuadOccluderGo(*this);
    return true;
}

void xCQuadOccluderGo::_UnregisterFromContext()
{
    if (!m_pContext)
        return;
    m_pContext->UnregisterQuadOccluderGo(*this);
    m_pContext = nullptr;
}

void xCQuadOccluderGo::_ComputeWorldBounding()
{
    xCBox3 oLocal;
    ComputeLocalBounding(oLocal);
    // The result is aligned to the world axes: half sizes 4 and 2 without rotation give half
    // extents 4, 2 and 0.01, while a quarter turn about Y gives 0.01, 2 and 4.
    m_b3World.Transform(m_m4Initial, oLocal.m_v3Min, oLocal.m_v3Max);
}

bool xCQuadOccluderGo::ComputeLocalBounding(xCBox3& box) const
{
    box.m_v3Min = xCVec3(-m_v2HalfSize.m_fX, -m_v2HalfSize.m_fY, -c_fHalfThickness);
    box.m_v3Max = xCVec3(m_v2HalfSize.m_fX, m_v2HalfSize.m_fY, c_fHalfThickness);
    return true;
}
