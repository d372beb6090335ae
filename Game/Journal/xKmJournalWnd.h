// The journal's page: a 2-D layout built from a level file with one block per
// collectible entry (named by its identifier), a placeholder for entries not
// found and an unread marker on found entries not yet read. It scrolls a tall
// page with the pad, the wheel or a drag, glides to an entry when asked, and
// reports an entry read once its marker has stayed on screen long enough.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/Application/xCall.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/UI/xUILayoutWindow.h"
#include "Game/App/xKmClassTable.h"

class xC2dElementEvent;
class xC2dWindowDescWindow;
class xCKmCollectibleGo;
class xCResourceRef;
struct xSTime;

class xCKmJournalWnd : public xCUILayoutWindow
{
    xMETA_CLASS(xCKmJournalWnd, xCUILayoutWindow, xKmClassId("xCKmJournalWnd"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr float c_fFadeDuration = 0.5f;
    static constexpr float c_fFastPadDelay = 1.5f;
    static constexpr float c_fUnreadFadeDuration = 1.0f;

    using xTEntryReadCall = xCTCall1<xCTStr<char> const&>;
    using xTBackCall = xCTCall0<void>;

    struct xCUnreadEntry
    {
        xCUIWindow* m_pMarker = nullptr;
        xCTString<char> m_sIdentifier;
        // Seconds on screen; -1 once read.
        float m_fTime = 0.0f;
    };

    xCKmJournalWnd();
    ~xCKmJournalWnd() override;
    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;

    // Builds the layout of the level; a level that does not load leaves the
    // window empty (logged), a layout without "PAGE" does not scroll (logged once).
    bool LoadLayout(xCResourceRef const& level);
    void UpdateEntriesVisibility(xCKmCollectibleGo const& collectible, xCTVector<xCTString<char>> const& readEntries,
                                 bool showUnread);
    void HilightEntry(xCTStr<char> const& identifier);
    void GameUpdate(xSTime const& time);
    void SetAllowBackButton(bool allow);
    void _OnWndEvent(xC2dElementEvent& event);

    void SetEntryReadCall(xTEntryReadCall const& call) { m_oEntryReadCall = call; }
    void SetBackCall(xTBackCall const& call) { m_oBackCall = call; }
    void SetReadDuration(float seconds) { m_fReadDuration = seconds; }
    void SetPageScrollMaxOffset(float pixels) { m_fPageScrollMaxOffset = pixels; }
    void SetConstraintScroll(bool on) { m_bConstraintScroll = on; }

    xC2dWindowDescWindow* GetLayout() const { return m_pLayout; }
    xCUIWindow* GetPage() const { return m_pPage; }
    xCUIWindow* GetBackButton() const { return m_pBackButton; }
    xCUIWindow* GetBackHint() const { return m_pBackHint; }
    xCUIWindow* GetHighlightTarget() const { return m_pHighlightTarget; }
    float GetScrollTop() const { return m_fScrollTop; }
    float GetScrollRange() const { return m_fScrollRange; }
    float GetCurrentScroll() const { return m_fCurrentScroll; }
    float GetTargetScroll() const { return m_fTargetScroll; }
    float GetPadHoldTime() const { return m_fPadHoldTime; }
    bool IsScrollInputArmed() const { return m_bScrollInputArmed; }
    xCTVector<xCUnreadEntry> const& GetUnreadEntries() const { return m_vUnreadEntries; }

private:
    float _GetDesktopHeight() const;
    float _GetDesktopRatio() const;
    void _UpdateUnreadFlags(xSTime const& time);
    void _ChooseBackButton();
    void _LogNoPageOnce();

    xC2dWindowDescWindow* m_pLayout = nullptr;
    xCUIWindow* m_pHighlightTarget = nullptr;
    xCUIWindow* m_pPage = nullptr;
    xCUIWindow* m_pBackButton = nullptr;
    xCUIWindow* m_pBackHint = nullptr;
    float m_fPageBase = 0.0f;
    float m_fScrollTop = 0.0f;
    float m_fScrollRange = 0.0f;
    float m_fPageScrollMaxOffset = 0.0f;
    bool m_bConstraintScroll = true;
    bool m_bScrollInputArmed = false;
    bool m_bAllowBackButton = false;
    float m_fCurrentScroll = 0.0f;
    float m_fTargetScroll = 0.0f;
    float m_fPadHoldTime = 0.0f;
    xTEntryReadCall m_oEntryReadCall;
    xTBackCall m_oBackCall;
    float m_fReadDuration = 4.0f;
    xCTVector<xCUnreadEntry> m_vUnreadEntries;
    bool m_bNoPageLogged = false;
};
