// Assertions: the failure parameters, the trigger that raises a failure when
// it goes out of scope, and the installable failure function. The assertion
// tests are empty on this platform, so failures only come from explicit triggers.
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xCAssertParam;

namespace xAssertion
{
enum EType
{
    eAssertion = 0,
    eWarning = 1
};

// Answers true to continue, false to stop.
using xTFailureFunction = bool (*)(xCAssertParam const& param);

// Calls the installed function; a failure raised while one is being handled
// is a fatal stop.
bool Failure(xCAssertParam const& param);
// Lets a warning continue; an assertion shows "A fatal error occurred" and stops.
bool DefaultFailure(xCAssertParam const& param);
// A null function is refused: the installed one stays.
void SetFailureFunction(xTFailureFunction function);
xTFailureFunction GetFailureFunction();
bool IsFailureRunning();
// "Assertion" or "Warning"; any other type is a fatal stop.
xCTStr<char> const& GetTypeLabel(unsigned int type);

// The tests cost nothing on this platform; call sites give the texts of the
// two values and the line, with or without the file.
inline void TestUIntEq(xUInt, xUInt, char const*, char const*, char const*, unsigned int) {}
inline void TestUIntEq(xUInt, xUInt, char const*, char const*, unsigned int) {}
inline void TestUIntGt(xUInt, xUInt, char const*, char const*, char const*, unsigned int) {}
inline void TestUIntGt(xUInt, xUInt, char const*, char const*, unsigned int) {}
inline void TestIntEq(xInt, xInt, char const*, char const*, char const*, unsigned int) {}
inline void TestIntEq(xInt, xInt, char const*, char const*, unsigned int) {}
inline void TestIntGt(xInt, xInt, char const*, char const*, char const*, unsigned int) {}
inline void TestIntGt(xInt, xInt, char const*, char const*, unsigned int) {}
inline void TestFloatGt(xFloat, xFloat, char const*, char const*, char const*, unsigned int) {}
inline void TestFloatGt(xFloat, xFloat, char const*, char const*, unsigned int) {}
inline void TestFloatGte(xFloat, xFloat, char const*, char const*, char const*, unsigned int) {}
inline void TestFloatGte(xFloat, xFloat, char const*, char const*, unsigned int) {}
inline void TestPtrEq(void const*, void const*, char const*, char const*, char const*, unsigned int) {}
inline void TestPtrEq(void const*, void const*, char const*, char const*, unsigned int) {}
inline void AddSkipRule(xCTStr<char> const&, unsigned int) {}
inline void AddCrashEmailAddress(xCTStr<char> const&) {}
} // namespace xAssertion

// An extra name and value shown with a failure. A node owns its copy of the
// value and the nodes after it.
class xCAssertNode
{
public:
    xCAssertNode(char const* name, char const* value);
    ~xCAssertNode();
    xCAssertNode(xCAssertNode const&) = delete;
    xCAssertNode& operator=(xCAssertNode const&) = delete;

    // Links a new node right after this one; the nodes that followed come after it.
    xCAssertNode& AddNext(char const* name, char const* value);

    char const* GetName() const { return m_szName; }
    char const* GetValue() const { return m_szValue; }
    xCAssertNode* GetNext() const { return m_pNext; }

private:
    char const* m_szName;
    char* m_szValue;
    xCAssertNode* m_pNext;
};

// What a failure reports: two texts as the caller formats them (the failed
// condition and its place), extra nodes, the line and the type.
class xCAssertParam
{
public:
    xCAssertParam(char const* first, char const* second, unsigned int line, xAssertion::EType type)
        : m_szFirst(first), m_szSecond(second), m_pNodes(nullptr), m_uLine(line), m_eType(type)
    {
    }

    char const* m_szFirst;
    char const* m_szSecond;
    xCAssertNode* m_pNodes;
    xUInt m_uLine;
    xAssertion::EType m_eType;
};

// Raises the failure when destroyed; a failure that answers false ends the
// process with status 1000.
class xCAssertTrigger
{
public:
    xCAssertTrigger(char const* first, char const* second, unsigned int line, xAssertion::EType type)
        : m_oParam(first, second, line, type)
    {
    }
    ~xCAssertTrigger();
    xCAssertTrigger(xCAssertTrigger const&) = delete;
    xCAssertTrigger& operator=(xCAssertTrigger const&) = delete;

    xCAssertParam const& GetParam() const { return m_oParam; }

private:
    xCAssertParam m_oParam;
};
