// Light zones: the record's pushes and repel modes, the placed object's
// activation in its scene's list, its moves, its stored form and its state.
#include "Common/Basis/Serialization/xClassInfo.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/World/xKmLightZoneGo.h"
#include "Tests/KmGame/World/xKmTestExtents.h"
#include "Tests/KmGame/xKmRouteTestSupport.h"

#include <cmath>
#include <string>
#include <list>
#include <memory>
#include <random>
#include <vector>

namespace
{
class xCKmLightZoneTest : public xCKmRouteTest
{
protected:
    void SetUp() override
    {
        xCKmRouteTest::SetUp();
        m_pScene = std::make_unique<xCKmGameScene>();
    }
    void TearDown() override
    {
        m_vpZones.clear();
        m_pScene.reset();
        xCKmRouteTest::TearDown();
    }
    xCKmLightZoneGo& AddZone()
    {
        m_vpZones.push_back(std::make_unique<xCKmLightZoneGo>());
        m_vpZones.back()->_SetScene(m_pScene.get());
        return *m_vpZones.back();
    }
    void Advance(float seconds)
    {
        xSTime oStep;
        oStep.m_fDelta = seconds;
        m_pScene->GameUpdate(oStep);
    }
    std::vector<xIKmSceneLightZone const*> Walk() const
    {
        std::vector<xIKmSceneLightZone const*> vOut;
        for (xIKmSceneLightZone const* p = m_pScene->GetLightZones().GetFirst(); p; p = p->GetNextInScene())
            vOut.push_back(p);
        return vOut;
    }

    std::unique_ptr<xCKmGameScene> m_pScene;
    std::vector<std::unique_ptr<xCKmLightZoneGo>> m_vpZones;
};

// The state as a file of that minor holds it: the header's minor lowered
// and the fields of later minors left out (position and rotation from 1,
// the saved flag from 2).
bool RoundTripWithMinor(xCKmLightZoneGoState const& state, xCKmLightZoneGoState& out, xUInt16 minor)
{
    xCTString<char> sText;
    if (!xISerializable::CopyToString(state, sText))
        return false;
    std::string s(sText.Sz());
    std::string const sHeader = "xCKmLightZoneGoState[5634](1.2)";
    std::size_t const uHeader = s.find(sHeader);
    std::size_t const uBody = s.find("SingleObject0=C1\n{\n");
    if (uHeader == std::string::npos || uBody == std::string::npos)
        return false;
    s.replace(uHeader, sHeader.size(), "xCKmLightZoneGoState[5634](1." + std::to_string(minor) + ")");
    // Visibility and activation, then 7 floats of place, then the flag.
    std::size_t const uKept = minor == 0 ? 2u : minor == 1 ? 9u : 10u;
    std::size_t uAt = s.find("{\n", s.find("SingleObject0=C1\n{\n")) + 2;
    for (std::size_t i = 0; i < uKept; ++i)
        uAt = s.find('\n', uAt) + 1;
    s.erase(uAt, s.find('}', uAt) - uAt);
    xISerializable* pLoaded = nullptr;
    if (!xISerializable::PasteFromString(xCTString<char>(s.c_str()), pLoaded) || !pLoaded)
        return false;
    out = *static_cast<xCKmLightZoneGoState*>(pLoaded);
    pLoaded->GetMetaClass()->DestroyObject(pLoaded);
    return true;
}

xCKmLightZone MakeZone(xCExtentUnion const& extent, xCVec3 const& at)
{
    xCKmLightZone oZone;
    oZone.m_oExtent.m_oExtent = extent;
    oZone.m_oExtent.m_m4Transform = xCMatrix4::Identity;
    oZone.m_oExtent.m_m4Transform.SetTranslation(at);
    return oZone;
}
// Every point of a grid around at that a zone of each kind of extent, turned
// and moved there, holds or pushes within the margin, handed to check (which
// returns false to stop); the count of points reached is checked too.
template <typename TCheck>
void ForEachReachedPointOfEachExtent(xCVec3 const& at, float margin, TCheck check)
{
    auto const aCases = xKmTestExtents();
    for (xSKmTestExtent const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_szName);
        xCKmLightZone oZone = MakeZone(rCase.m_oExtent, at);
        oZone.m_oExtent.m_m4Transform.SetOrientation(xCQuaternion(0.0f, std::sin(0.4f), 0.0f, std::cos(0.4f)));
        unsigned uHeld = 0;
        for (float x = -3.0f; x <= 3.0f; x += 0.1f)
            for (float y = -3.0f; y <= 3.0f; y += 0.25f)
                for (float z = -3.0f; z <= 3.0f; z += 0.1f)
                {
                    xCVec3 const vPoint = at + xCVec3(x, y, z);
                    xCVec3 vPushed = vPoint;
                    // The cone's penetration can answer 0 rather than a distance
                    // far outside it (a corner of this grid): only what it holds counts.
                    bool const bReached = oZone.ContainsPosition(vPoint) ||
                                          (rCase.m_oExtent.GetKind() != xSExtent::eCone &&
                                           oZone.RepelPosition(vPushed, margin) > 0.0f);
                    uHeld += bReached;
                    if (bReached && !check(oZone, vPoint))
                        return;
                }
        EXPECT_GT(uHeld, 100u);
    }
}
} // namespace

