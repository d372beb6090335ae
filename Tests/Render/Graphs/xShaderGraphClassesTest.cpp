// The registrations of the graph nodes and the shader graphs: names, super
// classes and abstract flags; each concrete class is created by its id and,
// saved in both forms, comes back as an object of its class.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Render/Graphs/xNoteGraphNode.h"
#include "Common/Render/Graphs/xPixelShaderFxGraph.h"
#include "Common/Render/Graphs/xPostFxGraph.h"
#include "Common/Render/Graphs/xShaderGraphNodeInverse.h"
#include "Common/Render/Graphs/xShaderGraphNodes.h"
#include "Common/Render/Graphs/xVertexShaderFxGraph.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>
#include <vector>

namespace
{
// One expected registration. A super id of 0 stands for a class without a super class.
struct xSRow
{
    xUInt32 m_u32Id;
    char const* m_szName;
    xUInt32 m_u32SuperId;
    bool m_bAbstract;
};

// Checks the rows in turn. A failed ASSERT leaves this function alone, so later rows go unchecked
// while the calling test carries on after the call.
void ExpectRows(std::initializer_list<xSRow> rows)
{
    for (xSRow const& rRow : rows)
    {
        xIMetaClass const* const pClass = xCMetaClassLister::GrabInstance().TryFindMetaClass(rRow.m_u32Id);
        ASSERT_NE(pClass, nullptr) << rRow.m_szName;
        EXPECT_STREQ(pClass->GetName().Sz(), rRow.m_szName);
        xIMetaClass const* const pSuper = pClass->GetSuperClass();
        // A class without a super class counts as 0 here, which avoids reading through a null
        // pointer.
        EXPECT_EQ(pSuper ? pSuper->GetId() : 0u, rRow.m_u32SuperId) << rRow.m_szName;
        // IsAbstract is asked of xCMetaClass, so the registered classes must be of that type; the
        // cast does not check it.
        EXPECT_EQ(static_cast<xCMetaClass const*>(pClass)->IsAbstract(), rRow.m_bAbstract) << rRow.m_szName;
        // An abstract class cannot be created, so its row ends with the registration.
        if (rRow.m_bAbstract)
            continue;
        xISerializable* const pObject = static_cast<xISerializable*>(pClass->CreateObject());
        ASSERT_NE(pObject, nullptr) << rRow.m_szName;
        EXPECT_EQ(pObject->GetClassId(), rRow.m_u32Id);
        xSTestRoundTrip const oCopies = xTestRoundTrip(*pObject);
        // A copy that failed to load counts as id 0 and shows up as a mismatch. The function then
        // goes on and still destroys what was made.
        EXPECT_EQ(oCopies.m_pFromText ? oCopies.m_pFromText->GetClassId() : 0u, rRow.m_u32Id) << rRow.m_szName;
        EXPECT_EQ(oCopies.m_pFromBinary ? oCopies.m_pFromBinary->GetClassId() : 0u, rRow.m_u32Id) << rRow.m_szName;
        xTestDestroyObjects({pObject, oCopies.m_pFromText, oCopies.m_pFromBinary});
    }
}
} // namespace

namespace
{
// What the queue test needs to know about one class, gathered without its type so that different
// classes fit in one vector.
struct xSStub
{
    char const* m_szName;
    // The address of the class's static pointer, not its value: the value changes when the
    // reflection starts, and the test reads it before and after.
    xCMetaClass* const* m_ppMetaClass;
    // Identifies the class in the lister's queue.
    xCMetaClassLister::xTInitFunction m_pfInit;
};

template <class T>
xSStub Stub()
{
    return {T::_GetMetaClassName().Sz(), &xCTRegisterClass<T>::ms_pMetaClass, &xCTRegisterClass<T>::InitializeMetaClass};
}

// Turns a table row into one Stub call with a comma after it and drops the row's other columns. A
// node added to the tables is thus tested without a change here.
#define _xTEST_STUB(xClass, ...) Stub<xClass>(),
std::vector<xSStub> Stubs()
{
    // The inverse node and the pixel shader graph are named one by one, next to the two tables.
    return {xSHADER_GRAPH_NODE_BASES(_xTEST_STUB) xSHADER_GRAPH_NODE_TABLE(_xTEST_STUB) Stub<xCShaderGraphNodeInverse>(),
            Stub<xCPixelShaderFxGraph>()};
}
#undef _xTEST_STUB
} // namespace

// In a process of its own: before any test starts the reflection.
TEST(xShaderGraphClassesDeathTest, EachClassIsQueuedOncePendingThenBuilt)
{
    // EXPECT_EXIT runs this in a child process. gtest runs suites whose names end in DeathTest
    // before the others, so the reflection is still unstarted when the child begins, and starting
    // it there leaves the parent as it was.
    auto Run = [] {
        std::vector<xSStub> const vStubs = Stubs();
        xCMetaClassLister& rLister = xCMetaClassLister::GrabInstance();
        // Before the start, a class's pointer must hold the queue marker and its function must be
        // queued exactly once: a count of 0 would mean it was not registered, 2 that it was
        // registered twice.
        for (xSStub const& rStub : vStubs)
            if (*rStub.m_ppMetaClass != _xGetQueuedMetaClassMarker() || rLister.CountQueuedInitializer(rStub.m_pfInit) != 1)
            {
                std::fprintf(stderr, "not queued once: %s\n", rStub.m_szName);
                // _exit ends the child at once, without static destructors or exit handlers. Code
                // 1 stands for a fault in the queue, 2 for a class that was not built; the name on
                // stderr appears in gtest's report.
                _exit(1);
            }
        xStartReflectionForTests();
        // Starting the reflection must have replaced the marker with a real class, so both null
        // and the marker count as not built.
        for (xSStub const& rStub : vStubs)
            if (*rStub.m_ppMetaClass == nullptr || *rStub.m_ppMetaClass == _xGetQueuedMetaClassMarker())
            {
                std::fprintf(stderr, "not built: %s\n", rStub.m_szName);
                _exit(2);
            }
        _exit(0);
    };
    // Run ends the process on each of its paths, as EXPECT_EXIT demands; code 0 means that both
    // passes went through.
    EXPECT_EXIT(Run(), testing::ExitedWithCode(0), "");
}

