// The alignment of 2-D layout: one value serves horizontally (left, centre,
// right) and vertically (top, centre, bottom).
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

namespace xEGfxAlign
{
enum Type
{
    Left = 0,
    Center = 1,
    Right = 2
};
inline constexpr xUInt c_uCount = 3;
// The reflected enumeration "xEGfxAlign" (values "xEGfxAlign::Left" "Left/Top",
// "xEGfxAlign::Center" "Center", "xEGfxAlign::Right" "Right/Bottom").
inline constexpr xUInt32 c_u32MetaClassId = 0x07140051;

// The three functions take only 0 to 2.
// "Left", "Center" or "Right".
char const* GetHorizontalLabel(xUInt v);
// "Top", "Center" or "Bottom".
char const* GetVerticalLabel(xUInt v);
// 0, 0.5 or 1: the fraction of the free space placed before the item.
xFloat GetNormalizedValue(xUInt v);
} // namespace xEGfxAlign
