// The base of the game's menu screens: a state that shows one layout level
// with 0.8 s fades, validate and cancel key actions above every other,
// navigation by pad with the menu sounds, a focus kept while a child screen
// is open, and a back element that closes it. Screens create their window in
// OnEnter (CreateWindowDesc) before calling this OnEnter, and override
// ButtonClicked for their own elements.
#pragma once

#include "Common/Input/xInputKeyAction.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/UI/Layouts/xWindowDescGs.h"
#include "Game/App/xKmClassTable.h"
#include "Game/App/xKmKindClass.h"

class xC2dElementEvent;

class xIKmWindowDescGs : public xIWindowDescGs
{
    xMETA_ABSTRACT_CLASS(xIKmWindowDescGs, xIWindowDescGs, xKmClassId("xIKmWindowDescGs"));

public:
    enum EDisplayState
    {
        eClosed = 0,
        eOpening = 1,
        eOpen = 2,
        eClosing = 3
    };
    static constexpr float c_fFadeSeconds = 0.8f;

    using xIGameState::SetFocus;

    // className names the actions: "<className> validate" and "<className> cancel".
    explicit xIKmWindowDescGs(xCTStr<char> const& className);

    void OnEnter(xSTime const& time) override;
    void OnExit(xSTime const& time) override;
    void OnChildPushing(xSTime const& time) override;
    void OnChildPoped(xSTime const& time) override;
    void PreUpdate(xSTime const& time) override;

    // A layout button clicked while the screen is open; the base closes the
    // screen on the back element.
    virtual void ButtonClicked(xC2dElementEvent& event);
    // The layout's element events: focus the element, then ButtonClicked
    // while open, active and not input-disabled.
    void _ButtonClicked(xC2dElementEvent& event);

    void SetFocus(xCTStr<char> const& id);
    void SetBack(xCTStr<char> const& id) { m_sBackId = id; }
    void SetDescWindowActive(bool active);
    void StartHiding();
    void _StartHiding() { StartHiding(); }
    void RestoreFocus() const;
    void StoreCurrentFocus();

    EDisplayState GetDisplayState() const { return m_eDisplayState; }
    xCTString<char> const& GetFocusId() const { return m_sFocusId; }
    xCTString<char> const& GetBackId() const { return m_sBackId; }
    xCVec2 const& GetPadDirection() const { return m_vPadDirection; }
    xCInputKeyAction& GrabValidateAction() { return m_oValidate; }
    xCInputKeyAction& GrabCancelAction() { return m_oCancel; }

    bool m_bBackAllowed = true;

protected:
    bool m_bLayoutActive = true;

private:
    xCInputKeyAction m_oValidate;
    xCInputKeyAction m_oCancel;
    xCVec2 m_vPadDirection;
    EDisplayState m_eDisplayState = eClosed;
    xCTString<char> m_sFocusId;
    xCTString<char> m_sBackId;
};

xKM_KIND_ONLY_CLASS(xIKmWindowDescGs);
