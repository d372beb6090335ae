// Game states: their key actions, focus and cursor, the chained update with
// its deferred pushes and pop requests, and the stack that owns them.
#include "Common/Game/Levels/xGameState.h"

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Engine/xEngine.h"
#include "Common/Engine/xGame.h"
#include "Common/Game/Levels/xGameStateStack.h"
#include "Common/Input/xInputModule.h"
#include "Common/Kernel/Application/xPlatformServices.h"
#include "Common/Kernel/Diagnostics/xAndroidInterrupt.h"
#include "Common/Kernel/Diagnostics/xLog.h"

#include <typeinfo>

// Runs game states as a stack in which each state is the child of the one below it. The stack owns
// a pushed state and deletes it on pop. Its update calls only the bottom state, and DoUpdate hands
// the call up the chain. Requests to push or pop are merely recorded until DoUpdate finds focus on
// the state concerned. A state's key actions stay in the input module from enter to exit, while
// the cursor follows focus.
xREGISTER_CLASS(xIGameState);

namespace
{
bool IsEngineQuitting()
{
    xIEngine const* const pEngine = xIEngine::GetInstance();
    return pEngine && pEngine->IsQuitting();
}

// Exact class only: a state of a derived class does not match, unlike in IsKindOf.
bool IsClass(xIGameState const& state, xIMetaClass const& metaClass)
{
    return state.GetMetaClass() == &metaClass;
}

bool IsKindOf(xIGameState const& state, xIMetaClass const& metaClass)
{
    xIMetaClass const* const pClass = state.GetMetaClass();
    return pClass && pClass->IsKindOf(metaClass);
}
} // namespace

// ---------------------------------------------------------------------------
// Key actions.

xCGameStateInputKeyAction::xCGameStateInputKeyAction(xIGameState& state) : m_pState(&state)
{
    state.m_oKeyActions.AddFirst(*this);
}

xCGameStateInputKeyAction::xCGameStateInputKeyAction(xIGameState& state, xCTStr<char> const& name)
    : xCGameStateInputKeyAction(state)
{
    m_sName = name;
}

// Cannot delegate to the shorter constructor, because the key and modifier must reach the base
// class; it therefore joins the state's list itself.
xCGameStateInputKeyAction::xCGameStateInputKeyAction(xIGameState& state, xCTStr<char> const& name,
                                                     xSInputKey::EType key, xSInputKeyModifier::EType modifier)
    : xCInputKeyAction(unsigned(key), modifier), m_pState(&state)
{
    m_sName = name;
    state.m_oKeyActions.AddFirst(*this);
}

xCGameStateInputKeyAction::~xCGameStateInputKeyAction()
{
    if (m_pState)
        m_pState->m_oKeyActions.Remove(*this);
}

// ---------------------------------------------------------------------------
// The state.

xIGameState::~xIGameState()
{
    delete m_pPendingChild;
    // Actions still listed here outlive the state. Clearing their back pointer keeps their
    // destructor from touching a list that no longer exists.
    while (xCGameStateInputKeyAction* const pAction = m_oKeyActions.GetFirst())
    {
        m_oKeyActions.Remove(*pAction);
        pAction->m_pState = nullptr;
    }
}

xIMetaClass* xIGameState::GetMetaClass() const
{
    // Looks up the dynamic type, so derived states need no override; a class the lister does not
    // know gives null.
    return xCMetaClassLister::GrabInstance().TryFindMetaClassByType(typeid(*this));
}

xUInt32 xIGameState::GetClassId() const
{
    xIMetaClass const* const pMeta = GetMetaClass();
    return pMeta ? pMeta->GetId() : 0;
}

void xIGameState::OnEnter(xSTime const&)
{
    // An override that skips this base call leaves the state's keys inactive. Actions created
    // after this point are not added by it.
    AddKeyActionsToModule();
}

void xIGameState::OnExit(xSTime const&)
{
    RemoveKeyActionsFromModule();
}

void xIGameState::AddKeyActionsToModule()
{
    for (xCGameStateInputKeyAction& rAction : m_oKeyActions)
        xCInputModule::AddKeyAction(rAction);
}

void xIGameState::RemoveKeyActionsFromModule()
{
    for (xCGameStateInputKeyAction& rAction : m_oKeyActions)
        xCInputModule::RemoveKeyAction(rAction);
}

void xIGameState::OnLooseFocus(xSTime const&)
{
    if (m_oCursorMode.GetValue() != xCTriBool::Default)
        xPlatform::SetCursorVisible(m_bSavedCursorVisible);
}

void xIGameState::OnGainFocus(xSTime const&)
{
    // Saved before the mode is applied, so losing focus can restore it: a hidden cursor shown by
    // mode True is hidden again afterwards.
    m_bSavedCursorVisible = xPlatform::IsCursorVisible();
    if (m_oCursorMode.GetValue() != xCTriBool::Default)
        xPlatform::SetCursorVisible(m_oCursorMode.GetValue() == xCTriBool::True);
}

// Takes ownership at once. The new state goes on top of the stack, so it becomes this state's
// child only when this state is the top.
void xIGameState::PushChildState(xIGameState& state)
{
    if (!m_pStack)
    {
        xLogText(xSLogLevel::Error, "xGameState", "Game state: a child pushed by a state on no stack is dropped");
        delete &state;
        return;
    }
    m_pStack->Push(state);
}

