// The failure machinery: one process-wide failure function and the flag that
// turns a failure inside another into a fatal stop.
#include "Common/Kernel/Diagnostics/xAssertion.h"

#include "Common/Kernel/Diagnostics/xAndroidInterrupt.h"
#include "Common/Kernel/Application/xPlatformServices.h"

#include <cstdio>
#include <cstring>

namespace
{
constexpr int c_iStopStatus = 1000;

// Constant initialisation installs the default before any static constructor runs, so a failure
// raised that early already finds a function.
constinit xAssertion::xTFailureFunction s_pfFailure = &xAssertion::DefaultFailure;
constinit bool s_bFailureRunning = false;

// Indexed by EType, so the order must follow the enum values.
constexpr xCTStr<char> c_asTypeLabel[] = {"Assertion"_xs, "Warning"_xs};

void ShowFatalError()
{
    xPlatform::MessageBoxOk("A fatal error occurred", "Fatal error");
}
} // namespace

namespace xAssertion
{
bool Failure(xCAssertParam const& param)
{
    if (s_bFailureRunning)
        xFATAL_STOP();
    // Set before the call, so a failure raised by the installed function itself reaches the stop
    // above instead of recursing.
    s_bFailureRunning = true;
    if (!s_pfFailure)
        xFATAL_STOP();
    bool const bContinue = s_pfFailure(param);
    s_bFailureRunning = false;
    return bContinue;
}

bool DefaultFailure(xCAssertParam const& param)
{
    if (param.m_eType == eWarning)
        return true;
    ShowFatalError();
    return false;
}

void SetFailureFunction(xTFailureFunction function)
{
    if (!function)
    {
        ShowFatalError();
        return;
    }
    s_pfFailure = function;
}

xTFailureFunction GetFailureFunction()
{
    return s_pfFailure;
}

bool IsFailureRunning()
{
    return s_bFailureRunning;
}

void RaiseTestFailure(char const* first, char const* relation, char const* second, char const* file,
                      unsigned int line)
{
    char acCondition[256];
    // Longer text is cut to 255 characters plus the terminator.
    std::snprintf(acCondition, sizeof(acCondition), "%s %s %s", first, relation, second);
    // The failure is raised by the destructor at the closing brace; acCondition is declared
    // earlier and so still exists then.
    xCAssertTrigger oTrigger(acCondition, file, line, eAssertion);
}

xCTStr<char> const& GetTypeLabel(unsigned int type)
{
    if (type > eWarning)
        xFATAL_STOP();
    return c_asTypeLabel[type];
}
} // namespace xAssertion

// Only the value is copied; the name's text must outlive the node.
xCAssertNode::xCAssertNode(char const* name, char const* value) : m_szName(name), m_szValue(nullptr), m_pNext(nullptr)
{
    std::size_t const uSize = std::strlen(value) + 1;
    m_szValue = new char[uSize];
    std::memcpy(m_szValue, value, uSize);
}

xCAssertNode::~xCAssertNode()
{
    delete[] m_szValue;
    // Iteratively, so that a long chain does not recurse once per node.
    xCAssertNode* pNext = m_pNext;
    while (pNext)
    {
        xCAssertNode* const pAfter = pNext->m_pNext;
        // Detached first, so the nested destructor finds no next node and its loop ends at once.
        pNext->m_pNext = nullptr;
        delete pNext;
        pNext = pAfter;
    }
}

xCAssertNode& xCAssertNode::AddNext(char const* name, char const* value)
{
    xCAssertNode* const pNode = new xCAssertNode(name, value);
    // Takes over the old tail before this node is relinked: adding B to A->C gives B->C, then
    // A->B; reversed, C would be lost.
    pNode->m_pNext = m_pNext;
    m_pNext = pNode;
    return *pNode;
}

xCAssertTrigger::~xCAssertTrigger()
{
    // The parameters hold bare pointers, so the texts must live until this point.
    if (!xAssertion::Failure(m_oParam))
        xPlatform::ExitProcess(c_iStopStatus);
}
