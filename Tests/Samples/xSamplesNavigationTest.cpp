// The navigation testers on a 10 m floor built through the tile pipeline,
// with one box on it: the path request and its marker, the search boxes,
// the tester without a mesh, and the flags found under a position.
#include "Common/Kernel/Scheduling/xMainScheduler.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Samples/xDetourFlagsFindTestGo.h"
#include "Common/Samples/xDetourRequestTestGo.h"
#include "Tests/Navigation/xDetourPathFixtures.h"
#include "Tests/Support/xRecordingImRenderer.h"
#include "Tests/Support/xTestRecordSerializer.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

#include <memory>

using namespace xDetourTest;
using xRenderTest::xCRecordingImRenderer;
using xRenderTest::xSDrawCall;

namespace
{
// 10 m by 10 m at the origin with a box of 2 m standing 1.5 m high in its
// middle: too low to walk under, so the floor around it is the way.
struct xSBoxFloorMesh : xSTestTiledMesh
{
    explicit xSBoxFloorMesh(xUInt8 flags) : xSTestTiledMesh(PathTilesBox(3, 3))
    {
        m_oBuilder.AddMesh(MakeQuad(0.0f, 0.0f, 10.0f, 10.0f, 0.0f), flags);
        m_oBuilder.AddMesh(MakeQuad(4.0f, 4.0f, 6.0f, 6.0f, 1.5f), flags);
        AddAllTiles();
        m_iInserted = BuildAndInsertAll();
        m_oMesh.m_bEnabled = true;
    }
    int m_iInserted = 0;
};

// The floor in a scene's world and a level holding the objects; the level
// goes before the floor.
struct xSNavTesters
{
    explicit xSNavTesters(xUInt8 flags = 0x01) : m_oFloor(flags)
    {
        EXPECT_GT(m_oFloor.m_iInserted, 0);
        m_oScene.World().RegisterNavMesh(m_oFloor.m_oMesh);
    }
    ~xSNavTesters()
    {
        if (m_bAdded)
        {
            m_oScene.m_pScene->RemoveLevel(m_oLevel);
            m_oLevel.Clear();
        }
        m_oScene.World().UnregisterNavMesh(m_oFloor.m_oMesh);
    }
    void Add(xCGameObject& object)
    {
        m_oLevel.AddGameObject(object);
        m_oScene.m_pScene->AddLevel(m_oLevel, true);
        m_bAdded = true;
    }

    xSBoxFloorMesh m_oFloor;
    xSNavScene m_oScene;
    xCGameLevel m_oLevel;
    bool m_bAdded = false;
};

std::vector<xSDrawCall> Calls(xCRecordingImRenderer const& r, char const* name)
{
    std::vector<xSDrawCall> aFound;
    for (xSDrawCall const& rCall : r.m_aCalls)
        if (rCall.m_sName == name)
            aFound.push_back(rCall);
    return aFound;
}

float FlatDistance(xCVec3 const& a, xCVec3 const& b)
{
    return std::sqrt((a.m_fX - b.m_fX) * (a.m_fX - b.m_fX) + (a.m_fZ - b.m_fZ) * (a.m_fZ - b.m_fZ));
}

xSTime Step(float delta)
{
    xSTime oTime;
    oTime.Increment(delta);
    return oTime;
}
} // namespace

TEST(xDetourRequestTestGoTest, APathIsFoundAndTheMarkerRunsItAndStartsAgain)
{
    xSNavTesters oNav;
    xCDetourRequestTestGo* const pTester = new xCDetourRequestTestGo();
    pTester->Ui_SetStartPos(xCVec3(1.0f, 0.0f, 5.0f));
    pTester->Ui_SetEndPos(xCVec3(9.0f, 0.0f, 5.0f));
    pTester->m_fSpeed = 2.0f;
    oNav.Add(*pTester);
    // Registered, it runs in the main scheduler.
    EXPECT_EQ(pTester->GetScheduler(), xCMainScheduler::GetInstance());
    pTester->Refresh();
    xCDetourRequest const& rRequest = pTester->GetRequest();
    ASSERT_TRUE(rRequest.GetState() == xSDetourRequestState::PathFound ||
                rRequest.GetState() == xSDetourRequestState::PathFoundNearEnd);
    ASSERT_GE(rRequest.GetPointCount(), 3u) << "the box stands in the straight line";
    EXPECT_EQ(pTester->Ui_GetSegmentMaxLength(), rRequest.GetPointCount() - 1);
    float const fLength = rRequest.GetPathLength();
    // A quarter second at 2 m/s: half a metre along the first leg.
    pTester->StepRun(Step(0.25f));
    EXPECT_NEAR(FlatDistance(pTester->GetMarker(), rRequest.GetPoint(0)), 0.5f, 0.05f);
    // Just before the end, near the end; just after, back near the start.
    float fWalked = 0.25f;
    while (fWalked + 0.1f < fLength / 2.0f - 0.1f)
    {
        pTester->StepRun(Step(0.1f));
        fWalked += 0.1f;
    }
    EXPECT_LT(FlatDistance(pTester->GetMarker(), rRequest.GetPoint(rRequest.GetPointCount() - 1)), 0.6f);
    pTester->StepRun(Step(0.3f));
    EXPECT_LT(FlatDistance(pTester->GetMarker(), rRequest.GetPoint(0)), 0.6f);
    // Drawn with its path: no straight arrow from start to end.
    xCRecordingImRenderer oRenderer;
    pTester->DebugDraw(oRenderer, xCDebugDrawInfo());
    EXPECT_EQ(Calls(oRenderer, "DrawArrow").size(), 1u);
}

