// A game state: one screen or mode of a game. States are chained on their
// game's stack, each the child of the one below, and are updated root first.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Time/xTime.h"

class xCGameStateStack;
class xIGame;
class xIIncomingNetworkMessage;

class xIGameState : public xIBase
{
    xMETA_ABSTRACT_CLASS(xIGameState, xCNullClass, 0x0000169E);

public:
    xIGameState() = default;
    ~xIGameState() override = default;
    xIGameState(xIGameState const&) = delete;
    xIGameState& operator=(xIGameState const&) = delete;

    virtual bool OnAskedBruteExit() { return true; }
    virtual void OnEnter(xSTime const&) {}
    virtual void OnExit(xSTime const&) {}
    virtual void OnChildPushing(xSTime const&) {}
    virtual void OnChildPushed(xSTime const&) {}
    virtual void OnChildPoping(xSTime const&) {}
    virtual void OnChildPoped(xSTime const&) {}
    virtual void OnLooseFocus(xSTime const&) {}
    virtual void OnGainFocus(xSTime const&) {}
    virtual void PreUpdate(xSTime const&) {}
    virtual void PostUpdate(xSTime const&) {}
    virtual void OnIncomingMessage(xIIncomingNetworkMessage&) {}
    virtual void OnGameStopping() {}

    // Pending child first, then this state's update, the child's, the post
    // update, and a pop when this state is asked to.
    void DoUpdate(xSTime const& time);
    void AskPushChildState(xIGameState& state) { m_pPendingChild = &state; }
    void AskPopThisStateRec();
    // Asked to pop, or the engine is quitting.
    bool AskedForPop() const;
    bool HasFocus(bool) const { return m_bFocus; }
    void SetFocus(bool focus, xSTime const& time);

    xIGameState* GetParent() const { return m_pParent; }
    xIGameState* GetChild() const { return m_pChild; }
    xCGameStateStack* GetStack() const { return m_pStack; }
    xIGame* GetGame() const { return m_pGame; }

private:
    friend class xCGameStateStack;

    xIGameState* m_pParent = nullptr;
    xIGameState* m_pChild = nullptr;
    xCGameStateStack* m_pStack = nullptr;
    xIGame* m_pGame = nullptr;
    xIGameState* m_pPendingChild = nullptr;
    bool m_bAskedToPop = false;
    bool m_bFocus = false;
};
