// The labels and values of the named start-up priorities.
#include "Common/Kernel/Application/xGlobalFunctionPriority.h"

namespace
{
constexpr xCTStr<char> Label(char const* text)
{
    return xCTStr<char>(text, true, true);
}
} // namespace

xCTStr<char> const xSGlobalFunctionPriority::m_asLabels[c_uValuesCount] = {
    Label("Highest"),
    Label("Memory"),
    Label("AdditionalDynamicModules"),
    Label("DefaultDynamicModules"),
    Label("ReflectionClasses"),
    Label("ReflectionSpecificAccess"),
    Label("ReflectionDefaultAccess"),
    Label("ReflectionStaticConstructors"),
    Label("ReflectionAdditionalAccess"),
    Label("ReflectionDummyLabels"),
    Label("Utilities"),
    Label("Game"),
    Label("Editor"),
    Label("GameEditor"),
    Label("Low"),
    Label("ReflectionSampleTestGoClassIcons"),
    Label("Engine"),
    Label("Library"),
    Label("Lowest"),
};

xSGlobalFunctionPriority::EType const xSGlobalFunctionPriority::m_aeValues[c_uValuesCount] = {
    eHighest,
    eMemory,
    eAdditionalDynamicModules,
    eDefaultDynamicModules,
    eReflectionClasses,
    eReflectionSpecificAccess,
    eReflectionDefaultAccess,
    eReflectionStaticConstructors,
    eReflectionAdditionalAccess,
    eReflectionDummyLabels,
    eUtilities,
    eGame,
    eEditor,
    eGameEditor,
    eLow,
    eReflectionSampleTestGoClassIcons,
    eEngine,
    eLibrary,
    eLowest,
};
