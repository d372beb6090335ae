// The hint that travels with a parameter set from the render effect to the
// back end: a kind and a flag. The GL ES back end does not use it.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

class xCRenderEffectApplyHint
{
public:
    constexpr xCRenderEffectApplyHint() = default;
    constexpr xCRenderEffectApplyHint(xInt32 kind, bool flag) : m_i32Kind(kind), m_bFlag(flag) {}

    xInt32 m_i32Kind = 0;
    bool m_bFlag = false;
};
