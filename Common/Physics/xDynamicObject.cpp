// The moving sphere-physics object: registration and enabling.
#include "Common/Physics/xDynamicObject.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"

xREGISTER_CLASS(xIDynamicObject);

void xIDynamicObject::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 2); }

void xIDynamicObject::SetEnabled(bool enabled)
{
    xIPhysicalObject::SetEnabled(enabled);
    if (enabled)
        m_fSleepCountdown = m_fSleepDelay;
}
