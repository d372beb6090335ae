// The one render settings object, with its defaults from load on.
#include "Common/Render/Windows/xRenderSettings.h"

xCRenderSettings g_oRenderSettings;
