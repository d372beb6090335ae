// The reflected descriptions of the vectors and integer pairs: lookup by id
// and name, labels, and field access through the meta classes.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xMetaField.h"
#include "Common/Basis/Reflection/xMetaMethod.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Values/xVariant.h"
#include "Common/Math/Values/xInt2.h"
#include "Common/Math/Values/xUInt2.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/Math/Values/xVec3.h"
#include "Common/Math/Values/xVec3f.h"
#include "Common/Math/Values/xVec4.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
// Reaches the math types only through their runtime descriptions: a class is looked up by id, a
// field or method is taken from it, and values travel in and out inside variants. The fixture
// starts reflection before each test body and offers helpers for the lookup, for wrapping a value
// and for reading a field. The tests then compare what came through reflection with the real
// object's members. Types are compared by the address of their description, so each type must have
// just one.
class xVecReflectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // This has to come first, because the lookups in the test bodies need the registered
        // classes.
        xStartReflectionForTests();
    }

    static xCMetaClass const& Class(xUInt32 id)
    {
        xIMetaClass* pClass = g_oMetaClassLister.FindMetaClass(id);
        EXPECT_NE(pClass, nullptr);
        // The cast is not checked at run time, so the id passed in must belong to a class that is
        // described by an xCMetaClass.
        return static_cast<xCMetaClass const&>(*pClass);
    }
    // The variant takes the type of the argument, so the spelling of a literal matters: 7.0f gives
    // a float, 3 an int and 720u an unsigned.
    template <class T>
    static xCVariant Value(T const& value)
    {
        xCVariant oValue;
        oValue.ConstructCopy(value);
        return oValue;
    }
    // Reads the field into an empty variant and checks that it now holds a T before the data is
    // used. If the variant has no data, the result is a default T and the caller's comparison goes
    // on with that.
    template <class T>
    static T Read(xIMetaField const& field, void* object)
    {
        xCVariant oRead;
        field._GetValue(object, oRead, xCt::uMax, 0);
        EXPECT_EQ(oRead.GetType(), xTGetMetaClassOf<T>());
        return oRead.GetData() ? *static_cast<T const*>(oRead.GetData()) : T();
    }
};
} // namespace

TEST_F(xVecReflectionTest, EachClassIsFoundByIdAndByItsName)
{
    struct xSCase
    {
        xUInt32 u32Id;
        char const* szName;
        xIMetaClass const* pClass;
        char const* szLabel; // the label, or the name when none is set
    };
    // The ids are part of what is being tested: changing one in a class description breaks its row
    // here.
    xSCase const aCases[] = {
        {0x001CBAD2, "xCVec2", xTGetMetaClassOf<xCVec2>(), "xCVec2"},
        {0x001CBAD1, "xCVec3", xTGetMetaClassOf<xCVec3>(), "3D vector"},
        {0x001CBADB, "xCVec3f", xTGetMetaClassOf<xCVec3f>(), "xCVec3f"},
        {0x027EFC2A, "xCVec4", xTGetMetaClassOf<xCVec4>(), "Vec4"},
        {0x001CBAD4, "xCInt2", xTGetMetaClassOf<xCInt2>(), "xCInt2"},
        {0x001CBAEA, "xCUInt2", xTGetMetaClassOf<xCUInt2>(), "xCUInt2"},
    };
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.szName);
        xIMetaClass const* pById = g_oMetaClassLister.FindMetaClass(c.u32Id);
        ASSERT_NE(pById, nullptr);
        // Looking up by id, looking up by name and asking for the type at compile time must all
        // lead to the same object.
        EXPECT_EQ(pById, c.pClass);
        EXPECT_EQ(g_oMetaClassLister.FindMetaClassByName(c.szName), pById);
        EXPECT_EQ(std::string(pById->GetName().Sz()), c.szName);
        // The label is copied by pointer and length, so this does not rely on a terminating zero.
        EXPECT_EQ(std::string(pById->GetLabel().Sz(), pById->GetLabel().GetLength()), c.szLabel);
    }
    // Item flags belong to the single class: this one is set for xCVec3 and not for xCVec2.
    EXPECT_TRUE(Class(0x001CBAD1).HasItemFlags(xSMetaItemFlag::eSecond));
    EXPECT_FALSE(Class(0x001CBAD2).HasItemFlags(xSMetaItemFlag::eSecond));
}

