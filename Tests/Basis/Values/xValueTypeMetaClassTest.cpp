// The kernel value types as reflected classes (colour, unique identifier,
// strings, variant) and the string-format accesses of the native types.
#include "Common/Basis/Reflection/xMetaAttribute.h"
#include "Common/Basis/Reflection/xMetaProperty.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Editing/xStringFormatAccess.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Values/xValueTypeMetaClasses.h"
#include "Common/Basis/Values/xVariant.h"
#include "Common/Basis/Values/xVariantMetaClass.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Values/xUniqueId.h"
#include "Tests/Basis/Reflection/xMetaTestClasses.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace
{
class xValueTypeMetaClassTest : public ::testing::Test
{
protected:
    void SetUp() override { xStartReflectionForTests(); }

    // The value printed through the access its type carries.
    template <class T>
    static std::string FormatThroughApi(T value)
    {
        xCVariant oValue;
        // The variant only refers to the parameter, which lives until the function returns, so the
        // subject must not leave this function.
        oValue.Construct(&value, *xTGetMetaClassOf<T>(), false);
        xCSubject const oSubject(oValue, nullptr, 0);
        // The access is looked up by its class and comes back as an untyped pointer, null when the
        // type has none. The cast below is valid only because it names the same interface that was
        // asked for.
        void* const pApi = oSubject.FindApi(*xCTRegisterClass<xIStringFormatAccess>::MetaClass(), true);
        if (!pApi)
            return "<no access>";
        xCTString<char> sOut;
        static_cast<xIStringFormatAccess const*>(pApi)->Format(oSubject, sOut, xCTTextTypeFormatParam<char>::GetEmpty());
        return sOut.Sz();
    }

    // This gives the expected text from the formatter itself, so the tests need not fix how a bool
    // or a float is spelled.
    template <class T>
    static std::string FormatDirectly(T value)
    {
        xCTString<char> sOut;
        xSTStringFormat<T, char>::Format(value, sOut, xCTTextTypeFormatParam<char>::GetEmpty());
        return sOut.Sz();
    }
};
} // namespace

TEST_F(xValueTypeMetaClassTest, NativeTypesFormatThroughTheirAccess)
{
    EXPECT_EQ(FormatThroughApi(true), FormatDirectly(true));
    EXPECT_EQ(FormatThroughApi(false), FormatDirectly(false));
    EXPECT_EQ(FormatThroughApi(-42), "-42");
    EXPECT_EQ(FormatThroughApi(42u), "42");
    EXPECT_EQ(FormatThroughApi(1.5f), FormatDirectly(1.5f));
    // The type is spelled out so that the template is instantiated for a pointer to constant
    // characters, not for a pointer to the literal's modifiable type or an array.
    char const* const szText = "door";
    EXPECT_EQ(FormatThroughApi(szText), "door");

    void* const pAddress = reinterpret_cast<void*>(xUIntPtr(0x1234abcd));
    EXPECT_EQ(FormatThroughApi(pAddress), "0x1234abcd");
    void* const pSmall = reinterpret_cast<void*>(xUIntPtr(0xff));
    // Addresses are padded with zeros to at least eight hexadecimal digits: 0xff becomes
    // 0x000000ff, while 0x1234abcd already fills them.
    EXPECT_EQ(FormatThroughApi(pSmall), "0x000000ff");

    // Only the six native types carry one.
    EXPECT_EQ(FormatThroughApi(2.0), "<no access>");
}

TEST_F(xValueTypeMetaClassTest, ColorClassBuildsWhiteAndListsItsChannels)
{
    xCMetaClass const* const pColor = xTGetMetaClassOf<xCColor>();
    ASSERT_NE(pColor, nullptr);
    EXPECT_EQ(pColor->GetId(), 17615398u);
    EXPECT_STREQ(pColor->GetName().Sz(), "xCColor");
    EXPECT_STREQ(pColor->GetLabel().Sz(), "Color");
    EXPECT_EQ(xCMetaClassLister::GrabInstance().FindMetaClass(17615398), pColor);

    // An object made by the class is white and opaque, and it goes back through DestroyObject of
    // the same class.
    xCColor* const pWhite = static_cast<xCColor*>(pColor->CreateObject());
    ASSERT_NE(pWhite, nullptr);
    EXPECT_EQ(*pWhite, xCColor(1.0f, 1.0f, 1.0f, 1.0f));
    pColor->DestroyObject(pWhite);

    xCColor const oSource(0.1f, 0.2f, 0.3f, 0.4f);
    char const* const aszNames[] = {"m_fR", "m_fG", "m_fB", "m_fA"};
    float const afValues[] = {0.1f, 0.2f, 0.3f, 0.4f};
    for (unsigned i = 0; i < 4; ++i)
    {
        // The channel ids are consecutive, from 17842 for red to 17845 for alpha, so the index
        // picks the id, the name and the value together.
        xIMetaAttribute const* const pAttribute = pColor->FindAttribute(17842 + i, false);
        ASSERT_NE(pAttribute, nullptr);
        EXPECT_STREQ(pAttribute->GetName().Sz(), aszNames[i]);
        EXPECT_EQ(pAttribute->GetValueType(), xTGetMetaClassOf<float>());
        EXPECT_FALSE(pAttribute->HasItemFlags(xSMetaItemFlag::eFirst));
        xCVariant oValue;
        // The getter takes a non-const object, hence the cast; the colour is only read.
        pAttribute->_GetValue(const_cast<xCColor*>(&oSource), oValue, xCt::uMax, 0);
        // The float passes through without arithmetic, so an exact comparison is right here.
        EXPECT_EQ(*oValue.GetPtr<float>(), afValues[i]);
    }
}

