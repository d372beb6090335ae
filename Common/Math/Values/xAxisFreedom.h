// Which of the three axes an editor handle may change.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

class xCAxisFreedom
{
public:
    static const xCAxisFreedom None;
    static const xCAxisFreedom All;
    static const xCAxisFreedom Y;
    static const xCAxisFreedom Z;
    static const xCAxisFreedom XY;
    static const xCAxisFreedom XZ;

    constexpr xCAxisFreedom() : m_abFree{false, false, false} {}
    constexpr xCAxisFreedom(xBool x, xBool y, xBool z) : m_abFree{x, y, z} {}

    // The flag of axis modulo 3 (0 x, 1 y, 2 z).
    xBool IsFree(xUInt axis) const { return m_abFree[axis % 3u]; }

    xBool m_abFree[3];
};
