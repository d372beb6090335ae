// Parameter sets: adding, the lazily rebuilt sorted index, setting by id
// (kinds checked, arrays bounded), bulk operations, clones and the stored form.
#include "Common/Render/Shading/xShaderParamSet.h"

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaProperty.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Kernel/Diagnostics/xAssertion.h"
#include "Common/Render/Resources/xTexture.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRecordSerializer.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// SetUp runs before each test body, so the reflection is started before a parameter is created,
// looked up by metaclass or serialized.
class xShaderParamSetTest : public ::testing::Test
{
protected:
    void SetUp() override { xStartReflectionForTests(); }
};

// An identifier of the given number, read as stored data holds it.
xCGfxId GfxIdOf(xUInt32 id)
{
    // The false argument puts the serializer in loading mode, and the three values are queued in
    // the order Serialize reads them: a zero, the name, then the number. The number is taken as
    // stored, so GfxIdOf(7) has the id 7 and not one built from "p7", which lets a test place ids
    // exactly.
    xCTestRecordSerializer oLoader(false);
    oLoader.AddUInt(0);
    oLoader.AddString(("p" + std::to_string(id)).c_str());
    oLoader.AddUInt(id);
    xCGfxId oId;
    EXPECT_TRUE(oId.Serialize(oLoader, ""));
    return oId;
}

// The ids come in the order of the parameter list, which is the order of adding. Comparing two
// results therefore checks order as well as content.
std::vector<xUInt32> Ids(xCShaderParamSet const& set)
{
    std::vector<xUInt32> vIds;
    for (xIShaderParam const* pParam : set.UiGetParams())
        vIds.push_back(pParam->GetId());
    return vIds;
}

// Sticky: the handler sets it and nothing clears it, so a test that reads it must reset it first.
// It is a global because the failure function is a plain function pointer with no object behind
// it.
bool s_bAssertionRaised = false;
bool RecordAssertion(xCAssertParam const&)
{
    s_bAssertionRaised = true;
    return true;
}
} // namespace

TEST_F(xShaderParamSetTest, IsRegisteredWithItsParamsProperty)
{
    xCMetaClass* const pClass = xTGetMetaClassOf<xCShaderParamSet>();
    ASSERT_NE(pClass, nullptr);
    EXPECT_EQ(pClass->GetId(), 0x02630F82u);
    EXPECT_STREQ(pClass->GetLabel().Sz(), "Shaders params");
    xIMetaProperty const* const pParams = pClass->FindProperty(0x02645D71, false);
    ASSERT_NE(pParams, nullptr);
    EXPECT_STREQ(pParams->GetName().Sz(), "UiGetParams");
    EXPECT_STREQ(pParams->GetLabel().Sz(), "Params");
}

TEST_F(xShaderParamSetTest, LookupFindsEveryIdAndNothingBetweenOrOutside)
{
    xCShaderParamSet oSet;
    // Added out of order on purpose: the list keeps 7, 3, 9 while a sorted index needs 3, 7, 9, so
    // mixing up the two shows.
    for (xUInt32 u32Id : {7u, 3u, 9u})
        oSet.AddParamFloat(GfxIdOf(u32Id));
    for (xUInt32 u32Id : {7u, 3u, 9u})
    {
        xIShaderParam const* const pFound = oSet._FindParam(u32Id);
        ASSERT_NE(pFound, nullptr) << u32Id;
        EXPECT_EQ(pFound->GetId(), u32Id);
        EXPECT_EQ(oSet._FindParamDirect(u32Id), pFound);
    }
    // 2 lies below the smallest id, 5 between 3 and 7, 10 above the largest, and the last two are
    // the ends of the unsigned range. A search that stops at the nearest entry instead of an equal
    // one would return a parameter here.
    for (xUInt32 u32Id : {2u, 5u, 10u, 0u, 0xFFFFFFFFu})
    {
        EXPECT_EQ(oSet._FindParam(u32Id), nullptr) << u32Id;
        EXPECT_EQ(oSet._FindParamDirect(u32Id), nullptr) << u32Id;
    }
    // The lookups above may sort their index but must leave the list itself in the order of
    // adding.
    EXPECT_EQ(Ids(oSet), (std::vector<xUInt32>{7, 3, 9}));

    // Ids above 2^31 compare as unsigned numbers.
    xIShaderParam* const pHigh = oSet.AddParamInt(GfxIdOf(0x80000001u));
    // Read as a signed number this id is negative and would sort before 3. The search must use the
    // same unsigned order as the sort, or it looks in the wrong half.
    EXPECT_EQ(oSet._FindParam(0x80000001u), pHigh);
    EXPECT_EQ(oSet._FindParam(9u)->GetId(), 9u);

    xCShaderParamSet oEmpty;
    EXPECT_EQ(oEmpty._FindParam(0u), nullptr);
}

