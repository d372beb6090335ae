// Shader parameters: registration of the fifteen classes, zero values, the
// display text, colours on four-float vectors, the stored forms (1.1 and the
// older 1.0) and copies.
#include "Common/Render/Shading/xShaderParamTypes.h"

#include "Common/Basis/Reflection/xMetaAttribute.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Diagnostics/xAssertion.h"
#include "Common/Kernel/Streams/xMemoryTextStream.h"
#include "Common/Render/Resources/xTexture.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRecordSerializer.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The tests read metaclasses and create objects through them, so the reflection is started before
// each body runs.
class xShaderParamTest : public ::testing::Test
{
protected:
    void SetUp() override { xStartReflectionForTests(); }
};

// Returns the display text as a std::string, copied out before the local string is destroyed, so
// results can be compared by content.
std::string Format(xIShaderParam const& param)
{
    xCTString<char> sText;
    param.FormatValue(sText);
    return sText.Sz();
}

bool IsIdentity(xCMatrix4 const& matrix) { return matrix == xCMatrix4::Identity; }

// Assertion failures raised while one is alive, counted instead of stopping.
class xCAssertionCount
{
public:
    // The handler is installed for the lifetime of the object. The destructor puts back the
    // default handler, not the one found here, so two of these must not be nested: the inner one
    // would end the counting of the outer.
    xCAssertionCount() { xAssertion::SetFailureFunction(&Count); }
    ~xCAssertionCount() { xAssertion::SetFailureFunction(&xAssertion::DefaultFailure); }
    // A copy would restore the default handler when it is destroyed, while the first object is
    // still meant to be counting.
    xCAssertionCount(xCAssertionCount const&) = delete;
    xCAssertionCount& operator=(xCAssertionCount const&) = delete;

    // The total runs on over the whole program and is not reset by a new object, so a caller takes
    // the count before and after and uses the difference.
    static unsigned GetCount() { return ms_uCount; }

private:
    static bool Count(xCAssertParam const&)
    {
        ++ms_uCount;
        return true;
    }
    inline static unsigned ms_uCount = 0;
};

// Loads a text image into a new object; null when it fails.
xISerializable* LoadText(std::string const& text)
{
    xISerializable* pObject = nullptr;
    // The caller owns the returned object and must destroy it. The result of the paste decides, so
    // a failed load gives null whatever pObject holds.
    return xISerializable::PasteFromString(xCTStr<char>(text), pObject) ? pObject : nullptr;
}

// The text image of a parameter as version 1.0 wrote it: the name alone.
std::string AsVersion10(std::string text, std::string const& storedId)
{
    // Replaces the first occurrence only. A missing text fails the test and leaves the image as it
    // is, so that a changed text format is reported here rather than as a puzzling load result.
    auto const Replace = [&text](std::string const& from, std::string const& to) {
        std::size_t const uAt = text.find(from);
        EXPECT_NE(uAt, std::string::npos) << from;
        if (uAt != std::string::npos)
            text.replace(uAt, from.size(), to);
    };
    Replace("xIShaderParam[1941981](1.1)", "xIShaderParam[1941981](1.0)");
    // The order matters when the name is empty. The stored id is then 0 as well, so this call and
    // the next look for the same line, and each removes one of the two. For u_color the second
    // call removes u|=492799577.
    Replace("u|=0\n", "");
    Replace("u|=" + storedId + "\n", "");
    return text;
}
} // namespace

