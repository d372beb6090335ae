// The state handed to every debug drawing: what the subject is (highlighted,
// selected), whether it draws its run-time state, the colour to draw it in
// and the drawing options.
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
    xCImDrawOpt m_oDrawOpt;
};