TEST_F(xCKmLightZoneTest, ActivationsKeepTheScenesListInStepWithAModel)
{
    for (int i = 0; i < 10; ++i)
        AddZone();
    std::list<xIKmSceneLightZone const*> lModel;
    std::mt19937 oRandom(7);
    for (int i = 0; i < 1000; ++i)
    {
        xCKmLightZoneGo& rZone = *m_vpZones[oRandom() % m_vpZones.size()];
        bool const bOn = (oRandom() & 1) != 0;
        bool const bWasActive = rZone.Sc_IsActive();
        rZone.Sc_SetActive(bOn);
        if (bOn && !bWasActive)
            lModel.push_front(&rZone.GetZone());
        else if (!bOn && bWasActive)
            lModel.remove(&rZone.GetZone());
        ASSERT_EQ(m_pScene->GetLightZones().GetCount(), lModel.size());
        ASSERT_EQ(Walk(), std::vector<xIKmSceneLightZone const*>(lModel.begin(), lModel.end()));
        ASSERT_EQ(m_pScene->GetLightZones().GetLast(), lModel.empty() ? nullptr : lModel.back());
        ASSERT_EQ(rZone.GetZone().IsActive(), rZone.Sc_IsActive());
    }
    for (auto& pZone : m_vpZones)
        pZone->Sc_Deactivate();
    EXPECT_EQ(m_pScene->GetLightZones().GetCount(), 0u);
    EXPECT_EQ(m_pScene->GetLightZones().GetFirst(), nullptr);
    EXPECT_EQ(m_pScene->GetLightZones().GetLast(), nullptr);
}

TEST_F(xCKmLightZoneTest, ToggleTwiceMovesAZoneToTheFrontAndRepeatsChangeNothing)
{
    xCKmLightZoneGo& rA = AddZone();
    xCKmLightZoneGo& rB = AddZone();
    rA.Sc_Activate();
    rB.Sc_Activate();
    rB.Sc_Activate();
    EXPECT_EQ(Walk(), (std::vector<xIKmSceneLightZone const*>{&rB.GetZone(), &rA.GetZone()}));
    rA.Sc_Toggle();
    EXPECT_FALSE(rA.Sc_IsActive());
    rA.Sc_Toggle();
    EXPECT_EQ(Walk(), (std::vector<xIKmSceneLightZone const*>{&rA.GetZone(), &rB.GetZone()}));
    rB.Sc_Deactivate();
    rB.Sc_Deactivate();
    EXPECT_EQ(Walk(), (std::vector<xIKmSceneLightZone const*>{&rA.GetZone()}));
    // A zone destroyed while active leaves the list.
    m_vpZones.clear();
    EXPECT_EQ(m_pScene->GetLightZones().GetCount(), 0u);
}

