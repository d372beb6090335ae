// What the OK box and the yes/no box share: a layout inside a veil window on
// top of a screen, its message text, its validate and cancel key actions, and
// the focus it gives back when it hides. Owners embed a box, show it on demand
// and read its answer after each Update.
#pragma once

#include "Common/Input/xInputKeyAction.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/UI/Layouts/x2dElementDesc.h"
#include "Common/Basis/Resources/xLocalText.h"

class xC2dElementEvent;
class xC2dWindowDescWindow;
class xCKmUiBgWindow;
class xCResourceRef;
class xCUIWindow;

class xIKmBox
{
public:
    xIKmBox(xIKmBox const&) = delete;
    xIKmBox& operator=(xIKmBox const&) = delete;

    bool IsVisible() const;
    // Whether Create made the windows (Destroy forgets them).
    bool HasWindows() const { return m_pBackground != nullptr; }
    // Shown on "TEXT" at once when the box is visible.
    void SetText(xCTStr<char> const& text);
    // The sentence of a text file; a box already made requests its text again.
    void SetText(xCTStr<char> const& archive, xCTStr<char> const& textFile, xCTStr<char> const& sentenceId);
    // The sentence when it names one, else the plain text when not empty.
    void _RefreshWindowText();

    xC2dWindowDescWindow* GetLayout() const { return m_pLayout; }
    xCKmUiBgWindow* GetBackground() const { return m_pBackground; }
    xCInputKeyAction& GrabValidateAction() { return m_oValidate; }
    xCInputKeyAction& GrabCancelAction() { return m_oCancel; }

    bool m_bCancelled = false;
    bool m_bCancelAllowed = true;

protected:
    // The actions take the key values of the game's menu validate and cancel.
    xIKmBox(xCTStr<char> const& validateName, xCTStr<char> const& cancelName);
    ~xIKmBox();

    // The veil under parent (fadeSeconds < 0 keeps its own fade), the layout
    // filling it built from level with its events to call; created hidden.
    void _Create(xCUIWindow& parent, xCResourceRef const& level, float fadeSeconds,
                 xC2dElementDesc::xCElementCall const& call);
    // The element of that identifier when it is a picture button.
    xCUIWindow* _FindButton(xCTStr<char> const& id) const;
    void _Show(xCUIWindow* focus);
    void _Hide();
    void _Destroy();
    // Whether this frame's Update reads input: visible, and not the frame it was shown in.
    bool _BeginUpdate();
    static xCUIWindow* _GetFocus();
    // Back to the window that had the focus when the box showed, if it still exists.
    void _RestorePreviousFocus();

private:
    void _AddActions();
    void _RemoveActions();

    xCInputKeyAction m_oValidate;
    xCInputKeyAction m_oCancel;
    xC2dWindowDescWindow* m_pLayout = nullptr;
    xCKmUiBgWindow* m_pBackground = nullptr;
    xCUIWindow* m_pPreviousFocus = nullptr;
    bool m_bSkipNextUpdate = false;
    xCTString<char> m_sPlainText;
    xCLocalSentence m_oSentence;
};
