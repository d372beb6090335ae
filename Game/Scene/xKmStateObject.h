// An object driven by one current state: a member handler that is told when
// it is entered, left and updated. The game scene runs its fade on it and
// the hero derives from it.
#pragma once

struct xStateEvent
{
    enum EType
    {
        eEnter = 0,
        eExit = 1,
        eUpdate = 2
    };
};

// T derives from xCTStateObject<T, TArg, N>; N only tells several state
// bases of one class apart.
template <class T, class TArg, int N>
class xCTStateObject
{
public:
    using xTState = void (T::*)(xStateEvent::EType event, TArg arg);

    // The current handler leaves, the new one enters (either may be null).
    void SetState(xTState state, TArg arg)
    {
        if (m_pfState)
            (_Self().*m_pfState)(xStateEvent::eExit, arg);
        m_pfState = state;
        if (m_pfState)
            (_Self().*m_pfState)(xStateEvent::eEnter, arg);
    }
    // Forgets the handler without telling it.
    void ClearState() { m_pfState = nullptr; }
    void UpdateState(TArg arg)
    {
        if (m_pfState)
            (_Self().*m_pfState)(xStateEvent::eUpdate, arg);
    }
    xTState GetState() const { return m_pfState; }
    bool IsInState(xTState state) const { return m_pfState == state; }

private:
    T& _Self() { return static_cast<T&>(*this); }

    xTState m_pfState = nullptr;
};
