// The request words that the engine's loads use.
#include "Common/Basis/Resources/xRscRequest.h"

xCRscRequest const xCRscRequest::Default(1);
xCRscRequest const xCRscRequest::DefaultAsync(3);
xCRscRequest const xCRscRequest::DefaultMaterial(5);

namespace
{
xCRscRequest const g_oUiIconRequest(1);
} // namespace

xCRscRequest const* const xCRscRequest::UiIcon = &g_oUiIconRequest;