TEST(xDetourRequestTestGoTest, WithoutContextOrMeshTheRequestStaysUnavailable)
{
    xCDetourRequestTestGo oTester;
    oTester.Refresh();
    EXPECT_EQ(oTester.GetRequest().GetState(), xSDetourRequestState::NotAvailable);
    xCRecordingImRenderer oRenderer;
    oTester.DebugDraw(oRenderer, xCDebugDrawInfo());
    std::vector<xSDrawCall> const aArrows = Calls(oRenderer, "DrawArrow");
    ASSERT_EQ(aArrows.size(), 2u);
    // The marker's red arrow, then the straight one in the state's colour.
    ExpectNear(aArrows[1].GetPoint(0), xCVec3(-4.85f, 1.2f, -0.05f));
    ExpectNear(aArrows[1].GetPoint(1), xCVec3(-0.9f, 1.2f, 3.8f));
    EXPECT_TRUE(aArrows[1].m_oColor == xSDetourRequestState::GetColor(xSDetourRequestState::NotAvailable));
    // Spheres at the start, the end and the marker; the two yellow boxes.
    EXPECT_EQ(Calls(oRenderer, "DrawSphere").size(), 3u);
    EXPECT_EQ(Calls(oRenderer, "DrawAABox").size(), 2u);
}

TEST(xDetourRequestTestGoTest, NegativeHalfSizesAreRefusedAndMovesCarryThePoints)
{
    xCDetourRequestTestGo oTester;
    for (xCVec3 const& v : {xCVec3(-1.0f, 1.0f, 1.0f), xCVec3(1.0f, -0.5f, 1.0f), xCVec3(1.0f, 1.0f, -2.0f)})
    {
        oTester.Ui_SetExtendMaxStartPoint(v);
        oTester.Ui_SetExtendMaxEndPoint(v);
    }
    EXPECT_EQ(oTester.Ui_GetExtendMaxStartPoint(), xCVec3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(oTester.Ui_GetExtendMaxEndPoint(), xCVec3(1.0f, 1.0f, 1.0f));
    oTester.Ui_SetExtendMaxStartPoint(xCVec3(0.0f, 2.0f, 3.0f));
    EXPECT_EQ(oTester.Ui_GetExtendMaxStartPoint(), xCVec3(0.0f, 2.0f, 3.0f));
    oTester.SetInitialPos(xCVec3(1.0f, 0.0f, 2.0f));
    ExpectNear(oTester.Ui_GetStartPos(), xCVec3(-3.85f, 1.2f, 1.95f));
    ExpectNear(oTester.Ui_GetEndPos(), xCVec3(0.1f, 1.2f, 5.8f));
    oTester.Ui_InvertedStartEndPos();
    ExpectNear(oTester.Ui_GetStartPos(), xCVec3(0.1f, 1.2f, 5.8f));
    EXPECT_EQ(oTester.Ui_GetSegmentMaxLength(), 0u);
}

TEST(xDetourRequestTestGoTest, BothStoredFormsKeepTheSettings)
{
    xCDetourRequestTestGo oTester;
    oTester.m_bStartFromMarker = true;
    oTester.m_afAreaCosts[5] = 4.0f;
    oTester.m_oExcludeFlags.SetFlags(0x04);
    oTester.Ui_SetExtendMaxEndPoint(xCVec3(2.0f, 3.0f, 4.0f));
    xSTestRoundTrip const oTrip = xTestRoundTrip(oTester);
    ASSERT_TRUE(oTrip.m_bText);
    ASSERT_TRUE(oTrip.m_bBinary);
    for (xISerializable const* pCopy : {oTrip.m_pFromText, oTrip.m_pFromBinary})
    {
        xCDetourRequestTestGo const& rCopy = *static_cast<xCDetourRequestTestGo const*>(pCopy);
        EXPECT_TRUE(rCopy.m_bStartFromMarker);
        EXPECT_EQ(rCopy.m_afAreaCosts[5], 4.0f);
        EXPECT_EQ(rCopy.m_oExcludeFlags.GetFlags(), 0x04);
        EXPECT_EQ(rCopy.Ui_GetExtendMaxEndPoint(), xCVec3(2.0f, 3.0f, 4.0f));
    }
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});
}

