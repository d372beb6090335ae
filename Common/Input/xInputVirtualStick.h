// A virtual stick: one 2-D direction from a pad stick of the first pad, two
// keys per direction or a position set from outside (an on-screen stick).
#pragma once

#include "Common/Math/Values/xVec2.h"

class xCInputPadStickState;
class xISerializer;

// Screen convention: x grows to the right, y downwards (up is y = -1).
class xCInputVirtualStickState
{
public:
    explicit xCInputVirtualStickState(bool leftStick = true);

    void SetLeftStick(bool leftStick);
    bool IsLeftStick() const;

    // The set position, else the direction keys, else the stick.
    xCVec2 GetPosition() const;
    // One direction per key stroke or per stick push past 0.6 (the stick must
    // fall back below 0.2 before the next one).
    xCVec2 ComputeStrikeDirection();

    // Key values outside the key table load as empty slots.
    bool Serialize(xISerializer& serializer, char const* name);

    xCInputPadStickState const* m_pStick;
    unsigned m_aUpKeys[2];
    unsigned m_aDownKeys[2];
    unsigned m_aLeftKeys[2];
    unsigned m_aRightKeys[2];
    bool m_bPositionSet = false;
    xCVec2 m_vPosition;
    bool m_bStruck = false;
};
