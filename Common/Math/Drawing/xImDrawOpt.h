// The options of one immediate-mode drawing: the colour and the transform
// applied to the primitive.
#pragma once

#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Values/xMatrix4.h"

class xCImDrawOpt
{
public:
    static const xCImDrawOpt DefaultValues;

    constexpr xCImDrawOpt() : m_oColor(xColors::White), m_m4Transform() {}
    constexpr explicit xCImDrawOpt(xCColor const& color) : m_oColor(color), m_m4Transform() {}
    constexpr xCImDrawOpt(xCImDrawOpt const& other, xCColor const& color)
        : m_oColor(color), m_m4Transform(other.m_m4Transform)
    {
    }
    constexpr xCImDrawOpt(xCImDrawOpt const&) = default;
    constexpr xCImDrawOpt& operator=(xCImDrawOpt const&) = default;

    xCColor m_oColor;
    xCMatrix4 m_m4Transform;
};

inline constexpr xCImDrawOpt xCImDrawOpt::DefaultValues{};
