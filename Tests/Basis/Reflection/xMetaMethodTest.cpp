// Reflected methods: their described signatures, invocation by member id
// with variant arguments, the results they leave (owned copies, shared
// pointer and reference types), and the arguments they refuse.
#include "Common/Basis/Reflection/xMetaMethod.h"

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xPointerMetaType.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Values/xRecSubject.h"
#include "Common/Basis/Reflection/xReferenceMetaType.h"
#include "Common/Basis/Values/xVariant.h"
#include "Tests/Basis/Reflection/xFieldTestClasses.h"
#include "Tests/Basis/Reflection/xMetaTestClasses.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
enum : xUInt32
{
    c_u32LampSwitch = 1,
    c_u32LampDim = 2,
    c_u32LampGetSpot = 3,
    c_u32LampGrabSpot = 4,
    c_u32LampSpotRef = 5,
    c_u32LampPower = 6,
    c_u32LampFollow = 7,
    c_u32LampSum = 8,
};
} // namespace

class xCTestLamp
{
    xMETA_CLASS(xCTestLamp, xCNullClass, 70500);

public:
    virtual ~xCTestLamp() = default;
    static void StaticConstructor(xCMetaClass& meta);

    void Sc_Switch() { ++m_iCalls; }
    float Sc_Dim(float ratio, xCTestPoint const& at)
    {
        ++m_iCalls;
        m_oSpot = at;
        return m_fLevel * ratio;
    }
    xCTestPoint GetSpot() const { return m_oSpot; }
    xCTestPoint* GrabSpot() { return &m_oSpot; }
    xCTestPoint& SpotRef() { return m_oSpot; }
    virtual int GetPower() const { return 40; }
    void Sc_Follow(xCTestLamp const& leader) { m_iFollowed = leader.GetPower(); }
    int Sum(int a, int b, int c, int d) const { return a * 1000 + b * 100 + c * 10 + d; }

    int m_iCalls = 0;
    int m_iFollowed = 0;
    float m_fLevel = 2.0f;
    xCTestPoint m_oSpot;
};

class xCTestBrightLamp : public xCTestLamp
{
    xMETA_CLASS(xCTestBrightLamp, xCTestLamp, 70501);

public:
    int GetPower() const override { return 100; }
};

xREGISTER_CLASS(xCTestLamp);
xREGISTER_CLASS(xCTestBrightLamp);

void xCTestLamp::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Category("Light"_xs);
    xMETA_METHOD(oClass, c_u32LampSwitch, Sc_Switch);
    xMETA_METHOD(oClass, c_u32LampDim, Sc_Dim, "Ratio", "At");
    xMETA_METHOD(oClass, c_u32LampGetSpot, GetSpot);
    xMETA_METHOD(oClass, c_u32LampGrabSpot, GrabSpot);
    xMETA_METHOD(oClass, c_u32LampSpotRef, SpotRef);
    xMETA_METHOD(oClass, c_u32LampPower, GetPower);
    xMETA_METHOD(oClass, c_u32LampFollow, Sc_Follow, "Leader");
    // The generic form, as units without xThisType write it.
    _xRegisterMetaMethod<xCTestLamp>(meta, 0, c_u32LampSum, ""_xs, "Sum"_xs, &xCTestLamp::Sum, "A"_xs, "B"_xs, "C"_xs,
                                     "D"_xs);
}

namespace
{
class xMetaMethodTest : public ::testing::Test
{
protected:
    void SetUp() override { xStartReflectionForTests(); }

    static xIMetaMethod const& Method(xUInt32 id)
    {
        xIMetaMethod const* pMethod = xTGetMetaClassOf<xCTestBrightLamp>()->FindMethod(id, true);
        EXPECT_NE(pMethod, nullptr);
        return *pMethod;
    }
    template <class T>
    static xCVariant Ref(T& value)
    {
        xCVariant oValue;
        oValue.Construct(&value, *xTGetValueMetaTypeOf<T>(), false);
        return oValue;
    }
    static std::string Text(xCTStr<char> const& text) { return std::string(text.Sz(), text.GetLength()); }

