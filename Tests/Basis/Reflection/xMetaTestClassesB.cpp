// Test classes, second unit.
#include "Tests/Basis/Reflection/xMetaTestClasses.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xNativeMetaClass.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Tests/Basis/Reflection/xMetaTestMembers.h"

// Queues nine classes, again with derived ones ahead of bases, and gives the members of five.
// xCTestCircle is queued here as well as in the other two units, while its static constructor is
// defined in the first and counts its runs. xCTestRing goes the other way: queued in the first
// unit, described here.
xREGISTER_CLASS(xCTestCircle);
xREGISTER_CLASS(xCTestSquare);
xREGISTER_CLASS(xCTestTriangle);
xREGISTER_CLASS(xCTestPolygon);
xREGISTER_CLASS(xCTestBranch);
xREGISTER_CLASS(xCTestLeaf);
xREGISTER_CLASS(xCTestNode);
xREGISTER_CLASS(xCTestBase);
xREGISTER_CLASS(xCTestVec);

void xCTestRing::StaticConstructor(xCMetaClass& meta)
{
    _xTestEnterStaticConstructor("xCTestRing");
    xCMetaClassBuilder(meta)
        .Attribute(new xIMetaAttribute(), c_u32TestRingInner, "m_fInner"_xs, xMETA_OFFSET(m_fInner))
        .SetValueType(xCTRegisterNativeClass<float, 15>::MetaClass());
}

void xCTestSquare::StaticConstructor(xCMetaClass& meta)
{
    _xTestEnterStaticConstructor("xCTestSquare");
    // The method double is built with two arguments to match the two argument names, Factor and
    // Pivot.
    xCMetaClassBuilder(meta).Method(new xCTestMethod(2), c_u32TestSquareScale, "Sc_Scale"_xs, {"Factor"_xs, "Pivot"_xs});
}

void xCTestVec::StaticConstructor(xCMetaClass& meta)
{
    _xTestEnterStaticConstructor("xCTestVec");
    xCMetaClassBuilder oClass(meta);
    // One type object serves all three attributes; m_iUnreflected gets no attribute, so the class
    // has a data member that reflection is not told about.
    xIMetaType const* const pFloat = xCTRegisterNativeClass<float, 15>::MetaClass();
    oClass.Attribute(new xIMetaAttribute(), c_u32TestVecX, "m_fX"_xs, xMETA_OFFSET(m_fX)).SetValueType(pFloat);
    oClass.Attribute(new xIMetaAttribute(), c_u32TestVecY, "m_fY"_xs, xMETA_OFFSET(m_fY)).SetValueType(pFloat);
    oClass.Attribute(new xIMetaAttribute(), c_u32TestVecZ, "m_fZ"_xs, xMETA_OFFSET(m_fZ)).SetValueType(pFloat);
}

void xCTestBase::StaticConstructor(xCMetaClass& meta)
{
    _xTestEnterStaticConstructor("xCTestBase");
    xCMetaClassBuilder(meta)
        .Attribute(new xIMetaAttribute(), c_u32TestShared, "m_iValue"_xs, xMETA_OFFSET(m_iValue))
        .SetValueType(xCTRegisterNativeClass<int, 8>::MetaClass());
}

void xCTestDerived::StaticConstructor(xCMetaClass& meta)
{
    _xTestEnterStaticConstructor("xCTestDerived");
    xCMetaClassBuilder oClass(meta);
    // Reuses id 7, which xCTestBase gives to m_iValue, so a lookup by that id has a candidate in
    // both the derived class and its base.
    oClass.Property(new xCTestProperty(true, true), c_u32TestShared, "GetValue/SetValue"_xs);
    oClass.Method(new xCTestMethod(), c_u32TestDerivedMethod, "Reset"_xs);
    oClass.Adapter(new xCTestAdapter(xCTRegisterClass<xCTestVec>::MetaClass()), nullptr, c_u32TestDerivedAdapter, "Vec api"_xs);
}
