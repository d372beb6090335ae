// The options screen.
#include "Game/Options/xKmOptionsGs.h"

#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/UI/Layouts/x2dElementEvent.h"
#include "Game/App/xKmInputs.h"
#include "Game/Options/xKmAudioGs.h"
#include "Game/Options/xKmControlsGs.h"
#include "Game/Options/xKmGameplayGs.h"
#include "Game/Options/xKmGraphicsGs.h"
#include "Game/Options/xKmScreenElements.h"
#include "Game/Options/xKmStateFactory.h"
#include "Game/Options/xKmTextsGs.h"
#include "Game/Saves/xKmGameOptions.h"
#include "Game/Settings/xKmSku.h"
#include "Platform/Android/xGooglePlayGameService.h"

// Shows the buttons that suit the current edition, turns a click into a child screen or a platform
// call, and saves changed options on leaving. OnEnter asks IsShownOnEdition about each button of
// one table, and ButtonClicked searches a second table that pairs buttons with class ids for
// xKmPushChildStateById. The graphics and texts screens change the same options object and set
// m_bModified without saving, so their changes are written by OnExit here.
xREGISTER_CLASS(xCKmOptionsGs);
xKM_STATE_CREATOR(xCKmOptionsGs);

namespace
{
constexpr char c_szLogTag[] = "KmOptions";

// The buttons whose visibility the edition decides, shown at once.
constexpr char const* c_aszEditionButtons[] = {"CONTROLS",     "GRAPHICS",       "HELP",       "SLA",
                                               "AUDIO",        "ACHIEVEMENTS",   "GAMEPLAY",   "REVIEW_ANDROID",
                                               "REVIEW_IOS"};

// Groups the editions on which IsShownOnEdition hides both ACHIEVEMENTS and GAMEPLAY.
bool IsChineseEdition() { return xKmSku::IsChina() || xKmSku::IsTaiwan() || xKmSku::IsChinaTapTap(); }

struct xSPush
{
    char const* m_szId;
    xUInt32 m_u32ClassId;
};
// SLA is given by the name of its class, which needs no declaration of that class here; the other
// rows take the id from the class itself.
constexpr xSPush c_aPushes[] = {
    {"GRAPHICS", xCKmGraphicsGs::c_u32MetaClassId}, {"AUDIO", xCKmAudioGs::c_u32MetaClassId},
    {"TEXTS", xCKmTextsGs::c_u32MetaClassId},       {"GAMEPLAY", xCKmGameplayGs::c_u32MetaClassId},
    {"CONTROLS", xCKmControlsGs::c_u32MetaClassId}, {"SLA", xKmClassId("xCKmSlaGs")},
};
} // namespace

xCKmOptionsGs::xCKmOptionsGs() : xIKmWindowDescGs("xCKmOptionsGs"_xs) {}

xCTStr<char> xCKmOptionsGs::GetLayoutPath()
{
    return xKmSku::IsTablet() ? "Hud/ScOptionsTablet.level.xt"_xs : "Hud/ScOptions.level.xt"_xs;
}

// An identifier without a rule ends at the final false, so a name added to c_aszEditionButtons
// also needs a rule here or its button is hidden.
bool xCKmOptionsGs::IsShownOnEdition(xCTStr<char> const& id)
{
    bool const bConsole = xKmSku::IsXOne() || xKmSku::IsPs4();
    if (id == "CONTROLS"_xs)
        return !xKmSku::IsTablet();
    if (id == "GRAPHICS"_xs || id == "HELP"_xs || id == "SLA"_xs)
        return bConsole;
    if (id == "AUDIO"_xs)
        return !xKmSku::IsSwitch();
    if (id == "ACHIEVEMENTS"_xs)
        return xKmSku::IsAndroid() && !IsChineseEdition();
    if (id == "GAMEPLAY"_xs)
        return !IsChineseEdition();
    // Does not exclude the Chinese editions: an Android build for China shows this button but not
    // ACHIEVEMENTS.
    if (id == "REVIEW_ANDROID"_xs)
        return xKmSku::IsAndroid();
    if (id == "REVIEW_IOS"_xs)
        return xKmSku::IsIos();
    return false;
}

void xCKmOptionsGs::OnEnter(xSTime const& time)
{
    // The layout has to be created before the Show calls can find their buttons in it.
    CreateWindowDesc(xCResourceRef("Levels"_xs, GetLayoutPath(), nullptr), nullptr);
    xIKmWindowDescGs::OnEnter(time);
    for (char const* szId : c_aszEditionButtons)
        xKmScreen::Show(m_pWindow, xCTStr<char>(szId), IsShownOnEdition(xCTStr<char>(szId)), true);
    // Hidden whatever the edition, and with the fade, unlike the buttons above.
    xKmScreen::Show(m_pWindow, "PROFILE_RESET"_xs, false, false);
}

void xCKmOptionsGs::OnExit(xSTime const& time)
{
    if (xCKmGameOptions* const pOptions = xKmScreen::GrabOptions(*this))
        if (pOptions->m_bModified)
        {
            if (pOptions->Save())
                pOptions->m_bModified = false;
            else
                xLog(xSLogLevel::Warn, c_szLogTag, "the options were not queued for writing; they stay marked changed");
        }
    xIKmWindowDescGs::OnExit(time);
}

void xCKmOptionsGs::ButtonClicked(xC2dElementEvent& event)
{
    xIKmWindowDescGs::ButtonClicked(event);
    xCTStr<char> const sId = event.GetId();
    // A match ends the handling even if no state could be made; xKmCreateState has then logged the
    // reason and this screen stays as it is.
    for (xSPush const& rPush : c_aPushes)
        if (sId == xCTStr<char>(rPush.m_szId))
        {
            xKmPushChildStateById(*this, rPush.m_u32ClassId);
            return;
        }
    if (sId == "ACHIEVEMENTS"_xs)
        xAndroid::GpgShowAchievementsUI();
    else if (sId == "REVIEW_ANDROID"_xs || sId == "REVIEW_IOS"_xs)
        xKmDisplayReview();
}
