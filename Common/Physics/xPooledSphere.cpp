// The pooled sphere: registration and awakening.
#include "Common/Physics/xPooledSphere.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Physics/xPhysicEmitter.h"

// Registers the pooled sphere class and, on awakening, overwrites whatever lifetime was left with
// the emitter's value, so reuse carries no old remainder.
xREGISTER_CLASS(xCPooledSphere);

void xCPooledSphere::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 0); }

void xCPooledSphere::OnAwake(xCPhysicEmitter& emitter) { m_fLifeTime = emitter.m_fLifeTime; }
