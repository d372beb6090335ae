// The physics scene context on Bullet: it holds its world, which runs one
// step of exactly each frame's delta.
#pragma once

#include "Common/Physics/Bullet/xBulletWorld.h"
#include "Common/Physics/World/xPhysicSceneContext.h"

class xCBulletSceneContext : public xIPhysicSceneContext
{
    xMETA_CLASS(xCBulletSceneContext, xIPhysicSceneContext, 0x015060FCu);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // Steps of 1/60 s as a fixed step, no sub-steps: variable stepping.
    xCBulletSceneContext() : m_oWorld(1.0f / 60.0f, 0) {}
    // A context still in a scene leaves it in the base.
    ~xCBulletSceneContext() override = default;
    xCBulletSceneContext(xCBulletSceneContext const&) = delete;
    xCBulletSceneContext& operator=(xCBulletSceneContext const&) = delete;

    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;

    xIPhysicWorld* GetWorld() override { return &m_oWorld; }
    xCBulletWorld& GrabBulletWorld() { return m_oWorld; }

private:
    xCBulletWorld m_oWorld;
};
