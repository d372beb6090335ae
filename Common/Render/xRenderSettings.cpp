// The one render settings object.
#include "Common/Render/xRenderSettings.h"

xCRenderSettings xCRenderSettings::ms_oInstance;