// The time is ignored; the stack uses the game's step time.
void xIGameState::PushChildState(xSTime const&, xIGameState& state)
{
    PushChildState(state);
}

// Owns the state until it is pushed. One request is held at a time: a second one deletes the
// first, and asking again with the same state changes nothing.
void xIGameState::AskPushChildState(xIGameState& state)
{
    if (m_pPendingChild != &state)
        delete m_pPendingChild;
    m_pPendingChild = &state;
}

void xIGameState::AskPopThisStateRec()
{
    if (m_pChild)
        m_pChild->AskPopThisStateRec();
    m_bAskedToPop = true;
}

// Leaves this state unmarked: on a stack A, B, C, a call on A marks B and C.
void xIGameState::AskPopChildStateRec()
{
    if (m_pChild)
        m_pChild->AskPopThisStateRec();
}

bool xIGameState::AskedForPop() const
{
    // A quitting engine counts as a pop request from every state.
    return m_bAskedToPop || IsEngineQuitting();
}

bool xIGameState::HasFocus(bool modal) const
{
    if (m_bFocus)
        return true;
    return modal && m_pGame && m_pGame->HasTopModalWindow();
}

void xIGameState::SetFocus(bool focus, xSTime const& time)
{
    if (m_bFocus == focus)
        return;
    // Set before the callback, so HasFocus already gives the new answer inside it.
    m_bFocus = focus;
    if (focus)
        OnGainFocus(time);
    else
        OnLooseFocus(time);
}

xIGameState* xIGameState::FindFirstParentState(xIMetaClass const& metaClass) const
{
    for (xIGameState* pState = m_pParent; pState; pState = pState->m_pParent)
        if (IsClass(*pState, metaClass))
            return pState;
    return nullptr;
}

xCUIWindowMgr* xIGameState::GetUiMgr() const
{
    return m_pGame ? m_pGame->GetWindowMgr() : nullptr;
}

xCUIWindow* xIGameState::GetDesktop() const
{
    return m_pGame ? m_pGame->GetDesktop() : nullptr;
}

// With A, B, C stacked, all asked to pop and no modal window open, one call on A empties the
// stack: B pops C, regains focus and pops itself, then A does the same.
void xIGameState::DoUpdate(xSTime const& time)
{
    if (m_pPendingChild && m_pStack && HasFocus(true))
    {
        xIGameState* const pChild = m_pPendingChild;
        // Cleared before the push because the stack now owns the child; the destructor would
        // otherwise delete it too. The child can be updated in this same pass.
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
    // The pop below may delete this state, so nothing may touch its members afterwards.
    PostUpdate(time);
    // A pop removes the top, which is this state when it has focus.
    if (m_pStack && HasFocus(true) && AskedForPop())
        m_pStack->Pop(time);
}

// ---------------------------------------------------------------------------
// The stack.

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
        // The old top loses focus first, restoring its cursor before the new state saves the
        // visibility it finds.
        pTop->SetFocus(false, time);
        pTop->m_pChild = &state;
        state.m_pParent = pTop;
        pTop->OnChildPushed(time);
    }
    // The slot, stack and game are set before OnEnter, which can therefore use them.
    m_apStates[m_uCount++] = &state;
    state.m_pStack = this;
    state.m_pGame = m_pGame;
    state.OnEnter(time);
    // Asked to pop while entering: it leaves without ever gaining focus.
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
    {
        xLogText(xSLogLevel::Error, "xGameState", "Game state stack: pop of an empty stack ignored");
        return;
    }
    xIGameState* const pTop = m_apStates[m_uCount - 1];
    xIGameState* const pParent = m_uCount > 1 ? m_apStates[m_uCount - 2] : nullptr;
    if (pParent)
        pParent->OnChildPoping(time);
    // Does nothing for a state that never gained focus, so no cursor visibility is restored that
    // was never saved.
    pTop->SetFocus(false, time);
    pTop->OnExit(time);
    m_apStates[--m_uCount] = nullptr;
    pTop->m_pStack = nullptr;
    pTop->m_pGame = nullptr;
    pTop->m_pParent = nullptr;
    delete pTop;
    if (pParent)
    {
        // While quitting, the uncovered parent stays without focus.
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
    // Each uncovered state briefly regains focus before its own pop, unless the engine is
    // quitting.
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

xIGameState* xCGameStateStack::FindTopMost(xIMetaClass const& metaClass) const
{
    // Tests before decrementing, so the unsigned index is safe at zero: three states give 2, 1, 0,
    // and an empty stack gives no pass.
    for (xUInt32 i = m_uCount; i-- > 0;)
        if (IsClass(*m_apStates[i], metaClass))
            return m_apStates[i];
    return nullptr;
}

xIGameState* xCGameStateStack::FindTopMostOfKind(xIMetaClass const& metaClass) const
{
    for (xUInt32 i = m_uCount; i-- > 0;)
        if (IsKindOf(*m_apStates[i], metaClass))
            return m_apStates[i];
    return nullptr;
}
