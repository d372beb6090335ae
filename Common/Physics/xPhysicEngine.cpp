// The sphere-physics engine: registration and construction.
#include "Common/Physics/xPhysicEngine.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"

xREGISTER_CLASS(xCPhysicEngine);

void xCPhysicEngine::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Physic Engine"_xs).Version(1, 0);
    xMETA_PROPERTY(oClass, 0x010CC395, HasStateImRDraw, SetStateImRDraw).SetLabel("Use freeze state as color"_xs);
    xMETA_PROPERTY(oClass, 0x010CC397, GetPartitioningImRDraw, SetPartitioningImRDraw).SetLabel("Draw partitionning"_xs);
    xMETA_ATTRIBUTE(oClass, 0x010CE353, m_bObjectsImRDraw).SetLabel("Display objects"_xs);
}

xCPhysicEngine::xCPhysicEngine() { m_vbEnableStack.AddCopy(true); }
