// The fade-near-camera effector settings: registration and stored form.
#include "Common/Effects/Effectors/Look/x3dParticleEffectorFadeNearCamSettings.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Effects/Effectors/Look/x3dParticleEffectorFadeNearCam.h"
#include "Common/Kernel/Locale/xUnit.h"

// Describes and stores the fade interval and ties it to the effector that reads it.
xREGISTER_CLASS(xC3dParticleEffectorFadeNearCamSettings);

void xC3dParticleEffectorFadeNearCamSettings::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Fade Near Cam"_xs).Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 0x0C1607B2, m_oFadeInterval).SetUnit(xCUnit::M);
}

bool xC3dParticleEffectorFadeNearCamSettings::Serialize(xISerializer& serializer)
{
    // The stored order is base part, then interval; if the base part fails, the interval is left
    // untouched.
    return xI3dParticleEffectorSetting::Serialize(serializer) && m_oFadeInterval.Serialize(serializer, "");
}

xIMetaClass* xC3dParticleEffectorFadeNearCamSettings::GetRuntimeClass() const
{
    // UpdateTank of this effector class casts its settings pointer to this type without a check,
    // so the two classes must stay paired.
    return xCTRegisterClass<xC3dParticleEffectorFadeNearCam>::MetaClass();
}