TEST_F(xShaderParamTest, FifteenClassesDeriveFromTheBaseForTheReflection)
{
    struct xSCase
    {
        xCMetaClass* m_pClass;
        xUInt32 m_u32Id;
        char const* m_szName;
        xUInt32 m_u32ValueId; // 0: no reflected value
        xUInt32 m_u32PlugId;  // 0: no plug
    };
    xSCase const aCases[] = {
        {xTGetMetaClassOf<xCFloatShaderParam>(), 0x000016BB, "xCFloatShaderParam", 0x0264AE52, 0x000016A3},
        {xTGetMetaClassOf<xCIntShaderParam>(), 0x000016BC, "xCIntShaderParam", 0x0264AE96, 0},
        {xTGetMetaClassOf<xCVec2ShaderParam>(), 0x026465D7, "xCVec2ShaderParam", 0x0264AE94, 0x000016A4},
        {xTGetMetaClassOf<xCVec3ShaderParam>(), 0x000016BD, "xCVec3ShaderParam", 0x0264AE92, 0x000016A5},
        {xTGetMetaClassOf<xCVec4ShaderParam>(), 0x0263BBD3, "xCVec4ShaderParam", 0, 0x000016A0},
        {xTGetMetaClassOf<xCMatrix4ShaderParam>(), 0x0263B91B, "xCMatrix4ShaderParam", 0x027EFB0F, 0x0C8ED7B8},
        {xTGetMetaClassOf<xCTextureShaderParam>(), 0x026349D7, "xCTextureShaderParam", 0, 0x000016A2},
        {xTGetMetaClassOf<xCCubeMapTextureShaderParam>(), 0x0CB8FDF0, "xCCubeMapTextureShaderParam", 0, 0x0CB8FCD3},
        {xTGetMetaClassOf<xCFloatArrayShaderParam>(), 0x027EF805, "xCFloatArrayShaderParam", 0, 0},
        {xTGetMetaClassOf<xCIntArrayShaderParam>(), 0x027EFA6F, "xCIntArrayShaderParam", 0, 0},
        {xTGetMetaClassOf<xCVec2ArrayShaderParam>(), 0x027EFA91, "xCVec2ArrayShaderParam", 0, 0},
        {xTGetMetaClassOf<xCVec3ArrayShaderParam>(), 0x027EFAA8, "xCVec3ArrayShaderParam", 0, 0},
        {xTGetMetaClassOf<xCVec4ArrayShaderParam>(), 0x027EFADE, "xCVec4ArrayShaderParam", 0, 0},
        {xTGetMetaClassOf<xCMatrix4ArrayShaderParam>(), 0x027EFAFB, "xCMatrix4ArrayShaderParam", 0, 0},
        {xTGetMetaClassOf<xCTextureArrayShaderParam>(), 0x027EFB2B, "xCTextureArrayShaderParam", 0, 0},
    };
    xCMetaClass* const pBase = xTGetMetaClassOf<xIShaderParam>();
    ASSERT_NE(pBase, nullptr);
    EXPECT_EQ(pBase->GetId(), 0x001DA1DDu);
    EXPECT_STREQ(pBase->GetLabel().Sz(), "Shaders param");
    EXPECT_EQ(pBase->GetVersion(), xCVersion(1, 1));
    // The base is registered but cannot be instantiated; only the derived classes are created
    // further down.
    EXPECT_FALSE(pBase->CanCreateObjects());
    for (xSCase const& c : aCases)
    {
        ASSERT_NE(c.m_pClass, nullptr) << c.m_szName;
        EXPECT_EQ(c.m_pClass->GetId(), c.m_u32Id) << c.m_szName;
        EXPECT_STREQ(c.m_pClass->GetName().Sz(), c.m_szName);
        EXPECT_EQ(c.m_pClass->GetSuperClass(), pBase) << c.m_szName;
        // For a class without a reflected value this looks up id 0, and the result is not
        // examined.
        xIMetaAttribute const* const pValue = c.m_pClass->FindAttribute(c.m_u32ValueId, false);
        if (c.m_u32ValueId)
        {
            ASSERT_NE(pValue, nullptr) << c.m_szName;
            EXPECT_STREQ(pValue->GetName().Sz(), "m_tValue");
            EXPECT_STREQ(pValue->GetLabel().Sz(), "Value");
        }
        // The plug class of the table, registered; none for the others.
        xIMetaClass const* const pPlug = xIShaderParam::Get2dGraphPlugType(*c.m_pClass);
        xIMetaClass const* const pExpected =
            c.m_u32PlugId ? xCMetaClassLister::GrabInstance().FindMetaClass(c.m_u32PlugId) : nullptr;
        // Guards the next comparison. If a plug class of the table were not registered, pExpected
        // would be null and would match a missing plug, so a null is accepted only where the table
        // says 0.
        EXPECT_EQ(pExpected == nullptr, c.m_u32PlugId == 0) << c.m_szName;
        EXPECT_EQ(pPlug, pExpected) << c.m_szName;

        // Created by the reflection: empty identifier, flag and cache clear.
        xISerializable* const pObject = static_cast<xISerializable*>(c.m_pClass->CreateObject());
        ASSERT_NE(pObject, nullptr) << c.m_szName;
        xIShaderParam const* const pParam = dynamic_cast<xIShaderParam*>(pObject);
        ASSERT_NE(pParam, nullptr) << c.m_szName;
        EXPECT_EQ(pParam->GetId(), 0u);
        EXPECT_FALSE(pParam->IsModified());
        for (unsigned i = 0; i < 4; ++i)
            EXPECT_EQ(pParam->GetBackEndCache()[i], 0u);
        // The object must report the id of the metaclass that created it, since that is what
        // identifies its class.
        EXPECT_EQ(pObject->GetClassId(), c.m_u32Id);
        xTestDestroyObjects({pObject});
    }
}

