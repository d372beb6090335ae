// Moving platforms carrying what stands on them: the attachable that rides,
// the attach point a platform embeds, and the scene's platforming context
// that lists the attachables platforms may pick up.
#pragma once

#include "Common/Game/Scene/xGameSceneContext.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Math/Values/xVec3.h"

class xCPlatformAttachPoint;
class xIGameScene;
class xIPhysicObject;
class xIRigidObject;

// Something that can ride a platform.
class xIPlatformAttachable
{
public:
    virtual ~xIPlatformAttachable() = default;
    // Moves itself by the platform's velocity.
    virtual void MoveWithPlatform(xCVec3 velocity) = 0;
    // Whether its physics object stands on the point's platform (a contact
    // whose normal has y above 0.4). Not re-entrant.
    virtual bool CanAttachTo(xCPlatformAttachPoint& point);

    // Leaves its point when it no longer stands on it.
    void CheckPlatformDetach();
    // Leaves its point; nothing when free.
    void Detach();

    xIRigidObject* m_pPhysicObject = nullptr;
    xCPlatformAttachPoint* m_pAttachPoint = nullptr;
};

class xCPlatformingSceneContext;

// The carrying side of a moving collision object.
class xCPlatformAttachPoint
{
public:
    xCPlatformAttachPoint() = default;
    // Frees its list only: the attachables keep their point.
    virtual ~xCPlatformAttachPoint() = default;
    xCPlatformAttachPoint(xCPlatformAttachPoint const&) = delete;
    xCPlatformAttachPoint& operator=(xCPlatformAttachPoint const&) = delete;

    void Attach(xIPlatformAttachable& attachable);
    void Detach(xIPlatformAttachable& attachable);
    // Attaches every free attachable of the context that stands on the platform.
    void CheckAttach();
    // Every attached attachable moves by the velocity, in order of attachment.
    void Move(xCVec3 velocity);

    xIPhysicObject* m_pPhysicObject = nullptr;
    xCTVector<xIPlatformAttachable*> m_vpAttached;
    xCPlatformingSceneContext* m_pPlatformingContext = nullptr;
};

class xCPlatformingSceneContext : public xIGameSceneContext
{
    xMETA_CLASS(xCPlatformingSceneContext, xIGameSceneContext, 0x0DF6C906);

public:
    xCPlatformingSceneContext() = default;

    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;

    // Once each.
    void RegisterAttachable(xIPlatformAttachable& attachable);
    void UnregisterAttachable(xIPlatformAttachable& attachable);

    // The scene's first platforming context, null when it has none.
    static xCPlatformingSceneContext* Find(xIGameScene const& scene);

    xCTVector<xIPlatformAttachable*> m_vpAttachables;
};

// The platform physics object the running CanAttachTo looks for.
extern xIPhysicObject* pSurfaceCollider;
