// The named priorities of start-up functions (higher runs earlier at start-up).
// Units may register with any other unsigned value as well.
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/xTypes/xTypes.h"

struct xSGlobalFunctionPriority
{
    enum EType : xUInt32
    {
        eHighest = 0xFFFFFFFFu,
        eMemory = 10000,
        eAdditionalDynamicModules = 9000,
        eDefaultDynamicModules = 8000,
        eReflectionClasses = 7000,
        eReflectionSpecificAccess = 6000,
        eReflectionDefaultAccess = 5000,
        eReflectionStaticConstructors = 4000,
        eReflectionAdditionalAccess = 3900,
        eReflectionDummyLabels = 3800,
        eUtilities = 3000,
        eGame = 1750,
        eEditor = 1500,
        eGameEditor = 1250,
        eLow = 1000,
        eReflectionSampleTestGoClassIcons = 990,
        eEngine = 600,
        eLibrary = 400,
        eLowest = 0,
    };

    static constexpr unsigned c_uValuesCount = 19;
    static unsigned GetValuesCount() { return c_uValuesCount; }

    // Labels and values in the same order, highest first.
    static xCTStr<char> const m_asLabels[c_uValuesCount];
    static EType const m_aeValues[c_uValuesCount];
};
