// The light-map bake settings: which lighting passes run, their distances,
// ray and pass counts, and the page size the baked pictures take.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xCMetaClass;
class xIMetaClass;

class xCLmSettings
{
    xMETA_CLASS(xCLmSettings, xCNullClass, 0x00D006B1);

public:
    // Registers the nine stored fields; the page size is not registered.
    static void StaticConstructor(xCMetaClass& meta);

    xCLmSettings() = default;
    xCLmSettings(xCLmSettings const&) = default;
    xCLmSettings& operator=(xCLmSettings const&) = default;
    virtual xIMetaClass* GetMetaClass() const;
    virtual xUInt32 GetClassId() const;
    virtual ~xCLmSettings() = default;

    bool m_bAmbientOc = false;
    bool m_bGlobalIllum = false;
    // Lumels of one light-map page.
    xUInt32 m_uPageWidth = 1024;
    xUInt32 m_uPageHeight = 1024;
    // Factor of every light exchange between two patches.
    float m_fGiEmissiveFactor = 0.1f;
    // Farthest two patches exchange light.
    float m_fGiDistanceMax = 15.0f;
    // Stored only; the baker does not read it.
    float m_fLumelRatio = 1.0f;
    xUInt32 m_uGiPassCount = 30;
    // Occlusion rays reach twice this far.
    float m_fAoDistanceMax = 3.0f;
    // Divisor of the alternative occlusion factor.
    float m_fAoContrast = 10.0f;
    xUInt32 m_uAoRaysCount = 1000;
};
