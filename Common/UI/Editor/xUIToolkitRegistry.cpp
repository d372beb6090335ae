// Registrations of the toolkit that belong to no class's own unit: the font
// reference type, which the label, button and text-style fields hold, and
// the start-up slots of the reflection editor's value handlers, which this
// build leaves empty but keeps at their places in the start-up order.
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xResourceRefMetaClass.h"
#include "Common/Kernel/Application/xGlobalFunction.h"
#include "Common/Render/Shading/xGfxId.h"
#include "Common/Render/Text/xFont.h"

xREGISTER_CLASS(xCTResourceRef<xCFont>);

namespace
{
#define _xUI_EMPTY_STARTUP(name, priority) xCGlobalFunction name##_GlobFunc(&xNullGlobalFunction, priority, #name)

// Each unit builds its own.
[[maybe_unused]] xCGfxId const s_oTimeId("time");

// The reflection editor's.
_xUI_EMPTY_STARTUP(_xCreateUniqueIdFieldsUiHandlers, 3900);
_xUI_EMPTY_STARTUP(_xCreateKernelUiHandlers, 6000);
_xUI_EMPTY_STARTUP(_xCreateMathSpecificAccessUiHandlers, 6000);
_xUI_EMPTY_STARTUP(_xCreateMathAdditionnalAccessUiHandlers, 3900);
_xUI_EMPTY_STARTUP(_xCreateEventTrackUiHandlers, 3900);
_xUI_EMPTY_STARTUP(_xCreateLine3dUiHandlers, 3900);
_xUI_EMPTY_STARTUP(_xLocalSentenceUiHandlers, 3900);
_xUI_EMPTY_STARTUP(_xGamePtrUiHandler, 3900);
_xUI_EMPTY_STARTUP(_xGoStateUiHandler, 3900);
_xUI_EMPTY_STARTUP(_xIRsSettingsGroupUiHandler, 3900);
_xUI_EMPTY_STARTUP(_xSynchronizableUiHandler, 3900);
_xUI_EMPTY_STARTUP(_xRenderUiHandlers, 3900);
_xUI_EMPTY_STARTUP(_xVisualEffectParticleUiHandler, 3900);
_xUI_EMPTY_STARTUP(_xParticleSettingUiHandler, 3900);
_xUI_EMPTY_STARTUP(_xExternalValuesUiHandlers, 3900);
_xUI_EMPTY_STARTUP(_xCreateRootClassDefaultUiHandlers, 5000);

#undef _xUI_EMPTY_STARTUP
} // namespace
