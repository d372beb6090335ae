// The editor's and the play view's drawing of the house's zones: the colours
// that tell their state, the icons and the marks they add to their extent.
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/Touch/xKmClickableZoneGo.h"
#include "Game/Touch/xKmFxZoneGo.h"
#include "Game/Touch/xKmGroundZoneGo.h"
#include "Game/World/xKmDarkZone.h"
#include "Game/World/xKmLightZoneGo.h"
#include "Game/Zones/xKmActionZoneGo.h"
#include "Game/Zones/xKmPickupGo.h"
#include "Game/Zones/xKmSaveGo.h"
#include "Tests/KmGame/xKmRouteTestSupport.h"
#include "Tests/Support/xRecordingImRenderer.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
using xRenderTest::xSDrawCall;

class xCKmZoneDrawingTest : public xCKmRouteTest
{
protected:
    // The outermost calls of one name.
    std::vector<xSDrawCall> Calls(std::string const& name) const
    {
        // The calls are copied, so a result stays valid after the next Draw clears the renderer. A
        // name that was not drawn gives an empty vector, hence the ASSERT on the size before most
        // uses of element 0.
        std::vector<xSDrawCall> aFound;
        for (xSDrawCall const& rCall : m_oRenderer.m_aCalls)
            if (rCall.m_sName == name)
                aFound.push_back(rCall);
        return aFound;
    }
    template <class T>
    void Draw(T const& object, bool selected = false, bool play = false)
    {
        // Each Draw starts from an empty record, so counts and empty checks speak of the latest
        // drawing alone.
        m_oRenderer.Clear();
        xCDebugDrawInfo oInfo;
        oInfo.m_bSelected = selected;
        oInfo.m_bRunTimeState = play;
        // The plain colour and the options' colour differ on purpose: yellow in a result means the
        // zone took the former, purple the latter, and another colour means it chose its own.
        oInfo.m_oColor = xColors::Yellow;
        oInfo.m_oDrawOpt = xCImDrawOpt(xColors::Purple);
        object.DebugDraw(m_oRenderer, oInfo);
    }

    xRenderTest::xCRecordingImRenderer m_oRenderer;
};
} // namespace

TEST_F(xCKmZoneDrawingTest, ADarkZoneShowsItsTypesColourAndIconAboveItsExtent)
{
    // The scene is made before the zone and reset after the inner block, so the zone is gone
    // before its scene.
    auto pScene = std::make_unique<xCKmGameScene>();
    xCKmDarkZoneSettingsGo oSettings;
    oSettings.m_eType = xSKmDarkZone::eWarn;
    oSettings._SetScene(pScene.get());
    {
        xCKmDarkZoneGo oZone;
        oZone._SetScene(pScene.get());
        oZone.SetInitialPos(xCVec3(1.0f, 2.0f, 3.0f));
        // The sizes are half sizes: a centre at height 2 plus 1.5 puts the top, and so the icon,
        // at 3.5.
        oZone.GrabExtent().SetBox(xCVec3(2.0f, 1.5f, 1.0f));
        // Without settings: the colours and icon of no type.
        Draw(oZone);
        ASSERT_EQ(Calls("DrawIconFile").size(), 1u);
        EXPECT_EQ(Calls("DrawIconFile")[0].m_sText, "Editor/Icon/icon_km_dark.png");
        EXPECT_EQ(Calls("DrawIconFile")[0].GetPoint(0), xCVec3(1.0f, 3.5f, 3.0f)) << "raised by the half height";
        // An unselected zone in the editor is drawn as an outline, a selected one as a filled box.
        ASSERT_EQ(Calls("DrawLine3d").size(), 1u);
        EXPECT_TRUE(Calls("DrawLine3d")[0].m_oOpt.m_oColor == xColors::Black);

        // The pointer is resolved by hand to the local settings, so no lookup by the scene is
        // needed.
        oZone.GrabSettingsPtr()._SetResolved(xSGoPtrResolvingChangeReason::eOther, oSettings);
        Draw(oZone, true);
        EXPECT_EQ(Calls("DrawIconFile")[0].m_sText, "Editor/Icon/icon_km_dark_orange.png");
        ASSERT_EQ(Calls("DrawOBox").size(), 1u);
        // The icon already follows the type, but the box stays gray until the zone is active.
        EXPECT_TRUE(Calls("DrawOBox")[0].m_oOpt.m_oColor == xColors::Gray) << "a Warn zone not active";
        oZone.GameStart();
        ASSERT_TRUE(oZone.Sc_IsActive());
        // In play it stands at its present frame.
        oZone.SetCurrentPos(xCVec3(5.0f, 2.0f, 3.0f));
        Draw(oZone, false, true);
        ASSERT_EQ(Calls("DrawOBox").size(), 1u);
        EXPECT_TRUE(Calls("DrawOBox")[0].m_oOpt.m_oColor == xColors::Orange);
        EXPECT_EQ(Calls("DrawOBox")[0].m_m4Matrix.GetTranslation(), xCVec3(5.0f, 2.0f, 3.0f));
        EXPECT_EQ(Calls("DrawIconFile")[0].GetPoint(0), xCVec3(5.0f, 3.5f, 3.0f));
        // The zone is stopped before it goes out of scope, to match the GameStart above.
        oZone.GameStop();
    }
    pScene.reset();
}

