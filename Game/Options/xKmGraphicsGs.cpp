// The graphics screen.
#include "Game/Options/xKmGraphicsGs.h"

#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Render/Windows/xScreenDevice.h"
#include "Common/UI/Layouts/x2dElementClasses.h"
#include "Common/UI/xUIWindow.h"
#include "Game/Options/xKmScreenElements.h"
#include "Game/Options/xKmStateFactory.h"
#include "Game/Saves/xKmGameOptions.h"

#include <cstdio>

// Fills the resolution list and the check boxes from the game options on entry, then writes each
// change back to those options and marks them modified. The list knows its entries only by index,
// so _CollectEntries serves both directions: OnEnter builds the choices with it, and
// _ResolutionChanged calls it again to turn the chosen index into a screen name and a size.
// Resolution and full-screen changes end in _NeedsRestart, while vertical sync and anti-aliasing
// call ApplyRuntimeGfxSettings instead. Saving is left to the code that reads the modified flag.
xREGISTER_CLASS(xCKmGraphicsGs);
xKM_STATE_CREATOR(xCKmGraphicsGs);

// A global rather than a member, so that a new instance of the screen opens with the notice
// already lit after an earlier change.
bool g_bGraphicsGsNeedsRestartToApply = false;

namespace
{
void EnumScreens(xCTVector<xCScreenDevice>& screens) { xCScreenDevice::Enum(screens, false); }
void EnumResolutions(xCScreenDevice const& screen, xCTVector<xCScreenResolution>& resolutions)
{
    screen.EnumAvailableResolutions(resolutions, false, 0, xCUInt2());
}

// Both bounds are included: 1920x1080 gives 1.78 and passes, while 2560x1080 gives 2.37 and
// 1080x1920 gives 0.56, and both are left out.
bool HasUsableAspect(xCUInt2 const& size)
{
    // Tested before the division, so a size without height counts as unusable.
    if (size.m_uY == 0)
        return false;
    double const dAspect = double(size.m_uX) / double(size.m_uY);
    return dAspect >= 1.0 && dAspect <= 2.0;
}

xCTString<char> ResolutionText(xCUInt2 const& size)
{
    // Two ten-digit numbers, the x and the terminator need 22 characters, so 32 hold any pair of
    // 32-bit values.
    char szText[32];
    std::snprintf(szText, sizeof(szText), "%ux%u", unsigned(size.m_uX), unsigned(size.m_uY));
    return xCTString<char>(szText);
}
} // namespace

void (*g_pfKmEnumScreens)(xCTVector<xCScreenDevice>&) = &EnumScreens;
void (*g_pfKmEnumResolutions)(xCScreenDevice const&, xCTVector<xCScreenResolution>&) = &EnumResolutions;

xCKmGraphicsGs::xCKmGraphicsGs() : xIKmWindowDescGs("xCKmGraphicsGs"_xs) {}

// Reads m_sDefaultText and m_sScreenText, so OnEnter has to load both before the first call.
void xCKmGraphicsGs::_CollectEntries(xCTVector<xSEntry>& entries) const
{
    // The default must stay at index 0, because OnEnter falls back to that index when nothing
    // matches the options.
    entries.AddCopy(xSEntry{m_sDefaultText, xCTString<char>(), xCUInt2()});
    xCTVector<xCScreenDevice> vScreens;
    if (g_pfKmEnumScreens)
        g_pfKmEnumScreens(vScreens);
    for (unsigned uScreen = 0; uScreen < vScreens.GetCount(); ++uScreen)
    {
        xCScreenDevice const& rScreen = vScreens[uScreen];
        char szNumber[16];
        // Screens are numbered from 1 for the player: index 0 with the fallback text reads "Screen
        // 1".
        std::snprintf(szNumber, sizeof(szNumber), " %u", uScreen + 1);
        xCTString<char> sScreenEntry(m_sScreenText);
        sScreenEntry.AddStr(xCTStr<char>(szNumber));
        entries.AddCopy(xSEntry{sScreenEntry, xCTString<char>(rScreen.GetName()), xCUInt2()});
        xCTVector<xCScreenResolution> vResolutions;
        if (g_pfKmEnumResolutions)
            g_pfKmEnumResolutions(rScreen, vResolutions);
        for (unsigned i = 0; i < vResolutions.GetCount(); ++i)
        {
            xCUInt2 const& rSize = vResolutions[i].m_oSize;
            if (!HasUsableAspect(rSize))
                continue;
            xCTString<char> sText;
            // The count is taken before the aspect filter. A screen reporting two sizes gets
            // "Screen 1 1920x1080" even if the other size is left out; a screen reporting a single
            // size gets just "1920x1080".
            if (vResolutions.GetCount() >= 2)
            {
                sText = sScreenEntry;
                sText.AddStr(" "_xs);
            }
            sText.AddStr(ResolutionText(rSize));
            entries.AddCopy(xSEntry{sText, xCTString<char>(rScreen.GetName()), rSize});
        }
    }
}

