// The labels of the camera transition modes.
#include "Common/Game/Cameras/xCameraTransitionMode.h"

// Indexes a static table kept in enum order; the unsigned comparison sends 5 and above to the
// empty label.
xCTStr<char> const& xECameraTransitionMode::GetLabel(EType mode)
{
    static xCTStr<char> const s_asLabels[c_uCount] = {"None"_xs, "Linear"_xs, "EaseIn"_xs, "EaseOut"_xs,
                                                      "EaseInOut"_xs};
    static xCTStr<char> const s_sNone;
    return unsigned(mode) < c_uCount ? s_asLabels[mode] : s_sNone;
}
