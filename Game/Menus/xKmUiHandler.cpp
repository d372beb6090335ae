// The menus' shared handler: the menu sound project, the three menu sounds
// and the pad and pointer navigation that plays them.
#include "Game/App/xKmAppGlobals.h"

#include "Common/Audio/FMod/xFMod.h"
#include "Common/Audio/FMod/xFModEventProject.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Input/xInputKeys.h"
#include "Common/Input/xInputModule.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/UI/xUIWindow.h"
#include "Common/UI/xUIWindowMgr.h"

namespace
{
// Loads the menu sound project and turns navigation results into one of three sounds.
// HandleNavigation lets the window process the pad, compares the focus before and after with the
// focus remembered from the previous call, and picks select, validate, back or silence. The
// remembered focus and parent are shared by all menus using the handler, so playing validate or
// back clears them: the focus change of the next screen then makes no sound.
constexpr char c_szTag[] = "xKmUiHandler";
constexpr xCTStr<char> c_sSelect = "MENU/Menu_Select"_xs;
constexpr xCTStr<char> c_sValidate = "MENU/Menu_Validate"_xs;
constexpr xCTStr<char> c_sBack = "MENU/Menu_Back"_xs;

xCUIWindow* xFocused()
{
    xCUIWindowMgr* const pMgr = xCUIWindowMgr::GetInstance();
    return pMgr ? pMgr->GetFocus() : nullptr;
}

unsigned char xPointerFlags()
{
    return xCInputModule::GetKeyState(xSInputKey::KEY_MouseButtonLeft).GetFlags();
}
} // namespace

void xCKmUiHandler::Init()
{
    // The reference doubles as the mark of an initialized handler: a second Init returns here, and
    // Shutdown sets it to null so that Init can run again.
    if (m_pProjectRef)
        return;
    m_pProjectRef = new xCTResourceRef<xCFModEventProject>();
    *static_cast<xCResourceRef*>(m_pProjectRef) = c_rrKmDefaultFModProject;
    m_pProjectRef->SetResourceClass(xTGetMetaClassOf<xCFModEventProject>());
    m_pProject = new xCTResourcePtr<xCFModEventProject>();
    _xLoadResourceByType(*m_pProjectRef, *xTGetMetaClassOf<xCFModEventProject>(), m_pProject->GrabBaseHandle(), nullptr,
                         nullptr);
}

void xCKmUiHandler::Shutdown()
{
    // The resource is released before its holder is deleted, and both pointers become null, which
    // makes _Play silent from then on.
    if (m_pProject)
        m_pProject->Release();
    delete m_pProject;
    m_pProject = nullptr;
    delete m_pProjectRef;
    m_pProjectRef = nullptr;
    _Remember(nullptr);
}

void xCKmUiHandler::_Play(xCTStr<char> const& fullName) const
{
    // Traced whether or not it sounds: a silent build still shows which sound the menus asked for.
    xLog(xSLogLevel::Trace, c_szTag, "menu sound %s", fullName.Sz());
    // Three cases stay silent: no Init yet, the resource not loaded, and a resource without a
    // project.
    if (!m_pProject || !*m_pProject || !(*m_pProject)->GetProject())
        return;
    if (FMOD::Event* const pEvent = (*m_pProject)->FindEventByFullName(fullName, false))
        xFMod::StartEvent(*pEvent);
}

void xCKmUiHandler::PlaySelect() { _Play(c_sSelect); }

void xCKmUiHandler::PlayValidate()
{
    _Play(c_sValidate);
    _Remember(nullptr);
}

void xCKmUiHandler::PlayBack()
{
    _Play(c_sBack);
    _Remember(nullptr);
}

void xCKmUiHandler::_Remember(xCUIWindow const* window)
{
    // The parent is stored beside the window because the code here only compares these pointers
    // and never follows the remembered one, whose window may be gone by the next call.
    m_pRememberedFocus = window;
    m_pRememberedParent = window ? window->GetParent() : nullptr;
}

bool xCKmUiHandler::HandleNavigation(xCUIWindow& window, xCVec2 const& direction, bool action,
                                     xCTStr<char> const& backId)
{
    // Read before the window handles the input, since the action can move the focus. The choice
    // between back and validate at the end depends on the element that was focused when the player
    // pressed.
    xCUIWindow* const pBefore = xFocused();
    bool const bPressed = window.HandleChildrenKeyboardNavigationAndAction(direction, action);
    bool bSound = bPressed;
    if (bPressed)
        _Remember(xFocused());
    else
    {
        xCUIWindow* const pNow = xFocused();
        // A pointer release that nobody ate is a click, which sounds as validate below.
        bool const bPointerReleased = (xPointerFlags() & 0x11) == 0x10;
        if (m_pRememberedFocus && !bPointerReleased)
        {
            // Catches a focus change made between two calls, outside this method. If A was
            // remembered and its sibling B is focused on entry, select plays although this call
            // moved nothing. The same parent is required, so a jump to another screen's element
            // stays silent.
            bool const bMovedSince = pBefore && pBefore != m_pRememberedFocus &&
                                     pBefore->GetParent() == m_pRememberedParent;
            if (pNow != pBefore || bMovedSince)
                PlaySelect();
        }
        _Remember(pNow);
        xCUIWindowMgr* const pMgr = xCUIWindowMgr::GetInstance();
        bool const bPointerPressed = (xPointerFlags() & 9) == 8;
        // Sound without a handled action: the focused element must be enabled through its
        // ancestors and be the very window under the pointer, so a press beside it is silent.
        bSound = pNow && bPointerPressed && pNow->IsEnabledRecursive() && pNow->IsModalEnabledRecursive() && pMgr &&
                 pMgr->MouseIsOverWindowThisFrame() == pNow;
    }
    if (!bSound)
        return bPressed;
    if (pBefore && pBefore->GetIdentifier() == backId)
        PlayBack();
    else
        PlayValidate();
    // The result tells only whether the window handled the action; a pointer press that merely
    // sounded still returns false.
    return bPressed;
}
