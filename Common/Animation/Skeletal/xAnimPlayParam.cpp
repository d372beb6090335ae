// The shared play presets and the root-motion labels.
#include "Common/Animation/Skeletal/xAnimPlayParam.h"

// Defines the shared play presets, which start at 0 s, run at speed 1 and have no notify,
// differing in looping and root motion alone.
xCAnimPlayParam const xCAnimPlayParam::Default(false, xSRootMotion::eNone, 0.0f, 1.0f, xCAnimPlayParam::c_fNoNotify);
xCAnimPlayParam const xCAnimPlayParam::Loop(true, xSRootMotion::eNone, 0.0f, 1.0f, xCAnimPlayParam::c_fNoNotify);
xCAnimPlayParam const xCAnimPlayParam::RootMotion(false, xSRootMotion::eXY, 0.0f, 1.0f, xCAnimPlayParam::c_fNoNotify);

char const* xSRootMotion::GetLabel(unsigned index) { return index == eXY ? "XY" : "None"; }
