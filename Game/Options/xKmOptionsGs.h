// The options screen: the buttons to the texts, audio, gameplay, graphics and
// controls screens, the licence viewer, the achievements display and the
// store's rating page, shown by edition. The options the screens below it
// change are written when it closes.
#pragma once

#include "Game/Menus/xKmWindowDescGs.h"

class xCKmOptionsGs : public xIKmWindowDescGs
{
    xMETA_ABSTRACT_CLASS(xCKmOptionsGs, xIKmWindowDescGs, xKmClassId("xCKmOptionsGs"));

public:
    xCKmOptionsGs();

    // "Hud/ScOptionsTablet.level.xt" on the touch editions, else "Hud/ScOptions.level.xt".
    static xCTStr<char> GetLayoutPath();

    void OnEnter(xSTime const& time) override;
    // Writes the options when they changed; the changed flag is cleared only
    // when the write was queued, so that a busy saves manager loses nothing.
    void OnExit(xSTime const& time) override;
    void ButtonClicked(xC2dElementEvent& event) override;

    // Whether the button of that identifier shows on the current edition;
    // false for "PROFILE_RESET" and for the buttons it leaves alone ("TEXTS").
    static bool IsShownOnEdition(xCTStr<char> const& id);
};

xKM_KIND_ONLY_CLASS(xCKmOptionsGs);
