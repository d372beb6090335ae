// The graphics screen: the resolution list built from the screens and their
// resolutions, full screen, vertical sync and anti-aliasing. Resolution and
// full-screen changes need a restart, which a notice tells.
#pragma once

#include "Common/Kernel/Containers/xVector.h"
#include "Common/Math/Values/xUInt2.h"
#include "Game/Menus/xKmWindowDescGs.h"

class xC2dCheckboxClass;
class xC2dMultiChoiceClass;
class xCScreenDevice;
class xCScreenResolution;
class xCUIWindow;

// Set by any resolution or full-screen change; it stays set until the program ends.
extern bool g_bGraphicsGsNeedsRestartToApply;

// How the screen lists screens and their resolutions; tests replace them.
extern void (*g_pfKmEnumScreens)(xCTVector<xCScreenDevice>& screens);
extern void (*g_pfKmEnumResolutions)(xCScreenDevice const& screen, xCTVector<xCScreenResolution>& resolutions);

class xCKmGraphicsGs : public xIKmWindowDescGs
{
    xMETA_ABSTRACT_CLASS(xCKmGraphicsGs, xIKmWindowDescGs, xKmClassId("xCKmGraphicsGs"));

public:
    // One entry of the resolution list: a screen with 0 × 0 picks the
    // screen, an empty screen name the default.
    struct xSEntry
    {
        xCTString<char> m_sText;
        xCTString<char> m_sScreen;
        xCUInt2 m_u2Resolution;
    };

    xCKmGraphicsGs();

    void OnEnter(xSTime const& time) override;

    // The default entry, then each screen's entry and its resolutions whose
    // aspect lies in [1, 2], in the order the enumeration gives.
    void _CollectEntries(xCTVector<xSEntry>& entries) const;
    void _ResolutionChanged(xC2dMultiChoiceClass& list);
    void _FullScreenChanged(xC2dCheckboxClass& box);
    void _VSyncChanged(xC2dCheckboxClass& box);
    void _AntiAliasingChanged(xC2dCheckboxClass& box);

    xCUIWindow* GetRestartNotice() const { return m_pRestartNotice; }

private:
    void _NeedsRestart();

    xCUIWindow* m_pRestartNotice = nullptr;
    xCTString<char> m_sDefaultText;
    xCTString<char> m_sScreenText;
};

xKM_KIND_ONLY_CLASS(xCKmGraphicsGs);
