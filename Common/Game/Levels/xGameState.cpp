// Game states: the chained update and the pop requests.
#include "Common/Game/Levels/xGameState.h"

#include "Common/Basis/Engine/xEngine.h"
#include "Common/Basis/Engine/xGame.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Levels/xGameStateStack.h"
#include "Common/Kernel/Diagnostics/xAndroidInterrupt.h"

xREGISTER_CLASS(xIGameState);

namespace
{
bool IsEngineQuitting()
{
    xIEngine const* const pEngine = xIEngine::GetInstance();
    return pEngine && pEngine->IsQuitting();
}
} // namespace

void xIGameState::DoUpdate(xSTime const& time)
{
    if (m_pPendingChild && HasFocus(true) && m_pStack)
    {
        xIGameState* const pChild = m_pPendingChild;
        m_pPendingChild = nullptr;
        m_pStack->Push(*pChild);
    }
    PreUpdate(time);
    if (m_pChild)
    {
        if (m_pChild->AskedForPop() && m_pChild->HasFocus(true))
            m_pStack->Pop(time);
        else
            m_pChild->DoUpdate(time);
    }
    PostUpdate(time);
    // A pop always removes the top, which is this state when it has focus.
    if (m_pStack && HasFocus(true) && AskedForPop())
        m_pStack->Pop(time);
}

void xIGameState::AskPopThisStateRec()
{
    if (m_pChild)
        m_pChild->AskPopThisStateRec();
    m_bAskedToPop = true;
}

bool xIGameState::AskedForPop() const
{
    return m_bAskedToPop || IsEngineQuitting();
}

void xIGameState::SetFocus(bool focus, xSTime const& time)
{
    if (m_bFocus == focus)
        return;
    m_bFocus = focus;
    if (focus)
        OnGainFocus(time);
    else
        OnLooseFocus(time);
}

void xCGameStateStack::Push(xSTime const& time, xIGameState& state)
{
    if (m_uCount >= c_uMaxStates)
    {
        xFATAL_STOP();
        return;
    }
    if (xIGameState* const pTop = GetTop())
    {
        pTop->OnChildPushing(time);
        pTop->SetFocus(false, time);
        pTop->m_pChild = &state;
        state.m_pParent = pTop;
        pTop->OnChildPushed(time);
    }
    m_apStates[m_uCount++] = &state;
    state.m_pStack = this;
    state.m_pGame = m_pGame;
    state.OnEnter(time);
    if (state.AskedForPop())
        Pop(time);
    else
        state.SetFocus(true, time);
}

void xCGameStateStack::Push(xIGameState& state)
{
    Push(m_pGame->GetStepTime(), state);
}

void xCGameStateStack::Pop(xSTime const& time)
{
    if (m_uCount == 0)
        return;
    xIGameState* const pTop = m_apStates[m_uCount - 1];
    xIGameState* const pParent = m_uCount > 1 ? m_apStates[m_uCount - 2] : nullptr;
    if (pParent)
        pParent->OnChildPoping(time);
    pTop->SetFocus(false, time);
    pTop->OnExit(time);
    m_apStates[--m_uCount] = nullptr;
    pTop->m_pStack = nullptr;
    pTop->m_pGame = nullptr;
    pTop->m_pParent = nullptr;
    delete pTop;
    if (pParent)
    {
        if (!IsEngineQuitting())
            pParent->SetFocus(true, time);
        pParent->m_pChild = nullptr;
        pParent->OnChildPoped(time);
    }
}

void xCGameStateStack::Pop()
{
    Pop(m_pGame->GetStepTime());
}

void xCGameStateStack::PopAll(xSTime const& time)
{
    while (m_uCount)
        Pop(time);
}

void xCGameStateStack::PopAll()
{
    PopAll(m_pGame->GetStepTime());
}

void xCGameStateStack::Update(xSTime const& time)
{
    if (m_uCount)
        m_apStates[0]->DoUpdate(time);
}

void xCGameStateStack::StoppingGame()
{
    for (xUInt32 i = 0; i < m_uCount; ++i)
        m_apStates[i]->OnGameStopping();
}
