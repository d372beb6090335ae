// The one render settings object.
#include "Common/Render/Windows/xRenderSettings.h"

xCRenderSettings xCRenderSettings::ms_oInstance;
