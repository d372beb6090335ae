// The pooled sphere: a dynamic sphere that an emitter owns and reuses, with
// the lifetime left before the emitter puts it to sleep.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Physics/xDynamicSphere.h"

class xCPhysicEmitter;

class xCPooledSphere : public xCDynamicSphere
{
    xMETA_CLASS(xCPooledSphere, xCDynamicSphere, 0x0000170A);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // Takes the emitter's lifetime.
    virtual void OnAwake(xCPhysicEmitter& emitter);
    virtual void OnAsleep(xCPhysicEmitter&) {}

    // Seconds left.
    float m_fLifeTime = 0.0f;
};
