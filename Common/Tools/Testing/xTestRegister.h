// One case of the engine's own unit tests: it joins the global list of cases
// when constructed (newest first) and leaves it when destroyed.
#pragma once

#include "Common/Kernel/Containers/xGlobalListNode.h"

class xCTestRegister : public xCTGlobalListNode<xCTestRegister, 0>
{
public:
    using xTFunction = void (*)();

    // The name is not copied: it must outlive the case.
    xCTestRegister(char const* name, xTFunction function, bool disabled, unsigned group);
    virtual ~xCTestRegister() = default;
    xCTestRegister(xCTestRegister const&) = delete;
    xCTestRegister& operator=(xCTestRegister const&) = delete;

    virtual void Start() {}
    // Calls the function.
    virtual void Run();
    virtual void Stop() {}

    unsigned GetGroup() const { return m_uGroup; }
    char const* GetName() const { return m_szName; }
    bool IsDisabled() const { return m_bDisabled; }

private:
    unsigned m_uGroup;
    char const* m_szName;
    xTFunction m_pFunction;
    bool m_bDisabled;
};

template <class T>
class xCTBuffer;

// False when a non-empty exclusion occurs in the name; else true when the
// pattern is null, empty or occurs in the name (case-sensitive).
bool _xIsCaseSelected(char const* name, char const* pattern, xCTBuffer<char const*> const* exclusions);
