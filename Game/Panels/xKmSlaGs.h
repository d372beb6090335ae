// The licence viewer: the end-user licence agreement of the player's menu
// language, read from a plain UTF-8 file, wrapped into a tall label and
// scrolled by the pad with an eased follow; held cancel fades it out.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Levels/xGameState.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xString.h"
#include "Game/App/xKmClassTable.h"

class xCKmUiBgWindow;
class xCUIEvent;
class xCUIPaintEvent;
class xCUILabel;
class xCUIWindow;

class xCKmSlaGs : public xIGameState
{
    xMETA_CLASS(xCKmSlaGs, xIGameState, xKmClassId("xCKmSlaGs"));

public:
    static constexpr float c_fScrollSpeed = 1000.0f;
    static constexpr float c_fEaseRate = 5.0f;

    xCKmSlaGs() = default;
    ~xCKmSlaGs() override;

    // The veil and the layout, then the text of the menu language. A file
    // that cannot be read, or a layout without its three elements, makes the
    // viewer leave at once.
    void OnEnter(xSTime const& time) override;
    void OnExit(xSTime const& time) override;
    // Scrolls by the pad; held cancel fades out, and the viewer leaves once faded.
    void PreUpdate(xSTime const& time) override;

    // The text as read (tabs widened), and the label's wrapped form.
    xCTString<wchar_t> const& GetText() const { return m_sText; }
    float GetScrollPosition() const { return m_fScrollPosition; }
    float GetScrollTarget() const { return m_fScrollTarget; }
    float GetMaxScroll() const { return m_fMaxScroll; }
    bool IsClosing() const { return m_bClosing; }
    xCKmUiBgWindow* GetBackground() const { return m_pBackground; }
    xCUIWindow* GetScrollable() const { return m_pScrollable; }
    xCUIWindow* GetScrolled() const { return m_pScrolled; }
    xCUILabel* GetLabel() const { return m_pLabel; }

    // Reads and widens the file's text; false when it cannot be read or is too large.
    static bool ReadLicenceText(xCTStr<char> const& path, xCTString<wchar_t>& text);

private:
    void _DeleteBackground();
    void _OnBackgroundDestroyed(xCUIEvent& event);
    // The label paints the lines in view only.
    void _PaintVisibleLines(xCUIPaintEvent& event);
    void _ForgetWindows();

    xCKmUiBgWindow* m_pBackground = nullptr;
    bool m_bClosing = false;
    float m_fFadeDuration = 1.0f;
    xCUIWindow* m_pScrollable = nullptr;
    xCUIWindow* m_pScrolled = nullptr;
    float m_fScrollPosition = 0.0f;
    float m_fScrollTarget = 0.0f;
    float m_fMaxScroll = 0.0f;
    xCTString<wchar_t> m_sText;
    xCUILabel* m_pLabel = nullptr;
    xCTVector<xUInt32> m_vLineStarts;
};