TEST_F(xValueTypeMetaClassTest, UniqueIdWordsAreReadOnlyAndPublished)
{
    xCMetaClass const* const pId = xTGetMetaClassOf<xCUniqueId>();
    ASSERT_NE(pId, nullptr);
    EXPECT_EQ(pId->GetId(), 17615402u);
    EXPECT_STREQ(pId->GetLabel().Sz(), "Unique identifier");
    // The array copies the pointers as they stand now, so it may only be filled once SetUp has
    // started reflection.
    xIMetaAttribute* const apPublished[] = {g_pUniqueIdVal1MetaField, g_pUniqueIdVal2MetaField, g_pUniqueIdVal3MetaField,
                                            g_pUniqueIdVal4MetaField};
    xCUniqueId oId;
    oId.m_u32Data1 = 0x11223344;
    for (unsigned i = 0; i < 4; ++i)
    {
        // The pointer is used in the lines below, so a null one has to end the test here.
        ASSERT_NE(apPublished[i], nullptr);
        EXPECT_EQ(pId->FindAttribute(17852 + i, false), apPublished[i]);
        EXPECT_TRUE(apPublished[i]->IsReadOnly());
        // The label is a single space, not an empty text.
        EXPECT_STREQ(apPublished[i]->GetLabel().Sz(), " ");
        // The four words lie without gaps from the start of the object, at offsets 0, 4, 8 and 12.
        EXPECT_EQ(apPublished[i]->GetOffset(), 4 * i);
    }
    xCVariant oWord;
    g_pUniqueIdVal1MetaField->_GetValue(&oId, oWord, xCt::uMax, 0);
    EXPECT_EQ(*oWord.GetPtr<unsigned int>(), 0x11223344u);
}

TEST_F(xValueTypeMetaClassTest, StringClassesShareConstantTextsAndCopyOthers)
{
    xCMetaClass const* const pNarrow = xTGetMetaClassOf<xCTString<char>>();
    xCMetaClass const* const pWide = xTGetMetaClassOf<xCTString<wchar_t>>();
    ASSERT_NE(pNarrow, nullptr);
    ASSERT_NE(pWide, nullptr);
    EXPECT_STREQ(pNarrow->GetName().Sz(), "xCTString<xCharA>");
    EXPECT_STREQ(pNarrow->GetLabel().Sz(), "ASCII string");
    EXPECT_STREQ(pWide->GetName().Sz(), "xCTString<xCharW>");
    EXPECT_STREQ(pWide->GetLabel().Sz(), "Wide string");
    EXPECT_EQ(pNarrow->GetId(), 17615498u);
    EXPECT_EQ(pWide->GetId(), 17615499u);

    // A created string is a constant empty text with capacity 0, so it holds no buffer of its own.
    xCTString<char>* const pEmpty = static_cast<xCTString<char>*>(pNarrow->CreateObject());
    ASSERT_NE(pEmpty, nullptr);
    EXPECT_TRUE(pEmpty->IsEmpty());
    EXPECT_TRUE(pEmpty->IsConst());
    EXPECT_EQ(pEmpty->GetCapacity(), 0u);

    xCTString<char> const sConstant("Lantern"_xs);
    ASSERT_TRUE(sConstant.IsConst());
    // DestructObject ends the string but keeps its memory, so the next call can build a new one in
    // the same place. Copying over a live string would skip the release of whatever it held.
    pNarrow->DestructObject(pEmpty);
    pNarrow->CopyConstructObject(pEmpty, &sConstant);
    // A constant text is shared: the copy points at the very same characters.
    EXPECT_EQ(pEmpty->Sz(), sConstant.Sz());
    EXPECT_TRUE(pEmpty->IsConst());

    xCTString<char> sHeap;
    sHeap = "abc";
    // Assigning a plain literal gives the string its own characters. The test needs this, since a
    // constant source would be shared again.
    ASSERT_FALSE(sHeap.IsConst());
    pNarrow->DestructObject(pEmpty);
    pNarrow->CopyConstructObject(pEmpty, &sHeap);
    EXPECT_NE(pEmpty->Sz(), sHeap.Sz());
    EXPECT_STREQ(pEmpty->Sz(), "abc");
    // Three characters still get a capacity of 15, the smallest size seen here for an owned
    // buffer.
    EXPECT_EQ(pEmpty->GetCapacity(), 15u);
    // Unlike DestructObject, this also frees the memory, so the pointer is finished after this
    // line.
    pNarrow->DestroyObject(pEmpty);

    xCTString<wchar_t> sWide;
    sWide = L"wide text that is longer than fifteen";
    // AllocateObject gives memory without a string in it, so it is copy-constructed directly, with
    // no DestructObject first.
    xCTString<wchar_t>* const pWideCopy = static_cast<xCTString<wchar_t>*>(pWide->AllocateObject());
    pWide->CopyConstructObject(pWideCopy, &sWide);
    EXPECT_EQ(std::wstring(pWideCopy->Sz()), std::wstring(sWide.Sz()));
    // The text has 37 characters, more than the minimum of 15, so the capacity is exactly its
    // length.
    EXPECT_EQ(pWideCopy->GetCapacity(), sWide.GetLength());
    pWide->DestroyObject(pWideCopy);
}

