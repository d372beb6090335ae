// The mesh renderer over a hand-filled tank: when particles merge, the
// overrides and their parameters, and the transform of each particle.
#include "Common/Effects/Renderers/x3dMeshParticleRenderer.h"
#include "Common/Render/Geometry/xGeometry.h"
#include "Common/Render/Geometry/xMesh.h"
#include "Common/Render/Geometry/xMeshBuffer.h"
#include "Common/Render/Shading/xMaterialOverride.h"
#include "Common/Render/Shading/xShaderParamSet.h"
#include "Common/Render/Shading/xShaderParamTypes.h"
#include "Common/Basis/Reflection/xNativeArrayMetaAttribute.h"
#include "Tests/Effects/xParticleTestFixture.h"
#include "Tests/Support/xTestRecordSerializer.h"
#include "Tests/Support/xTestGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Drives a mesh particle renderer over particles placed by hand and checks the primitives,
// matrices and material overrides it produces. The fixture gives the renderer one settings object
// in SetUp, and the tests go on editing that object, so an edit made between two renders shows in
// the second. Each Render call empties the recording handler first, so the primitives a test
// counts belong to the latest call. The last test leaves rendering aside and sends the settings
// through reflection and a token serializer.
class xMeshParticleRendererTest : public xParticleTest::xCEmitterFixture
{
protected:
    void SetUp() override
    {
        xCEmitterFixture::SetUp();
        Attach();
        m_pGeometry = xCGeometry::Request(c_rrDynamicResourceRef, xCRscRequest(0));
        // The box reaches from -1 to 1 on each axis; the expected bounds in the tests are worked
        // out from these numbers.
        m_pGeometry->_AddMesh(xTestNewBoxMesh(xCVec3(-1.0f, -1.0f, -1.0f), xCVec3(1.0f, 1.0f, 1.0f)));
        m_oSetting.SetGeometry(m_pGeometry);
        m_pRenderer = new xI3dMeshParticleRenderer();
        // Being in the effect's own list lets a runtime traverser find this renderer, which the
        // test without geometry relies on.
        m_pObject->GrabEffect().m_oRenderers.Add(*m_pRenderer);
        m_pRenderer->SetSettings(m_oSetting);
    }
    // Life and life time are both set to 1, so the life fraction starts at 1. The reference points
    // into the tank's particle array; the tests finish writing through it before they add another
    // particle.
    xCParticleTankSprite& Add(xCVec3 const& pos)
    {
        xCParticleTank& rTank = m_pObject->GrabTank();
        unsigned const uSlot = rTank.RequestParticle(pos, 0.5f);
        xCParticleTankSprite& r = rTank.GrabParticles()[uSlot];
        r.m_fLife = r.m_fLifeTime = 1.0f;
        return r;
    }
    bool Render()
    {
        m_oHandler.m_aPrimitives.clear();
        return m_pRenderer->Render(m_oHandler, *m_pNode, *m_pObject);
    }

    xI3dMeshParticleRendererSettings m_oSetting;
    xCTResourcePtr<xCGeometry> m_pGeometry;
    xI3dMeshParticleRenderer* m_pRenderer = nullptr;
    xParticleTest::xCRecordingHandler m_oHandler;
};

// Measures one row as the length of its difference from the expected vector, so a single tolerance
// covers all three components.
float RowError(xCMatrix4 const& m, unsigned row, xCVec3 const& expected) { return (m.GetRow(row) - expected).GetNorm(); }
} // namespace