TEST_F(xVecReflectionTest, FieldsCarryTheirIdsLabelsAndNativeTypes)
{
    struct xSCase
    {
        xUInt32 u32Class, u32Field;
        char const* szName;
        char const* szLabel;
        xIMetaClass const* pType;
    };
    xIMetaClass const* pFloat = xTGetMetaClassOf<float>();
    // The last two rows are properties and not plain members. Their name joins getter and setter,
    // yet they are found through the same call and report the same float type.
    xSCase const aCases[] = {
        {0x001CBAD2, 0x0E41D3F0, "m_fX", "X", pFloat},
        {0x001CBAD2, 0x0E41D3F1, "m_fY", "Y", pFloat},
        {0x027EFC2A, 0x027EFC52, "m_fX", "X", pFloat},
        {0x027EFC2A, 0x027EFC55, "m_fW", "W", pFloat},
        {0x001CBAD4, 0x006414C8, "m_iX", "X", xTGetMetaClassOf<int>()},
        {0x001CBAEA, 0x001CBAEC, "m_uY", "Y", xTGetMetaClassOf<unsigned>()},
        {0x001CBADB, 0x00641528, "_GetX/_SetX", "X", pFloat},
        {0x001CBADB, 0x0064152A, "_GetZ/_SetZ", "Z", pFloat},
    };
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.szName);
        // The field id is looked up within its class, so both ids of a row have to fit together.
        xIMetaField const* pField = Class(c.u32Class).FindField(c.u32Field, false);
        ASSERT_NE(pField, nullptr);
        EXPECT_EQ(std::string(pField->GetName().Sz()), c.szName);
        EXPECT_EQ(std::string(pField->GetLabel().Sz(), pField->GetLabel().GetLength()), c.szLabel);
        EXPECT_EQ(pField->GetValueType(), c.pType);
    }
}

TEST_F(xVecReflectionTest, FieldsReadAndWriteTheComponent)
{
    xCVec2 oVec2(1.0f, 2.5f);
    xIMetaField const& oY2 = *Class(0x001CBAD2).FindField(0x0E41D3F1, false);
    EXPECT_EQ(Read<float>(oY2, &oVec2), 2.5f);
    // The write goes to the object passed in; the field description itself holds no value.
    // Checking x as well shows that the neighbour was not hit.
    EXPECT_TRUE(oY2.SetValue(&oVec2, Value(7.0f), xCt::uMax, 0));
    EXPECT_EQ(oVec2.m_fX, 1.0f);
    EXPECT_EQ(oVec2.m_fY, 7.0f);
    // A value of another type is refused and nothing is written.
    EXPECT_FALSE(oY2.SetValue(&oVec2, Value(3), xCt::uMax, 0));
    // Value(3) holds an int, and it is not converted to float, so y stays at 7.
    EXPECT_EQ(oVec2.m_fY, 7.0f);

    xCVec4 oVec4(0.0f, 0.0f, 0.0f, 1.0f);
    xIMetaField const& oW = *Class(0x027EFC2A).FindField(0x027EFC55, false);
    EXPECT_TRUE(oW.SetValue(&oVec4, Value(-2.0f), xCt::uMax, 0));
    EXPECT_EQ(oVec4.m_fW, -2.0f);
    EXPECT_EQ(oVec4.m_fZ, 0.0f);

    xCInt2 oInt2(-3, 4);
    xIMetaField const& oIX = *Class(0x001CBAD4).FindField(0x006414C8, false);
    EXPECT_EQ(Read<int>(oIX, &oInt2), -3);
    EXPECT_TRUE(oIX.SetValue(&oInt2, Value(9), xCt::uMax, 0));
    EXPECT_EQ(oInt2, xCInt2(9, 4));

    xCUInt2 oUInt2(640, 480);
    xIMetaField const& oUY = *Class(0x001CBAEA).FindField(0x001CBAEC, false);
    EXPECT_EQ(Read<unsigned>(oUY, &oUInt2), 480u);
    // The u suffix is needed: a plain 720 would make an int variant, which does not match the
    // unsigned field.
    EXPECT_TRUE(oUY.SetValue(&oUInt2, Value(720u), xCt::uMax, 0));
    EXPECT_EQ(oUInt2, xCUInt2(640, 720));

    // The properties go through the accessors; w stays untouched.
    xCVec3f oVec3f(1.0f, 2.0f, 3.0f, 5.0f);
    xIMetaField const& oZ = *Class(0x001CBADB).FindField(0x0064152A, false);
    EXPECT_EQ(Read<float>(oZ, &oVec3f), 3.0f);
    EXPECT_TRUE(oZ.SetValue(&oVec3f, Value(-4.0f), xCt::uMax, 0));
    // The members are read directly, so the check does not depend on the accessors that did the
    // writing.
    EXPECT_EQ(oVec3f.m_fZ, -4.0f);
    EXPECT_EQ(oVec3f.m_fW, 5.0f);
}