TEST_F(xCKmLightZoneTest, PushesMoveXAndZByDepthPlusMarginAndNeverTheHeight)
{
    float const fMargin = 0.2f;
    struct xSCase
    {
        char const* m_szName;
        xCExtentUnion m_oExtent;
        xCVec3 m_vPoint;
        xCVec3 m_vExpected;
        bool m_bPushed;
    };
    // A box of half sizes (1, 1, 2) and a sphere of radius 1, both at the origin.
    xCExtentUnion const oBox(xCVec3(1.0f, 1.0f, 2.0f));
    xCExtentUnion const oSphere(1.0f);
    xSCase const aCases[] = {
        {"box inside, near +x", oBox, xCVec3(0.7f, 0.0f, 0.0f), xCVec3(1.2f, 0.0f, 0.0f), true},
        {"box outside within the margin", oBox, xCVec3(0.0f, 0.3f, -2.1f), xCVec3(0.0f, 0.3f, -2.2f), true},
        {"box outside beyond the margin", oBox, xCVec3(1.5f, 0.0f, 0.0f), xCVec3(1.5f, 0.0f, 0.0f), false},
        {"box under its ceiling", oBox, xCVec3(0.0f, 0.9f, 0.0f), xCVec3(0.0f, 0.9f, 0.0f), true},
        {"sphere inside, diagonal", oSphere, xCVec3(0.3f, 0.0f, 0.4f), xCVec3(0.72f, 0.0f, 0.96f), true},
        {"sphere inside, raised", oSphere, xCVec3(0.0f, 0.6f, 0.8f * 0.5f), xCVec3(0.0f, 0.6f, 0.4f + (1.2f - std::sqrt(0.52f)) * 0.4f / std::sqrt(0.52f)), true},
        {"sphere outside beyond the margin", oSphere, xCVec3(0.0f, 0.0f, 1.3f), xCVec3(0.0f, 0.0f, 1.3f), false},
    };
    for (xSCase const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_szName);
        xCKmLightZone const oZone = MakeZone(rCase.m_oExtent, xCVec3::Null);
        xCVec3 vPoint = rCase.m_vPoint;
        float const fPush = oZone.RepelPosition(vPoint, fMargin);
        EXPECT_EQ(fPush > 0.0f, rCase.m_bPushed);
        EXPECT_NEAR(vPoint.m_fX, rCase.m_vExpected.m_fX, 1e-4f);
        EXPECT_FLOAT_EQ(vPoint.m_fY, rCase.m_vPoint.m_fY);
        EXPECT_NEAR(vPoint.m_fZ, rCase.m_vExpected.m_fZ, 1e-4f);
    }
}

TEST_F(xCKmLightZoneTest, TheStillModeRepelsOnlyAFifthOfASecondAfterTheLastMove)
{
    xCKmLightZoneGo& rZone = AddZone();
    rZone.GrabZone().m_oExtent.m_oExtent.SetSphere(1.0f);
    rZone.GameStart();
    ASSERT_EQ(rZone.GetZone().m_eRepelMode, xCKmLightZone::eRepelWhenStill);
    for (int i = 1; i <= 30; ++i)
    {
        Advance(1.0f / 30.0f);
        rZone.SetPos(xCVec3(0.02f * float(i), 0.0f, 0.0f));
        ASSERT_FALSE(rZone.GetZone().GetRepelActive(m_pScene->GetGameTime().m_fTotal)) << i;
    }
    float const fMoved = m_pScene->GetGameTime().m_fTotal;
    // Steps of 0.005 are no moves: the time of the last move stays.
    for (int i = 1; i <= 7; ++i)
    {
        Advance(1.0f / 30.0f);
        rZone.SetPos(rZone.GetPos() + xCVec3(0.005f, 0.0f, 0.0f));
    }
    float const fNow = m_pScene->GetGameTime().m_fTotal;
    EXPECT_FLOAT_EQ(rZone.GetZone().m_fLastMoveTime, fMoved);
    EXPECT_TRUE(rZone.GetZone().GetRepelActive(fNow));
    EXPECT_FALSE(rZone.GetZone().GetRepelActive(fMoved + 0.19f));
    // A turn alone does not hold the repulsion back.
    rZone.SetRot(xCQuaternion(0.0f, 0.7071068f, 0.0f, 0.7071068f));
    EXPECT_TRUE(rZone.GetZone().GetRepelActive(fNow));
    // The scene pushes through the active zones.
    xCVec3 const vPushed =
        m_pScene->RepelPositionFromLightZones(rZone.GetPos() + xCVec3(0.5f, 0.0f, 0.0f), 0.2f);
    EXPECT_NEAR(vPushed.m_fX, rZone.GetPos().m_fX + 1.2f, 1e-4f);
    rZone.GameStop();
    EXPECT_FALSE(rZone.Sc_IsActive());
    EXPECT_FALSE(rZone.GetZone().GetRepelActive(fNow));
}