TEST_F(xMeshParticleRendererTest, PlainParticlesMergeFromTwoOnAndColourMappingNeverDoes)
{
    Add(xCVec3(0.0f, 0.0f, 0.0f));
    ASSERT_TRUE(Render());
    ASSERT_EQ(m_oHandler.m_aPrimitives.size(), 1u);
    EXPECT_EQ(m_pRenderer->GetMergedMesh(), nullptr) << "one particle is never merged";

    Add(xCVec3(10.0f, 0.0f, 0.0f));
    ASSERT_TRUE(Render());
    ASSERT_EQ(m_oHandler.m_aPrimitives.size(), 1u);
    xCDrawPrimitive const& rMerged = m_oHandler.m_aPrimitives[0];
    ASSERT_NE(m_pRenderer->GetMergedMesh(), nullptr);
    EXPECT_EQ(rMerged.m_pMeshBuffer, m_pRenderer->GetMergedMesh());
    // The particle positions are already in the merged vertices, so the primitive itself must not
    // move them again.
    EXPECT_TRUE(*rMerged.m_pWorldMatrix == xCMatrix4());
    // The bounds are the union of both boxes: X runs from -1 to 1 for the first and from 9 to 11
    // for the second, giving -1 to 11.
    EXPECT_EQ(m_pRenderer->GetMergedBounds().m_v3Min, xCVec3(-1.0f, -1.0f, -1.0f));
    EXPECT_EQ(m_pRenderer->GetMergedBounds().m_v3Max, xCVec3(11.0f, 1.0f, 1.0f));
    EXPECT_EQ(m_pRenderer->GetMergedMesh()->GetTriMesh().GetNbTriangles(),
              2u * m_pGeometry->GetMeshes()[0]->GetMeshBuffer()->GetTriMesh().GetNbTriangles());

    // Each particle now needs its own parameter value, which one shared draw cannot carry, so the
    // same two particles come out as two primitives.
    m_oSetting.UiSetMapColorToShader("u_tint"_xs);
    ASSERT_TRUE(Render());
    ASSERT_EQ(m_oHandler.m_aPrimitives.size(), 2u);
    ASSERT_EQ(m_pRenderer->GetOverrideCount(), 2u);
    for (unsigned i = 0; i < 2; ++i)
    {
        // Compared by address: the primitive points at the renderer's own override of the same
        // index.
        EXPECT_EQ(m_oHandler.m_aPrimitives[i].m_pMaterialOverride, &m_pRenderer->GetOverride(i));
        EXPECT_NE(m_pRenderer->GetOverride(i).m_oPxParams._FindParam(xCGfxId("u_tint")), nullptr);
    }
}

TEST_F(xMeshParticleRendererTest, UserFlagsGiveNewOverridesTheirWordAndLifeItsShare)
{
    // Element i gives bit i of the word, and only True sets it: bits 0 and 2 make 1 + 4 = 5, while
    // False and Default add nothing.
    xCTriBool const aFlags[4] = {xCTriBool(xCTriBool::True), xCTriBool(xCTriBool::False), xCTriBool(xCTriBool::True),
                                 xCTriBool(xCTriBool::Default)};
    m_oSetting.UiSetShaderUserFlags(aFlags);
    m_oSetting.UiSetMapLifeToShader("u_life"_xs);
    xCParticleTankSprite& r = Add(xCVec3(0.0f, 0.0f, 0.0f));
    r.m_fLife = 0.5f;
    r.m_fLifeTime = 2.0f;
    Add(xCVec3(1.0f, 0.0f, 0.0f));
    ASSERT_TRUE(Render());
    EXPECT_EQ(m_oHandler.m_aPrimitives.size(), 2u) << "flags forbid merging";
    ASSERT_EQ(m_pRenderer->GetOverrideCount(), 2u);
    EXPECT_EQ(m_pRenderer->GetOverride(0).m_u32UserFeature, 5u);
    auto const* const pLife =
        static_cast<xCFloatShaderParam const*>(m_pRenderer->GetOverride(0).m_oPxParams._FindParam(xCGfxId("u_life")));
    ASSERT_NE(pLife, nullptr);
    // The mapped value is life over life time: 0.5 / 2.0 = 0.25.
    EXPECT_FLOAT_EQ(pLife->GetValue(), 0.25f);
    // A third particle: the list grows and the first two stay where they were.
    xCMaterialOverride const* const pFirst = &m_pRenderer->GetOverride(0);
    Add(xCVec3(2.0f, 0.0f, 0.0f));
    ASSERT_TRUE(Render());
    // Primitives hold plain pointers to the overrides, so an override that moved as the list grew
    // would leave them dangling.
    EXPECT_EQ(&m_pRenderer->GetOverride(0), pFirst);
    EXPECT_EQ(m_oHandler.m_aPrimitives[0].m_pMaterialOverride, pFirst);
}

