// The store-review question.
#include "Game/Menus/xKmAskForReviewMessageGs.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/UI/Layouts/x2dElementEvent.h"
#include "Common/UI/Layouts/x2dWindowDescWindow.h"
#include "Game/App/xKmAppGlobals.h"
#include "Game/App/xKmInputs.h"
#include "Game/Saves/xKmProfile.h"

// Shows the store-review question as a layout on the desktop and turns its button clicks into
// profile counts and a request to leave the state. Entering builds the layout, and both exit and
// destruction take it down; the second call finds a null pointer and does nothing.
xREGISTER_CLASS(xCKmAskForReviewMessageGs);

xCKmAskForReviewMessageGs::~xCKmAskForReviewMessageGs() { _DestroyWnds(); }

void xCKmAskForReviewMessageGs::OnEnter(xSTime const& time)
{
    xIKmMessageGs::OnEnter(time);
    RecreateWnds();
    if (xCKmProfile* const pProfile = GrabKmProfile())
        ++pProfile->m_uReviewAskedCount;
}

void xCKmAskForReviewMessageGs::OnExit(xSTime const& time)
{
    xIKmMessageGs::OnExit(time);
    _DestroyWnds();
}

void xCKmAskForReviewMessageGs::RecreateWnds()
{
    // Any earlier layout goes first, so calling this again replaces the windows instead of
    // stacking a second set.
    _DestroyWnds();
    xCUIWindow* const pParent = _GrabDesktopWindow();
    if (!pParent)
        return;
    m_pLayout = new xC2dWindowDescWindow();
    pParent->AddChild(*m_pLayout);
    m_pLayout->FitToParent(true, 0);
    m_pLayout->LoadAndBuildFromLevel(g_oKmReviewTabletLevel.GetReference(), xCTStr<char>());
    m_pLayout->SetCall(xC2dElementDesc::xCElementCall(this, &xCKmAskForReviewMessageGs::_OnButtonClick),
                       xCTStr<char>(), true);
    m_pLayout->_SetVisible(true, true);
}

void xCKmAskForReviewMessageGs::_DestroyWnds()
{
    if (!m_pLayout)
        return;
    xC2dWindowDescWindow* const pLayout = m_pLayout;
    // The member is cleared before the deletion, so code that runs during it and comes back here
    // finds no layout to delete twice.
    m_pLayout = nullptr;
    pLayout->DestroyAndDelete();
}

void xCKmAskForReviewMessageGs::_OnButtonClick(xC2dElementEvent& event)
{
    xCTStr<char> const sId = event.GetId();
    // The profile may be null; the counts are then skipped, but the buttons still close the
    // question.
    xCKmProfile* const pProfile = GrabKmProfile();
    if (sId == c_sKmReviewYesId)
    {
        AskPopThisStateRec();
        xKmDisplayReview();
        // The store opening is counted by the display's counter; without one, here.
        if (!g_pfKmCountReviewRequest && pProfile)
            ++pProfile->m_uReviewDoneCount;
    }
    else if (sId == c_sKmReviewNeverId)
    {
        if (pProfile)
            ++pProfile->m_uReviewRefusedCount;
        AskPopThisStateRec();
    }
    else if (sId == c_sKmReviewLaterId)
        AskPopThisStateRec();
}
