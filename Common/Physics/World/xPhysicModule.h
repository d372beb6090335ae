// The physics module: the engine module that makes one physics scene context
// per game scene and turns collision meshes into installed library shapes.
#pragma once

#include "Common/Kernel/Application/xEngineModule.h"
#include "Common/Kernel/Memory/xSingleton.h"

class xC3dShapeList;
class xIPhysicSceneContext;

class xIPhysicModule : public xIEngineModule, public xCTSingleton<xIPhysicModule>
{
public:
    // A new context with its world; the caller gives it back to DestroySceneContext.
    virtual xIPhysicSceneContext* CreateSceneContext() = 0;
    virtual void DestroySceneContext(xIPhysicSceneContext& context) = 0;
    // Builds the library shapes of the list; the handle is opaque to callers.
    virtual bool InstallShapeList(xC3dShapeList const& shapes, void*& installed) = 0;
    virtual bool UninstallShapeList(void* installed) = 0;
    virtual void ClearCache() = 0;
};
