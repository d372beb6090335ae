// The "Physics" category and the physics game objects' start-up slot.
#include "Common/Physics/Game/xPhysicsGame.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Kernel/Application/xGlobalFunction.h"

namespace
{
// The editor's access buttons of the physics objects: none on this platform.
void _xCreatePhysicsAdditionnalAccessUiHandlers(bool) {}
xCGlobalFunction s_oPhysicsAccessUiHandlers(&_xCreatePhysicsAdditionnalAccessUiHandlers, 3900,
                                            "CreatePhysicsAdditionnalAccessUiHandlers");
} // namespace

xCGameObjectMetaClassCategory const& xGameObjectMetaClassCategory::Physics()
{
    static xCGameObjectMetaClassCategory const s_oCategory("Physics"_xs, xIcons::ColMesh);
    return s_oCategory;
}

void _xForceLoadPhysicsGame() {}
