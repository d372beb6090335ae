// Test classes, first unit: derived classes are queued before their bases.
#include "Tests/Basis/Reflection/xMetaTestClasses.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xNativeMetaClass.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Tests/Basis/Reflection/xMetaTestMembers.h"

// Queues five classes, derived ones ahead of their bases, and defines the log and flags declared
// in the shared header. It also holds the static constructors of xCTestShape and xCTestCircle.
// Both first call _xTestEnterStaticConstructor, which records the state it finds, and then
// describe the class through an xCMetaClassBuilder.
xREGISTER_CLASS(xCTestRing);
xREGISTER_CLASS(xCTestCircle);
xREGISTER_CLASS(xCTestShape);
xREGISTER_CLASS(xCTestTwig);
xREGISTER_CLASS(xCTestDerived);

std::vector<std::string> g_vTestStaticConstructorLog;
// Starts true and is only ever lowered, so one class that begins with a category set leaves it
// false.
bool g_bTestCategoryEmptyAtEveryStart = true;
bool g_bTestClassesBuiltAtStaticConstructors = false;
bool g_bTestFinalNamesBuiltAtStaticConstructors = false;
int g_iTestCircleStaticConstructorRuns = 0;

void _xTestEnterStaticConstructor(char const* name)
{
    g_vTestStaticConstructorLog.push_back(name);
    if (!g_sCurrentCategory.IsEmpty())
        g_bTestCategoryEmptyAtEveryStart = false;
    // Leaves a category behind on purpose: the next static constructor finds an empty one only if
    // it is reset between classes.
    g_sCurrentCategory = "Changed by the previous class"_xs;
}

void xCTestShape::StaticConstructor(xCMetaClass& meta)
{
    _xTestEnterStaticConstructor("xCTestShape");
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Shape"_xs).Category(""_xs);
    oClass.Attribute(new xIMetaAttribute(), c_u32TestShapeX, "m_fX"_xs, xMETA_OFFSET(m_fX))
        .SetValueType(xCTRegisterNativeClass<float, 15>::MetaClass());
}

void xCTestCircle::StaticConstructor(xCMetaClass& meta)
{
    _xTestEnterStaticConstructor("xCTestCircle");
    ++g_iTestCircleStaticConstructorRuns;
    // xCTestLabels is registered by another unit, so this asks whether classes elsewhere are
    // already built while static constructors run.
    g_bTestClassesBuiltAtStaticConstructors = _xIsMetaClassBuilt(xCTRegisterClass<xCTestLabels>::MetaClass());
    g_bTestFinalNamesBuiltAtStaticConstructors =
        xCMetaClassLister::GrabInstance().FindMetaClassByName("xCTestList<xCTestCircle*>") != nullptr;

    xCMetaClassBuilder oClass(meta);
    oClass.Label("Circle"_xs).Version(2, 3).Category("Geometry"_xs);
    oClass.Attribute(new xIMetaAttribute(), c_u32TestCircleRadius, "m_fRadius"_xs, xMETA_OFFSET(m_fRadius))
        .SetValueType(xCTRegisterNativeClass<float, 15>::MetaClass());
    oClass.Property(new xCTestProperty(true, true), c_u32TestCircleDiameter, "GetDiameter/SetDiameter"_xs);
}
