// The one window manager: a desktop per render window, the skin, the focus,
// the modal stack, the pointer capture, the shared tooltip label, the drag
// state, the windows scripts created and the windows waiting for deletion.
// The engine feeds it pointer, keys and characters once a frame and runs
// its window updates; everything runs on the game thread.
#pragma once

#include "Common/Input/xInputKeys.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Memory/xSingleton.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Values/xInt2.h"
#include "Common/UI/xUIEvents.h"

class xCInputEvent;
class xCUIDesktop;
class xCUILabel;
class xCUISkiningInfo;
class xCUIWindow;
class xIRenderWindow;
struct xSTime;

class xCUIWindowMgr : public xCTSingleton<xCUIWindowMgr>
{
public:
    xCUIWindowMgr();
    // Render windows let go of their desktops, then the tooltip label, the
    // desktops and the skin go.
    ~xCUIWindowMgr();
    xCUIWindowMgr(xCUIWindowMgr const&) = delete;
    xCUIWindowMgr& operator=(xCUIWindowMgr const&) = delete;

    // The skin texture and font, the tooltip label; desktop 0 must exist.
    void _LoadFonts();
    bool IsSkinReady() const { return m_bSkinReady; }
    xCUISkiningInfo* GetSkin() const { return m_pSkin; }
    // Releases the skin's resources and deletes the queued windows.
    void FreeModuleResources();

    xCUIDesktop* _AddDesktop(xIRenderWindow* window);
    xCUIDesktop* _AddDesktop(xIRenderWindow& window) { return _AddDesktop(&window); }
    // Detaches a desktop of this manager and queues it for deletion.
    void _RemoveDesktop(xCUIDesktop& desktop);
    void _RemoveDesktop(xCUIDesktop* desktop)
    {
        if (desktop)
            _RemoveDesktop(*desktop);
    }
    // Null past the last.
    xCUIDesktop* GetDesktop(unsigned index) const;
    unsigned GetDesktopCount() const { return m_vpDesktops.GetCount(); }
    // An inactive manager's desktops are not drawn.
    bool IsActive() const { return m_bActive; }
    void SetActive(bool active) { m_bActive = active; }

    void SetFocus(xCUIWindow* window);
    xCUIWindow* GetFocus() const { return m_pFocus; }

    // The modal windows, oldest first: the last is the top modal.
    bool HasTopModal() const { return !m_vpModalStack.IsEmpty(); }
    xCUIWindow* GetTopModal() const { return HasTopModal() ? m_vpModalStack[m_vpModalStack.GetCount() - 1] : nullptr; }
    void _ShowModalWindow(xCUIWindow& window, bool centre, bool atPointer, xCUIDesktop& desktop);
    void HideModalWindow(xCUIWindow& window);
    void DoDestroyModalWindowOnClick(xCUIEvent& event);
    void DoHideModalWindowOnClick(xCUIEvent& event);
    // A modal box with the text and "Ok" on desktop 0.
    void ShowMessageBox(xCTStr<char> const& text);
    // The stack alone: a window already on it moves to the top; removing one
    // that is not on it does nothing.
    void _PushModalWindow(xCUIWindow& window);
    void _RemoveModalWindow(xCUIWindow& window);

    // A window stands in the queue once; one the tree deletes first leaves it.
    void DelayDeleteWindow(xCUIWindow& window);
    bool IsDelayDeleteWindow(xCUIWindow const& window) const;
    unsigned GetDelayDeleteCount() const { return m_vpDelayedDeletions.GetCount(); }
    // Called by every window's Destroy.
    void OnWindowDestroyed(xCUIWindow& window);
    // Called by every window's destructor: it leaves the queue and every pointer.
    void _OnWindowDeleted(xCUIWindow& window);

    // The shared tooltip label, moved onto the desktop first.
    xCUIWindow* GetToolTipWnd(xCUIDesktop& desktop);
    xCUIWindow* _GetToolTipLabel() const;
    // The same label without the conversion's call.
    xCUILabel* _GetSharedLabel() const { return m_pToolTipLabel; }
    xCUIWindow* GetToolTipOwner() const { return m_pToolTipOwner; }
    void _SetToolTipOwner(xCUIWindow* owner) { m_pToolTipOwner = owner; }
    // Within a pointer injection, the shared label's hide at once for an owner
    // left waits for the injection's end: a window entered later in the same
    // walk takes the label as it stands (the fade starts again), and only a
    // label nobody took is hidden then. The label counts as hidden meanwhile.
    bool _CanDelayLabelHide() const { return m_bInPointerWalk; }
    void _DelayLabelHide() { m_bLabelHideDelayed = true; }
    bool _IsLabelHideDelayed() const { return m_bLabelHideDelayed; }
    void _TakeDelayedLabel() { m_bLabelHideDelayed = false; }