TEST_F(xShaderParamTest, PlugTypeIsMetaClassUserDataUnderItsKey)
{
    xCMetaClass& rInt = *xTGetMetaClassOf<xCIntShaderParam>();
    xCMetaClass const& rPlug = *xTGetMetaClassOf<xCFloatShaderParam>();
    // Another parameter class stands in as the plug, which is enough because the lookup only has
    // to return the very metaclass that was set.
    xIShaderParam::Set2dGraphPlugType(rInt, rPlug);
    EXPECT_EQ(xIShaderParam::Get2dGraphPlugType(rInt), &rPlug);
    EXPECT_NE(rInt.FindUserData(0x86D0), nullptr);
    // The metaclass is shared by the whole program. Left in place, this entry would break the test
    // of the fifteen classes, which expects no plug for the int parameter, whenever that test ran
    // later.
    rInt.RemoveUserDataValue(0x86D0);
    EXPECT_EQ(xIShaderParam::Get2dGraphPlugType(rInt), nullptr);
}

TEST_F(xShaderParamTest, ZeroValueResetsEveryElementAndMatricesToIdentity)
{
    xCMatrix4 oScaled = xCMatrix4::Identity;
    oScaled.m_aafM[0][0] = 3.0f;

    xCMatrix4ShaderParam oMatrix;
    EXPECT_TRUE(IsIdentity(oMatrix.GetValue()));
    oMatrix.SetValue(oScaled);
    // SetValue has raised the flag. It is cleared so that the check below shows ZeroValue raising
    // it by itself.
    oMatrix.SetModified(false);
    oMatrix.ZeroValue();
    EXPECT_TRUE(IsIdentity(oMatrix.GetValue()));
    EXPECT_TRUE(oMatrix.IsModified());

    xCMatrix4ArrayShaderParam oMatrices(3);
    // The elements must be the identity straight from the constructor, before anything has been
    // set.
    for (unsigned i = 0; i < 3; ++i)
        EXPECT_TRUE(IsIdentity(oMatrices.GetValue(i))) << i;
    oMatrices.SetValue(2, oScaled);
    // Setting one element raises the set count to its index plus one, so index 2 gives 3 although
    // elements 0 and 1 were never set.
    EXPECT_EQ(oMatrices.GetSetCount(), 3u);
    oMatrices.ZeroValue();
    // Zeroing forgets which elements were set but keeps the storage: the count becomes 0 and the
    // size stays 3.
    EXPECT_EQ(oMatrices.GetSetCount(), 0u);
    EXPECT_EQ(oMatrices.GetSize(), 3u);
    for (unsigned i = 0; i < 3; ++i)
        EXPECT_TRUE(IsIdentity(oMatrices.GetValue(i))) << i;

    xCVec3ShaderParam oVec;
    oVec.SetValue(xCVec3(1.0f, 2.0f, 3.0f));
    oVec.ZeroValue();
    EXPECT_EQ(oVec.GetValue().m_fX + oVec.GetValue().m_fY + oVec.GetValue().m_fZ, 0.0f);
    xCIntArrayShaderParam oEmpty;
    EXPECT_EQ(oEmpty.GetSize(), 0u);
}

