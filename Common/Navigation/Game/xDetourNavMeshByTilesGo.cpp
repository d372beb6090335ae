// The tiled-mesh object, its saved state, and the mesh handling it shares
// with the multi-tile object.
#include "Common/Navigation/Game/xDetourNavMeshByTilesGo.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Navigation/Detour/xDetourNavMeshByTiles.h"
#include "Common/Navigation/Detour/xDetourSceneContext.h"
#include "Common/Navigation/Game/xDetourGame.h"

// Gives a game object its own tiled mesh and ties that mesh to the navigation world of its scene.
// The xDetourNavMeshGo functions do the work and take the mesh as an argument, so an object
// forwards its virtual calls to them and keeps only the mesh pointer and the anchor. Registration
// finds the world through the scene. Unregistration goes through the world noted in the mesh. The
// saved state carries a single flag, copied from and to the mesh's m_bEnabled.
xREGISTER_CLASS(xCTvNavMeshGoState);
xREGISTER_CLASS(xCBasicDetourNavMeshByTilesGo);

namespace
{
constexpr char const* c_szTag = "DetourNavMeshGo";
constexpr xUInt8 c_u8NavigationLayerBit = 1u << 3;
} // namespace

void xCTvNavMeshGoState::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("NavMesh Go state"_xs);
    xMETA_ATTRIBUTE(oClass, 0x13E12u, m_bIsEnabled);
}

bool xCTvNavMeshGoState::Serialize(xISerializer& serializer)
{
    return xISerializable::Serialize(serializer) && serializer.Serialize(m_bIsEnabled, "m_bIsEnabled");
}

// The mesh comes in by reference because loading replaces the caller's object. On return from a
// load the pointer is non-null, whether the load succeeded or not.
bool xDetourNavMeshGo::SerializeMesh(xISerializer& serializer, xCDetourNavMeshByTiles*& mesh, xCVec3& anchor)
{
    if (serializer.IsSaving())
    {
        // The serializer takes a reference to a base pointer, so a local copy is passed. Nothing
        // needs copying back when saving.
        xISerializable* pObject = mesh;
        return serializer.Serialize(pObject, "m_pNavMeshByTiles") && anchor.Serialize(serializer, "m_v3AnchorPos");
    }
    delete mesh;
    mesh = nullptr;
    xISerializable* pObject = nullptr;
    bool bOk = serializer.Serialize(pObject, "m_pNavMeshByTiles");
    // The object is adopted only once the serializer has let go of it. One of another class is
    // destroyed through its own metaclass, since its real type is not known here.
    if (pObject && serializer.TakeLoadedObject(*pObject))
    {
        mesh = dynamic_cast<xCDetourNavMeshByTiles*>(pObject);
        if (!mesh)
            pObject->GetMetaClass()->DestroyObject(pObject);
    }
    if (!mesh)
    {
        // Logged only when the read itself reported success. A failed read is told by the return
        // value alone.
        if (bOk)
            xLog(xSLogLevel::Error, c_szTag, "A navigation-mesh object without its tiled mesh");
        // The objects dereference their mesh without a check, so an empty one stands in even when
        // the load fails.
        mesh = new xCDetourNavMeshByTiles();
        bOk = false;
    }
    // After an earlier failure the anchor is not read and keeps its old value.
    bOk = bOk && anchor.Serialize(serializer, "m_v3AnchorPos");
    // Done after a failure too: the mesh is a new object and does not yet know the anchor's
    // address.
    mesh->SetAnchor(&anchor);
    return bOk;
}

xCDetourWorld* xDetourNavMeshGo::FindWorld(xCGameObject const& owner)
{
    xCDetourSceneContext* const pContext = xDetourFindSceneContext(owner.GetScene());
    return pContext ? &pContext->GetWorld() : nullptr;
}

void xDetourNavMeshGo::RegisterMesh(xCGameObject const& owner, xCDetourNavMeshByTiles& mesh)
{
    xCDetourWorld* const pWorld = FindWorld(owner);
    // Without a context the mesh stays out of any world, and the object itself remains registered.
    if (!pWorld)
    {
        xLog(xSLogLevel::Warn, c_szTag, "\"%s\": no navigation context in its scene", owner.GetGoName().Sz());
        return;
    }
    pWorld->RegisterNavMesh(mesh);
    mesh.RefreshConfig();
    mesh.InitForLoad();
}

void xDetourNavMeshGo::UnregisterMesh(xCDetourNavMeshByTiles& mesh)
{
    // Uses the mesh's own world instead of a new lookup, so it does not depend on the scene still
    // having its context. A mesh that never got a world is left alone.
    if (mesh.m_pWorld)
        mesh.m_pWorld->UnregisterNavMesh(mesh);
}

