// Assertions: the failure parameters, the trigger that raises a failure when
// it goes out of scope, the installable failure function, and the assertion
// tests with the macros that call them. The tests are compiled in where
// X_ASSERTIONS is defined (the sanitizer build, which runs the tests); in
// other builds they are empty and failures only come from explicit triggers.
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

// Raises an assertion failure whose condition reads "<first> <relation>
// <second>", placed at the file (empty when not known) and line.
void RaiseTestFailure(char const* first, char const* relation, char const* second, char const* file,
                      unsigned int line);

// The tests: call sites give the texts of the two values and the line, with
// or without the file. A value pair for which the relation does not hold
// raises a failure when the tests are compiled in.
#ifdef X_ASSERTIONS
#define _xASSERTION_TEST(xName, xType, xRelation)                                                                    \
    inline void xName(xType a, xType b, char const* textA, char const* textB, char const* file, unsigned int line)   \
    {                                                                                                                \
        if (!(a xRelation b))                                                                                        \
            RaiseTestFailure(textA, #xRelation, textB, file, line);                                                  \
    }                                                                                                                \
    inline void xName(xType a, xType b, char const* textA, char const* textB, unsigned int line)                     \
    {                                                                                                                \
        xName(a, b, textA, textB, "", line);                                                                         \
    }
#else
#define _xASSERTION_TEST(xName, xType, xRelation)                                                                    \
    inline void xName(xType, xType, char const*, char const*, char const*, unsigned int) {}                          \
    inline void xName(xType, xType, char const*, char const*, unsigned int) {}
#endif
_xASSERTION_TEST(TestUIntEq, xUInt, ==)
_xASSERTION_TEST(TestUIntGt, xUInt, >)
_xASSERTION_TEST(TestIntEq, xInt, ==)
_xASSERTION_TEST(TestIntGt, xInt, >)
_xASSERTION_TEST(TestFloatGt, xFloat, >)
_xASSERTION_TEST(TestFloatGte, xFloat, >=)
_xASSERTION_TEST(TestPtrEq, void const*, ==)
#undef _xASSERTION_TEST

inline void AddSkipRule(xCTStr<char> const&, unsigned int) {}
inline void AddCrashEmailAddress(xCTStr<char> const&) {}
} // namespace xAssertion

// The tests with the texts of the two values, the file and the line filled in.
#define xASSERT_UINT_EQ(xA, xB) xAssertion::TestUIntEq((xA), (xB), #xA, #xB, __FILE__, __LINE__)
#define xASSERT_UINT_GT(xA, xB) xAssertion::TestUIntGt((xA), (xB), #xA, #xB, __FILE__, __LINE__)
#define xASSERT_INT_EQ(xA, xB) xAssertion::TestIntEq((xA), (xB), #xA, #xB, __FILE__, __LINE__)
#define xASSERT_INT_GT(xA, xB) xAssertion::TestIntGt((xA), (xB), #xA, #xB, __FILE__, __LINE__)
#define xASSERT_FLOAT_GT(xA, xB) xAssertion::TestFloatGt((xA), (xB), #xA, #xB, __FILE__, __LINE__)
#define xASSERT_FLOAT_GTE(xA, xB) xAssertion::TestFloatGte((xA), (xB), #xA, #xB, __FILE__, __LINE__)
#define xASSERT_PTR_EQ(xA, xB) xAssertion::TestPtrEq((xA), (xB), #xA, #xB, __FILE__, __LINE__)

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
