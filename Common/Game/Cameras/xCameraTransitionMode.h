// How a camera modifier's weight follows its transition time.
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/xTypes/xTypes.h"

struct xECameraTransitionMode
{
    enum EType : xUInt32
    {
        None = 0,
        Linear = 1,
        EaseIn = 2,
        EaseOut = 3,
        EaseInOut = 4
    };
    static constexpr unsigned c_uCount = 5;

    // "None", "Linear", "EaseIn", "EaseOut", "EaseInOut"; the empty text for
    // any other value.
    static xCTStr<char> const& GetLabel(EType mode);
};