TEST_F(xCKmLightZoneTest, RepelModesAndEnabledFlag)
{
    xCKmLightZone oZone = MakeZone(xCExtentUnion(1.0f), xCVec3::Null);
    oZone.m_fLastMoveTime = 1.0f;
    struct xSCase
    {
        int m_iMode;
        bool m_bEnabled;
        float m_fTime;
        bool m_bActive;
    };
    xSCase const aCases[] = {{0, true, 5.0f, false}, {1, true, 1.0f, true},  {1, false, 5.0f, false},
                             {2, true, 1.1f, false}, {2, true, 1.2f, true},  {2, false, 5.0f, false},
                             {7, true, 0.0f, true}};
    for (xSCase const& rCase : aCases)
    {
        oZone.m_eRepelMode = rCase.m_iMode;
        oZone.m_bEnabled = rCase.m_bEnabled;
        EXPECT_EQ(oZone.GetRepelActive(rCase.m_fTime), rCase.m_bActive) << rCase.m_iMode << " " << rCase.m_fTime;
    }
}

TEST_F(xCKmLightZoneTest, StartNormalisesTheAxesAndPicksTheRepelMode)
{
    // Level data may place a zone by a scaled matrix.
    struct xCScaledZone : xCKmLightZoneGo
    {
        using xCMatrixGo::m_m4Initial;
    } rZone;
    rZone._SetScene(m_pScene.get());
    xCMatrix4 oMatrix = xCMatrix4::Identity;
    oMatrix.SetRow(0, xCVec3(2.0f, 0.0f, 0.0f));
    oMatrix.SetRow(1, xCVec3(0.0f, 0.0f, 0.0f));
    oMatrix.SetTranslation(xCVec3(5.0f, 0.0f, 0.0f));
    rZone.m_m4Initial = oMatrix;
    rZone.m_bDoNotRepelWhenMoving = false;
    rZone.m_bInitiallyActive = false;
    rZone.GrabZone().m_oExtent.m_oExtent.SetSphere(1.0f);
    rZone.GameStart();
    xCMatrix4 const& rTransform = rZone.GetZone().m_oExtent.m_m4Transform;
    EXPECT_FLOAT_EQ(rTransform.GetRow(0).m_fX, 1.0f);
    // A row of no length keeps the unit axis.
    EXPECT_FLOAT_EQ(rTransform.GetRow(1).m_fY, 1.0f);
    EXPECT_EQ(rZone.GetZone().m_eRepelMode, xCKmLightZone::eRepelAlways);
    EXPECT_FALSE(rZone.Sc_IsActive());
    EXPECT_FALSE(rZone.GetZone().ContainsPosition(xCVec3(5.5f, 0.0f, 0.0f)));
    rZone.Sc_Activate();
    EXPECT_TRUE(m_pScene->IsPositionInAnyLightZone(xCVec3(5.5f, 0.0f, 0.0f)));
    EXPECT_FALSE(m_pScene->IsPositionInAnyLightZone(xCVec3(3.5f, 0.0f, 0.0f)));
    rZone.GameStop();
}

