// Off-mesh links: a link across a gap carries paths, closing and opening
// it changes them without a rebuild, and the limits of a mesh's links.
#include "Common/Navigation/Detour/xDetourBuildTileMesh.h"
#include "Common/Navigation/Detour/xDetourOffMeshLink.h"
#include "Tests/Navigation/xDetourPathFixtures.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

using namespace xDetourTest;

namespace
{
// Two floors of 4 x 4 tiles split by a gap from z 7 to z 12.
struct xSGapMesh : xSTestTiledMesh
{
    // The 4 x 4 box covers 0 to 19.2 m on x and z. The floors overshoot it on the outer sides, so
    // their only edges inside the grid are the ones at z 7 and z 12. No floor joins them, which
    // leaves a link as the only way across.
    xSGapMesh() : xSTestTiledMesh(PathTilesBox(4, 4))
    {
        m_oBuilder.AddMesh(MakeQuad(-5.0f, -5.0f, 24.0f, 7.0f, 0.0f), 0x01);
        m_oBuilder.AddMesh(MakeQuad(-5.0f, 12.0f, 24.0f, 24.0f, 0.0f), 0x01);
        AddAllTiles();
        m_iInserted = BuildAndInsertAll();
        m_oMesh.m_bEnabled = true;
    }
    // Result of BuildAndInsertAll; SetUp requires it to be above zero, since an empty mesh would
    // make every "no path" check pass for the wrong reason.
    int m_iInserted = 0;
};

class xDetourOffMeshLinkTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_GT(m_oGap.m_iInserted, 0);
        m_oScene.World().RegisterNavMesh(m_oGap.m_oMesh);
        m_pRequest = m_oScene.World().CreateRequest();
        ASSERT_TRUE(m_pRequest->Initialize(m_oGap.m_oMesh));
        // Each end lies 1 m inside its floor: z 6 against the edge at 7, z 13 against the edge at
        // 12. With 4.8 m tiles the ends fall in different tile rows, 4.8 to 9.6 and 9.6 to 14.4.
        m_oLink.SetPositions(xCVec3(5.0f, 0.0f, 6.0f), xCVec3(5.0f, 0.0f, 13.0f));
        // The same flag as the floors, so a profile that may walk the floors may also take the
        // link.
        m_oLink.m_oFlags.SetFlags(0x01);
    }
    void TearDown() override { m_oScene.World().DestroyRequest(*m_pRequest); }

    // Start and end stand on opposite floors, so the result tells whether the link can be used at
    // that moment.
    bool FindAcross() { return m_pRequest->FindPath(m_v3Start, m_v3End, m_oProfile); }

    // Members are destroyed in reverse order, so the link and the scene go before the mesh. Keep
    // the mesh first: a test may end with the link still added, and a destroyed link takes itself
    // out of its mesh.
    xSGapMesh m_oGap;
    xSNavScene m_oScene;
    xCDetourOffMeshLink m_oLink;
    // Created by the scene's world and given back to it in TearDown; the fixture does not delete
    // it.
    xCDetourRequest* m_pRequest = nullptr;
    xCDetourRequestProfile m_oProfile;
    xCVec3 const m_v3Start{5.0f, 0.0f, 2.0f};
    xCVec3 const m_v3End{5.0f, 0.0f, 17.0f};
};
} // namespace

