// The variants of a meta item's editor icon, as the icon lookup numbers them.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

struct xEMetaIconType
{
    enum Type : xUInt32
    {
        eNormal = 0,
        eDisabled = 1,
        eBlack = 2,
        eRed = 3
    };
};