    xCTestLamp m_oLamp;
};
} // namespace

TEST_F(xMetaMethodTest, RegistrationDescribesTheSignature)
{
    xIMetaMethod const& rDim = Method(c_u32LampDim);
    EXPECT_EQ(Text(rDim.GetName()), "Sc_Dim");
    EXPECT_EQ(Text(rDim.GetCleanName()), "Dim");
    EXPECT_EQ(Text(rDim.GetCategory()), "Light");
    EXPECT_FALSE(rDim.IsConst());
    ASSERT_EQ(rDim.GetArgumentCount(), 2u);
    EXPECT_EQ(Text(rDim.GetArgument(0)->GetName()), "Ratio");
    EXPECT_EQ(rDim.GetArgument(0)->GetValueType(), xTGetMetaClassOf<float>());
    EXPECT_EQ(Text(rDim.GetArgument(1)->GetName()), "At");
    EXPECT_EQ(rDim.GetArgument(1)->GetValueType(), xTGetMetaClassOf<xCTestPoint>());
    EXPECT_EQ(Text(rDim.GetResult().GetName()), "return");
    EXPECT_EQ(rDim.GetResult().GetValueType(), xTGetMetaClassOf<float>());

    xIMetaMethod const& rSum = Method(c_u32LampSum);
    EXPECT_TRUE(rSum.IsConst());
    ASSERT_EQ(rSum.GetArgumentCount(), 4u);
    EXPECT_EQ(Text(rSum.GetArgument(3)->GetName()), "D");
    EXPECT_EQ(Method(c_u32LampSwitch).GetResult().GetValueType()->GetId(), 2u);
}

TEST_F(xMetaMethodTest, RenamingKeepsTheCleanNameInStep)
{
    xCTMetaMethod<xCTestLamp, void> oMethod(&xCTestLamp::Sc_Switch);
    oMethod.SetName("Sc_Flash"_xs);
    EXPECT_EQ(Text(oMethod.GetCleanName()), "Flash");
    oMethod.Clear();
    EXPECT_TRUE(oMethod.GetCleanName().IsEmpty());
}

TEST_F(xMetaMethodTest, InvokeByMemberIdPassesArgumentsAndReturnsTheValue)
{
    float fRatio = 0.25f;
    xCTestPoint oAt;
    oAt.m_fX = 3.0f;
    xCVariant aArguments[] = {Ref(fRatio), Ref(oAt)};
    xCVariant oResult;
    ASSERT_TRUE(Method(c_u32LampDim).Invoke(&m_oLamp, xCTBuffer<xCVariant>(aArguments, 2), &oResult));
    EXPECT_EQ(m_oLamp.m_iCalls, 1);
    EXPECT_EQ(m_oLamp.m_oSpot.m_fX, 3.0f);
    ASSERT_EQ(oResult.GetType(), xTGetMetaClassOf<float>());
    EXPECT_TRUE(oResult.IsOwned());
    EXPECT_EQ(*oResult.GetPtr<float>(), 0.5f);

    int aiDigits[] = {1, 2, 3, 4};
    xCVariant aSum[] = {Ref(aiDigits[0]), Ref(aiDigits[1]), Ref(aiDigits[2]), Ref(aiDigits[3])};
    ASSERT_TRUE(Method(c_u32LampSum).Invoke(&m_oLamp, xCTBuffer<xCVariant>(aSum, 4), &oResult));
    EXPECT_EQ(*oResult.GetPtr<int>(), 1234);
}

TEST_F(xMetaMethodTest, ADiscardedResultStillCallsOnce)
{
    float fRatio = 1.0f;
    xCTestPoint oAt;
    xCVariant aArguments[] = {Ref(fRatio), Ref(oAt)};
    EXPECT_TRUE(Method(c_u32LampDim).Invoke(&m_oLamp, xCTBuffer<xCVariant>(aArguments, 2), nullptr));
    EXPECT_TRUE(Method(c_u32LampSwitch).Invoke(&m_oLamp, xCTBuffer<xCVariant>(), nullptr));
    EXPECT_EQ(m_oLamp.m_iCalls, 2);
}