    xCUIWindow* MouseIsOverWindowThisFrame() const { return m_pMouseStealer ? m_pMouseStealer : m_pMouseOverThisFrame; }
    void _SetMouseOverThisFrame(xCUIWindow* window) { m_pMouseOverThisFrame = window; }
    xCUIWindow* GetWindowFocusThisFrame() const { return m_pFocusThisFrame; }
    void _SetWindowFocusThisFrame(xCUIWindow* window) { m_pFocusThisFrame = window; }
    xCUIWindow* GetMouseStealer() const { return m_pMouseStealer; }
    void _SetMouseStealer(xCUIWindow* window) { m_pMouseStealer = window; }
    xCUiDragData& GrabDragData() { return m_oDragData; }
    // Where the left button went down, for the drag start.
    xCUIWindow* _GetPressWindow() const { return m_pPressWindow; }
    xCInt2 const& _GetPressPosition() const { return m_i2PressPosition; }
    void _SetPressWindow(xCUIWindow* window, xCInt2 const& position)
    {
        m_pPressWindow = window;
        m_i2PressPosition = position;
    }
    bool IsDropAccepted() const { return m_bDropAccepted; }
    void SetDropAccepted(bool accepted) { m_bDropAccepted = accepted; }
    float GetStepDelta() const { return m_fStepDelta; }
    // The total time of the last window-update pass.
    float GetClock() const { return m_fStepTotal; }

    // The per-frame pass: deletions, modal and tooltip to the front, update calls.
    void CallWindowUpdates(xSTime const& time);
    // The pointer of one frame, in desktop pixels.
    void _InjectMouseInformation(xCUIWindow* desktop, xCInt2 const& position, xCUIMouseBtnStatus const& status);
    void InjectKeyDown(unsigned key) { _InjectKeyEvent(key, false); }
    void InjectKeyUp(unsigned key) { _InjectKeyEvent(key, true); }
    // From the focus up to its desktop; keys at or above the key count are ignored.
    void _InjectKeyEvent(unsigned key, bool up);
    void InjectCharPress(char character);
    void InjectTypedCodepoint(xUInt32 codePoint);
    void InjectEvent(xCInt2 const&, xCInputEvent const&) {}

    void _RegisterScriptCreatedWindow(xCUIWindow& window);
    bool _IsScriptCreatedWindow(xCUIWindow const& window) const;
    void DeleteScriptCreatedWindows();

    // A window a character is being delivered to; one that dies meanwhile is
    // cleared, which stops its delivery. Deliveries may nest.
    struct xSCharTarget
    {
        xCUIWindow* m_pWindow = nullptr;
        xSCharTarget* m_pOuter = nullptr;
    };
    void _PushCharTarget(xSCharTarget& target)
    {
        target.m_pOuter = m_pCharTargets;
        m_pCharTargets = &target;
    }
    void _PopCharTarget(xSCharTarget& target) { m_pCharTargets = target.m_pOuter; }

private:
    void _ProcessDelayedDeletions(bool hideModals);
    void _ForgetCharTarget(xCUIWindow const& window);
    // The walk itself: into the pointer's stealer, or down from the desktop.
    void _WalkPointer(xCUIDesktop& desktop, xCInt2 const& position, xCUIMouseBtnStatus const& status);

    xCUIWindow* m_pPressWindow = nullptr;
    xCInt2 m_i2PressPosition;
    xCUiDragData m_oDragData;
    bool m_bDropAccepted = false;
    xCUILabel* m_pToolTipLabel = nullptr;
    xCUIWindow* m_pToolTipOwner = nullptr;
    bool m_bInPointerWalk = false;
    bool m_bLabelHideDelayed = false;
    xCTVector<xCUIWindow*> m_vpModalStack;
    xCUISkiningInfo* m_pSkin;
    bool m_bSkinReady = false;
    xCTVector<xCUIDesktop*> m_vpDesktops;
    xCTVector<xCUIWindow*> m_vpScriptCreatedWindows;
    xCUIWindow* m_pFocus = nullptr;
    xCUIWindow* m_pMouseStealer = nullptr;
    xCTVector<xCUIWindow*> m_vpDelayedDeletions;
    xCUIWindow* m_pMouseOverThisFrame = nullptr;
    xCUIWindow* m_pFocusThisFrame = nullptr;
    xCUIWindow* m_pKeyTarget = nullptr;
    xSCharTarget* m_pCharTargets = nullptr;
    float m_fStepDelta = 0.0f;
    float m_fStepTotal = 0.0f;
    bool m_bActive = true;
};

// Both character injections: from the window up; true when a window stopped it.
bool _xCUIWindowMgrInjectCharPress(xCUIWindow* window, unsigned codePoint, char character);

extern xCInt2 const c_i2TooltipMouseOffset;
extern xCTStr<char> const c_sNoneUiLabel;