bool xDetourNavMeshGo::IsNavigationDrawn(xCDetourNavMeshByTiles const&, xCDebugDrawInfo const& info)
{
    // The bit has the value 8: a layer byte of 12 (8 + 4) draws, one of 7 (4 + 2 + 1) does not.
    return (info.m_u8Layer & c_u8NavigationLayerBit) != 0;
}

void xDetourNavMeshGo::DrawMesh(xCImRenderer const& renderer, xCDebugDrawInfo const&, xCDetourNavMeshByTiles const& mesh)
{
    // The corners start from the stored bounds, so they hold defined values whatever the call
    // writes.
    xCVec3 v3Min = mesh.m_b3WorldBounds.m_v3Min, v3Max = mesh.m_b3WorldBounds.m_v3Max;
    mesh.ComputeWorldBounds(v3Min, v3Max);
    if (v3Min.m_fX < v3Max.m_fX && v3Min.m_fY < v3Max.m_fY && v3Min.m_fZ < v3Max.m_fZ)
        renderer.DrawAABox(v3Min, v3Max, xCImDrawOpt::DefaultValues);
}

void xDetourNavMeshGo::GetWorldOBox(xCDetourNavMeshByTiles const& mesh, xCOBox3& box)
{
    // Only the inner box is written. The other parts of the caller's box are not touched.
    box.m_b3Box = mesh.m_b3WorldBounds;
    mesh.ComputeWorldBounds(box.m_b3Box.m_v3Min, box.m_b3Box.m_v3Max);
}

void xDetourNavMeshGo::Scale(xCDetourNavMeshByTiles& mesh, xCVec3 const& scale)
{
    // Works on a copy and goes back through SetLocalBounds, so the mesh learns of the change from
    // its setter.
    xCBox3 oBounds = mesh.m_b3LocalBounds;
    oBounds.ScaleFromCenter(scale);
    mesh.SetLocalBounds(oBounds);
}

void xCBasicDetourNavMeshByTilesGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Detour nav mesh"_xs).Version(1, c_uMinor).Icon(xIcons::PathFinding);
    xDetourSetGoMetaClassCategory(meta);
}

// The mesh is owned through a plain pointer and exists from here on. It holds the address of a
// member, so the object must stay where it is.
xCBasicDetourNavMeshByTilesGo::xCBasicDetourNavMeshByTilesGo() : m_pNavMeshByTiles(new xCDetourNavMeshByTiles())
{
    m_pNavMeshByTiles->SetAnchor(&m_v3AnchorPos);
}

xCBasicDetourNavMeshByTilesGo::~xCBasicDetourNavMeshByTilesGo() { delete m_pNavMeshByTiles; }

bool xCBasicDetourNavMeshByTilesGo::Serialize(xISerializer& serializer)
{
    return xCGameObject::Serialize(serializer) &&
           xDetourNavMeshGo::SerializeMesh(serializer, m_pNavMeshByTiles, m_v3AnchorPos);
}

void xCBasicDetourNavMeshByTilesGo::OnGameRegister()
{
    xCGameObject::OnGameRegister();
    xDetourNavMeshGo::RegisterMesh(*this, *m_pNavMeshByTiles);
}

void xCBasicDetourNavMeshByTilesGo::OnGameUnregister()
{
    // The reverse of registration: the mesh leaves its world before the base class unregisters the
    // object.
    xDetourNavMeshGo::UnregisterMesh(*m_pNavMeshByTiles);
    xCGameObject::OnGameUnregister();
}

void xCBasicDetourNavMeshByTilesGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    if (!xDetourNavMeshGo::IsNavigationDrawn(*m_pNavMeshByTiles, info))
        return;
    xCGameObject::DebugDraw(renderer, info);
    xDetourNavMeshGo::DrawMesh(renderer, info, *m_pNavMeshByTiles);
}

void xCBasicDetourNavMeshByTilesGo::GetWorldOBox(xCOBox3& box) const { xDetourNavMeshGo::GetWorldOBox(*m_pNavMeshByTiles, box); }

void xCBasicDetourNavMeshByTilesGo::Scale(xCVec3 const& scale) { xDetourNavMeshGo::Scale(*m_pNavMeshByTiles, scale); }

xIMetaType const* xCBasicDetourNavMeshByTilesGo::GetGoStateType() const
{
    return xCTRegisterClass<xCTvNavMeshGoState>::MetaClass();
}

void xCBasicDetourNavMeshByTilesGo::SaveGoState(xIGoState& state) const
{
    // A state of another class is ignored, here and in LoadGoState. GetGoStateType names the class
    // that both expect.
    if (auto* const pState = dynamic_cast<xCTvNavMeshGoState*>(&state))
        pState->m_bIsEnabled = m_pNavMeshByTiles->m_bEnabled;
}

void xCBasicDetourNavMeshByTilesGo::LoadGoState(xIGoState const& state)
{
    if (auto const* const pState = dynamic_cast<xCTvNavMeshGoState const*>(&state))
        m_pNavMeshByTiles->m_bEnabled = pState->m_bIsEnabled;
}
