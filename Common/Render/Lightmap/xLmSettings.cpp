// The light-map bake settings' reflected fields.
#include "Common/Render/Lightmap/xLmSettings.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"

// Registers the settings class for reflection and ties its stored fields to fixed numbers.
// StaticConstructor pairs each number with a member, while the two virtual getters give the meta
// class and the class id from an object.
xREGISTER_CLASS(xCLmSettings);

void xCLmSettings::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    // Each field has a number of its own within the class; default values come from the member
    // initialisers, not from here.
    xMETA_ATTRIBUTE(oClass, 51039507, m_bAmbientOc);
    xMETA_ATTRIBUTE(oClass, 9373201, m_bGlobalIllum);
    xMETA_ATTRIBUTE(oClass, 9373202, m_fGiEmissiveFactor);
    xMETA_ATTRIBUTE(oClass, 9373203, m_fGiDistanceMax);
    xMETA_ATTRIBUTE(oClass, 9373204, m_fLumelRatio);
    xMETA_ATTRIBUTE(oClass, 9373205, m_uGiPassCount);
    xMETA_ATTRIBUTE(oClass, 51039486, m_fAoDistanceMax);
    xMETA_ATTRIBUTE(oClass, 51042378, m_fAoContrast);
    xMETA_ATTRIBUTE(oClass, 51042379, m_uAoRaysCount);
}

xIMetaClass* xCLmSettings::GetMetaClass() const
{
    return xCTRegisterClass<xCLmSettings>::MetaClass();
}

xUInt32 xCLmSettings::GetClassId() const
{
    return c_u32MetaClassId;
}
