// The particle effector setting base: registration and stored form.
#include "Common/Effects/Effectors/x3dParticleEffectorSetting.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"

// Registers the common effector setting, exposes its active flag for editing, and stores that flag
// after the base data. Derived settings call this Serialize first, then add their own fields.
xREGISTER_CLASS(xI3dParticleEffectorSetting);

void xI3dParticleEffectorSetting::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Version(1, 0);
    xMETA_PROPERTY(oClass, 0x04BF409E, GetActive, UiSetActive).SetLabel("Active"_xs);
}

bool xI3dParticleEffectorSetting::Serialize(xISerializer& serializer)
{
    return xISerializable::Serialize(serializer) && serializer.Serialize(m_bActive, "");
}

void xI3dParticleEffectorSetting::UiSetActive(bool active)
{
    m_bActive = active;
    NotifyValueModified();
}

xUInt32 xI3dParticleEffectorSetting::_GetMinor(xISerializer& serializer, xUInt32 classId, xUInt32 currentMinor)
{
    // The loaded class info is queried only when not saving; a save uses the caller's current
    // minor version.
    return serializer.IsSaving() ? currentMinor : serializer.GetLoadedClassInfo(classId).GetMinorVersion();
}