TEST_F(xShaderParamTest, DisplayTextOfValuesAndArrays)
{
    xCFloatShaderParam oFloat;
    oFloat.SetValue(0.5f);
    xCTString<char> sExpected;
    // The expected text comes from the float formatter itself, so the test does not depend on how
    // many digits it writes.
    xSTStringFormat<float, char>::Format(0.5f, sExpected, xCTTextTypeFormatParam<char>::GetEmpty());
    EXPECT_EQ(Format(oFloat), sExpected.Sz());

    xCIntArrayShaderParam oInts(4);
    oInts.SetValue(0, 7);
    oInts.SetValue(1, -2);
    EXPECT_EQ(Format(oInts), "[7, -2]");
    // The set count, not the size, bounds the text.
    oInts.ZeroValue();
    EXPECT_EQ(Format(oInts), "[]");
    EXPECT_EQ(oInts.GetSize(), 4u);

    xCTextureShaderParam oTexture;
    EXPECT_EQ(Format(oTexture), "<NULL>");
    xCCubeMapTextureShaderParam oCube;
    EXPECT_EQ(Format(oCube), "<NULL>");

    xCTResourcePtr<xCTexture> pTexture = xCTexture::RequestEmpty(xCUInt2(2, 2), xCRscRequest::Default);
    ASSERT_FALSE(pTexture.IsNull());
    xCTString<char> sName;
    pTexture->BuildShortName(sName);
    xCTextureArrayShaderParam oTextures(3);
    // The null pointer is a set element like the other: two of the three elements count as set, so
    // the text has the texture's name and <NULL>, and nothing for the third.
    xCTResourcePtr<xCTexture> const apValues[] = {pTexture, xCTResourcePtr<xCTexture>()};
    oTextures.SetValues(xCTBuffer<xCTResourcePtr<xCTexture> const>(apValues, 2));
    EXPECT_EQ(Format(oTextures), std::string("[") + sName.Sz() + ", <NULL>]");
}

