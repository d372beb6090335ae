// The extra screens of the menus: the bonus pictures (each unlocked by the
// chapter achievement of its number), one picture full screen, and the help
// screen with the support address.
#pragma once

#include "Common/Basis/Resources/xResourceRef.h"
#include "Game/Menus/xKmWindowDescGs.h"

// The address the help screen shows; our own.
inline constexpr char c_szKmSupportUrl[] = "https://support.kestrelmoor.example";

class xCKmBonusGs : public xIKmWindowDescGs
{
    xMETA_CLASS(xCKmBonusGs, xIKmWindowDescGs, xKmClassId("xCKmBonusGs"));

public:
    static constexpr unsigned c_uPictureCount = 6;

    xCKmBonusGs();
    void OnEnter(xSTime const& time) override;
    void OnExit(xSTime const& time) override;
    // "BONUS_PIC_<name>" opens "Hud/ScBonusPic<name>.level.xt" full screen.
    void ButtonClicked(xC2dElementEvent& event) override;
};

class xCKmPictureGs : public xIKmWindowDescGs
{
    xMETA_CLASS(xCKmPictureGs, xIKmWindowDescGs, xKmClassId("xCKmPictureGs"));

public:
    xCKmPictureGs();
    void OnEnter(xSTime const& time) override;

    // The layout shown; its owner sets it before the push.
    xCResourceRef m_oLayout;
};

class xCKmHelpGs : public xIKmWindowDescGs
{
    xMETA_CLASS(xCKmHelpGs, xIKmWindowDescGs, xKmClassId("xCKmHelpGs"));

public:
    xCKmHelpGs();
    void OnEnter(xSTime const& time) override;
};

xKM_KIND_ONLY_CLASS(xCKmBonusGs);
xKM_KIND_ONLY_CLASS(xCKmPictureGs);
xKM_KIND_ONLY_CLASS(xCKmHelpGs);
