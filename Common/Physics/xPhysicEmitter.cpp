// The sphere emitter: registration, stored form and its spheres' life cycle.
#include "Common/Physics/xPhysicEmitter.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Physics/xPooledSphere.h"

xREGISTER_CLASS(xCPhysicEmitter);

void xCPhysicEmitter::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 2); }

bool xCPhysicEmitter::Serialize(xISerializer& serializer)
{
    return xISerializable::Serialize(serializer) && serializer.Serialize(m_fLifeTime, "") &&
           serializer.Serialize(m_fRadius, "") && serializer.Serialize(m_u32Count, "");
}

xCPooledSphere* xCPhysicEmitter::CreateSphere() { return new xCPooledSphere(); }

void xCPhysicEmitter::DestroySphere(xCPooledSphere& sphere) { delete &sphere; }
