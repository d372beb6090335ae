// The states of a door, shared by the door and what reads it through a face.
#pragma once

#include "Common/Kernel/Strings/xStr.h"

struct xSKmDoorState
{
    enum EType : int
    {
        Open = 0,
        Closed = 1,
        HeroFailing = 2,
        HeroOpening = 3,
        HeroClosing = 4,
        SelfFailing = 5,
        SelfOpening = 6,
        SelfClosing = 7
    };
    static constexpr unsigned c_uCount = 8;
    // The empty text past the last state.
    static xCTStr<char> GetLabel(unsigned state);
    // Open, HeroOpening and SelfOpening.
    static bool IsOpenFamily(EType state) { return state == Open || state == HeroOpening || state == SelfOpening; }
};