TEST(xDetourFlagsFindTestGoTest, AFlaglessPolygonSaysNoneAndOffTheMeshNotFound)
{
    // Polygons with none of the six named flags, only a bit above them: the
    // library's filter never finds a polygon whose flags are all clear.
    xSNavTesters oNav;
    oNav.m_oFloor.m_oMesh.ChangeAreaFlagsInBounds(PathTilesBox(3, 3), 0x40, 0xFF, false, false);
    xCDetourFlagsFindTestGo* const pOn = new xCDetourFlagsFindTestGo();
    pOn->SetInitialPos(xCVec3(2.0f, 0.0f, 2.0f));
    xCDetourFlagsFindTestGo* const pOff = new xCDetourFlagsFindTestGo();
    pOff->SetInitialPos(xCVec3(30.0f, 0.0f, 30.0f));
    oNav.m_oLevel.AddGameObject(*pOff);
    oNav.Add(*pOn);
    oNav.m_oScene.m_pScene->GameStart();
    oNav.m_oScene.Frame(1.0f / 30.0f);
    xCDebugDrawInfo oInfo;
    oInfo.m_bSelected = true;
    struct xSCase
    {
        xCDetourFlagsFindTestGo const* m_pTester;
        bool m_bFound;
        char const* m_szText;
    };
    for (xSCase const& rCase : {xSCase{pOn, true, "none"}, xSCase{pOff, false, "not found"}})
    {
        SCOPED_TRACE(rCase.m_szText);
        EXPECT_EQ(rCase.m_pTester->IsFound(), rCase.m_bFound);
        EXPECT_EQ(rCase.m_pTester->m_u8Flags & 0x3F, 0);
        xCRecordingImRenderer oRenderer;
        rCase.m_pTester->DebugDraw(oRenderer, oInfo);
        std::vector<xSDrawCall> const aTexts = Calls(oRenderer, "DrawFacing3dText");
        ASSERT_EQ(aTexts.size(), 2u);
        EXPECT_EQ(aTexts[0].m_sText, rCase.m_szText);
        std::vector<xSDrawCall> const aCorners = Calls(oRenderer, "DrawAABoxCorners");
        EXPECT_EQ(aCorners.size(), rCase.m_bFound ? 0u : 1u);
        if (!aCorners.empty())
        {
            EXPECT_TRUE(aCorners[0].m_oColor == xColors::Red);
        }
    }
    EXPECT_NE(pOn->Ui_GetPolyRef(), 0u);
    oNav.m_oScene.m_pScene->GameStop();
}

TEST(xDetourFlagsFindTestGoTest, FlagsAreNamedAndAnOldRadiusFillsTheHalfExtent)
{
    xSNavTesters oNav(0x05);
    xCDetourFlagsFindTestGo* const pTester = new xCDetourFlagsFindTestGo();
    oNav.Add(*pTester);
    pTester->SetPos(xCVec3(8.0f, 0.0f, 8.0f));
    pTester->SetInitialPos(xCVec3(8.0f, 0.0f, 8.0f));
    ASSERT_TRUE(pTester->IsFound());
    EXPECT_EQ(pTester->m_u8Flags, 0x05);
    xCTString<char> sText;
    pTester->BuildFlagsText(sText);
    EXPECT_STREQ(sText.Sz(), "Flag 0 | Flag 2");
    xCOBox3 oBox;
    pTester->GetWorldOBox(oBox);
    ExpectNear(oBox.m_m4Transform.GetTranslation(), xCVec3(8.0f, 0.0f, 8.0f));
    ExpectNear(oBox.m_b3Box.m_v3Max - oBox.m_b3Box.m_v3Min, xCVec3(2.0f, 2.0f, 2.0f));

    // Minor 0: the mesh, the flags and one radius for the three components.
    xCTestRecordSerializer oLoader(true);
    xCDetourFlagsFindTestGo oSource;
    float fRadius = 2.5f;
    ASSERT_TRUE(oSource.xCPosRotGo::Serialize(oLoader) && oSource.m_pMeshGo.Serialize(oLoader, "") &&
                oLoader.Serialize(oSource.m_u8Flags, "") && oLoader.Serialize(fRadius, ""));
    oLoader.StartLoading();
    xTestLoadEveryClassWithOneAtMinor(oLoader, xCDetourFlagsFindTestGo::c_u32MetaClassId, 0);
    xCDetourFlagsFindTestGo oOld;
    ASSERT_TRUE(oOld.Serialize(oLoader));
    EXPECT_TRUE(oLoader.IsAtEnd());
    EXPECT_EQ(oOld.m_v3HalfExtent, xCVec3(2.5f, 2.5f, 2.5f));
    EXPECT_TRUE(oOld.m_bWDrawPolyWireframe);
}