TEST_F(xCKmLightZoneTest, SavedStatesRestoreByTheirMinor)
{
    xCKmLightZoneGo& rZone = AddZone();
    rZone.SetInitialPos(xCVec3(1.0f, 0.0f, 0.0f));
    rZone.m_bInitiallyActive = false;
    rZone.GameStart();

    xCKmLightZoneGoState oUnmoved;
    rZone.SaveGoState(oUnmoved);
    EXPECT_FALSE(oUnmoved.m_bSavedPosRot);
    EXPECT_FALSE(oUnmoved.m_bActive);

    rZone.SetPos(xCVec3(3.0f, 0.0f, 0.0f));
    rZone.Sc_Activate();
    xCKmLightZoneGoState oMoved;
    rZone.SaveGoState(oMoved);
    EXPECT_TRUE(oMoved.m_bSavedPosRot);
    EXPECT_TRUE(oMoved.m_bActive);
    EXPECT_FLOAT_EQ(oMoved.m_v3CurPos.m_fX, 3.0f);

    struct xSCase
    {
        xUInt16 m_uMinor;
        float m_fRestoredX;
    };
    // Minor 0 restores visibility and activation only; 1 and 2 also the place.
    for (xSCase const& rCase : {xSCase{0, 1.0f}, xSCase{1, 3.0f}, xSCase{2, 3.0f}})
    {
        SCOPED_TRACE(rCase.m_uMinor);
        rZone.SetPos(xCVec3(1.0f, 0.0f, 0.0f));
        rZone.Sc_Deactivate();
        rZone.SetVisible(true);
        xCKmLightZoneGoState oState = oMoved;
        oState.m_bVisible = false;
        xCKmLightZoneGoState oLoaded;
        ASSERT_TRUE(RoundTripWithMinor(oState, oLoaded, rCase.m_uMinor));
        rZone.LoadGoState(oLoaded);
        EXPECT_FLOAT_EQ(rZone.GetPos().m_fX, rCase.m_fRestoredX);
        EXPECT_FALSE(rZone.IsVisible());
        EXPECT_TRUE(rZone.Sc_IsActive());
    }
    rZone.GameStop();
}

TEST_F(xCKmLightZoneTest, OldFilesKeepTheIdentityTurnAndTheStillMode)
{
    xCKmLightZoneGo& rZone = AddZone();
    rZone.m_qCurRot = xCQuaternion(0.0f, 0.7071068f, 0.0f, 0.7071068f);
    rZone.m_bDoNotRepelWhenMoving = false;
    rZone.GrabZone().m_fSanityFlow = -2.0f;
    xCTString<char> sText;
    ASSERT_TRUE(xISerializable::CopyToString(rZone, sText));
    std::string const sCurrent(sText.Sz());
    std::string const sHeader = "xCKmLightZoneGo[46002342](1.2)";
    // The body ends with the flow, the start flag, the turn and the still flag.
    std::string const sTail = "f|=-2\nb|=1\nf|=0\nf|=0.707106829\nf|=0\nf|=0.707106829\nb|=0\n}";
    ASSERT_NE(sCurrent.find(sHeader), std::string::npos);
    ASSERT_NE(sCurrent.find(sTail), std::string::npos) << sCurrent;
    struct xSCase
    {
        unsigned m_uMinor;
        char const* m_szTail;
        bool m_bTurned;
    };
    xSCase const aCases[] = {{0, "f|=-2\nb|=1\n}", false},
                             {1, "f|=-2\nb|=1\nf|=0\nf|=0.707106829\nf|=0\nf|=0.707106829\n}", true}};
    for (xSCase const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_uMinor);
        std::string s = sCurrent;
        s.replace(s.find(sHeader), sHeader.size(), "xCKmLightZoneGo[46002342](1." + std::to_string(rCase.m_uMinor) + ")");
        s.replace(s.find(sTail), sTail.size(), rCase.m_szTail);
        xISerializable* pLoaded = nullptr;
        ASSERT_TRUE(xISerializable::PasteFromString(xCTString<char>(s.c_str()), pLoaded));
        auto* const pZone = static_cast<xCKmLightZoneGo*>(pLoaded);
        EXPECT_FLOAT_EQ(pZone->GetZone().m_fSanityFlow, -2.0f);
        EXPECT_TRUE(pZone->m_bDoNotRepelWhenMoving);
        EXPECT_FLOAT_EQ(pZone->GetRot().m_fW, rCase.m_bTurned ? 0.7071068f : 1.0f);
        pLoaded->GetMetaClass()->DestroyObject(pLoaded);
    }
}

// The spheres the scene skips far zones by: every point a zone holds, or
// pushes within the margin, lies within its sphere and the margin, for each
// kind of extent in a turned and moved frame.
TEST_F(xCKmLightZoneTest, ABoundingSphereHoldsWhatItsZoneHoldsOrPushes)
{
    float const fMargin = 0.2f;
    ForEachReachedPointOfEachExtent(xCVec3(3.0f, 0.5f, -2.0f), fMargin, [&](xCKmLightZone const& zone, xCVec3 const& p) {
        xCVec3 vCenter;
        float const fRadius = zone.GetBoundingSphere(vCenter);
        EXPECT_GT(fRadius, 0.0f);
        EXPECT_LE((p - vCenter).GetNorm(), fRadius + fMargin + 1e-4f) << p.m_fX << " " << p.m_fY << " " << p.m_fZ;
        return fRadius > 0.0f && (p - vCenter).GetNorm() <= fRadius + fMargin + 1e-4f;
    });
}

