// The state handed to every debug drawing: what the subject is (highlighted,
// selected), whether it draws its run-time state, two colours, a value and
// the drawing options. The objects that read them give them their meaning.
#pragma once

#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Drawing/xImDrawOpt.h"

class xCDebugDrawInfo
{
public:
    bool m_bHighlighted = false;
    bool m_bSelected = false;
    // As the subject is while the game runs (play mode), not as edited.
    bool m_bRunTimeState = false;
    xCColor m_oColor = xColors::White;
    xCColor m_oSecondColor = xColors::White;
    float m_fValue = 1.0f;
    // Layers asked for; bit 3 is the navigation drawing.
    xUInt8 m_u8Layer = 0;
    xCImDrawOpt m_oDrawOpt;
};