void xCKmGraphicsGs::OnEnter(xSTime const& time)
{
    CreateWindowDesc(xCResourceRef("Levels"_xs, "Hud/ScGraphics.level.xt"_xs, nullptr), nullptr);
    xIKmWindowDescGs::OnEnter(time);
    m_sDefaultText = xKmScreen::GetMenuSentence("GRAPHICS_ResolutionDefault"_xs, "Default"_xs);
    m_sScreenText = xKmScreen::GetMenuSentence("GRAPHICS_ResolutionScreen"_xs, "Screen"_xs);
    xCKmGameOptions const* const pOptions = xKmScreen::GrabOptions(*this);
    if (xC2dMultiChoiceClass* const pList = xKmScreen::FindElementClass<xC2dMultiChoiceClass>(m_pWindow, "RESOLUTION"_xs))
    {
        xCTVector<xSEntry> vEntries;
        _CollectEntries(vEntries);
        pList->ClearAllChoices();
        // Stays on the default entry when there are no options, or when the stored screen or size
        // is not in the enumeration.
        int iSelected = 0;
        for (unsigned i = 0; i < vEntries.GetCount(); ++i)
        {
            xSEntry const& rEntry = vEntries[i];
            pList->AddChoice(rEntry.m_sText, i);
            // The name and both dimensions must match, so a stored name with 0x0 selects the
            // screen's own entry. The loop does not stop at a match: among identical entries the
            // last one is selected.
            if (i > 0 && pOptions && rEntry.m_sScreen == pOptions->m_sResolutionName &&
                rEntry.m_u2Resolution.m_uX == pOptions->m_u2Resolution.m_uX &&
                rEntry.m_u2Resolution.m_uY == pOptions->m_u2Resolution.m_uY)
                iSelected = int(i);
        }
        pList->SetCurrentChoiceIndex(iSelected);
        // Connected after the selection is set, so that filling the list does not reach
        // _ResolutionChanged and mark the options modified.
        pList->m_oOnValueChanged = xCTCall1<xC2dMultiChoiceClass&>(this, &xCKmGraphicsGs::_ResolutionChanged);
    }
    struct xSBox
    {
        char const* m_szId;
        bool m_bValue;
        void (xCKmGraphicsGs::*m_pfChanged)(xC2dCheckboxClass&);
    };
    // Without options each box starts unchecked.
    xSBox const aBoxes[] = {
        {"FULLSCREEN", pOptions && pOptions->m_bFullScreen, &xCKmGraphicsGs::_FullScreenChanged},
        {"VSYNC", pOptions && pOptions->m_bVerticalSync, &xCKmGraphicsGs::_VSyncChanged},
        {"ANTIALIASING", pOptions && pOptions->m_bAntiAliasing, &xCKmGraphicsGs::_AntiAliasingChanged},
    };
    for (xSBox const& rBox : aBoxes)
        xKmScreen::BindCheckBox(m_pWindow, xCTStr<char>(rBox.m_szId), rBox.m_bValue,
                                xCTCall1<xC2dCheckboxClass&>(this, rBox.m_pfChanged));
    m_pRestartNotice = xKmScreen::FindWindow(m_pWindow, "NEEDS_RESTART_TO_APPLY"_xs);
    // Half opacity means that no restart is pending; _NeedsRestart raises it to full.
    if (m_pRestartNotice)
        m_pRestartNotice->SetAlphaWhenVisible(g_bGraphicsGsNeedsRestartToApply ? 1.0f : 0.5f);
}

void xCKmGraphicsGs::_NeedsRestart()
{
    g_bGraphicsGsNeedsRestartToApply = true;
    if (m_pRestartNotice)
        m_pRestartNotice->SetAlphaWhenVisible(1.0f);
}

// Only the index links the list to the entries, so this depends on the enumeration giving the same
// order as it did in OnEnter.
void xCKmGraphicsGs::_ResolutionChanged(xC2dMultiChoiceClass& list)
{
    xCKmGameOptions* const pOptions = xKmScreen::GrabOptions(*this);
    int const iIndex = list.GetCurrentChoiceIndex();
    if (!pOptions || iIndex < 0)
        return;
    // The list's entries are mapped back by walking the enumeration again.
    xCTVector<xSEntry> vEntries;
    _CollectEntries(vEntries);
    // Covers an enumeration that has become shorter since the list was filled, for example after a
    // screen was disconnected; the options then stay unchanged.
    if (unsigned(iIndex) >= vEntries.GetCount())
        return;
    xSEntry const& rEntry = vEntries[unsigned(iIndex)];
    pOptions->m_sResolutionName = rEntry.m_sScreen;
    pOptions->m_u2Resolution = rEntry.m_u2Resolution;
    pOptions->m_bModified = true;
    _NeedsRestart();
}

// The value is stored without ApplyRuntimeGfxSettings, since this change waits for the restart.
void xCKmGraphicsGs::_FullScreenChanged(xC2dCheckboxClass& box)
{
    if (xCKmGameOptions* const pOptions = xKmScreen::GrabOptions(*this))
    {
        pOptions->m_bFullScreen = box.GetCurrentValue();
        pOptions->m_bModified = true;
    }
    _NeedsRestart();
}

void xCKmGraphicsGs::_VSyncChanged(xC2dCheckboxClass& box)
{
    if (xCKmGameOptions* const pOptions = xKmScreen::GrabOptions(*this))
    {
        pOptions->m_bVerticalSync = box.GetCurrentValue();
        // Takes no argument, so the new value has to be in the options before the call.
        pOptions->ApplyRuntimeGfxSettings();
        pOptions->m_bModified = true;
    }
}

void xCKmGraphicsGs::_AntiAliasingChanged(xC2dCheckboxClass& box)
{
    if (xCKmGameOptions* const pOptions = xKmScreen::GrabOptions(*this))
    {
        pOptions->m_bAntiAliasing = box.GetCurrentValue();
        pOptions->ApplyRuntimeGfxSettings();
        pOptions->m_bModified = true;
    }
}
