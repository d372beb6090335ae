// A game state: one screen or mode of a game. States are chained on their
// game's stack, each the child of the one below, and are updated root first.
// A state's key actions are live while it is on the stack.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Input/xInputKeyAction.h"
#include "Common/Kernel/Containers/xNodeList.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Values/xTriBool.h"

class xCGameStateStack;
class xCUIWindow;
class xCUIWindowMgr;
class xIGame;
class xIGameState;
class xIIncomingNetworkMessage;
class xIMetaClass;

// A key action owned by a state: it joins the state's list when constructed
// (as the newest) and leaves it when destroyed; the state adds it to the
// input module on entering and removes it on leaving.
class xCGameStateInputKeyAction : public xCInputKeyAction, public xCTNodeListNode<xCGameStateInputKeyAction>
{
public:
    explicit xCGameStateInputKeyAction(xIGameState& state);
    xCGameStateInputKeyAction(xIGameState& state, xCTStr<char> const& name);
    xCGameStateInputKeyAction(xIGameState& state, xCTStr<char> const& name, xSInputKey::EType key,
                              xSInputKeyModifier::EType modifier);
    ~xCGameStateInputKeyAction();
    xCGameStateInputKeyAction(xCGameStateInputKeyAction const&) = delete;
    xCGameStateInputKeyAction& operator=(xCGameStateInputKeyAction const&) = delete;

    // Null once the state is gone.
    xIGameState* GetState() const { return m_pState; }

private:
    friend class xIGameState;

    xIGameState* m_pState;
};

using xCGameStateKeyActionList = xCTNodeList<xCGameStateInputKeyAction>;

class xIGameState : public xIBase
{
    xMETA_ABSTRACT_CLASS(xIGameState, xCNullClass, 0x0000169E);

public:
    xIGameState() = default;
    // Key actions that outlive the state are detached from it.
    ~xIGameState() override;
    xIGameState(xIGameState const&) = delete;
    xIGameState& operator=(xIGameState const&) = delete;

    virtual xIMetaClass* GetMetaClass() const;
    virtual xUInt32 GetClassId() const;
    virtual bool OnAskedBruteExit() { return true; }
    // Adds each of the state's key actions to the input module.
    virtual void OnEnter(xSTime const& time);
    // Removes them.
    virtual void OnExit(xSTime const& time);
    virtual void OnChildPushing(xSTime const&) {}
    virtual void OnChildPushed(xSTime const&) {}
    virtual void OnChildPoping(xSTime const&) {}
    virtual void OnChildPoped(xSTime const&) {}
    // Restores the cursor visibility saved on gaining focus, unless the
    // cursor mode is undefined.
    virtual void OnLooseFocus(xSTime const& time);
    // Saves the cursor visibility, then shows or hides the cursor as the
    // cursor mode says; an undefined mode leaves it alone.
    virtual void OnGainFocus(xSTime const& time);
    virtual void PreUpdate(xSTime const&) {}
    virtual void PostUpdate(xSTime const&) {}
    virtual void OnIncomingMessage(xIIncomingNetworkMessage&) {}
    virtual void OnGameStopping() {}

    // Both push onto this state's stack at once, at the game's step time; a
    // state on no stack logs an error and deletes the child.
    void PushChildState(xIGameState& state);
    void PushChildState(xSTime const& time, xIGameState& state);
    // Pushed by the next update that has focus or a modal window above it.
    // The state holds it until then: a later call deletes and replaces a
    // state not pushed yet, and a state that leaves deletes its own.
    void AskPushChildState(xIGameState& state);
    xIGameState* GetPendingChildState() const { return m_pPendingChild; }
    // The child chain first, then this state.
    void AskPopThisStateRec();
    void AskPopChildStateRec();
    // Asked to pop, or the engine is quitting.
    bool AskedForPop() const;
    // Focused; or, when modal is true, the game's UI has a modal window on top.
    bool HasFocus(bool modal) const;
    void SetFocus(bool focus, xSTime const& time);
    void SetChildState(xIGameState* child) { m_pChild = child; }
    // The first parent (not this state) whose class is exactly the given one.
    xIGameState* FindFirstParentState(xIMetaClass const& metaClass) const;

    // Pending child, pre-update, the child's pop or update, post-update, and
    // this state's own pop.
    void DoUpdate(xSTime const& time);

    xCUIWindowMgr* GetUiMgr() const;
    xCUIWindow* GetDesktop() const;

    xIGameState* GetParent() const { return m_pParent; }
    xIGameState* GetChild() const { return m_pChild; }
    xCGameStateStack* GetStack() const { return m_pStack; }
    xIGame* GetGame() const { return m_pGame; }
    xCTriBool GetCursorMode() const { return m_oCursorMode; }
    void SetCursorMode(xCTriBool mode) { m_oCursorMode = mode; }
    xCGameStateKeyActionList const& GetKeyActions() const { return m_oKeyActions; }

protected:
    void AddKeyActionsToModule();
    void RemoveKeyActionsFromModule();

private:
    friend class xCGameStateStack;
    friend class xCGameStateInputKeyAction;

    xIGameState* m_pParent = nullptr;
    xIGameState* m_pChild = nullptr;
    xCGameStateStack* m_pStack = nullptr;
    xIGame* m_pGame = nullptr;
    xIGameState* m_pPendingChild = nullptr;
    bool m_bAskedToPop = false;
    bool m_bFocus = false;
    bool m_bSavedCursorVisible = false;
    xCTriBool m_oCursorMode;
    xCGameStateKeyActionList m_oKeyActions;
};
