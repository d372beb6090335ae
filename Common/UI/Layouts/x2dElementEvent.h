// What a pressed layout element raises: the element and where the pointer
// was over the pressed window, as fractions of its width and height.
#pragma once

#include "Common/Kernel/Strings/xString.h"

class xC2dElementDesc;

class xC2dElementEvent
{
public:
    xC2dElementEvent() = default;
    xC2dElementEvent(xC2dElementDesc* element, float x, float y) : m_pElement(element), m_fX(x), m_fY(y) {}

    // The element's identifier; empty without an element.
    xCTStr<char> GetId() const;

    xC2dElementDesc* m_pElement = nullptr;
    float m_fX = 0.0f;
    float m_fY = 0.0f;
};
