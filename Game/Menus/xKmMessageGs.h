// The base of the message states: a small state pushed above whatever runs,
// showing one message until it is answered, then leaving the stack by itself.
// The owner hears of the end through the exit callback only.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Levels/xGameState.h"
#include "Common/Kernel/Application/xCall.h"
#include "Game/App/xKmClassTable.h"

#include <limits>

class xIKmMessageGs : public xIGameState
{
    xMETA_ABSTRACT_CLASS(xIKmMessageGs, xIGameState, xKmClassId("xIKmMessageGs"));

public:
    using xTExitCall = xCTCall1<xIKmMessageGs&>;
    static constexpr float c_fNotEntered = std::numeric_limits<float>::lowest();

    // The pointer cursor shows while the state has the focus.
    xIKmMessageGs();

    // The state's key actions, then the enter time.
    void OnEnter(xSTime const& time) override;
    // The exit callback, the enter time reset, then the key actions removed.
    void OnExit(xSTime const& time) override;

    // The step's total time at entry; c_fNotEntered outside the stack.
    float GetEnterTime() const { return m_fEnterTime; }

    xTExitCall m_oExitCall;

protected:
    // The desktop given, else the game's, remembered at the first use.
    xCUIWindow* _GrabDesktopWindow();

    // The box state's shared work: the box's windows made again under the
    // desktop window and shown; and a frame of the box: an answer hides it,
    // and the state asks to leave once it has the focus (an answer given
    // while another state was on top waits for it).
    template <class TBox>
    void _RecreateBoxOf(TBox& box);
    template <class TBox>
    void _UpdateBoxOf(TBox& box);

    xCUIWindow* m_pDesktopWindow = nullptr;
    bool m_bAnswered = false;

private:
    float m_fEnterTime = c_fNotEntered;
};

template <class TBox>
void xIKmMessageGs::_RecreateBoxOf(TBox& box)
{
    if (box.HasWindows())
        box.Destroy();
    m_bAnswered = false;
    xCUIWindow* const pParent = _GrabDesktopWindow();
    if (!pParent)
        return;
    box.Create(*pParent);
    box.Show();
}

template <class TBox>
void xIKmMessageGs::_UpdateBoxOf(TBox& box)
{
    box.Update();
    if (box.HasAnswer() && box.IsVisible())
    {
        box.Hide();
        m_bAnswered = true;
    }
    if (m_bAnswered && HasFocus(true))
        AskPopThisStateRec();
}