// The scene gathers the spheres once per scene time; a zone that comes,
// goes or moves in between is seen where it is at once.
TEST_F(xCKmLightZoneTest, TheScenesSpheresFollowZonesThatComeGoAndMoveWithinAFrame)
{
    xCKmLightZoneGo& rNear = AddZone();
    rNear.GrabZone().m_oExtent.m_oExtent.SetSphere(1.0f);
    rNear.GameStart();
    rNear.Sc_Activate();
    xCVec3 const vFar(10.0f, 0.0f, 0.0f);
    EXPECT_TRUE(m_pScene->IsPositionInAnyLightZone(xCVec3::Null));
    EXPECT_FALSE(m_pScene->IsPositionInAnyLightZone(vFar));
    rNear.SetPos(vFar);
    EXPECT_TRUE(m_pScene->IsPositionInAnyLightZone(vFar));
    EXPECT_FALSE(m_pScene->IsPositionInAnyLightZone(xCVec3::Null));
    xCKmLightZoneGo& rSecond = AddZone();
    rSecond.GrabZone().m_oExtent.m_oExtent.SetSphere(1.0f);
    rSecond.GameStart();
    rSecond.Sc_Activate();
    EXPECT_TRUE(m_pScene->IsPositionInAnyLightZone(xCVec3::Null));
    rSecond.Sc_Deactivate();
    EXPECT_FALSE(m_pScene->IsPositionInAnyLightZone(xCVec3::Null));
    rNear.GameStop();
    rSecond.GameStop();
}

// The boxes the scene keeps: every point a zone holds, or pushes within the
// margin, lies within its box and the margin, for each kind of extent in a
// turned and moved frame; a frame that is not a pure turn bounds nothing.
TEST_F(xCKmLightZoneTest, ABoundingBoxHoldsWhatItsZoneHoldsOrPushes)
{
    float const fMargin = 0.2f;
    xCVec3 const vAt(3.0f, 0.5f, -2.0f);
    ForEachReachedPointOfEachExtent(vAt, fMargin, [&](xCKmLightZone const& zone, xCVec3 const& p) {
        xCBox3 oBox;
        EXPECT_TRUE(zone.GetBoundingBox(oBox));
        xCVec3 const vLow = p - oBox.m_v3Min, vHigh = oBox.m_v3Max - p;
        float const fSlack = -fMargin - 1e-4f;
        bool const bInside = vLow.m_fX >= fSlack && vLow.m_fY >= fSlack && vLow.m_fZ >= fSlack &&
                             vHigh.m_fX >= fSlack && vHigh.m_fY >= fSlack && vHigh.m_fZ >= fSlack;
        EXPECT_TRUE(bInside) << p.m_fX << " " << p.m_fY << " " << p.m_fZ;
        return bInside;
    });
    xCKmLightZone oSqueezed = MakeZone(xCExtentUnion(1.0f), vAt);
    oSqueezed.m_oExtent.m_m4Transform.SetRow(0, xCVec3(0.5f, 0.0f, 0.0f));
    xCBox3 oBox;
    EXPECT_FALSE(oSqueezed.GetBoundingBox(oBox));
}

