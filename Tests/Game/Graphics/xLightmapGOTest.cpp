// The light-map object: its identity, the settings field written through
// reflection, the empty operation and what its stored form keeps.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaField.h"
#include "Common/Basis/Reflection/xMetaItemFlags.h"
#include "Common/Basis/Reflection/xMetaMethod.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Values/xVariant.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Game/Graphics/xLightmapGO.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Checks the light-map object through the reflection layer and through both stored forms. SetUp()
// starts reflection before each test, and Class() then hands out the meta class in which the tests
// look up the settings field and the operation by their ids. Changed() builds a settings value and
// ExpectSame() compares two of them member by member. The write, invoke and storage tests lean on
// this pair, so a member added to the settings has to go into both.
class xLightmapGOTest : public ::testing::Test
{
protected:
    void SetUp() override { xStartReflectionForTests(); }

    static xCMetaClass const& Class()
    {
        return *dynamic_cast<xCMetaClass const*>(xCTRegisterClass<xCLightmapGO>::MetaClass());
    }

    static xCLmSettings Changed()
    {
        // Each member that ExpectSame() compares gets a value here. The floats (0.5, 7, 2, 1.5, 3)
        // are exact in binary, so they can be compared with plain equality after a copy.
        xCLmSettings oSettings;
        oSettings.m_bAmbientOc = true;
        oSettings.m_bGlobalIllum = true;
        oSettings.m_uPageWidth = 256;
        oSettings.m_uPageHeight = 128;
        oSettings.m_fGiEmissiveFactor = 0.5f;
        oSettings.m_fGiDistanceMax = 7.0f;
        oSettings.m_fLumelRatio = 2.0f;
        oSettings.m_uGiPassCount = 4;
        oSettings.m_fAoDistanceMax = 1.5f;
        oSettings.m_fAoContrast = 3.0f;
        oSettings.m_uAoRaysCount = 64;
        return oSettings;
    }

    static void ExpectSame(xCLmSettings const& a, xCLmSettings const& b)
    {
        // EXPECT rather than ASSERT, so one run reports every member that differs.
        EXPECT_EQ(a.m_bAmbientOc, b.m_bAmbientOc);
        EXPECT_EQ(a.m_bGlobalIllum, b.m_bGlobalIllum);
        EXPECT_EQ(a.m_uPageWidth, b.m_uPageWidth);
        EXPECT_EQ(a.m_uPageHeight, b.m_uPageHeight);
        EXPECT_EQ(a.m_fGiEmissiveFactor, b.m_fGiEmissiveFactor);
        EXPECT_EQ(a.m_fGiDistanceMax, b.m_fGiDistanceMax);
        EXPECT_EQ(a.m_fLumelRatio, b.m_fLumelRatio);
        EXPECT_EQ(a.m_uGiPassCount, b.m_uGiPassCount);
        EXPECT_EQ(a.m_fAoDistanceMax, b.m_fAoDistanceMax);
        EXPECT_EQ(a.m_fAoContrast, b.m_fAoContrast);
        EXPECT_EQ(a.m_uAoRaysCount, b.m_uAoRaysCount);
    }
};
} // namespace

TEST_F(xLightmapGOTest, IdentityFieldAndMethod)
{
    xCMetaClass const& oClass = Class();
    EXPECT_EQ(oClass.GetId(), 0x3D6Au);
    EXPECT_STREQ(oClass.GetName().Sz(), "xCLightmapGO");
    EXPECT_EQ(oClass.GetVersion().GetMajor(), 1);
    EXPECT_EQ(oClass.GetVersion().GetMinor(), 9);
    EXPECT_STREQ(oClass.GetLabel().Sz(), "Lightmaps");
    EXPECT_EQ(xIGameObject::GetMetaClassCategory(oClass), xGameObjectMetaClassCategory::Render());
    EXPECT_EQ(oClass.GetIconData(), nullptr);
    xIMetaField const* const pField = oClass.FindField(2322u, false);
    ASSERT_NE(pField, nullptr);
    EXPECT_STREQ(pField->GetLabel().Sz(), "Lightmap Settings");
    // Compared by address: the field has to hand out the very meta class the registration holds
    // for the settings type.
    EXPECT_EQ(pField->GetValueType(), xCTRegisterClass<xCLmSettings>::MetaClass());
    xIMetaMethod const* const pMethod = oClass.FindMethod(51100771u, false);
    ASSERT_NE(pMethod, nullptr);
    EXPECT_TRUE(pMethod->HasItemFlags(xSMetaItemFlag::eFirst));
}

TEST_F(xLightmapGOTest, ASettingsWriteThroughReflectionCopiesEveryValue)
{
    xCLightmapGO oObject;
    xCVariant oValue;
    // The temporary ends with this statement, so the write below relies on the variant holding a
    // copy of its own.
    oValue.ConstructCopy(Changed());
    ASSERT_TRUE(Class().FindField(2322u, false)->SetValue(&oObject, oValue, xCt::uMax, 0));
    ExpectSame(oObject.m_oLightmapSettings, Changed());
}

TEST_F(xLightmapGOTest, ComputeLightmapReturnsAtOnceAndChangesNothing)
{
    xCLightmapGO oObject;
    // Set before the call, so that an operation that overwrote the settings would show up in the
    // comparison.
    oObject.m_oLightmapSettings = Changed();
    xCVariant oResult;
    // The operation gets an empty argument buffer. The variant still being empty afterwards shows
    // that no value was returned.
    ASSERT_TRUE(Class().FindMethod(51100771u, false)->Invoke(&oObject, xCTBuffer<xCVariant>(), &oResult));
    ExpectSame(oObject.m_oLightmapSettings, Changed());
    EXPECT_TRUE(oResult.IsEmpty());
}

// The object stores nothing of its own: a changed settings field comes back at
// its defaults from both stored forms. A stored form would change this test.
TEST_F(xLightmapGOTest, TheStoredFormsKeepTheGameObjectButNotTheSettings)
{
    xCLightmapGO oObject;
    oObject.m_oLightmapSettings = Changed();
    xSTestRoundTrip const oTrip = xTestRoundTrip(oObject);
    ASSERT_TRUE(oTrip.m_bText && oTrip.m_bBinary);
    for (xISerializable* pCopy : {oTrip.m_pFromText, oTrip.m_pFromBinary})
    {
        // The copies arrive as the serializable interface; the cast proves that the stored form
        // brought back the right class.
        auto const* pCopied = dynamic_cast<xCLightmapGO const*>(pCopy);
        ASSERT_NE(pCopied, nullptr);
        ExpectSame(pCopied->m_oLightmapSettings, xCLmSettings());
    }
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});
}
