// The "Physics" category and the physics game objects' start-up slot.
#include "Common/Physics/Game/xPhysicsGame.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Application/xGlobalFunction.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Physics/World/xPhysicObject.h"

#include <cmath>

namespace
{
// The editor's access buttons of the physics objects: none on this platform.
void _xCreatePhysicsAdditionnalAccessUiHandlers(bool) {}
xCGlobalFunction s_oPhysicsAccessUiHandlers(&_xCreatePhysicsAdditionnalAccessUiHandlers, 3900,
                                            "CreatePhysicsAdditionnalAccessUiHandlers");
} // namespace

xCGameObjectMetaClassCategory const& xGameObjectMetaClassCategory::Physics()
{
    // Built on the first call and then shared. Class registration can therefore ask for the
    // category without depending on the order in which files initialise their globals.
    static xCGameObjectMetaClassCategory const s_oCategory("Physics"_xs, xIcons::ColMesh);
    return s_oCategory;
}

void _xForceLoadPhysicsGame() {}

xIPhysicWorld* xFindScenePhysicWorld(xCGameObject const& object, char const* tag)
{
    xCGameScene* const pScene = object.GetScene();
    // A missing scene and a scene without a world both end as null, so one test and one message
    // cover the two cases.
    xIPhysicWorld* const pWorld = pScene ? pScene->GetPhysicWorld() : nullptr;
    if (!pWorld)
        xLog(xSLogLevel::Error, tag, "\"%s\": no physics world in its scene, no collision made",
             object.GetGoName().Sz());
    return pWorld;
}

bool xCheckPhysicSizes(xCGameObject const& object, char const* tag, std::initializer_list<float> sizes)
{
    // Zero passes. Finiteness needs its own test because NaN compares false with 0 and would slip
    // past the sign check. The first bad size ends the loop: {1, -2, -3} logs only -2.
    for (float const fSize : sizes)
        if (!std::isfinite(fSize) || fSize < 0.0f)
        {
            xLog(xSLogLevel::Error, tag, "\"%s\": size %g refused, no collision made", object.GetGoName().Sz(),
                 double(fSize));
            return false;
        }
    return true;
}

void xSetPhysicOwner(xIPhysicObject& physic, xCGameObject& owner)
{
    // The metaclass is stored beside the pointer, so a reader of the owner can tell its type.
    physic.m_oOwner = xCTypedPtr(&owner, owner.GetMetaClass());
}

void xSetCollisionActive(xIPhysicObject* physic, bool active)
{
    if (physic)
        physic->Activate(active);
}

bool xIsCollisionActive(xIPhysicObject const* physic)
{
    return physic && physic->IsActive();
}

void xToggleCollisionActive(xIPhysicObject* physic)
{
    // Flips the live activation, so two calls restore it.
    if (physic)
        physic->Activate(!physic->IsActive());
}

bool xSerializeFilterBits(xISerializer& serializer, xCPhysicFilter& filter)
{
    // Group comes before mask in the stored data, and this order has to stay. If the group fails,
    // the mask is neither read nor written.
    return serializer.Serialize(filter.m_uGroup, nullptr) && serializer.Serialize(filter.m_uMask, nullptr);
}
