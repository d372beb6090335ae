// A collapsible section: a header line with an arrow, an optional icon and a
// title above a content panel shown while the section is open. A click on
// the header toggles it, a middle click toggles it with every section nested
// in it. A memo identifier remembers the open state for the rest of the run,
// so a section rebuilt later opens the way the user left it.
#pragma once

#include "Common/Basis/Resources/xGlobalResourceRef.h"
#include "Common/UI/xUILayoutWindow.h"

class xCTexture;
class xCUIOpenCloseWindow;

// Handed to the open-state callback after each change.
class xCUIOpenCloseEvent : public xCUIEvent
{
public:
    xCUIOpenCloseEvent(xCUIWindow* window, bool open) : xCUIEvent(window), m_bOpen(open) {}
    bool m_bOpen;
};

// The content of a section; only its section creates it.
class xCUIOpenCloseWindowPanel : public xCUILayoutWindow
{
    xMETA_ABSTRACT_CLASS(xCUIOpenCloseWindowPanel, xCUILayoutWindow, 0x0000179A);

public:
    explicit xCUIOpenCloseWindowPanel(xCUIOpenCloseWindow& owner) : m_pOwner(&owner) {}

    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    // New content resizes the section.
    void OnChildAdded(xCUIWindow& child) override;

private:
    xCUIOpenCloseWindow* m_pOwner;
};

class xCUIOpenCloseWindow : public xCUIWindow
{
    xMETA_CLASS(xCUIOpenCloseWindow, xCUIWindow, 0x00001688);

public:
    static constexpr unsigned c_uDefaultMarginBar = 8;

    // The title label is of labelClass (a window class), or a label.
    explicit xCUIOpenCloseWindow(xIMetaClass const* labelClass = nullptr);
    ~xCUIOpenCloseWindow() override;

    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    void OnMouseEvent(xCUIEvent& event) override;
    void RecalcMinClientSize() override;
    void SetTitle(xCTStr<char> const& title) override;
    void Draw(xCUiDrawer& drawer) override;

    static xCResourceRef const& GetOpenResourceRef();
    static xCResourceRef const& GetCloseResourceRef();
    // Forgets every remembered state.
    static void _ClearOpenStatusMap();
    // The remembered state under the identifier, or null.
    static bool const* _FindOpenStatus(xCTStr<char> const& id);

    void SetOpen(bool open);
    bool IsOpen() const { return m_bOpen; }
    void SetOpenRec(bool open) { _SetOpenRec(*this, open); }
    // Sections of exactly this class, the window and its descendants.
    static void _SetOpenRec(xCUIWindow& window, bool open);
    void SetOpenCloseMemoId(xCTStr<char> const& id, bool defaultOpen);
    void SetTitleTextZoom(float zoom);
    void SetTitleOnly(bool titleOnly);
    bool IsTitleOnly() const { return m_bTitleOnly; }
    void SetLeftIcon(xCTResourcePtr<xCTexture> const& icon);
    void SetLeftIcon(xCResourceRef const& icon);
    xCUILayoutWindow* GetHeaderIconWnd();
    void SetMarginBarSize(unsigned size);
    unsigned GetMarginBarSize() const { return m_uMarginBar; }

    xCUILayoutWindow* GetHeader() const { return m_pHeader; }
    xCUIWindow* GetTitleLabel() const { return m_pLabel; }
    xCUIOpenCloseWindowPanel* GetPanel() const { return m_pPanel; }

    xCTCall1<xCUIOpenCloseEvent&> m_oOnOpenClose;

    static constexpr xCColor c_oOpenColour{0.6f, 0.6f, 0.6f, 1.0f};
    static constexpr xCColor c_oClosedColour{0.7f, 0.7f, 0.7f, 1.0f};
    static constexpr xCColor c_oLineColour{0.8f, 0.8f, 0.8f, 1.0f};

private:
    void _UpdateHeaderMargins();

    xCUILayoutWindow* m_pHeader = nullptr;
    xCUILayoutWindow* m_pHeaderIcons = nullptr;
    xCUIWindow* m_pLabel = nullptr;
    xCUIOpenCloseWindowPanel* m_pPanel = nullptr;
    unsigned m_uMarginBar = c_uDefaultMarginBar;
    xCTResourcePtr<xCTexture> m_hLeftIcon;
    bool m_bOpen = true;
    bool m_bTitleOnly = false;
    xCTString<char> m_sMemoId;
    xCTResourcePtr<xCTexture> m_hOpenIcon;
    xCTResourcePtr<xCTexture> m_hCloseIcon;
    xCColor m_oOpenColour = c_oOpenColour;
    xCColor m_oClosedColour = c_oClosedColour;
    xCColor m_oLineColour = c_oLineColour;
};
