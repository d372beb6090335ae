// The engine light: a new one shows only its omni light, old files lack the
// spot, the rotation and the directional light, and moving it moves all three.
#include "Common/Game/Lights/xEngineLightGo.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Render/Scene/xSceneGraph.h"
#include "Tests/Game/Graphics/xGraphicsSceneTestSupport.h"
#include "Tests/Game/Graphics/xOldFormTestSupport.h"

using xCEngineLightGoTest = xCGraphicsSceneTest;

TEST_F(xCEngineLightGoTest, ANewLightShowsOnlyItsOmniAndMovesAllThree)
{
    xCLightGo& rLight = Add(new xCLightGo());
    // Only the omni light gets an offset, so the checks can tell the component's own place from
    // that of the object.
    rLight.GrabOmni().SetPosOffset(xCVec3(0.0f, 1.0f, 0.0f));
    rLight.SetInitialPos(xCVec3(2.0f, 0.0f, 0.0f));
    Start();
    xCSceneGraphRenderCache const& rCache = m_pScene->GrabSceneGraph().GrabRenderCache();
    // The cache counts the lights that are shown, so the hidden spot and directional lights are
    // missing from it.
    EXPECT_EQ(rCache.GetOmniLights().GetCount(), 1u);
    EXPECT_EQ(rCache.GetSpotLights().GetCount(), 0u);
    EXPECT_EQ(rCache.GetDirectionalLights().GetCount(), 0u);
    EXPECT_EQ(rLight.GrabOmni().GetOmniLight().GetTranslation(), xCVec3(2.0f, 1.0f, 0.0f));

    // Both are shown before the move, so the checks below cover visible lights.
    rLight.GrabSpot().SetVisible(true);
    rLight.GrabDirectional().SetVisible(true);
    xCQuaternion const qTurn(0.0f, 0.70710678f, 0.0f, 0.70710678f);
    rLight.SetInitialPos(xCVec3(0.0f, 0.0f, 5.0f));
    rLight.SetInitialRot(qTurn);
    // The offset (0, 1, 0) lies along the axis of the turn, so the rotation leaves it as it is:
    // (0, 0, 5) plus the offset gives (0, 1, 5).
    EXPECT_EQ(rLight.GrabOmni().GetOmniLight().GetTranslation(), xCVec3(0.0f, 1.0f, 5.0f)) << "keeps its offset";
    EXPECT_EQ(rLight.GrabSpot().GetSpotLight().GetTranslation(), xCVec3(0.0f, 0.0f, 5.0f));
    EXPECT_EQ(rLight.GrabSpot().GetSpotLight().GetRotation(), qTurn);
    // The directional light is reached through a pointer, so it is checked before use.
    ASSERT_NE(rLight.GrabDirectional().GetLight(), nullptr);
    EXPECT_EQ(rLight.GrabDirectional().GetLight()->GetTranslation(), xCVec3(0.0f, 0.0f, 5.0f));
    EXPECT_EQ(rLight.GrabDirectional().GetLight()->GetRotation(), qTurn);

    xCOBox3 oBox;
    rLight.GetWorldOBox(oBox);
    // The box sits at the object's own position. The omni light's offset does not shift it.
    EXPECT_EQ(oBox.m_m4Transform.GetTranslation(), xCVec3(0.0f, 0.0f, 5.0f));
    EXPECT_EQ(oBox.m_b3Box.m_v3Max, xCVec3(0.25f, 0.25f, 0.25f));
}

TEST_F(xCEngineLightGoTest, OldFilesLackTheSpotTheRotationAndTheDirectional)
{
    xCLightGo oSource;
    // Rotation and both start flags differ from what an old file must give, so a value that leaked
    // through would show.
    oSource.SetInitialPos(xCVec3(1.0f, 2.0f, 3.0f));
    oSource.SetInitialRot(xCQuaternion(0.0f, 0.70710678f, 0.0f, 0.70710678f));
    oSource.GrabSpot().SetVisibleOnStart(true);
    oSource.GrabDirectional().SetVisibleOnStart(true);
    xCTestRecordSerializer oSaver(true);
    ASSERT_TRUE(oSource.Serialize(oSaver));
    std::vector<xCTestRecordSerializer::xSToken> const vAll = oSaver.GetValues();
    // Minor 0 ends after the omni component: drop the spot (one embedded
    // object), the rotation and the directional (one embedded object).
    xCTestRecordSerializer oSpot(true), oRot(true), oDir(true);
    // Each dropped part is saved alone, only to count its values. These are the last parts the
    // light writes, so cutting that many from the end leaves the old form.
    oSpot.Serialize(static_cast<xISerializable&>(oSource.GrabSpot()), nullptr);
    xCQuaternion qRot = oSource.GetInitialRot();
    qRot.Serialize(oRot, nullptr);
    oDir.Serialize(static_cast<xISerializable&>(oSource.GrabDirectional()), nullptr);
    size_t const uDropped = oSpot.GetValues().size() + oRot.GetValues().size() + oDir.GetValues().size();
    xCTestRecordSerializer oOld(false);
    ASSERT_TRUE(oOld.PushLoadInfo());
    xTestOldClassVersions(oOld,
                          {xCTRegisterClass<xCLightGo>::MetaClass(), xCTRegisterClass<xCGoCptOmniLight>::MetaClass()},
                          xCLightGo::c_u32MetaClassId, 0);
    // Written as a sum because size_t has no negative values: with 30 values and 12 dropped,
    // indices 0 to 17 are kept.
    for (size_t i = 0; i + uDropped < vAll.size(); ++i)
        oOld.Add(vAll[i]);
    xCLightGo oLoaded;
    // Switched on beforehand, so the check below proves that the load resets the flag and does not
    // just leave it alone.
    oLoaded.GrabSpot().SetVisibleOnStart(true);
    ASSERT_TRUE(oLoaded.Serialize(oOld));
    // The load must use up exactly the values kept. One left over would mean that a stored part
    // was not read.
    EXPECT_TRUE(oOld.IsAtEnd());
    EXPECT_EQ(oLoaded.GetInitialPos(), xCVec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(oLoaded.GetInitialRot(), xCQuaternion::Identity);
    EXPECT_FALSE(oLoaded.GrabSpot().IsVisibleOnStart());
    EXPECT_FALSE(oLoaded.GrabDirectional().IsVisibleOnStart());
    EXPECT_TRUE(oLoaded.GrabOmni().IsVisibleOnStart());
}