// The scene's boxes follow zones that join, leave, move, turn, grow or are
// destroyed while registered, seen at once within one scene time and after
// later ones; a record without a box is bounded by its sphere or asked.
TEST_F(xCKmLightZoneTest, TheScenesBoxesFollowZonesThatComeGoMoveOrDieAtOnce)
{
    auto const lit = [&](xCVec3 const& p) { return m_pScene->IsPositionInAnyLightZone(p); };
    auto const pushed = [&](xCVec3 const& p) { return m_pScene->RepelPositionFromLightZones(p, 0.2f) != p; };
    xCKmLightZoneGo& rZone = AddZone();
    rZone.GrabZone().m_oExtent.m_oExtent = xCExtentUnion(xCVec3(2.0f, 0.5f, 0.5f));
    rZone.m_bDoNotRepelWhenMoving = false;
    rZone.GameStart();
    ASSERT_TRUE(rZone.Sc_IsActive());
    xCVec3 const vFar(10.0f, 0.0f, 0.0f);
    EXPECT_TRUE(lit(xCVec3(1.5f, 0.0f, 0.0f)));
    EXPECT_FALSE(lit(vFar));
    rZone.SetPos(vFar);
    EXPECT_FALSE(lit(xCVec3(1.5f, 0.0f, 0.0f)));
    EXPECT_TRUE(lit(xCVec3(11.5f, 0.0f, 0.0f)));
    EXPECT_TRUE(pushed(xCVec3(11.5f, 0.0f, 0.6f)));
    // A quarter turn about y swaps the footprint's axes.
    rZone.SetRot(xCQuaternion(0.0f, 0.7071068f, 0.0f, 0.7071068f));
    EXPECT_FALSE(lit(xCVec3(11.5f, 0.0f, 0.0f)));
    EXPECT_FALSE(pushed(xCVec3(11.5f, 0.0f, 0.6f)));
    EXPECT_TRUE(lit(xCVec3(10.0f, 0.0f, 1.5f)));
    Advance(0.1f);
    rZone.Scale(xCVec3(2.0f, 2.0f, 2.0f));
    EXPECT_TRUE(lit(xCVec3(10.0f, 0.0f, 3.5f)));
    // Leaving and joining again, later in the game.
    Advance(0.1f);
    rZone.Sc_Deactivate();
    EXPECT_FALSE(lit(xCVec3(10.0f, 0.0f, 1.5f)));
    rZone.Sc_Activate();
    EXPECT_TRUE(lit(xCVec3(10.0f, 0.0f, 1.5f)));
    {
        // Records linked by hand and destroyed while registered: the one in a
        // pure-turn frame gives a box, the squeezed one its sphere.
        xCKmLightZone oBoxed = MakeZone(xCExtentUnion(1.0f), xCVec3::Null);
        xCKmLightZone oSqueezed = MakeZone(xCExtentUnion(1.0f), xCVec3(-10.0f, 0.0f, 0.0f));
        oSqueezed.m_oExtent.m_m4Transform.SetRow(1, xCVec3(0.0f, 2.0f, 0.0f));
        m_pScene->RegisterLightZone(oBoxed);
        m_pScene->RegisterLightZone(oSqueezed);
        EXPECT_TRUE(lit(xCVec3::Null));
        EXPECT_TRUE(pushed(xCVec3(0.0f, 0.0f, 1.1f)));
        EXPECT_TRUE(lit(xCVec3(-10.0f, 0.0f, 0.5f)));
        EXPECT_FALSE(lit(xCVec3(-10.0f, 0.0f, 5.0f)));
    }
    // The destroyed ones left the list; the walks never meet them again.
    EXPECT_FALSE(lit(xCVec3::Null));
    EXPECT_FALSE(pushed(xCVec3(0.0f, 0.0f, 1.1f)));
    EXPECT_FALSE(lit(xCVec3(-10.0f, 0.0f, 0.5f)));
    EXPECT_TRUE(lit(xCVec3(10.0f, 0.0f, 1.5f)));
    {
        // A placed zone destroyed while active.
        xCKmLightZoneGo& rGone = AddZone();
        rGone.GrabZone().m_oExtent.m_oExtent.SetSphere(1.0f);
        rGone.GameStart();
        EXPECT_TRUE(lit(xCVec3::Null));
        m_vpZones.pop_back();
    }
    EXPECT_FALSE(lit(xCVec3::Null));
    rZone.GameStop();
    EXPECT_FALSE(lit(xCVec3(10.0f, 0.0f, 1.5f)));
}