// The note and the built-in nodes.
TEST(xShaderGraphClassesTest, NodesAreRegisteredUnderTheirBases)
{
    xStartReflectionForTests();
    constexpr xUInt32 c_u32Node = 0x0000179E, c_u32Shader = 0x06270DB0;
    // The six operation bases appear twice below: as abstract rows of their own and as super
    // classes of the nodes built on them.
    constexpr xUInt32 c_u32FloatOp = 0x179F, c_u32FloatOp2 = 0x17A1, c_u32Float2Op = 0x17A2, c_u32Float2Op2 = 0x17A3,
                      c_u32ColorOp = 0x17A4, c_u32ColorOp2 = 0x17A5;
    // The ids are written out instead of being asked from the classes, so a changed id fails here.
    // The inverse node has a super class that none of the other rows use.
    ExpectRows({
        {0x092CB325, "xCNoteGraphNode", c_u32Node, false},
        {c_u32FloatOp, "xCShaderGraphNodeFloatOp", c_u32Shader, true},
        {c_u32FloatOp2, "xCShaderGraphNodeFloatOp2", c_u32Shader, true},
        {c_u32Float2Op, "xCShaderGraphNodeFloat2Op", c_u32Shader, true},
        {c_u32Float2Op2, "xCShaderGraphNodeFloat2Op2", c_u32Shader, true},
        {c_u32ColorOp, "xCShaderGraphNodeColorOp", c_u32Shader, true},
        {c_u32ColorOp2, "xCShaderGraphNodeColorOp2", c_u32Shader, true},
        {0x16C6, "xCShaderGraphNodeFloatConstant", c_u32FloatOp, false},
        {0x16C8, "xCShaderGraphNodeFloatClamp", c_u32FloatOp, false},
        {0x16C9, "xCShaderGraphNodeFloatZBuff", c_u32FloatOp, false},
        {0x16E7, "xCShaderGraphNodeSinFloat", c_u32FloatOp, false},
        {0x05137C82, "xCShaderGraphNodeIfFloatLower", c_u32FloatOp, false},
        {0x16E8, "xCShaderGraphNodeMultiplyFloat", c_u32FloatOp2, false},
        {0x16EE, "xCShaderGraphNodeAddFloat", c_u32FloatOp2, false},
        {0x16F0, "xCShaderGraphNodeSubFloat", c_u32FloatOp2, false},
        {0x16E9, "xCShaderGraphNodeMultiplyFloat2", c_u32Float2Op2, false},
        {0x16ED, "xCShaderGraphNodeAddFloat2", c_u32Float2Op2, false},
        {0x16EA, "xCShaderGraphNodeRotateFloat2", c_u32Float2Op, false},
        {0x16EC, "xCShaderGraphNodeZoomFloat2", c_u32Float2Op, false},
        {0x16CB, "xCShaderGraphNodeContrast", c_u32ColorOp, false},
        {0x16CD, "xCShaderGraphNodeBlackWhite", c_u32ColorOp, false},
        {0x16F1, "xCShaderGraphNodeMultiplyColor", c_u32ColorOp2, false},
        {0x16F4, "xCShaderGraphNodeAddColor", c_u32ColorOp2, false},
        {0x16F2, "xCShaderGraphNodeMixColor", c_u32ColorOp2, false},
        {0x16D2, "xCShaderGraphNodeTexPixel", c_u32Shader, false},
        {0x16D3, "xCShaderGraphNodeZTexPixel", c_u32Shader, false},
        {0x051D1571, "xCShaderGraphNodeSphericalUv", c_u32Shader, false},
        {0x16E2, "xCShaderGraphNodeColor_RGBA", c_u32Shader, false},
        {0x16E3, "xCShaderGraphNodeRGBA_Color", c_u32Shader, false},
        {0x16DF, "xCShaderGraphNodeFloat3_XYZ", c_u32Shader, false},
        {0x16E4, "xCShaderGraphNodeXYZ_Float3", c_u32Shader, false},
        {0x16E0, "xCShaderGraphNodeFloat2_XY", c_u32Shader, false},
        {0x16E5, "xCShaderGraphNodeXY_Float2", c_u32Shader, false},
        {0x16CA, "xCShaderGraphNodeInverse", 0x0526F56D, false},
    });
}

// The three shader graphs.
TEST(xShaderGraphClassesTest, ShaderGraphsAreConcreteGraphs)
{
    xStartReflectionForTests();
    ExpectRows({
        {0x0523152E, "xCVertexShaderFxGraph", 0x000016A8, false},
        {0x000016C5, "xCPixelShaderFxGraph", 0x000016A8, false},
        {0x000016C4, "xCPostFxGraph", 0x000016A8, false},
    });
    // Asked for after the reflection has started, since until then the class's pointer holds the
    // queue marker and not a class. The version is expected to be 1.4.
    xIMetaClass const* const pPixel = xCTRegisterClass<xCPixelShaderFxGraph>::MetaClass();
    EXPECT_EQ(pPixel->GetVersion().GetMajor(), 1u);
    EXPECT_EQ(pPixel->GetVersion().GetMinor(), 4u);
}