TEST_F(xMetaMethodTest, ValueResultIsAnOwnedCopyFreedWithTheVariant)
{
    m_oLamp.m_oSpot.m_fY = 7.0f;
    xCVariant oResult;
    ASSERT_TRUE(Method(c_u32LampGetSpot).Invoke(&m_oLamp, xCTBuffer<xCVariant>(), &oResult));
    ASSERT_EQ(oResult.GetType(), xTGetMetaClassOf<xCTestPoint>());
    EXPECT_TRUE(oResult.IsOwned());
    EXPECT_NE(oResult.GetData(), &m_oLamp.m_oSpot);
    EXPECT_EQ(oResult.GetPtr<xCTestPoint>()->m_fY, 7.0f);
    // A second call replaces the first copy (the sanitizer sees it freed).
    ASSERT_TRUE(Method(c_u32LampGetSpot).Invoke(&m_oLamp, xCTBuffer<xCVariant>(), &oResult));
    oResult.Destruct();
    EXPECT_TRUE(oResult.IsEmpty());
}

TEST_F(xMetaMethodTest, PointerAndReferenceResultsUseSharedWrapperTypes)
{
    xCVariant oPointer, oAgain, oReference;
    ASSERT_TRUE(Method(c_u32LampGrabSpot).Invoke(&m_oLamp, xCTBuffer<xCVariant>(), &oPointer));
    ASSERT_TRUE(Method(c_u32LampGrabSpot).Invoke(&m_oLamp, xCTBuffer<xCVariant>(), &oAgain));
    EXPECT_EQ(oPointer.GetType(), oAgain.GetType());
    EXPECT_EQ(oPointer.GetType(), Method(c_u32LampGrabSpot).GetResult().GetValueType());
    xCPointerMetaType const* pPointer = xCPointerMetaType::_As(*oPointer.GetType());
    ASSERT_NE(pPointer, nullptr);
    EXPECT_EQ(&pPointer->GetPointee(), xTGetMetaClassOf<xCTestPoint>());
    EXPECT_EQ(*oPointer.GetPtr<xCTestPoint*>(), &m_oLamp.m_oSpot);

    ASSERT_TRUE(Method(c_u32LampSpotRef).Invoke(&m_oLamp, xCTBuffer<xCVariant>(), &oReference));
    xCReferenceMetaType const* pReference = xCReferenceMetaType::_As(*oReference.GetType());
    ASSERT_NE(pReference, nullptr);
    EXPECT_EQ(&pReference->GetReferenced(), xTGetMetaClassOf<xCTestPoint>());
    EXPECT_EQ(&_xGetSharedReferenceMetaType(*xTGetMetaClassOf<xCTestPoint>()), pReference);
    EXPECT_TRUE(oReference.IsOwned());
    EXPECT_EQ(*oReference.GetPtr<xCTestPoint*>(), &m_oLamp.m_oSpot);
}

TEST_F(xMetaMethodTest, PointerCopiesTakeTheBestTypeOnlyWhenAsked)
{
    xCTestBrightLamp oBright;
    xCTestLamp* pLamp = &oBright;
    xCVariant oDeclared, oBest;
    oDeclared.ConstructCopy(pLamp);
    oBest.ConstructCopy(pLamp, true);
    EXPECT_EQ(&xCPointerMetaType::_As(*oDeclared.GetType())->GetPointee(), xTGetMetaClassOf<xCTestLamp>());
    EXPECT_EQ(&xCPointerMetaType::_As(*oBest.GetType())->GetPointee(), xTGetMetaClassOf<xCTestBrightLamp>());
    EXPECT_EQ(*oBest.GetPtr<xCTestLamp*>(), pLamp);
}