TEST_F(xVecReflectionTest, Vec3DescribesItsAccessorMethods)
{
    xCMetaClass const& oClass = Class(0x001CBAD1);
    // The exact count means that describing a further method, or dropping one, has to be reflected
    // here.
    EXPECT_EQ(oClass.GetMethods().GetCount(), 7u);
    xIMetaMethod const* pNorm = oClass.FindMethod(0x0164F5AD, false);
    ASSERT_NE(pNorm, nullptr);
    EXPECT_EQ(std::string(pNorm->GetName().Sz()), "GetNorm");
    EXPECT_EQ(pNorm->GetValueType(), xTGetMetaClassOf<float>());
    // The first record under a shared id is the getter.
    xIMetaMethod const* pX = oClass.FindMethod(0x0164F597, false);
    ASSERT_NE(pX, nullptr);
    EXPECT_EQ(std::string(pX->GetName().Sz()), "GetX");
}

TEST_F(xVecReflectionTest, Vec3AccessorsAreInvokedByMemberId)
{
    xCMetaClass const& oClass = Class(0x001CBAD1);
    // Chosen for a whole norm: sqrt(9 + 16 + 144) = sqrt(169) = 13, which allows an exact
    // comparison.
    xCVec3 oVec(3.0f, 4.0f, 12.0f);
    struct xSCase
    {
        xUInt32 u32Id;
        float fExpected;
    };
    for (xSCase const& c : {xSCase{0x0164F597, 3.0f}, xSCase{0x0164F5AC, 12.0f}, xSCase{0x0164F5AD, 13.0f}})
    {
        xCVariant oResult;
        // Getters take no arguments, hence the empty buffer, and hand back their value through the
        // variant.
        ASSERT_TRUE(oClass.FindMethod(c.u32Id, false)->Invoke(&oVec, xCTBuffer<xCVariant>(), &oResult));
        // This stops the test on a wrong type, so the next line reads a float only from a variant
        // that holds one.
        ASSERT_EQ(oResult.GetType(), xTGetMetaClassOf<float>());
        EXPECT_EQ(*oResult.GetPtr<float>(), c.fExpected);
    }

    // The setter shares its getter's id; it takes the component as a float.
    xIMetaMethod const* pSetY = nullptr;
    // A lookup by the shared id would return the getter, so the setter has to be searched by name.
    for (xIMetaMethod const* pMethod : oClass.GetMethods())
        if (std::string(pMethod->GetName().Sz()) == "SetY")
            pSetY = pMethod;
    ASSERT_NE(pSetY, nullptr);
    EXPECT_EQ(pSetY->GetId(), 0x0164F5AAu);
    ASSERT_EQ(pSetY->GetArgumentCount(), 1u);
    EXPECT_EQ(std::string(pSetY->GetArgument(0)->GetName().Sz()), "Y");
    xCVariant oY = Value(-5.0f);
    // The buffer refers to the one variant by pointer and count. No result is wanted from a
    // setter, so null is passed for it.
    ASSERT_TRUE(pSetY->Invoke(&oVec, xCTBuffer<xCVariant>(&oY, 1), nullptr));
    EXPECT_EQ(oVec.GetY(), -5.0f);
    // x keeps its value, so the setter reached only its own component.
    EXPECT_EQ(oVec.GetX(), 3.0f);
}

TEST_F(xVecReflectionTest, DefaultConstructionWritesZeros)
{
    // The object is built in place, so the raw memory must have the 16-byte alignment of the type
    // and room for four floats.
    alignas(16) unsigned char aBuffer[16];
    // Filled with a nonzero pattern first: the zeros found afterwards can then only come from the
    // construction and not from memory that happened to be clear.
    std::memset(aBuffer, 0xAB, sizeof aBuffer);
    xIMetaType const* pType = xTGetMetaClassOf<xCVec3f>();
    pType->DefaultConstructObject(aBuffer);
    xCVec3f const& oVec = *reinterpret_cast<xCVec3f const*>(aBuffer);
    EXPECT_EQ(oVec.m_fX, 0.0f);
    // The fourth lane is cleared as well, although the type's text form does not show it.
    EXPECT_EQ(oVec.m_fW, 0.0f);
}