TEST_F(xDetourOffMeshLinkTest, ALinkAcrossTheGapOpensAndClosesWithoutARebuild)
{
    // The baseline: without this failure the later success would not prove that the link carries
    // the path.
    EXPECT_FALSE(FindAcross());
    ASSERT_TRUE(m_oLink.AddToMesh(m_oGap.m_oMesh));
    EXPECT_EQ(m_oLink.m_pNavMesh, &m_oGap.m_oMesh);
    ASSERT_TRUE(FindAcross());
    EXPECT_EQ(m_pRequest->GetState(), xSDetourRequestState::PathFound);
    // Zero serves as "not found". That works because point 0 is the start of the path, which lies
    // on the plain floor at z 2.
    unsigned uLinkPoint = 0;
    for (unsigned i = 0; i < m_pRequest->GetPointCount(); ++i)
        if (m_pRequest->GetSegmentFlags(i) == DT_STRAIGHTPATH_OFFMESH_CONNECTION)
            uLinkPoint = i;
    ASSERT_NE(uLinkPoint, 0u);
    // The tolerance accepts z 5.3 to 6.7, near the link's start, and rules out its far end at z
    // 13.
    EXPECT_NEAR(m_pRequest->GetPoint(uLinkPoint).m_fZ, 6.0f, 0.7f);

    // Taken after AddToMesh, so the comparison below covers only the closing and opening.
    int const iCalls = m_oGap.m_oBuilder.m_iCalls;
    // A closed link reports no flags, and ApplyFlagsToTiles carries that into the built tile,
    // where a polygon without flags is not passable. The link's own flags survive: opening it
    // again needs no new SetFlags.
    m_oLink.m_bOpen = false;
    EXPECT_EQ(m_oLink.GetFlags(), 0);
    EXPECT_EQ(m_oLink.ApplyFlagsToTiles(), 1);
    EXPECT_FALSE(FindAcross());
    EXPECT_EQ(m_pRequest->GetState(), xSDetourRequestState::PathNotFound);
    m_oLink.m_bOpen = true;
    EXPECT_EQ(m_oLink.ApplyFlagsToTiles(), 1);
    EXPECT_TRUE(FindAcross());
    EXPECT_EQ(m_oGap.m_oBuilder.m_iCalls, iCalls);

    // Kind 3 drops the path through the link; a path beside it stays.
    xCDetourRequest oBeside;
    ASSERT_TRUE(oBeside.Initialize(m_oGap.m_oMesh));
    // Both ends are on the south floor, so this path never needs the link.
    ASSERT_TRUE(oBeside.FindPath(xCVec3(2.0f, 0.0f, 2.0f), xCVec3(15.0f, 0.0f, 3.0f), m_oProfile));
    // The request still holds the path found after reopening, so the refresh has something to
    // drop.
    m_oGap.m_oMesh.RefreshRequest(0, xSDetourRequestStateRefresh::OffMeshLinks);
    EXPECT_EQ(m_pRequest->GetPointCount(), 0u);
    EXPECT_NE(oBeside.GetPointCount(), 0u);

    EXPECT_GT(m_oLink.RemoveFromMesh(), 0);
    EXPECT_FALSE(m_oLink.IsAddedToMesh());
    EXPECT_EQ(m_oLink.m_pNavMesh, nullptr);
    EXPECT_FALSE(FindAcross());
    // A link that is on no mesh answers -1 here and in ApplyFlagsToTiles.
    EXPECT_EQ(m_oLink.RemoveFromMesh(), -1);
    EXPECT_EQ(m_oLink.ApplyFlagsToTiles(), -1);
}