TEST_F(xShaderParamSetTest, AnAddAfterALookupIsFoundByTheNext)
{
    xCShaderParamSet oSet;
    oSet.AddParamVec2("u_a");
    // This miss is what matters: it makes the set build its index while only u_a exists. If the
    // following add did not mark the index as outdated, u_b would stay unfound.
    EXPECT_EQ(oSet._FindParam(xCGfxId("u_b")), nullptr);
    xCVec3ShaderParam* const pB = oSet.AddParamVec3("u_b");
    EXPECT_EQ(oSet._FindParam(xCGfxId("u_b")), pB);
    // Every size, every position, against the linear search.
    xCShaderParamSet oMany;
    for (xUInt32 i = 0; i < 40; ++i)
    {
        // Modulo 101 the step 7919 is 41, so the ids run 1, 42, 83, 23 and so on. Since 101 is
        // prime, the 40 ids are all different, lie in 1 to 101 and arrive unsorted.
        oMany.AddParamFloat(GfxIdOf((i * 7919u) % 101u + 1u));
        // 0 and 102 are just outside the possible ids, so both ends are searched too. Looking up
        // after each add also makes every pass start from an index that has just become outdated.
        for (xUInt32 u32Id = 0; u32Id <= 102; ++u32Id)
            ASSERT_EQ(oMany._FindParam(u32Id) != nullptr, oMany._FindParamDirect(u32Id) != nullptr) << i << " " << u32Id;
    }
}

TEST_F(xShaderParamSetTest, AddedParametersHoldTheirIdAndZeroValue)
{
    xCShaderParamSet oSet;
    xCMatrix4ShaderParam* const pMatrix = oSet.AddParamMatrix4("world");
    xCTextureShaderParam* const pTexture = oSet.AddParamTexture("u_tex");
    xCVec4ArrayShaderParam* const pArray = oSet.AddParamVec4Array("u_lights", 8);
    // A literal number, so a change in how a name is turned into an id fails here even if both
    // sides of the program change together.
    EXPECT_EQ(pMatrix->GetId(), 0xDAF3A9D8u);
    EXPECT_STREQ(pMatrix->GetGfxId().GetName().Sz(), "world");
    // For a matrix the zero value is the identity, not sixteen zeros.
    EXPECT_TRUE(pMatrix->GetValue() == xCMatrix4::Identity);
    EXPECT_TRUE(pTexture->GetValue().IsNull());
    EXPECT_EQ(pArray->GetSize(), 8u);
    // The size is what was asked for at the add; the set count is how many leading elements have
    // been given a value, which is none yet.
    EXPECT_EQ(pArray->GetSetCount(), 0u);
    for (xIShaderParam const* pParam : oSet.UiGetParams())
        EXPECT_FALSE(pParam->IsModified());
    EXPECT_NE(oSet.AddParamCubeMapTexture("u_sky"), nullptr);
    EXPECT_EQ(oSet.GetCount(), 4u);
}

