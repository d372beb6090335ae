// The reflection start-up passes: each registered once at its priority, in
// the order the passes depend on, all inside the range that the
// reflection-only start-ups (tests, tools) run.
#include "Common/Basis/Documentation/xMetaDb.h"
#include "Common/Basis/Editing/xStringFormatAccess.h"
#include "Common/Basis/Editing/xTextSerializationAccess.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Values/xBufferMetaClass.h"
#include "Common/Kernel/Application/xGlobalFunction.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Render/Resources/xIconMetaItemUserData.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Walks the list of global functions to find the entries registered for each start-up pass. The
// test compares them with a table of expected priorities, where a higher number runs earlier. A
// pass that is missing, registered twice, moved or outside the range run by reflection-only
// start-ups fails under its own description.
std::vector<xCGlobalFunction const*> FindAll(xCGlobalFunction::xTFunction function)
{
    std::vector<xCGlobalFunction const*> vpFound;
    // The list pointer may be null, which gives an empty result; the walk ends at GetEnd(), not at
    // null.
    if (xCGlobalFunction::xSList* const pList = xCGlobalFunction::GetGlobalList())
        for (xCGlobalFunction* p = pList->m_pFirst; p != xCGlobalFunction::GetEnd(); p = p->GetNext())
            if (p->GetFunction() == function)
                vpFound.push_back(p);
    return vpFound;
}
} // namespace

TEST(xReflectionStartUpTest, PassesRunOnceEachInTheirOrderInsideTheReflectionRange)
{
    // In the order they run, highest priority first.
    struct
    {
        xCGlobalFunction::xTFunction m_pfFunction;
        // Passes that share a number, such as the three at 6000, have no order among themselves
        // that this test would notice.
        unsigned m_uPriority;
        char const* m_szWhat;
    } const aPasses[] = {
        {&_xSetIconMetaItemUserDataApi, 7001, "icon API, before any class is built"},
        {&_xCMetaClassListerInitializeRegisteredMetaClasses, 7000, "classes"},
        {&_xCreateNativeDbTypeAccesses, 6000, "database accesses"},
        {&_xCreateNativeStringFormatAccesses, 6000, "string-format accesses"},
        {&_xCreateNativeTextSerializationAccesses, 6000, "text accesses"},
        {&_xInitTermUnits, 4001, "display units, before the members"},
        {&_xCMetaClassListerInvokeStaticConstructors, 4000, "members"},
        {&_xRegisterBufferObjectProperties, 3900, "buffer properties"},
        {&xRegisterCollectionTvAdapter, 3900, "collection adapter"},
        {&xRegisterPtrTvAdapter, 3900, "pointer adapter"},
        {&_xGenerateDummyLabels, 3800, "labels"},
        {&_xBuildFinalNames, 3700, "final names, last"},
    };
    // Pins the lower end of the range to the last pass: a pass below 3700 would be left out of a
    // reflection-only start-up.
    EXPECT_EQ(c_uReflectionFinalNamesPriority, 3700u);
    for (auto const& c : aPasses)
    {
        std::vector<xCGlobalFunction const*> const vpFound = FindAll(c.m_pfFunction);
        // Stops the test here on a wrong count, because the next line reads the first entry.
        ASSERT_EQ(vpFound.size(), 1u) << c.m_szWhat;
        unsigned const uPriority = vpFound[0]->GetPriority();
        EXPECT_EQ(uPriority, c.m_uPriority) << c.m_szWhat;
        // The range of xStartReflectionForTests and the resource tool.
        EXPECT_GE(uPriority, c_uReflectionFinalNamesPriority) << c.m_szWhat;
        // The upper end has to reach 7001, or the icon pass that must precede class building would
        // not run.
        EXPECT_LE(uPriority, unsigned(xSGlobalFunctionPriority::eReflectionClasses + 1)) << c.m_szWhat;
    }
}