TEST_F(xShaderParamTest, ColoursOnFourFloatVectors)
{
    // Red and alpha have different values, so a wrong order of components would show in m_fX or
    // m_fW.
    xCColor const cRed(1.0f, 0.0f, 0.0f, 0.5f);
    xCVec4ShaderParam oSingle;
    oSingle.SetValueColor(cRed);
    EXPECT_TRUE(oSingle.IsModified());
    EXPECT_EQ(oSingle.GetValue().m_fX, 1.0f);
    EXPECT_EQ(oSingle.GetValue().m_fW, 0.5f);
    EXPECT_EQ(oSingle.GetValueColor().m_fA, 0.5f);

    xCVec4ArrayShaderParam oArray(4);
    oArray.SetValueColor(0, cRed);
    EXPECT_EQ(oArray.GetSetCount(), 1u);
    // The count follows the highest index set: index 0 gave 1, index 3 gives 4 with two elements
    // between them untouched, and writing index 0 again leaves it at 4.
    oArray.SetValueColor(3, cRed);
    EXPECT_EQ(oArray.GetSetCount(), 4u);
    oArray.SetValueColor(0, xCColor(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(oArray.GetSetCount(), 4u);
    EXPECT_EQ(oArray.GetValueColor(0).m_fG, 1.0f);
    EXPECT_EQ(oArray.GetValueColor(3).m_fR, 1.0f);

    xCColor const acColors[] = {cRed, cRed};
    oArray.SetValueColor(xCTBuffer<xCColor const>(acColors, 2));
    // Unlike the indexed setter, the buffer overload can lower the count: two colours bring it
    // from 4 to 2.
    EXPECT_EQ(oArray.GetSetCount(), 2u);
    EXPECT_EQ(oArray.GetValueColor(1).m_fR, 1.0f);
}

TEST_F(xShaderParamTest, ArraySettersStayInsideTheArray)
{
    // Indexes and buffers past the size would write past the elements.
    xCAssertionCount oAssertions;
    // Earlier tests may have added to the running total, so only the increase from here is
    // compared.
    unsigned const uBefore = xCAssertionCount::GetCount();
    xCFloatArrayShaderParam oArray(2);
    float const afValues[] = {1.0f, 2.0f, 3.0f};
    oArray.SetValues(xCTBuffer<float const>(afValues, 3));
    EXPECT_EQ(oArray.GetSetCount(), 2u);
    EXPECT_EQ(oArray.GetValue(1), 2.0f);
    // An index past the end is refused altogether: no element is written and the set count stays
    // at 2 instead of growing to 6.
    oArray.SetValue(5, 9.0f);
    EXPECT_EQ(oArray.GetSetCount(), 2u);
    xCVec4ArrayShaderParam oColors(1);
    // Index 1 is the first one past the end of an array of one, the case a comparison with
    // "greater than" would let through.
    oColors.SetValueColor(1, xCColor(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(oColors.GetSetCount(), 0u);
#ifdef X_ASSERTIONS
    // One assertion for each bad call: the buffer of three, index 5 and the colour at index 1. A
    // build without assertions must keep to the same bounds and report nothing.
    EXPECT_EQ(xCAssertionCount::GetCount() - uBefore, 3u);
#else
    EXPECT_EQ(xCAssertionCount::GetCount(), uBefore);
#endif
}

TEST_F(xShaderParamTest, StoredFormIsZeroNameIdThenTheValue)
{
    xCFloatShaderParam oParam;
    oParam.SetGfxId("u_alpha");
    oParam.SetValue(0.25f);
    xCTestRecordSerializer oSaver(true);
    ASSERT_TRUE(oParam.Serialize(oSaver));
    std::vector<xCTestRecordSerializer::xSToken> const vValues = oSaver.GetValues();
    ASSERT_EQ(vValues.size(), 4u);
    EXPECT_EQ(vValues[0].m_u64Value, 0u);
    EXPECT_EQ(vValues[1].m_sText, "u_alpha");
    EXPECT_EQ(vValues[2].m_u64Value, xCGfxId::BuildId("u_alpha"));
    // 0.25 is exact in binary, so widening the float to a double for the record leaves it equal.
    EXPECT_EQ(vValues[3].m_dValue, 0.25);
    // Each of the four writes is made to fail in turn, each time with a new serializer. Serialize
    // has to pass the failure on wherever it happens, or a truncated record would count as saved.
    for (unsigned i = 0; i < vValues.size(); ++i)
    {
        xCTestRecordSerializer oFailing(true);
        oFailing.FailAt(i);
        EXPECT_FALSE(oParam.Serialize(oFailing)) << i;
    }

    // Arrays store nothing of their own.
    xCVec3ArrayShaderParam oArray(4);
    oArray.SetGfxId("u_points");
    xCTestRecordSerializer oArraySaver(true);
    ASSERT_TRUE(oArray.Serialize(oArraySaver));
    // Not even the identifier given above is written, so an array parameter cannot be restored
    // from its stored form.
    EXPECT_TRUE(oArraySaver.GetValues().empty());
}

TEST_F(xShaderParamTest, SingleValuesRoundTripInBothFormatsAndLoadModified)
{
    xCVec4ShaderParam oVec4;
    oVec4.SetGfxId("u_color");
    oVec4.SetValue(xCVec4(1.0f, 2.0f, 3.0f, 4.0f));
    xCMatrix4ShaderParam oMatrix;
    oMatrix.SetGfxId("world");
    xCMatrix4 oValue = xCMatrix4::Identity;
    oValue.m_aafM[3][0] = 5.0f;
    oMatrix.SetValue(oValue);
    xCIntShaderParam oInt;
    oInt.SetGfxId("u_count");
    oInt.SetValue(-3);
    xCTextureShaderParam oTexture;
    oTexture.SetGfxId("u_tex");
    for (xIShaderParam* pSaved : std::initializer_list<xIShaderParam*>{&oVec4, &oMatrix, &oInt, &oTexture})
    {
        // The flag is cleared before saving, so the raised flag on the loaded copies must come
        // from reading them and not from the saved state.
        pSaved->SetModified(false);
        xSTestRoundTrip const oTrip = xTestRoundTrip(*pSaved);
        EXPECT_TRUE(oTrip.m_bText && oTrip.m_bBinary) << pSaved->GetGfxId().GetName().Sz();
        for (xISerializable* pCopy : {oTrip.m_pFromText, oTrip.m_pFromBinary})
        {
            xIShaderParam const* const pLoaded = dynamic_cast<xIShaderParam*>(pCopy);
            ASSERT_NE(pLoaded, nullptr);
            EXPECT_EQ(pLoaded->GetClassId(), pSaved->GetClassId());
            EXPECT_EQ(pLoaded->GetId(), pSaved->GetId());
            EXPECT_EQ(pLoaded->GetGfxId().GetName(), pSaved->GetGfxId().GetName());
            EXPECT_TRUE(pLoaded->IsModified());
            // The display text lets one loop compare the values of four different parameter types.
            // The texture has no value and is compared as <NULL>.
            EXPECT_EQ(Format(*pLoaded), Format(*pSaved));
        }
        xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});
    }
}

TEST_F(xShaderParamTest, Version10DataHoldsTheNameAndTheIdIsBuiltFromIt)
{
    struct xSCase
    {
        char const* m_szName;
        xUInt32 m_u32Id;
    };
    // The empty name is a case of its own: it has to give the id 0, the same as a parameter that
    // was never named.
    for (xSCase const& c : {xSCase{"u_color", 0x1D5F8659u}, xSCase{"", 0u}})
    {
        xCVec4ShaderParam oSaved;
        oSaved.SetGfxId(xCGfxId(xCTStr<char>(c.m_szName)));
        oSaved.SetValue(xCVec4(0.0f, 0.5f, 1.0f, 1.0f));
        xCTString<char> sText;
        ASSERT_TRUE(xISerializable::CopyToString(oSaved, sText));
        std::string const sOld = AsVersion10(sText.Sz(), std::to_string(c.m_u32Id));
        xISerializable* const pObject = LoadText(sOld);
        xCVec4ShaderParam const* const pLoaded = dynamic_cast<xCVec4ShaderParam*>(pObject);
        ASSERT_NE(pLoaded, nullptr) << sOld;
        // The image no longer contains the id, so this number can only have been built from the
        // name while loading.
        EXPECT_EQ(pLoaded->GetId(), c.m_u32Id) << c.m_szName;
        EXPECT_STREQ(pLoaded->GetGfxId().GetName().Sz(), c.m_szName);
        // The value follows the shorter identifier directly. Reading the newer layout here would
        // take the value's data for the id and lose the place in the record.
        EXPECT_EQ(pLoaded->GetValue().m_fY, 0.5f);
        xTestDestroyObjects({pObject});
    }
}

TEST_F(xShaderParamTest, CopiesKeepCacheFlagIdAndValueAndTakeATextureReference)
{
    xCTResourcePtr<xCTexture> pTexture = xCTexture::RequestEmpty(xCUInt2(2, 2), xCRscRequest::Default);
    ASSERT_FALSE(pTexture.IsNull());
    xCTextureShaderParam oParam;
    oParam.SetGfxId("u_tex");
    oParam.SetValue(pTexture);
    oParam.GrabBackEndCache()[0] = 4;
    oParam.GrabBackEndCache()[1] = 9;
    // Taken while both pTexture and oParam hold the texture, so the copy must add one to it and
    // the final ZeroValue must bring it one below.
    xUInt32 const u32Count = pTexture->GetRefCount();
    {
        xCTextureShaderParam const oCopy(oParam);
        EXPECT_EQ(oCopy.GetBackEndCache()[0], 4u);
        EXPECT_EQ(oCopy.GetBackEndCache()[1], 9u);
        EXPECT_TRUE(oCopy.IsModified());
        EXPECT_EQ(oCopy.GetId(), oParam.GetId());
        // The copy refers to the same texture object; only the reference is new.
        EXPECT_EQ(oCopy.GetValue().Get(), pTexture.Get());
        EXPECT_EQ(pTexture->GetRefCount(), u32Count + 1);
    }
    EXPECT_EQ(pTexture->GetRefCount(), u32Count);
    oParam.ZeroValue();
    EXPECT_TRUE(oParam.GetValue().IsNull());
    EXPECT_EQ(pTexture->GetRefCount(), u32Count - 1);

    xCVec2ArrayShaderParam oArray(3);
    // Setting index 1 of three gives a size of 3 and a set count of 2, two different numbers that
    // the copy must carry over separately.
    oArray.SetValue(1, xCVec2(1.0f, 2.0f));
    xCVec2ArrayShaderParam const oArrayCopy(oArray);
    EXPECT_EQ(oArrayCopy.GetSize(), 3u);
    EXPECT_EQ(oArrayCopy.GetSetCount(), 2u);
    EXPECT_EQ(oArrayCopy.GetValue(1).m_fY, 2.0f);
}