// A walker's memory of the zones near it answers as the plain walks do: a
// random walk among random zones (some pushing points far, beyond the
// memory's slack) that move, leave and join, with 40 zones and with 70 (more
// than the memory holds).
TEST_F(xCKmLightZoneTest, TheWalksWithAMemoryOfNearZonesAnswerAsThePlainWalks)
{
    for (unsigned const uCount : {40u, 70u})
    {
        SCOPED_TRACE(uCount);
        std::mt19937 oRandom(7u + uCount);
        std::uniform_real_distribution<float> oUnit(0.0f, 1.0f);
        std::list<xCKmLightZone> lZones;
        auto const place = [&](xCKmLightZone& rZone) {
            rZone.m_oExtent.m_m4Transform = xCMatrix4::Identity;
            float const fAngle = 6.2831853f * oUnit(oRandom);
            rZone.m_oExtent.m_m4Transform.SetOrientation(
                xCQuaternion(0.0f, std::sin(0.5f * fAngle), 0.0f, std::cos(0.5f * fAngle)));
            rZone.m_oExtent.m_m4Transform.SetTranslation(
                xCVec3(-20.0f + 40.0f * oUnit(oRandom), 0.0f, -20.0f + 40.0f * oUnit(oRandom)));
            m_pScene->InvalidateLightZoneBounds();
        };
        for (unsigned i = 0; i < uCount; ++i)
        {
            lZones.emplace_back();
            xCKmLightZone& rZone = lZones.back();
            // Wide boxes push a point up to several metres.
            rZone.m_oExtent.m_oExtent = i % 3 == 0 ? xCExtentUnion(0.3f + 2.0f * oUnit(oRandom))
                                                   : xCExtentUnion(xCVec3(0.2f + 4.0f * oUnit(oRandom), 1.0f,
                                                                          0.2f + 0.5f * oUnit(oRandom)));
            rZone.m_eRepelMode = i % 4 == 0 ? xCKmLightZone::eRepelNever : xCKmLightZone::eRepelAlways;
            place(rZone);
            m_pScene->RegisterLightZone(rZone);
        }
        xSKmLightZoneNear oNear, oProbeNear;
        xCVec3 vAt(0.0f, 0.0f, 0.0f);
        unsigned uLit = 0, uPushed = 0;
        for (unsigned uStep = 0; uStep < 3000; ++uStep)
        {
            vAt = vAt + xCVec3(-0.15f + 0.3f * oUnit(oRandom), 0.0f, -0.15f + 0.3f * oUnit(oRandom));
            if (uStep % 200 == 0)
                vAt = xCVec3(-20.0f + 40.0f * oUnit(oRandom), 0.0f, -20.0f + 40.0f * oUnit(oRandom));
            float const fTime = m_pScene->GetGameTime().m_fTotal;
            ASSERT_EQ(m_pScene->IsPositionInAnyLightZone(vAt, oNear), m_pScene->IsPositionInAnyLightZone(vAt)) << uStep;
            // A probe around the walker, with a memory of its own, finds lit places too.
            xCVec3 const vProbe = vAt + xCVec3(-1.5f + 3.0f * oUnit(oRandom), 0.0f, -1.5f + 3.0f * oUnit(oRandom));
            bool const bLit = m_pScene->IsPositionInAnyLightZone(vProbe);
            ASSERT_EQ(m_pScene->IsPositionInAnyLightZone(vProbe, oProbeNear), bLit) << uStep;
            xCVec3 const vPushed = m_pScene->RepelPositionFromLightZones(vAt, 0.2f);
            xCVec3 const vNearPushed = m_pScene->RepelPositionFromLightZones(vAt, 0.2f, fTime, oNear);
            ASSERT_TRUE(vNearPushed == vPushed) << uStep;
            uLit += bLit;
            uPushed += !(vPushed == vAt);
            vAt = vPushed;
            // Now and then a zone moves, or leaves and joins again.
            if (uStep % 37 == 0)
                place(*std::next(lZones.begin(), long(oRandom() % uCount)));
            if (uStep % 53 == 0)
            {
                xCKmLightZone& rZone = *std::next(lZones.begin(), long(oRandom() % uCount));
                m_pScene->UnregisterLightZone(rZone);
                if (uStep % 106 == 0)
                    m_pScene->RegisterLightZone(rZone);
            }
        }
        EXPECT_GT(uLit, 50u);
        EXPECT_GT(uPushed, 50u);
        for (xCKmLightZone& rZone : lZones)
            m_pScene->UnregisterLightZone(rZone);
    }
}