TEST_F(xValueTypeMetaClassTest, VariantValuePropertyCopiesInAndOut)
{
    xCMetaClass const* const pVariantClass = xTGetMetaClassOf<xCVariant>();
    ASSERT_NE(pVariantClass, nullptr);
    EXPECT_EQ(pVariantClass->GetId(), 17615403u);
    EXPECT_STREQ(pVariantClass->GetName().Sz(), "xCVariant");
    EXPECT_STREQ(pVariantClass->GetLabel().Sz(), "Variant");
    xIMetaProperty const* const pValue = pVariantClass->FindProperty(1810, false);
    ASSERT_NE(pValue, nullptr);
    EXPECT_STREQ(pValue->GetName().Sz(), "Value");
    EXPECT_TRUE(pValue->HasGetter());
    EXPECT_TRUE(pValue->HasSetter());

    xCVariant* const pHolder = static_cast<xCVariant*>(pVariantClass->CreateObject());
    ASSERT_NE(pHolder, nullptr);
    xCVariant oRead;
    // The variant is filled first, so the check below shows that reading an empty holder really
    // empties the target.
    oRead.ConstructCopy(1);
    pValue->_GetValue(pHolder, oRead, xCt::uMax, 0);
    EXPECT_TRUE(oRead.IsEmpty());
    // An empty source is refused, and the setter reports that with false.
    EXPECT_FALSE(pValue->_SetValue(pHolder, xCVariant(), xCt::uMax, 0));

    float fLocal = 2.5f;
    xCVariant oReference;
    oReference.Construct(&fLocal, *xTGetMetaClassOf<float>(), false);
    // The source only refers to a local, so the setter must store a copy of its own; keeping the
    // reference would leave the holder depending on fLocal.
    EXPECT_TRUE(pValue->_SetValue(pHolder, oReference, xCt::uMax, 0));
    EXPECT_TRUE(pHolder->IsOwned());
    EXPECT_NE(pHolder->GetData(), &fLocal);
    EXPECT_EQ(*pHolder->GetPtr<float>(), 2.5f);

    pValue->_GetValue(pHolder, oRead, xCt::uMax, 0);
    EXPECT_TRUE(oRead.IsOwned());
    // Reading copies as well, so the result and the holder can be released independently.
    EXPECT_NE(oRead.GetData(), pHolder->GetData());
    EXPECT_EQ(*oRead.GetPtr<float>(), 2.5f);

    // Writing a reference to the held value itself replaces it by its copy.
    xCVariant oSelf;
    // The source now points into the holder's own value. The setter has to copy it before
    // releasing the old one, or it would read freed memory.
    oSelf.Construct(pHolder->GetData(), *pHolder->GetType(), false);
    EXPECT_TRUE(pValue->_SetValue(pHolder, oSelf, xCt::uMax, 0));
    EXPECT_EQ(*pHolder->GetPtr<float>(), 2.5f);

    xCVariant* const pCopy = static_cast<xCVariant*>(pVariantClass->AllocateObject());
    pVariantClass->CopyConstructObject(pCopy, pHolder);
    // Each variant owns a separate value, which is what allows both to be destroyed below without
    // releasing the same data twice.
    EXPECT_NE(pCopy->GetData(), pHolder->GetData());
    pVariantClass->DestroyObject(pCopy);
    pVariantClass->DestroyObject(pHolder);
}