TEST_F(xMeshParticleRendererTest, OrientationAxisAndSizeShapeEachTransform)
{
    // Colour mapping keeps one primitive per particle, so each matrix is seen.
    m_oSetting.UiSetMapColorToShader("u_tint"_xs);
    xCParticleTankSprite& rUp = Add(xCVec3(0.0f, 0.0f, 0.0f));
    // The speed has length 2 but the expected row has length 1, so only its direction may count.
    rUp.m_v3Speed = xCVec3(0.0f, 2.0f, 0.0f);
    m_oSetting.UiSetOrientWithSpeed(true);
    ASSERT_TRUE(Render());
    xCMatrix4 const& rOriented = m_pRenderer->GetMatrices()[0];
    // Row 2 follows the speed, row 0 stays on X, and row 1 is row 2 cross row 0: (0,1,0) x (1,0,0)
    // = (0,0,-1).
    EXPECT_LT(RowError(rOriented, 2, xCVec3(0.0f, 1.0f, 0.0f)), 1e-5f);
    EXPECT_LT(RowError(rOriented, 0, xCVec3(1.0f, 0.0f, 0.0f)), 1e-5f);
    EXPECT_LT(RowError(rOriented, 1, xCVec3(0.0f, 0.0f, -1.0f)), 1e-5f);

    // Orientation by speed goes off first, so that the axis and the angle alone decide the matrix.
    m_oSetting.UiSetOrientWithSpeed(false);
    m_oSetting.UiSetRotationAxis(xCVec3(0.0f, 1.0f, 0.0f));
    rUp.m_fRotAngle = 3.14159265f / 2.0f;
    ASSERT_TRUE(Render());
    xCMatrix4 oQuarter;
    oQuarter.SetRotation(xCVec3(0.0f, 3.14159265f / 2.0f, 0.0f));
    xCMatrix4 const& rTurned = m_pRenderer->GetMatrices()[0];
    for (unsigned k = 0; k < 3; ++k)
        EXPECT_LT(RowError(rTurned, k, oQuarter.GetRow(k)), 1e-5f) << k;
    // A quarter turn about Y keeps Y.
    EXPECT_LT(RowError(rTurned, 1, xCVec3(0.0f, 1.0f, 0.0f)), 1e-5f);

    m_oSetting.UiSetRotationAxis(xCVec3(0.0f, 0.0f, 0.0f));
    m_oSetting.UiSetScaleWithSize(true);
    // The half size is the scale factor itself: the box corner at 1 lands at 0.25, and a unit row
    // shrinks to length 0.25.
    rUp.m_v2HalfSize = xCVec2(0.25f, 0.25f);
    ASSERT_TRUE(Render());
    EXPECT_NEAR(m_pRenderer->GetMatrices()[0].GetRow(0).GetNorm(), 0.25f, 1e-6f);
    EXPECT_EQ(m_oHandler.m_aPrimitives[0].m_pWorldBounds->m_v3Max, xCVec3(0.25f, 0.25f, 0.25f));
}

TEST_F(xMeshParticleRendererTest, NoGeometryOrNoParticleDrawsNothing)
{
    // Geometry is set here but the tank is empty; the next call has the opposite case.
    EXPECT_FALSE(Render());
    Add(xCVec3());
    // Only the renderer's own geometry is cleared. The settings still name one, and Render must
    // not fall back on it.
    m_pRenderer->SetGeometry(xCTResourcePtr<xCGeometry>());
    EXPECT_FALSE(Render());
    // The traverser visits the effect's runtimes and hands the geometry back, after which the same
    // particle draws.
    xC3dMeshParticleRendererGeomTraverser oGive(m_pGeometry);
    m_pObject->GrabEffect().m_oRenderers.TraverseRuntimes(oGive);
    EXPECT_TRUE(Render());
}