TEST_F(xShaderParamSetTest, SettersChangeTheFoundParameterAndNothingElse)
{
    xCShaderParamSet oSet;
    xCFloatShaderParam* const pFloat = oSet.AddParamFloat("u_alpha");
    xCVec4ShaderParam* const pColor = oSet.AddParamVec4("u_color");
    xCIntShaderParam* const pInt = oSet.AddParamInt("u_count");

    // An id that is not in the set is ignored: no parameter is added, changed or flagged.
    oSet.SetParamFloat(xCGfxId::BuildId("u_missing"), 3.0f);
    for (xIShaderParam const* pParam : oSet.UiGetParams())
        EXPECT_FALSE(pParam->IsModified());
    EXPECT_EQ(pFloat->GetValue(), 0.0f);

    oSet.SetParamFloat(pFloat->GetId(), 0.5f);
    // The colour overload writes red, green, blue and alpha to x, y, z and w, so the alpha of 0.4
    // is read back from m_fW below.
    oSet.SetParamVec4(pColor->GetId(), xCColor(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(pFloat->GetValue(), 0.5f);
    EXPECT_TRUE(pFloat->IsModified());
    EXPECT_EQ(pColor->GetValue().m_fW, 0.4f);
    EXPECT_FALSE(pInt->IsModified());
    oSet.SetParamInt(pInt->GetId(), 12);
    EXPECT_EQ(pInt->GetValue(), 12);

    oSet.SetAllClear();
    for (xIShaderParam const* pParam : oSet.UiGetParams())
        EXPECT_FALSE(pParam->IsModified());
}

TEST_F(xShaderParamSetTest, ASetterOfAnotherKindSkipsTheParameter)
{
    // Writing a matrix into a float parameter would overrun it.
    xAssertion::SetFailureFunction(&RecordAssertion);
    s_bAssertionRaised = false;
    xCShaderParamSet oSet;
    xCFloatShaderParam* const pFloat = oSet.AddParamFloat("u_alpha");
    xCVec4ArrayShaderParam* const pArray = oSet.AddParamVec4Array("u_arr", 2);
    oSet.SetParamMatrix4(pFloat->GetId(), xCMatrix4::Identity);
    xCMatrix4 const aoValues[] = {xCMatrix4::Identity};
    // The array setter has to compare kinds, not only counts: one matrix is fewer elements than
    // the array's two, yet its sixteen floats are more than the eight the array holds.
    oSet.SetParamMatrix4Array(pArray->GetId(), xCTBuffer<xCMatrix4 const>(aoValues, 1));
    xAssertion::SetFailureFunction(&xAssertion::DefaultFailure);
    EXPECT_FALSE(pFloat->IsModified());
    EXPECT_FALSE(pArray->IsModified());
    EXPECT_EQ(pArray->GetSetCount(), 0u);
#ifdef X_ASSERTIONS
    // The handler is called only in builds with assertions. The skipping checked above must hold
    // in both kinds of build.
    EXPECT_TRUE(s_bAssertionRaised);
#endif
}

TEST_F(xShaderParamSetTest, ArraySettersFillTheLeadingElementsUpToTheSize)
{
    xCShaderParamSet oSet;
    xCVec4ArrayShaderParam* const pArray = oSet.AddParamVec4Array("u_arr", 8);
    // Each element holds its own index, so an element the later calls leave alone can be
    // recognised. This also brings the set count to 8.
    for (unsigned i = 0; i < 8; ++i)
        pArray->SetValue(i, xCVec4(float(i), 0.0f, 0.0f, 0.0f));
    xCVec4 const avValues[] = {xCVec4(10.0f, 0.0f, 0.0f, 0.0f), xCVec4(11.0f, 0.0f, 0.0f, 0.0f)};
    oSet.SetParamVec4Array(pArray->GetId(), xCTBuffer<xCVec4 const>(avValues, 2));
    // A buffer sets the count to its own length, even downwards: 8 becomes 2. Elements 2 to 7 fall
    // outside the count but keep their values, which the loop below reads back.
    EXPECT_EQ(pArray->GetSetCount(), 2u);
    EXPECT_EQ(pArray->GetValue(1).m_fX, 11.0f);
    for (unsigned i = 2; i < 8; ++i)
        EXPECT_EQ(pArray->GetValue(i).m_fX, float(i)) << i;

    xCColor const acColors[] = {xCColor(1.0f, 0.0f, 0.0f, 1.0f)};
    oSet.SetParamVec4Array(pArray->GetId(), xCTBuffer<xCColor const>(acColors, 1));
    EXPECT_EQ(pArray->GetSetCount(), 1u);
    EXPECT_EQ(pArray->GetValue(0).m_fX, 1.0f);

    // A buffer longer than the array fills it and stops.
    xAssertion::SetFailureFunction(&RecordAssertion);
    xCFloatArrayShaderParam* const pFloats = oSet.AddParamFloatArray("u_f", 2);
    float const afValues[] = {1.0f, 2.0f, 3.0f, 4.0f};
    // Four values meet two elements: 1 and 2 are stored, 3 and 4 are dropped. The overlong buffer
    // also raises an assertion, hence the recording handler around the call.
    oSet.SetParamFloatArray(pFloats->GetId(), xCTBuffer<float const>(afValues, 4));
    xAssertion::SetFailureFunction(&xAssertion::DefaultFailure);
    EXPECT_EQ(pFloats->GetSetCount(), 2u);
    EXPECT_EQ(pFloats->GetValue(1), 2.0f);
}

TEST_F(xShaderParamSetTest, TextureSettersMoveTheReferences)
{
    xCTResourcePtr<xCTexture> pFirst = xCTexture::RequestEmpty(xCUInt2(2, 2), xCRscRequest::Default);
    xCTResourcePtr<xCTexture> pSecond = xCTexture::RequestEmpty(xCUInt2(2, 2), xCRscRequest::Default);
    ASSERT_FALSE(pFirst.IsNull() || pSecond.IsNull());
    // Counts are compared with these starting values, not with fixed numbers, because the local
    // pointers, and perhaps others, already hold references.
    xUInt32 const u32First = pFirst->GetRefCount();
    xUInt32 const u32Second = pSecond->GetRefCount();
    {
        xCShaderParamSet oSet;
        xCTextureShaderParam* const pParam = oSet.AddParamTexture("u_tex");
        xCTextureArrayShaderParam* const pArray = oSet.AddParamTextureArray("u_texs", 2);
        oSet.SetParamTexture(pParam->GetId(), pFirst);
        EXPECT_EQ(pFirst->GetRefCount(), u32First + 1);
        // Replacing the value must release the old texture and take the new one, so the first
        // count falls back while the second rises by one.
        oSet.SetParamTexture(pParam->GetId(), pSecond);
        EXPECT_EQ(pFirst->GetRefCount(), u32First);
        EXPECT_EQ(pSecond->GetRefCount(), u32Second + 1);
        {
            // The local array holds two references of its own. The inner block ends them before
            // the count is read, so the two extra references seen afterwards belong to the array
            // parameter alone.
            xCTResourcePtr<xCTexture> const apTextures[] = {pFirst, pFirst};
            oSet.SetParamTextureArray(pArray->GetId(), xCTBuffer<xCTResourcePtr<xCTexture> const>(apTextures, 2));
        }
        EXPECT_EQ(pFirst->GetRefCount(), u32First + 2);
        EXPECT_EQ(pArray->GetSetCount(), 2u);
    }
    // The set's destruction gives every reference back.
    EXPECT_EQ(pFirst->GetRefCount(), u32First);
    EXPECT_EQ(pSecond->GetRefCount(), u32Second);
}

TEST_F(xShaderParamSetTest, SetAllModifiedZeroesEveryValueAndSetsEveryFlag)
{
    xCShaderParamSet oSet;
    xCMatrix4ShaderParam* const pMatrix = oSet.AddParamMatrix4("world");
    xCTextureShaderParam* const pTexture = oSet.AddParamTexture("u_tex");
    xCMatrix4 oScaled = xCMatrix4::Identity;
    oScaled.m_aafM[1][1] = 2.0f;
    pMatrix->SetValue(oScaled);
    pTexture->SetValue(xCTexture::RequestEmpty(xCUInt2(2, 2), xCRscRequest::Default));
    // The SetValue calls have already raised the flags. Clearing them here makes sure the flags
    // checked at the end come from SetAllModified.
    oSet.SetAllClear();
    oSet.SetAllModified();
    EXPECT_TRUE(pMatrix->GetValue() == xCMatrix4::Identity);
    EXPECT_TRUE(pTexture->GetValue().IsNull());
    EXPECT_TRUE(pMatrix->IsModified());
    EXPECT_TRUE(pTexture->IsModified());
}

TEST_F(xShaderParamSetTest, ClonesAreDeepCopiesInOrder)
{
    xCShaderParamSet oSource;
    oSource.AddParamFloat("u_alpha")->SetValue(0.75f);
    oSource.AddParamVec3("u_dir")->SetValue(xCVec3(0.0f, 1.0f, 0.0f));
    xCShaderParamSet oCopy;
    // The target starts with a parameter of its own to show that cloning replaces the content and
    // does not append to it.
    oCopy.AddParamInt("u_old");
    oCopy.CloneAllParametersFrom(oSource);
    ASSERT_EQ(oCopy.GetCount(), 2u);
    EXPECT_EQ(Ids(oCopy), Ids(oSource));
    // The pointers must differ: each set destroys its own parameters, so a shared one would be
    // destroyed twice.
    EXPECT_NE(oCopy.UiGetParams()[0], oSource.UiGetParams()[0]);
    EXPECT_EQ(static_cast<xCFloatShaderParam*>(oCopy._FindParam(xCGfxId("u_alpha")))->GetValue(), 0.75f);
    EXPECT_EQ(oCopy._FindParam(xCGfxId("u_old")), nullptr);
}

TEST_F(xShaderParamSetTest, RoundTripsInBothFormatsAndReadingReplacesTheParameters)
{
    xCShaderParamSet oSaved;
    oSaved.AddParamFloat("u_alpha")->SetValue(0.5f);
    oSaved.AddParamVec4("u_color")->SetValueColor(xCColor(1.0f, 0.5f, 0.25f, 1.0f));
    oSaved.AddParamMatrix4("world");
    xSTestRoundTrip const oTrip = xTestRoundTrip(oSaved);
    EXPECT_TRUE(oTrip.m_bText && oTrip.m_bBinary);
    for (xISerializable* pCopy : {oTrip.m_pFromText, oTrip.m_pFromBinary})
    {
        xCShaderParamSet const* const pLoaded = dynamic_cast<xCShaderParamSet*>(pCopy);
        ASSERT_NE(pLoaded, nullptr);
        EXPECT_EQ(Ids(*pLoaded), Ids(oSaved));
        // The cast also checks that the stored form brought back the right class, not just an
        // entry with the right id.
        xCVec4ShaderParam const* const pColor = dynamic_cast<xCVec4ShaderParam*>(pLoaded->_FindParam(xCGfxId("u_color")));
        ASSERT_NE(pColor, nullptr);
        EXPECT_EQ(pColor->GetValue().m_fZ, 0.25f);
    }
    // The loaded copies belong to the test, which has to destroy them itself.
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});

    // Into a set that holds parameters: they are destroyed (the sanitizer
    // build reports a leak otherwise) and the index follows the new list.
    xCShaderParamSet oTarget;
    oTarget.AddParamInt("u_old");
    oTarget.AddParamTexture("u_tex");
    // This lookup builds the index over the old parameters before they are replaced. Without it,
    // an index left pointing at destroyed parameters would go unnoticed in the checks after the
    // copy.
    EXPECT_NE(oTarget._FindParam(xCGfxId("u_old")), nullptr);
    ASSERT_TRUE(xISerializable::CopyValues(oTarget, oSaved));
    EXPECT_EQ(Ids(oTarget), Ids(oSaved));
    EXPECT_EQ(oTarget._FindParam(xCGfxId("u_old")), nullptr);
    EXPECT_NE(oTarget._FindParam(xCGfxId("world")), nullptr);
}