TEST_F(xCKmZoneDrawingTest, ALightZoneIsWhiteWhenItLightsAndGreyOtherwise)
{
    xCKmLightZoneGo oZone;
    oZone.GrabZone().m_oExtent.m_oExtent.SetBox(xCVec3(1.0f, 1.0f, 1.0f));
    // Each row sets the start flag and the view, then names the one call expected and its colour.
    // The last row shows that selection overrides the gray of a zone that does not start active.
    struct
    {
        bool m_bInitiallyActive, m_bSelected, m_bPlay;
        char const* m_szCall;
        xCColor m_oColor;
    } const aCases[] = {
        {true, false, false, "DrawLine3d", xColors::White},  // the outline of a zone active on start
        {false, false, false, "DrawLine3d", xColors::Gray},  // and of one that is not
        {false, true, false, "DrawOBox", xColors::Purple},   // selected: filled, with the view's options
    };
    for (auto const& c : aCases)
    {
        oZone.m_bInitiallyActive = c.m_bInitiallyActive;
        Draw(oZone, c.m_bSelected, c.m_bPlay);
        ASSERT_EQ(Calls(c.m_szCall).size(), 1u) << c.m_szCall;
        EXPECT_TRUE(Calls(c.m_szCall)[0].m_oOpt.m_oColor == c.m_oColor) << c.m_szCall;
    }
    // The play view shows only a started zone.
    Draw(oZone, false, true);
    // GameStart was not called on this zone, so the play view must record no call of any kind, not
    // merely no box.
    EXPECT_TRUE(m_oRenderer.m_aCalls.empty());
}

TEST_F(xCKmZoneDrawingTest, AGroundZoneCarriesItsIconOnTopAndDrawsNothingInPlayBeforeItStarts)
{
    xCKmGroundZoneGo oZone;
    oZone.SetInitialPos(xCVec3(0.0f, 1.0f, 0.0f));
    oZone.GrabExtent().SetBox(xCVec3(1.0f, 0.25f, 1.0f));
    Draw(oZone);
    ASSERT_EQ(Calls("DrawIconFile").size(), 1u);
    EXPECT_EQ(Calls("DrawIconFile")[0].m_sText, "Editor/Icon/icon_km_ground.png");
    // The icon sits on the top face: centre height 1 plus half height 0.25 gives 1.25.
    EXPECT_EQ(Calls("DrawIconFile")[0].GetPoint(0), xCVec3(0.0f, 1.25f, 0.0f));
    // The icon keeps white while the outline takes the view's yellow, so the two colours are
    // checked apart.
    EXPECT_TRUE(Calls("DrawIconFile")[0].m_oOpt.m_oColor == xColors::White);
    EXPECT_TRUE(Calls("DrawLine3d")[0].m_oOpt.m_oColor == xColors::Yellow) << "the editor's colour";
    Draw(oZone, false, true);
    EXPECT_TRUE(m_oRenderer.m_aCalls.empty());
}

TEST_F(xCKmZoneDrawingTest, AnEffectZoneIsBlueWhenSelectedAndMarksItsWaterLevel)
{
    xCKmFxZoneGo oZone;
    oZone.SetInitialPos(xCVec3(2.0f, 0.0f, 0.0f));
    oZone.GrabExtent().SetBox(xCVec3(1.0f, 0.5f, 3.0f));
    Draw(oZone);
    EXPECT_TRUE(Calls("DrawLine3d")[0].m_oOpt.m_oColor == xColors::Yellow);
    EXPECT_TRUE(Calls("DrawCircle").empty()) << "no fixed height";
    // The flag alone adds the circle; selecting the zone turns both the box and the circle blue
    // instead of the purple in the view's options.
    oZone.m_bFixedHeight = true;
    Draw(oZone, true);
    ASSERT_EQ(Calls("DrawOBox").size(), 1u);
    EXPECT_TRUE(Calls("DrawOBox")[0].m_oOpt.m_oColor == xColors::Blue);
    ASSERT_EQ(Calls("DrawCircle").size(), 1u);
    EXPECT_EQ(Calls("DrawCircle")[0].GetPoint(0), xCVec3(2.0f, 0.0f, 0.0f)) << "the centre of its bounds";
    EXPECT_TRUE(Calls("DrawCircle")[0].m_oOpt.m_oColor == xColors::Blue);
}

