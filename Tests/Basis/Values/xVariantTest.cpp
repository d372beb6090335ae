// Variants: ownership of copies, typed pointers and the text form.
#include "Common/Basis/Values/xVariant.h"

#include "Common/Basis/Reflection/xTypedPtr.h"
#include "Tests/Basis/Reflection/xFieldTestClasses.h"
#include "Tests/Basis/Reflection/xMetaTestClasses.h"

#include <gtest/gtest.h>

namespace
{
class xVariantTest : public ::testing::Test
{
protected:
    void SetUp() override { xStartReflectionForTests(); }
};

// Formats in both character widths and returns the narrow text; the wide one is checked by length
// only. EXPECT is used because gtest's ASSERT macros need a function that returns void.
std::string Text(xCVariant const& variant)
{
    xCTString<char> sOut;
    variant.FormatTo(sOut);
    xCTString<wchar_t> sWide;
    variant.FormatTo(sWide);
    EXPECT_EQ(sOut.GetLength(), sWide.GetLength());
    return sOut.Sz();
}
} // namespace

TEST_F(xVariantTest, CopiesShareReferencesAndDuplicateOwnedValues)
{
    float fLocal = 4.0f;
    xCVariant oRef;
    oRef.Construct(&fLocal, *xTGetMetaClassOf<float>(), false);
    // Copying a variant that only refers to a value copies the reference, so both point at fLocal
    // and neither owns it.
    xCVariant oRefCopy(oRef);
    EXPECT_EQ(oRefCopy.GetData(), &fLocal);
    EXPECT_FALSE(oRefCopy.IsOwned());

    xCVariant oOwned;
    oOwned.ConstructCopy(xCTestPoint{});
    oOwned.GetPtr<xCTestPoint>()->m_fX = 2.0f;
    {
        // The copy lives in its own scope so that its destructor runs before the original is
        // checked again. Shared data would be changed to 9.0 and then freed under the original.
        xCVariant oOwnedCopy;
        oOwnedCopy = oOwned;
        ASSERT_NE(oOwnedCopy.GetData(), oOwned.GetData());
        EXPECT_TRUE(oOwnedCopy.IsOwned());
        EXPECT_EQ(oOwnedCopy.GetPtr<xCTestPoint>()->m_fX, 2.0f);
        oOwnedCopy.GetPtr<xCTestPoint>()->m_fX = 9.0f;
    }
    // The copy is gone; the original is intact.
    EXPECT_EQ(oOwned.GetPtr<xCTestPoint>()->m_fX, 2.0f);

    xCVariant oFromRef;
    // Given a variant, ConstructCopy duplicates the value it refers to: the result is an owned
    // float, not a variant inside a variant.
    oFromRef.ConstructCopy(oRef);
    EXPECT_TRUE(oFromRef.IsOwned());
    EXPECT_NE(oFromRef.GetData(), &fLocal);
    EXPECT_EQ(*oFromRef.GetPtr<float>(), 4.0f);

    // Copying its own value into itself keeps the value.
    oOwned.ConstructCopy(oOwned);
    // The source and the target were the same object, so the value had to be copied before the old
    // one was released.
    EXPECT_EQ(oOwned.GetPtr<xCTestPoint>()->m_fX, 2.0f);
}

TEST_F(xVariantTest, EmptyingClearsTypeAndAnEmptySourceGivesAnEmptyCopy)
{
    xCVariant oValue;
    oValue.ConstructCopy(3);
    oValue.Destruct();
    EXPECT_TRUE(oValue.IsEmpty());
    EXPECT_EQ(oValue.GetType(), nullptr);

    xCVariant oFull;
    oFull.ConstructCopy(1.5);
    // Assigning an empty variant drops the held value and its type, just as Destruct does above.
    oFull = xCVariant();
    EXPECT_TRUE(oFull.IsEmpty());
    EXPECT_EQ(oFull.GetType(), nullptr);

    // Typed without value.
    oFull.Construct(nullptr, *xTGetMetaClassOf<int>(), false);
    // Emptiness depends on the data pointer alone: a null value with a type is empty, yet GetType
    // still answers.
    EXPECT_TRUE(oFull.IsEmpty());
    EXPECT_NE(oFull.GetType(), nullptr);
}

TEST_F(xVariantTest, TypedPointerGivesAReference)
{
    xCTestPoint oPoint;
    // The typed pointer brings address and class together, and the variant takes both without
    // owning the point.
    xCVariant oValue(xCTypedPtr(&oPoint, xTGetMetaClassOf<xCTestPoint>()));
    EXPECT_EQ(oValue.GetData(), &oPoint);
    EXPECT_EQ(oValue.GetType(), xTGetMetaClassOf<xCTestPoint>());
    EXPECT_FALSE(oValue.IsOwned());

    xIMetaClass const* pTypedPtr = xCMetaClassLister::GrabInstance().FindMetaClass(17);
    ASSERT_NE(pTypedPtr, nullptr);
    EXPECT_STREQ(pTypedPtr->GetName().Sz(), "xCTypedPtr");
    EXPECT_TRUE(pTypedPtr->HasItemFlags(4));
    // Default construction sets both members to null, so even a constant object needs no
    // initialiser.
    xCTypedPtr const oDefault;
    EXPECT_EQ(oDefault.m_pObject, nullptr);
    EXPECT_EQ(oDefault.m_pClass, nullptr);
}

TEST_F(xVariantTest, FormatsTypeLabelInBraces)
{
    EXPECT_EQ(Text(xCVariant()), "{empty}");
    xCVariant oValue;
    oValue.ConstructCopy(1.0f);
    EXPECT_EQ(Text(oValue), "{xFloat}");
    // ConstructCopy on a filled variant replaces both value and type, so the label changes from
    // the float's to the body's.
    oValue.ConstructCopy(xCTestBody());
    EXPECT_EQ(Text(oValue), "{Body}");

    xCTString<char> sOut;
    // The placeholder's braces are consumed by the formatter; those in the result come from the
    // variant's own text form.
    xStringBlindFormat(sOut, "v={0}", oValue);
    EXPECT_STREQ(sOut.Sz(), "v={Body}");
    EXPECT_EQ(xCVariant::EmptyBuffer[0], 0u);
    EXPECT_EQ(xCVariant::EmptyBuffer[1], 0u);
}