TEST_F(xDetourOffMeshLinkTest, RadiiDirectionsAndIdentifiers)
{
    xSDetourMeshLinksInfo oInfo;
    EXPECT_EQ(m_oGap.m_oMesh.GetOffMeshLinksInfo(oInfo), 0);
    // The radius depends on the link's state: 0.5 before it is added, 0.6 once the mesh supplies
    // it, and the link's own 0.8 when m_bUseRadius is set.
    EXPECT_FLOAT_EQ(m_oLink.GetFinalRadius(), 0.5f);
    m_oLink.m_bBidirectional = false;
    ASSERT_TRUE(m_oLink.AddToMesh(m_oGap.m_oMesh));
    EXPECT_FLOAT_EQ(m_oLink.GetFinalRadius(), 0.6f);
    m_oLink.m_bUseRadius = true;
    m_oLink.m_fRadius = 0.8f;
    // The radius was changed after AddToMesh and still shows up, so the info is gathered from the
    // links at the time of the call.
    ASSERT_EQ(m_oGap.m_oMesh.GetOffMeshLinksInfo(oInfo), 1);
    // Zero means one way, from start to end.
    EXPECT_EQ(oInfo.m_au8Dirs[0], 0);
    EXPECT_FLOAT_EQ(oInfo.m_afRadii[0], 0.8f);
    EXPECT_EQ(oInfo.m_au16Flags[0], 0x01);
    EXPECT_EQ(oInfo.m_au8Areas[0], 0x01);
    EXPECT_EQ(oInfo.m_au32UserIds[0], xUInt32(m_oLink.m_iIndex));
    // Each link takes six floats, start then end, so indices 2 and 5 are the two z values.
    EXPECT_FLOAT_EQ(oInfo.m_afVerts[2], 6.0f);
    EXPECT_FLOAT_EQ(oInfo.m_afVerts[5], 13.0f);

    // Identifiers are not reused. If the first was n, the other link gets n + 1, and the same link
    // added again gets n + 2 rather than its old n.
    int const iFirst = m_oLink.m_iIndex;
    m_oLink.RemoveFromMesh();
    xCDetourOffMeshLink oOther;
    oOther.SetPositions(xCVec3(8.0f, 0.0f, 6.0f), xCVec3(8.0f, 0.0f, 13.0f));
    ASSERT_TRUE(oOther.AddToMesh(m_oGap.m_oMesh));
    EXPECT_EQ(oOther.m_iIndex, iFirst + 1);
    ASSERT_TRUE(m_oLink.AddToMesh(m_oGap.m_oMesh));
    EXPECT_EQ(m_oLink.m_iIndex, iFirst + 2);
}

TEST_F(xDetourOffMeshLinkTest, LinksOutsideTheGridOrBeyondTheLimitAreNotAdded)
{
    float const fNan = std::numeric_limits<float>::quiet_NaN();
    struct xSCase
    {
        char const* m_szName;
        xCVec3 m_v3End;
    };
    // The grid ends at 19.2 on x and begins at 0 on z. The last case matters because comparisons
    // with NaN are false, so a check that only looks for "too small" or "too large" would let it
    // through.
    for (xSCase const& c : {xSCase{"end beyond x", xCVec3(30.0f, 0.0f, 13.0f)},
                            xSCase{"end before z", xCVec3(5.0f, 0.0f, -10.0f)},
                            xSCase{"end not a number", xCVec3(fNan, 0.0f, 13.0f)}})
    {
        SCOPED_TRACE(c.m_szName);
        xCDetourOffMeshLink oLink;
        oLink.SetPositions(xCVec3(5.0f, 0.0f, 6.0f), c.m_v3End);
        EXPECT_FALSE(oLink.IsInGrid(m_oGap.m_oMesh));
        EXPECT_FALSE(oLink.AddToMesh(m_oGap.m_oMesh));
        EXPECT_EQ(oLink.m_iIndex, -1);
    }
    EXPECT_TRUE(m_oLink.IsInGrid(m_oGap.m_oMesh));

    // The mesh refers to its links by pointer, so each one is allocated separately and keeps its
    // address while the vector grows.
    std::vector<std::unique_ptr<xCDetourOffMeshLink>> vLinks;
    while (m_oGap.m_oMesh.CanAddOffMeshLink())
    {
        vLinks.push_back(std::make_unique<xCDetourOffMeshLink>());
        // All links share one place: the limit counts links, and duplicates are accepted.
        vLinks.back()->SetPositions(xCVec3(5.0f, 0.0f, 6.0f), xCVec3(5.0f, 0.0f, 13.0f));
        ASSERT_TRUE(m_oGap.m_oMesh.AddOffMeshLink(*vLinks.back()));
    }
    EXPECT_EQ(vLinks.size(), 256u);
    // Shows that a refused link costs no tile build.
    int const iCalls = m_oGap.m_oBuilder.m_iCalls;
    EXPECT_FALSE(m_oLink.AddToMesh(m_oGap.m_oMesh));
    EXPECT_EQ(m_oLink.m_iIndex, -1);
    EXPECT_EQ(m_oGap.m_oBuilder.m_iCalls, iCalls);
    // A destroyed link leaves the mesh.
    vLinks.pop_back();
    // Down from 256 links to 255, so there is room for one again.
    EXPECT_TRUE(m_oGap.m_oMesh.CanAddOffMeshLink());
}

