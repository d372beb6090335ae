// The Bullet physics module, its shape lists and the Bullet start-up functions.
#include "Common/Physics/Bullet/xBulletPhysicModule.h"

#include "Common/Kernel/Application/xGlobalFunction.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Math/Volumes/x3dShapeList.h"
#include "Common/Physics/Bullet/xBulletAdapter.h"
#include "Common/Physics/Bullet/xBulletSceneContext.h"
#include "Common/Physics/Bullet/xBulletTriangleMeshShape.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <cstddef>

// Supplies the global Bullet module and its flags manager, and turns engine shapes into Bullet
// ones. InstallShapeList walks a shape list and makes a Bullet shape for each entry, a
// triangle-mesh shape for meshes and a primitive for the rest. The handle it hands back owns those
// shapes until UninstallShapeList frees them. Scene contexts are made and destroyed in the same
// paired way, while the callbacks registered through xCGlobalFunction label the flags and clean up
// the profiler.
xCBulletPhysicModule g_oBulletPhysicModule;
xCPhysicFlagsMgr g_oDefaultBulletFlagsMgr;

namespace
{
// Bullet keeps its own aligned allocation: these are never installed.
[[maybe_unused]] void* _xBulletAlignedAlloc(std::size_t, int)
{
    return nullptr;
}
[[maybe_unused]] void _xBulletAlignedFree(void*) {}

void _xInitTermBulletMemoryFuncs(bool) {}

void _xBulletCleanProfiler(bool start)
{
    // Acts on the terminating call, the one with start false; the starting call does nothing.
    if (!start)
        xBtCleanProfilerMemory();
}

void _xInitTermDefaultBulletFlagsMgr(bool)
{
    g_oDefaultBulletFlagsMgr.SetFlagLabel(0, "Static"_xs);
    g_oDefaultBulletFlagsMgr.SetFlagLabel(1, "Dynamic"_xs);
    // Labels 0 and 1 have fixed names, so numbering goes on from the flag's own index: flag 2
    // becomes "Custom 2".
    for (unsigned i = 2; i < xCPhysicFlagsMgr::c_uFlagCount; ++i)
    {
        xCTString<char> sLabel;
        sLabel.Print("Custom %u", i);
        g_oDefaultBulletFlagsMgr.SetFlagLabel(i, sLabel);
    }
}

xCGlobalFunction s_oBulletMemoryFuncs(&_xInitTermBulletMemoryFuncs, 9000, "BulletMemoryFuncs");
xCGlobalFunction s_oBulletCleanProfiler(&_xBulletCleanProfiler, 3000, "BulletCleanProfiler");
xCGlobalFunction s_oDefaultBulletFlagsMgr(&_xInitTermDefaultBulletFlagsMgr, 400, "DefaultBulletFlagsMgr");

btCollisionShape* _xMakeShape(xI3dShape const& shape)
{
    // Meshes must be picked out here, because xBtCreatePrimitiveShape would take one for a box in
    // its default case.
    if (shape.GetKind() == xCMesh3dShape::c_uKind)
        return new xCBulletTriangleMeshShape(static_cast<xCMesh3dShape const&>(shape).m_oMesh);
    return xBtCreatePrimitiveShape(shape);
}
} // namespace

btCollisionShape* xBtCreatePrimitiveShape(xI3dShape const& shape)
{
    switch (shape.GetKind())
    {
    case xCCylinder3dShape::c_uKind:
    {
        xCCylinder const& rCylinder = static_cast<xCCylinder3dShape const&>(shape).m_oCylinder;
        float const fRadius = rCylinder.m_fRadius;
        // Bullet wants half extents, with the axis along Y: radius 2, bottom -1 and top 5 give (2,
        // 3, 2). The shape is centred on its own origin, so the cylinder's offset is not part of
        // it.
        return new btCylinderShape(btVector3(fRadius, (rCylinder.m_fTop - rCylinder.m_fBottom) * 0.5f, fRadius));
    }
    case xCSphere3dShape::c_uKind:
        return new btSphereShape(static_cast<xCSphere3dShape const&>(shape).m_oSphere.GetRadius());
    default:
    {
        // The cast is unchecked, so a kind that reaches this case must really be a box. Corners
        // (-1, 0, 2) and (3, 2, 4) give half extents (2, 1, 1).
        xCBox3 const& rBox = static_cast<xCBox3dShape const&>(shape).m_b3Box;
        xCVec3 const v3Half = (rBox.m_v3Max - rBox.m_v3Min) * 0.5f;
        return new btBoxShape(btVector3(v3Half.m_fX, v3Half.m_fY, v3Half.m_fZ));
    }
    }
}

xCPhysicFlagsMgr& xBtGetDefaultFlagsMgr()
{
    return g_oDefaultBulletFlagsMgr;
}

xIPhysicSceneContext* xCBulletPhysicModule::CreateSceneContext()
{
    return new xCBulletSceneContext;
}

void xCBulletPhysicModule::DestroySceneContext(xIPhysicSceneContext& context)
{
    // Out of its scene first: the scene must not keep the world being freed.
    if (xIGameScene* const pScene = context.GetScene())
        pScene->RemoveSceneContext(context);
    delete &context;
}

bool xCBulletPhysicModule::InstallShapeList(xC3dShapeList const& shapes, void*& installed)
{
    xSBulletInstalledShapeList* const pList = new xSBulletInstalledShapeList;
    // The source list is borrowed, not copied.
    pList->m_pSource = &shapes;
    for (xI3dShape const& rShape : shapes)
        pList->m_vpShapes.AddCopy(_xMakeShape(rShape));
    installed = pList;
    return true;
}

bool xCBulletPhysicModule::UninstallShapeList(void* installed)
{
    // The handle must come from InstallShapeList, as the cast cannot check it; null counts as
    // already uninstalled.
    xSBulletInstalledShapeList* const pList = static_cast<xSBulletInstalledShapeList*>(installed);
    if (!pList)
        return true;
    // Bullet bodies do not own their shapes, so none may still use these when they are deleted.
    for (btCollisionShape* const pShape : pList->m_vpShapes)
        delete pShape;
    delete pList;
    return true;
}