// The four flags are one reflected member of four tri-bool elements, and
// the stored form keeps its four integers: data saved before loads as it
// was, and a stored value that is no state loads as Default.
TEST_F(xMeshParticleRendererTest, UserFlagsAreAReflectedArrayAndLoadFromStoredIntegers)
{
    xIMetaField const* const pField =
        xTGetMetaClassOf<xI3dMeshParticleRendererSettings>()->FindField(0x061331E1, false);
    ASSERT_NE(pField, nullptr);
    EXPECT_EQ(pField->GetLabel(), xCTStr<char>("Shader user flags"));
    ASSERT_TRUE(pField->_IsIndexed());
    EXPECT_EQ(pField->_GetIndexMax(&m_oSetting), 4u);
    EXPECT_EQ(pField->GetValueType(), static_cast<xIMetaType const*>(xTGetMetaClassOf<xCTriBool>()));
    // An element set through the member reaches the override word.
    xCVariant oTrue;
    oTrue.ConstructCopy(xCTriBool(xCTriBool::True));
    EXPECT_TRUE(pField->SetValue(&m_oSetting, oTrue, 2, 0));
    EXPECT_FALSE(pField->SetValue(&m_oSetting, oTrue, 4, 0)) << "past the end";
    // Element 2 is bit 2, so the word is 4. Read after the refused write at index 4, it also shows
    // that this write changed nothing.
    EXPECT_EQ(m_oSetting.ComputeUserFlagWord(), 4u);
    EXPECT_FALSE(m_oSetting.AreUserFlagsAllDefault());

    xCTestRecordSerializer oSaver(true);
    ASSERT_TRUE(m_oSetting.Serialize(oSaver));
    std::vector<xCTestRecordSerializer::xSToken> const vTokens = oSaver.GetValues();
    // The four flags: the only run of four integers with a True third.
    unsigned uFirst = ~0u;
    // Written as i + 3 < size because size - 3 would wrap around for a list shorter than three.
    for (unsigned i = 0; i + 3 < vTokens.size() && uFirst == ~0u; ++i)
    {
        bool bRun = true;
        for (unsigned k = 0; k < 4; ++k)
            bRun = bRun && vTokens[i + k].m_eKind == xCTestRecordSerializer::eInt;
        if (bRun && vTokens[i + 2].m_u64Value == 1u)
            uFirst = i;
    }
    ASSERT_NE(uFirst, ~0u) << "the flags are stored as integers";
    struct xSCase
    {
        int m_aiStored[4];
        xUInt32 m_uWord;
        bool m_bAllDefault;
    } const aCases[] = {
        {{1, 0, 1, 2}, 5u, false},
        {{2, 2, 2, 2}, 0u, true},
        // Values that are no state read as Default.
        {{7, -1, 1, 2}, 4u, false},
        {{7, 3, 2, 2}, 0u, true},
    };
    for (xSCase const& rCase : aCases)
    {
        xCTestRecordSerializer oLoader(true);
        for (unsigned i = 0; i < vTokens.size(); ++i)
        {
            xCTestRecordSerializer::xSToken oToken = vTokens[i];
            // Only the four flag tokens are replaced. The stored -1 widens to a 64-bit value with
            // all bits set, which is how it reaches the loader.
            if (i >= uFirst && i < uFirst + 4)
                oToken.m_u64Value = static_cast<unsigned long long>(rCase.m_aiStored[i - uFirst]);
            oLoader.Add(oToken);
        }
        oLoader.StartLoading();
        ASSERT_TRUE(xTestLoadAsMinor(oLoader, m_oSetting, xI3dMeshParticleRendererSettings::c_u32MetaClassId, 4));
        // A new object for each case, so no flag can carry over from the one before.
        xI3dMeshParticleRendererSettings oLoaded;
        ASSERT_TRUE(oLoaded.Serialize(oLoader)) << rCase.m_aiStored[0];
        EXPECT_EQ(oLoaded.ComputeUserFlagWord(), rCase.m_uWord) << rCase.m_aiStored[0];
        // The word cannot tell False from Default, since both leave their bit clear. This check
        // can: {7, 3, 2, 2} gives word 0 and must also count as all default.
        EXPECT_EQ(oLoaded.AreUserFlagsAllDefault(), rCase.m_bAllDefault) << rCase.m_aiStored[0];
    }
}
