// Aspects and adapters: the subjects a value stands for under an aspect, the
// adapter children, and what an adapter copy and Clear keep.
#include "Common/Basis/Editing/xMetaAspect.h"

#include "Common/Basis/Editing/xMetaAdapter.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Tests/Basis/Reflection/xMetaTestClasses.h"
#include "Tests/Basis/Reflection/xMetaTestMembers.h"

#include <gtest/gtest.h>

namespace
{
// Each test works on one variant that refers to the fixture's own float. A subject's data address
// can therefore be compared with &m_fValue, which tells a subject over the same value from one
// over an equal copy.
class xMetaAspectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Must come first, because the next line dereferences the meta class of float.
        xStartReflectionForTests();
        // With false the variant keeps the address of m_fValue instead of taking a copy, which the
        // address checks in the tests depend on.
        m_oValue.Construct(&m_fValue, *xTGetMetaClassOf<float>(), false);
    }

    // Declared before m_oValue, so it is destroyed after the variant that points to it.
    float m_fValue = 1.5f;
    xCVariant m_oValue;
};

// Two children: the value itself under adapter 2, and a constant under none.
void GetTwoChildren(xCSubject const& subject, xCTVector<xSAdapterChild>& children)
{
    // Static because the second child stores only this address, and the caller reads it after the
    // function has returned.
    static int s_iConstant = 4;
    xSAdapterChild& rFirst = children.Add();
    rFirst.m_oValue = subject.GetSubjectValue();
    rFirst.m_pAspect = subject.GetAspect();
    rFirst.m_uAdapterIndex = 2;
    // All writes through rFirst are done by now, so it does not matter whether this Add moves the
    // elements. The new child's aspect is left unset.
    xSAdapterChild& rSecond = children.Add();
    rSecond.m_oValue.Construct(&s_iConstant, *xTGetMetaClassOf<int>(), false);
}
} // namespace

TEST_F(xMetaAspectTest, BasicAspectStandsForOneAdapterWithoutChildren)
{
    xCBasicMetaAspect oAspect;
    xCTVector<xCSubject> vSubjects;
    oAspect.GetAdapters(m_oValue, vSubjects);
    ASSERT_EQ(vSubjects.GetCount(), 1u);
    EXPECT_EQ(vSubjects[0].GetAspect(), &oAspect);
    // The vector already holds one subject, so a count that stays at 1 shows that nothing was
    // added and nothing cleared.
    oAspect.GetAdapterChildren(vSubjects[0], vSubjects);
    EXPECT_EQ(vSubjects.GetCount(), 1u);
}

TEST_F(xMetaAspectTest, FourAdaptersGiveFourSubjectsOverTheSameValue)
{
    xCCustomMetaAspect oAspect;
    // A new custom aspect starts with the one-adapter getter, so it gives a single subject until
    // another getter is set.
    EXPECT_EQ(oAspect.GetAdaptersCountGetter(), &xCCustomMetaAspect::GetOneAdapter);
    oAspect.SetAdaptersCountGetter(&xCCustomMetaAspect::GetFourAdapters);
    xCTVector<xCSubject> vSubjects;
    oAspect.GetAdapters(m_oValue, vSubjects);
    ASSERT_EQ(vSubjects.GetCount(), 4u);
    for (unsigned i = 0; i < 4; ++i)
    {
        EXPECT_EQ(vSubjects[i].GetAdapterIndex(), i);
        EXPECT_EQ(vSubjects[i].GetAspect(), &oAspect);
        EXPECT_EQ(vSubjects[i].GetSubjectValue().GetData(), &m_fValue);
    }
}

TEST_F(xMetaAspectTest, AdapterChildrenBecomeSubjectsInOrder)
{
    xCCustomMetaAspect oAspect;
    // The parent has adapter index 0, so the 2 found on the first child below can only come from
    // the getter.
    xCSubject oSubject(m_oValue, &oAspect, 0);
    xCTVector<xCSubject> vChildren;
    oAspect.GetAdapterChildren(oSubject, vChildren);
    EXPECT_EQ(vChildren.GetCount(), 0u);

    // Until this call the aspect has no children getter, and asking for children leaves the vector
    // empty.
    oAspect.SetAdapterChildrenGetter(&GetTwoChildren);
    oAspect.GetAdapterChildren(oSubject, vChildren);
    ASSERT_EQ(vChildren.GetCount(), 2u);
    EXPECT_EQ(vChildren[0].GetSubjectValue().GetData(), &m_fValue);
    EXPECT_EQ(vChildren[0].GetAdapterIndex(), 2u);
    EXPECT_EQ(vChildren[0].GetAspect(), &oAspect);
    // No aspect given: the value type's default one.
    EXPECT_EQ(vChildren[1].GetAspect(), xTGetMetaClassOf<int>()->GetDefaultAspect());
}

TEST_F(xMetaAspectTest, AdapterCopyIsFreshAndClearForgetsTheAspect)
{
    xCBasicMetaAspect oAspect;
    int iApi = 0;
    xCTestAdapter oAdapter(xTGetMetaClassOf<int>(), &iApi);
    oAdapter.SetAspect(&oAspect);
    oAdapter.SetId(77);
    oAdapter.SetName("Adapter"_xs);
    EXPECT_EQ(oAdapter.GetAdapterUserData(m_oValue, 0), 0u);

    // Aspect, id, name and list all stay behind. The id is only checked to differ from 77, not for
    // a certain value.
    xCTestAdapter oCopy(oAdapter);
    EXPECT_EQ(oCopy.GetAspect(), nullptr);
    EXPECT_NE(oCopy.GetId(), 77u);
    EXPECT_TRUE(oCopy.GetName().IsEmpty());
    EXPECT_EQ(oCopy.GetList(), nullptr);

    oAdapter.Clear();
    EXPECT_EQ(oAdapter.GetAspect(), nullptr);
    EXPECT_TRUE(oAdapter.GetName().IsEmpty());
}