TEST_F(xCKmZoneDrawingTest, AnActionZonePointsAtItsTargetAndMarksASuccessForHalfASecond)
{
    xCKmActionZoneGo oZone;
    xCKmPickupGo oTarget;
    oTarget.SetInitialPos(xCVec3(0.0f, 0.0f, 4.0f));
    Draw(oZone);
    EXPECT_TRUE(Calls("DrawArrow").empty());
    EXPECT_TRUE(Calls("DrawLightStar").empty()) << "no success yet";
    // The arrow depends on a resolved target; the same zone drew none a moment ago.
    oZone.m_pTarget._SetResolved(xSGoPtrResolvingChangeReason::eOther, oTarget);
    Draw(oZone);
    ASSERT_EQ(Calls("DrawArrow").size(), 1u);
    // Point 1 is the arrow's end, which must be the target's position.
    EXPECT_EQ(Calls("DrawArrow")[0].GetPoint(1), xCVec3(0.0f, 0.0f, 4.0f));
    // Without a scene the time is 0: a success 0.2 s ago leaves 0.3 s of a shrinking star.
    oZone.m_fDebugSuccessTime = -0.2f;
    Draw(oZone);
    ASSERT_EQ(Calls("DrawLightStar").size(), 1u);
    // The mark lasts 0.5 s, and the time since the success is 0 - (-0.2) = 0.2, so 0.3 is left.
    // The tolerance allows for float rounding in that subtraction.
    EXPECT_NEAR(Calls("DrawLightStar")[0].m_afValues[4], 0.3f, 1e-6f);
    EXPECT_TRUE(Calls("DrawLightStar")[0].m_oOpt.m_oColor == xColors::Red);
    // Now 0.6 s have passed, more than the half second, so the star is gone.
    oZone.m_fDebugSuccessTime = -0.6f;
    Draw(oZone);
    EXPECT_TRUE(Calls("DrawLightStar").empty());
}

TEST_F(xCKmZoneDrawingTest, ASavePointShowsItsSeatInDetailAndALineToItsLastChance)
{
    xCKmSaveGo oSave;
    xCKmSaveSettingsGo oSettings;
    xCKmPickupGo oPickup;
    oPickup.SetInitialPos(xCVec3(3.0f, 0.0f, 0.0f));
    // Selection asks for the detail, so a missing circle here can only come from the missing
    // settings.
    Draw(oSave, true);
    EXPECT_TRUE(Calls("DrawCircle").empty()) << "no seat without settings";
    EXPECT_TRUE(Calls("DrawLineOpt").empty());
    oSave.m_pSettings._SetResolved(xSGoPtrResolvingChangeReason::eOther, oSettings);
    oSave.m_pLastChancePickup._SetResolved(xSGoPtrResolvingChangeReason::eOther, oPickup);
    // The line to the pickup needs no selection, unlike the seat.
    Draw(oSave);
    EXPECT_TRUE(Calls("DrawCircle").empty()) << "the seat only in detail";
    ASSERT_EQ(Calls("DrawLineOpt").size(), 1u);
    EXPECT_EQ(Calls("DrawLineOpt")[0].GetPoint(1), xCVec3(3.0f, 0.0f, 0.0f));
    EXPECT_TRUE(Calls("DrawLineOpt")[0].m_oOpt.m_oColor == xColors::Green);
    Draw(oSave, true);
    ASSERT_EQ(Calls("DrawCircle").size(), 1u);
    // The expected place comes from the save point itself, so the test holds whatever seat offset
    // the settings have by default.
    EXPECT_EQ(Calls("DrawCircle")[0].GetPoint(0), oSave.GetSitDownPos());
    EXPECT_EQ(Calls("DrawCircle")[0].m_afValues[6], 0.1f);
}

TEST_F(xCKmZoneDrawingTest, AClickableZoneIsGreyWhileItCatchesNoTap)
{
    xCKmClickableZoneGo oZone;
    oZone.GrabExtent().SetBox(xCVec3(0.5f, 0.5f, 0.5f));
    xCKmPickupGo oFacing;
    oFacing.SetInitialPos(xCVec3(0.0f, 0.0f, 2.0f));
    Draw(oZone);
    // Unlike the dark and light zones, this one draws a filled box even when it is not selected.
    ASSERT_EQ(Calls("DrawOBox").size(), 1u);
    EXPECT_TRUE(Calls("DrawOBox")[0].m_oOpt.m_oColor == xColors::Gray);
    // Both points are drawn although no facing object is set yet.
    EXPECT_EQ(Calls("DrawSphere").size(), 2u) << "its destination and facing points";
    oZone.Sc_SetActive();
    // Two things change before the next drawing: being active turns the box from gray to the
    // view's yellow, and the facing object gives the arrow its end point.
    oZone.m_pFacingObject._SetResolved(xSGoPtrResolvingChangeReason::eOther, oFacing);
    Draw(oZone);
    EXPECT_TRUE(Calls("DrawOBox")[0].m_oOpt.m_oColor == xColors::Yellow);
    ASSERT_EQ(Calls("DrawArrow").size(), 1u);
    EXPECT_EQ(Calls("DrawArrow")[0].GetPoint(1), xCVec3(0.0f, 0.0f, 2.0f));
}
