// The single-mesh object: registration as the world's single mesh, its
// crowd, and the editor build.
#include "Common/Navigation/Game/xDetourNavMeshGo.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Volumes/x3dShapeList.h"
#include "Common/Navigation/Detour/xDetourSceneContext.h"
#include "Common/Navigation/Game/xDetourGame.h"
#include "Common/Physics/Game/xGoCptStaticShapeList.h"

#include <memory>
#include <vector>

// Makes one untiled mesh the world's single mesh and runs a crowd with it. The first object to
// register in a world without such a mesh takes the place, remembers the world and gets the crowd,
// which GameUpdate then advances. Ui_Build fills the mesh from collision shapes and can put it in
// the world by itself. Both unregistration and the destructor clear the world's pointer only when
// it still points at this object's mesh.
xREGISTER_CLASS(xCBasicDetourNavMeshGo);

void xCBasicDetourNavMeshGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Detour nav mesh"_xs).Version(1, c_uMinor).Icon(xIcons::PathFinding);
    xDetourSetGoMetaClassCategory(meta);
    xMETA_ATTRIBUTE(oClass, 0xBC6363u, m_bUseCollision).SetLabel("Use collision"_xs);
    auto& rSelect = xMETA_ATTRIBUTE(oClass, 0xBC6362u, m_sGoSelect);
    rSelect.SetLabel("GO folder select"_xs);
    rSelect.SetHelp("String part of folder names to build"_xs);
    xMETA_METHOD(oClass, 0x3476782u, Ui_Build).SetLabel("Build"_xs);
}

xCBasicDetourNavMeshGo::xCBasicDetourNavMeshGo() { SetGameUpdatable(true); }

xCBasicDetourNavMeshGo::~xCBasicDetourNavMeshGo()
{
    // Does nothing after a normal unregistration, which clears m_pWorld. Otherwise the world would
    // keep a pointer to a member of a dead object. The crowd is handed back to the world that
    // created it.
    if (m_pWorld && m_pWorld->m_pSingleNavMesh == &m_oSingleNavMesh)
    {
        if (m_pCrowd)
            m_pWorld->DestroyCrowd(*m_pCrowd);
        m_pWorld->m_pSingleNavMesh = nullptr;
    }
}

bool xCBasicDetourNavMeshGo::Serialize(xISerializer& serializer)
{
    bool const bSaving = serializer.IsSaving();
    // Saving writes the current layout, loading follows the version found in the data. Minor
    // version 2, for example, reads the mesh, the crowd settings and the built flag, and leaves
    // the folder selection and the collision flag as they were.
    xUInt16 const uMinor = bSaving ? c_uMinor : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!xCExtentGo::Serialize(serializer) || !serializer.Serialize(m_oConfig, "m_oConfig"))
        return false;
    if (uMinor >= 1 && !m_oSingleNavMesh.Serialize(serializer))
        return false;
    if (uMinor >= 2 && (!serializer.Serialize(m_oCrowdAgentSettings, "m_oCrowdAgentSettings") ||
                        !serializer.Serialize(m_bHasBeenBuilt, "m_bHasBeenBuilt")))
        return false;
    if (uMinor >= 3 &&
        (!serializer.Serialize(m_sGoSelect, "m_sGoSelect") || !serializer.Serialize(m_bUseCollision, "m_bUseCollision")))
        return false;
    return true;
}

xCDetourWorld* xCBasicDetourNavMeshGo::GetDetourWorld() const
{
    xCDetourSceneContext* const pContext = xDetourFindExactSceneContext(GetScene());
    return pContext ? &pContext->GetWorld() : nullptr;
}

void xCBasicDetourNavMeshGo::OnGameRegister()
{
    xCExtentGo::OnGameRegister();
    xCDetourWorld* const pWorld = GetDetourWorld();
    // A later object leaves the current mesh in place and ends up with neither a world nor a
    // crowd.
    if (!pWorld || pWorld->m_pSingleNavMesh)
        return;
    m_pWorld = pWorld;
    pWorld->m_pSingleNavMesh = &m_oSingleNavMesh;
    m_pCrowd = pWorld->CreateCrowd(m_oCrowdAgentSettings, c_uCrowdAgents);
}

void xCBasicDetourNavMeshGo::OnGameUnregister()
{
    // The world may hold this mesh without this object having registered it
    // (an editor build): it lets go of it all the same.
    xCDetourWorld* const pWorld = m_pWorld ? m_pWorld : GetDetourWorld();
    // The world is looked up before this call, so the lookup does not depend on the state the base
    // class leaves behind.
    xCExtentGo::OnGameUnregister();
    // Another object's mesh may be the current one, and it must stay.
    if (pWorld && pWorld->m_pSingleNavMesh == &m_oSingleNavMesh)
    {
        if (m_pCrowd)
            pWorld->DestroyCrowd(*m_pCrowd);
        m_pCrowd = nullptr;
        pWorld->m_pSingleNavMesh = nullptr;
    }
    m_pWorld = nullptr;
}

void xCBasicDetourNavMeshGo::GameUpdate(xSTime const& time)
{
    xCExtentGo::GameUpdate(time);
    // Null for an object that did not become the world's single mesh.
    if (m_pCrowd)
        m_pCrowd->Update(time);
}

void xCBasicDetourNavMeshGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    if (info.m_bRunTimeState && !m_bHasBeenBuilt)
        return;
    DrawExtent(renderer, xColors::Red, true);
}

void xCBasicDetourNavMeshGo::Ui_Build()
{
    m_bHasBeenBuilt = true;
    // Starts inverted so that the first shape added sets the bounds.
    xCBox3 oBox = xCBox3::Inverted;
    // The first two lists run in parallel: entry i of one belongs to entry i of the other. The two
    // owning lists keep the generated meshes and the matrices alive until the build is done. They
    // hold pointers, so growing them does not move the objects the first two point at.
    std::vector<xSTriangleMesh const*> vpMeshes;
    std::vector<xCMatrix4 const*> vpTransforms;
    std::vector<std::unique_ptr<xSTriangleMesh>> vpOwnedMeshes;
    std::vector<std::unique_ptr<xCMatrix4>> vpOwnedTransforms;
    xCGameScene* const pScene = GetScene();
    if (pScene && m_bUseCollision)
        for (xCGameObject* pObject : pScene->GetGameObjects())
        {
            // An empty selection takes every object. Otherwise the folder name must contain the
            // text: "Level" is found at index 6 of "World/Level_01", while a negative index means
            // no match.
            if (!pObject || (!m_sGoSelect.IsEmpty() && pObject->GetTvFolderName().FindFirstIndex(m_sGoSelect) < 0))
                continue;
            for (xCGoComponent* pComponent : pObject->GetComponents())
            {
                // The class must match exactly, which makes the cast below valid. Components of
                // derived classes are passed over.
                if (!pComponent || pComponent->GetClassId() != xCGoCptStaticShapeList::c_u32MetaClassId)
                    continue;
                xCGoCptStaticShapeList const& rList = static_cast<xCGoCptStaticShapeList const&>(*pComponent);
                xCCollisionMesh const* const pMesh = rList.GetLoadedMesh();
                if (!pMesh)
                    continue;
                xCMatrix4 m0 = xCMatrix4::Identity;
                m0.SetOrientation(pObject->GetInitialRot(), rList.GetAppliedScale());
                m0.SetTranslation(pObject->GetInitialPos());
                for (xI3dShape const& rShape : pMesh->GetShapes())
                {
                    auto pTransform = std::make_unique<xCMatrix4>();
                    pTransform->Mul(rShape.m_m4Matrix, m0);
                    xSTriangleMesh const* pSource = nullptr;
                    auto pOwned = std::make_unique<xSTriangleMesh>();
                    // A mesh shape is borrowed without a copy, so it must outlive the build. Boxes
                    // and spheres are turned into triangles in pOwned, and a shape of another kind
                    // leaves pSource null.
                    if (rShape.GetKind() == xCMesh3dShape::c_uKind)
                        pSource = &static_cast<xCMesh3dShape const&>(rShape).m_oMesh;
                    else if (rShape.GetKind() == xCBox3dShape::c_uKind)
                    {
                        xCBox3 const& rBox = static_cast<xCBox3dShape const&>(rShape).m_b3Box;
                        pOwned->BuildBox(rBox.m_v3Min, rBox.m_v3Max, xColors::White, true);
                        pSource = pOwned.get();
                    }
                    else if (rShape.GetKind() == xCSphere3dShape::c_uKind)
                    {
                        xCSphere const& rSphere = static_cast<xCSphere3dShape const&>(rShape).m_oSphere;
                        pOwned->AddSphere(rSphere.m_v3Center, rSphere.m_fRadius, 8, 8);
                        pSource = pOwned.get();
                    }
                    // Skipped before the bounds grow, so a shape without triangles neither
                    // enlarges the build area nor enters the lists.
                    if (!pSource || pSource->GetNbTriangles() == 0)
                        continue;
                    xCBox3 oLocal = xCBox3::Inverted;
                    pSource->ComputeVerticesBoundingBox(oLocal);
                    oBox.Extend(*pTransform, oLocal);
                    vpMeshes.push_back(pSource);
                    vpTransforms.push_back(pTransform.get());
                    vpOwnedTransforms.push_back(std::move(pTransform));
                    // Only a generated mesh is kept. For a borrowed one pOwned is still empty and
                    // goes away with this pass.
                    if (pSource == pOwned.get())
                        vpOwnedMeshes.push_back(std::move(pOwned));
                }
            }
        }

    // When nothing was gathered, for want of a scene, the collision flag or matching shapes, the
    // tile of an earlier build is removed.
    if (!vpMeshes.empty())
    {
        // Comes before GetRcConfig, so the build uses a configuration that has these bounds.
        m_oConfig.SetBounding(oBox);
        m_oSingleNavMesh.Build(xCTBuffer<xSTriangleMesh const* const>(vpMeshes.data(), unsigned(vpMeshes.size())),
                               xCTBuffer<xCMatrix4 const* const>(vpTransforms.data(), unsigned(vpTransforms.size())),
                               m_oConfig.GetRcConfig());
        if (xCDetourWorld* const pWorld = GetDetourWorld())
            pWorld->m_pSingleNavMesh = &m_oSingleNavMesh;
    }
    else
        m_oSingleNavMesh.RemoveTile0();
}