TEST(xDetourOffMeshLinkStoreTest, StoredFormKeepsTheLinkAndALoadedLinkIsOpen)
{
    xCDetourOffMeshLink oLink;
    oLink.SetPositions(xCVec3(1.0f, 2.0f, 3.0f), xCVec3(4.0f, 5.0f, 6.0f));
    oLink.m_fRadius = 0.75f;
    oLink.m_bUseRadius = true;
    oLink.m_bBidirectional = false;
    // Closed before saving, yet expected open after loading: the open state is not carried over,
    // while the identifier 7 is.
    oLink.m_bOpen = false;
    oLink.m_iIndex = 7;
    oLink.m_oFlags.SetFlags(0x05);
    xSTestRoundTrip const oTrip = xTestRoundTrip(oLink);
    ASSERT_TRUE(oTrip.m_bText);
    ASSERT_TRUE(oTrip.m_bBinary);
    for (xISerializable* pLoaded : {oTrip.m_pFromText, oTrip.m_pFromBinary})
    {
        auto const& r = static_cast<xCDetourOffMeshLink const&>(*pLoaded);
        ExpectNear(r.m_v3StartPosition, oLink.m_v3StartPosition);
        ExpectNear(r.m_v3EndPosition, oLink.m_v3EndPosition);
        EXPECT_FLOAT_EQ(r.m_fRadius, 0.75f);
        EXPECT_TRUE(r.m_bUseRadius);
        EXPECT_FALSE(r.m_bBidirectional);
        EXPECT_TRUE(r.m_bOpen);
        EXPECT_EQ(r.m_iIndex, 7);
        EXPECT_EQ(r.m_oFlags.GetFlags(), 0x05);
        EXPECT_EQ(r.m_pNavMesh, nullptr);
    }
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});
    // This looks at the mesh and not at the identifier, so it holds although m_iIndex is still 7.
    EXPECT_TRUE(_xCDetourOffMeshLink_IsFreeFromMesh(oLink));
    // An identifier means added: the radius is then the mesh's business.
    EXPECT_FALSE(_xCDetourOffMeshLink_IsRadiusEnables(oLink));
    oLink.m_iIndex = -1;
    EXPECT_TRUE(_xCDetourOffMeshLink_IsRadiusEnables(oLink));
    oLink.m_bUseRadius = false;
    EXPECT_FALSE(_xCDetourOffMeshLink_IsRadiusEnables(oLink));
}

TEST_F(xDetourOffMeshLinkTest, LinksComeBackInsideTheirSavedMesh)
{
    ASSERT_TRUE(m_oLink.AddToMesh(m_oGap.m_oMesh));
    xSTestRoundTrip const oTrip = xTestRoundTrip(m_oGap.m_oMesh);
    ASSERT_TRUE(oTrip.m_bText);
    ASSERT_TRUE(oTrip.m_bBinary);
    for (xISerializable* pObject : {oTrip.m_pFromText, oTrip.m_pFromBinary})
    {
        auto& rLoaded = static_cast<xCDetourNavMeshByTiles&>(*pObject);
        // These two calls complete the load before the links are examined. A link loaded alone has
        // no mesh pointer; here it must point to the loaded mesh, not to the one that was saved.
        rLoaded.RefreshConfig();
        rLoaded.InitForLoad();
        ASSERT_EQ(rLoaded.m_vpOffMeshLinks.GetCount(), 1u);
        xCDetourOffMeshLink const* pLink = rLoaded.GetOffMeshLink(0);
        ASSERT_NE(pLink, nullptr);
        EXPECT_EQ(pLink->m_pNavMesh, &rLoaded);
        EXPECT_EQ(pLink->m_iIndex, m_oLink.m_iIndex);
        EXPECT_TRUE(pLink->m_bOpen);
        // The counter is stored too, so links added after a load do not repeat identifiers already
        // in use.
        EXPECT_EQ(rLoaded.m_uNextOffMeshLinkId, m_oGap.m_oMesh.m_uNextOffMeshLinkId);
        xSDetourMeshLinksInfo oInfo;
        EXPECT_EQ(rLoaded.GetOffMeshLinksInfo(oInfo), 1);
    }
    // The loaded meshes free the links they were read with.
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});
    // Freeing the copies must leave the original link on its own mesh.
    EXPECT_EQ(m_oLink.m_pNavMesh, &m_oGap.m_oMesh);
}

