// The gameplay screen: object highlights, the on-screen stick and, while the
// stick is on, its tank controls.
#pragma once

#include "Game/Menus/xKmWindowDescGs.h"

class xC2dCheckboxClass;

class xCKmGameplayGs : public xIKmWindowDescGs
{
    xMETA_ABSTRACT_CLASS(xCKmGameplayGs, xIKmWindowDescGs, xKmClassId("xCKmGameplayGs"));

public:
    xCKmGameplayGs();

    void OnEnter(xSTime const& time) override;

    void _HighlightsChanged(xC2dCheckboxClass& box);
    void _VirtualStickChanged(xC2dCheckboxClass& box);
    void _TankControlsChanged(xC2dCheckboxClass& box);
};

xKM_KIND_ONLY_CLASS(xCKmGameplayGs);
