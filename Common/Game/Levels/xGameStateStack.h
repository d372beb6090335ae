// A game's stack of states: at most 64, the root at the bottom. The stack
// owns the states pushed on it and deletes each one it pops.
#pragma once

#include "Common/Kernel/Time/xTime.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xIGame;
class xIGameState;
class xIMetaClass;

class xCGameStateStack
{
public:
    static constexpr xUInt32 c_uMaxStates = 64;

    explicit xCGameStateStack(xIGame& game) : m_pGame(&game) {}
    xCGameStateStack(xCGameStateStack const&) = delete;
    xCGameStateStack& operator=(xCGameStateStack const&) = delete;

    void Push(xSTime const& time, xIGameState& state);
    void Push(xIGameState& state);
    // Pops the top; popping an empty stack logs an error and does nothing.
    void Pop(xSTime const& time);
    void Pop();
    void PopAll(xSTime const& time);
    void PopAll();
    void Update(xSTime const& time);
    // OnGameStopping on every state, root first.
    void StoppingGame();
    // From the top down, the first state whose class is exactly the given
    // one, or (of kind) is it or derives from it; null when none.
    xIGameState* FindTopMost(xIMetaClass const& metaClass) const;
    xIGameState* FindTopMostOfKind(xIMetaClass const& metaClass) const;

    xUInt32 GetCount() const { return m_uCount; }
    bool IsEmpty() const { return m_uCount == 0; }
    xIGameState* GetTop() const { return m_uCount ? m_apStates[m_uCount - 1] : nullptr; }
    xIGameState* GetRoot() const { return m_uCount ? m_apStates[0] : nullptr; }
    xIGame& GetGame() const { return *m_pGame; }

private:
    xUInt32 m_uCount = 0;
    xIGameState* m_apStates[c_uMaxStates] = {};
    xIGame* m_pGame;
};