TEST_F(xMetaMethodTest, VirtualMethodsDispatchAndArgumentsMayBeOfADerivedClass)
{
    xCTestBrightLamp oBright;
    xCVariant oResult;
    ASSERT_TRUE(Method(c_u32LampPower).Invoke(&oBright, xCTBuffer<xCVariant>(), &oResult));
    EXPECT_EQ(*oResult.GetPtr<int>(), 100);

    xCVariant aLeader[] = {Ref(oBright)};
    ASSERT_EQ(aLeader[0].GetType(), xTGetMetaClassOf<xCTestBrightLamp>());
    EXPECT_TRUE(Method(c_u32LampFollow).Invoke(&m_oLamp, xCTBuffer<xCVariant>(aLeader, 1), nullptr));
    EXPECT_EQ(m_oLamp.m_iFollowed, 100);
}

TEST_F(xMetaMethodTest, ArgumentsThatDoNotFitAreRefusedWithoutACall)
{
    float fRatio = 1.0f;
    int iRatio = 1;
    xCTestPoint oAt;
    xCTestFrame oFrame;
    struct xSCase
    {
        char const* szWhat;
        xCVariant aArguments[3];
        unsigned uCount;
        void* pObject;
    };
    xSCase aCases[] = {
        {"none", {}, 0, &m_oLamp},
        {"one short", {Ref(fRatio)}, 1, &m_oLamp},
        {"one too many", {Ref(fRatio), Ref(oAt), Ref(fRatio)}, 3, &m_oLamp},
        {"an int for a float", {Ref(iRatio), Ref(oAt)}, 2, &m_oLamp},
        {"another class", {Ref(fRatio), Ref(oFrame)}, 2, &m_oLamp},
        {"an empty variant", {Ref(fRatio), xCVariant()}, 2, &m_oLamp},
        {"no object", {Ref(fRatio), Ref(oAt)}, 2, nullptr},
    };
    for (xSCase& c : aCases)
    {
        SCOPED_TRACE(c.szWhat);
        xCVariant oResult;
        oResult.ConstructCopy(9);
        EXPECT_FALSE(Method(c_u32LampDim).Invoke(c.pObject, xCTBuffer<xCVariant>(c.aArguments, c.uCount), &oResult));
        EXPECT_EQ(*oResult.GetPtr<int>(), 9);
    }
    EXPECT_EQ(m_oLamp.m_iCalls, 0);
    xCTestLamp oBase;
    xCVariant aBase[] = {Ref(oBase)};
    // A base class object is not a kind of the derived argument type.
    xCTMetaMethod<xCTestLamp, void, xCTestBrightLamp const&> oNarrow(nullptr);
    oNarrow._DescribeSignature();
    EXPECT_FALSE(oNarrow.Invoke(&m_oLamp, xCTBuffer<xCVariant>(aBase, 1), nullptr));
}

TEST_F(xMetaMethodTest, MethodSubjectInvokesOnItsParent)
{
    xCRecSubject oRoot, oMethod;
    oRoot.Set(&m_oLamp, *xTGetMetaClassOf<xCTestLamp>(), nullptr, 0, nullptr, xCt::uMax);
    oMethod.SetAsMethod(Method(c_u32LampSwitch));
    EXPECT_FALSE(oMethod.InvokeMethod(xCTBuffer<xCVariant>(), nullptr));
    oRoot.BuildFieldChild(oMethod);
    EXPECT_TRUE(oMethod.InvokeMethod(xCTBuffer<xCVariant>(), nullptr));
    EXPECT_EQ(m_oLamp.m_iCalls, 1);
}

TEST_F(xMetaMethodTest, AnyClassKindLooksMethodsUpById)
{
    xIMetaClass const* const pClass = xTGetMetaClassOf<xCTestBrightLamp>();
    EXPECT_EQ(pClass->FindMethod(c_u32LampDim, true), &Method(c_u32LampDim));
    // Declared on the base: found only when super classes are searched.
    EXPECT_EQ(pClass->FindMethod(c_u32LampDim, false), nullptr);
    // An enumeration has no methods.
    xIMetaClass const* const pEnum = g_oMetaClassLister.FindMetaClass(218558843);
    ASSERT_NE(pEnum, nullptr);
    EXPECT_EQ(pEnum->FindMethod(c_u32LampDim, true), nullptr);
    EXPECT_EQ(pEnum->FindField(c_u32LampDim, true), nullptr);
}
