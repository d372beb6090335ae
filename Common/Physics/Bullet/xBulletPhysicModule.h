// The physics module on Bullet: one global instance, the installed shape
// lists of collision meshes, the empty shape that shared shape lists use, and
// the Bullet flags manager.
#pragma once

#include "Common/Kernel/Containers/xVector.h"
#include "Common/Physics/World/xPhysicFlagsMgr.h"
#include "Common/Physics/World/xPhysicModule.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>

class btCollisionShape;
class xI3dShape;

// The Bullet shapes of one shape list, in the order the list is walked.
struct xSBulletInstalledShapeList
{
    xCTVector<btCollisionShape*> m_vpShapes;
    xCTVector<btCollisionShape*> m_vpSpareShapes;
    xC3dShapeList const* m_pSource = nullptr;
};

class xCBulletPhysicModule : public xIPhysicModule
{
public:
    xCBulletPhysicModule() = default;
    ~xCBulletPhysicModule() override = default;

    void TerminateModule() override { ClearCache(); }
    xCTStr<char> GetName() const override { return "Bullet physic module"_xs; }

    // An xCBulletSceneContext; destroying one takes it out of its scene first.
    xIPhysicSceneContext* CreateSceneContext() override;
    void DestroySceneContext(xIPhysicSceneContext& context) override;
    // Always true; the handle is an xSBulletInstalledShapeList.
    bool InstallShapeList(xC3dShapeList const& shapes, void*& installed) override;
    bool UninstallShapeList(void* installed) override;
    void ClearCache() override {}

    btEmptyShape& GetEmptyShape() { return m_oEmptyShape; }

private:
    btEmptyShape m_oEmptyShape;
};

extern xCBulletPhysicModule g_oBulletPhysicModule;
extern xCPhysicFlagsMgr g_oDefaultBulletFlagsMgr;

// A new Bullet shape for a box, sphere or cylinder of a shape list, as the
// module installs it; any kind but those two and the mesh is a box.
btCollisionShape* xBtCreatePrimitiveShape(xI3dShape const& shape);

// The flags manager of the Bullet module: "Static", "Dynamic", "Custom 2" to "Custom 15".
xCPhysicFlagsMgr& xBtGetDefaultFlagsMgr();