TEST(xDetourOffMeshLinkStoreTest, OlderMinorsLoadWithTheirDefaults)
{
    // Builds a complete saved text around one link; only the class version and the object's body
    // vary, and the version decides which fields the body must hold.
    auto const Text = [](char const* version, char const* body) {
        return std::string("//XPROJECT xCTextSaver\n//V1.12\n//FLAGS=0\n*Classes=2\n*Class0=xISerializable[1941868](1.0)\n"
                           "*Class1=xCDetourOffMeshLink[23044555](") +
               version + ")<[1941868]\n*Objects=1\n*SingleObject0=C1\nSingleObject0=C1\n{\n" + body +
               "}\nObject Vector=C0\n{\nu|Vector.Length=1\nVector[0]=&0\n}\n";
    };
    // Start (1, 2, 3), then end (4, 5, 6), the part that all three versions share.
    char const* const szPositions = "f|=1\nf|=2\nf|=3\nf|=4\nf|=5\nf|=6\n";
    struct xSCase
    {
        char const* m_szName;
        std::string m_sText;
        int m_iIndex;
        float m_fRadius;
        bool m_bBidirectional;
        xUInt8 m_u8Flags;
    };
    // The leading 9 of minors 0 and 1 is discarded, leaving -1, while the leading 4 of minor 5
    // becomes the identifier. In minor 0 the flags 261 are 0x105, of which the low byte 0x05
    // remains. In the later two, the second "b" value is the direction: 0 gives one way, 1 both
    // ways.
    for (xSCase const& c :
         {xSCase{"minor 0: flags as an int, no radius", Text("1.0", (std::string("i|=9\n") + szPositions + "i|=261\n=NULL\n").c_str()),
                 -1, 0.5f, true, 0x05},
          xSCase{"minor 1: a dropped int, then radius and flag set",
                 Text("1.1", (std::string("i|=9\n") + szPositions + "=NULL\nf|=0.25\nb|=1\nb|=0\nu|=1\nuc|=3\nuc|=0\n").c_str()),
                 -1, 0.25f, false, 0x03},
          xSCase{"minor 5", Text("1.5", (std::string("u|=4\n") + szPositions + "=NULL\nf|=0.75\nb|=0\nb|=1\nu|=1\nuc|=2\nuc|=0\n").c_str()),
                 4, 0.75f, true, 0x02}})
    {
        SCOPED_TRACE(c.m_szName);
        xISerializable* pLoaded = nullptr;
        ASSERT_TRUE(xISerializable::PasteFromString(xCTString<char>(c.m_sText.c_str()), pLoaded));
        // A checked cast, because the text itself names the class to create.
        auto const* const pLink = dynamic_cast<xCDetourOffMeshLink const*>(pLoaded);
        ASSERT_NE(pLink, nullptr);
        ExpectNear(pLink->m_v3StartPosition, xCVec3(1.0f, 2.0f, 3.0f));
        ExpectNear(pLink->m_v3EndPosition, xCVec3(4.0f, 5.0f, 6.0f));
        EXPECT_EQ(pLink->m_iIndex, c.m_iIndex);
        EXPECT_FLOAT_EQ(pLink->m_fRadius, c.m_fRadius);
        EXPECT_EQ(pLink->m_bBidirectional, c.m_bBidirectional);
        EXPECT_EQ(pLink->m_oFlags.GetFlags(), c.m_u8Flags);
        EXPECT_TRUE(pLink->m_bOpen);
        xTestDestroyObjects({pLoaded});
    }
}
