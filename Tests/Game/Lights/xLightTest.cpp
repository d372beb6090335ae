// Light components and light objects: lazy creation, the mapping onto the
// core's lights, the spot clamps, the override stack, the quality rule,
// old stored forms, the camera switch, controllers and the saved state.
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Game/Lights/xLightGo.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xMetaIconType.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Render/Scene/xSceneGraph.h"
#include "Common/Render/Windows/xRenderSettings.h"
#include "Tests/Game/Graphics/xGraphicsSceneTestSupport.h"
#include "Tests/Game/Graphics/xOldFormTestSupport.h"
#include "Tests/Support/xRecordingImRenderer.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Records what a light asks of it and lights it only when told to.
class xCTestControllerGo : public xCLightControllerGo
{
public:
    // Lights refer to their controller by object name, so the name given here must match the
    // target name set on the light.
    explicit xCTestControllerGo(char const* name) { SetGoName(xCTStr<char>(name)); }
    void LightVisibilityChanged(xCBaseLightGo&) override { m_vsLog.push_back("changed"); }
    void LightLoaded(xCBaseLightGo&) override { m_vsLog.push_back("loaded"); }
    // Attach and Detach are logged with the other calls in one list, so a test can check the order
    // across all four.
    void Attach(xCBaseLightGo&) override { m_vsLog.push_back("attach"); }
    void Detach(xCBaseLightGo&) override { m_vsLog.push_back("detach"); }
    std::vector<std::string> m_vsLog;
};

// An object carrying a bare light component.
class xCLightHolderGo : public xCGameObject
{
public:
    // By the time the constructor body runs the member is fully built, so it can be registered as
    // a component under the name "Omni".
    xCLightHolderGo() { AddExistingComponent(m_oLight, "Omni"_xs); }
    xCGoCptOmniLight m_oLight;
};

// An owner of shadow overrides.
class xCOverrideOwner : public xISerializable
{
};

// Only the half angle varies, so it serves as the mark by which the tests tell one override from
// another.
xC3dLightBaseShadow Shadow(float halfAngle)
{
    xC3dLightBaseShadow oShadow;
    oShadow.m_u8Active = 1;
    oShadow.m_vDirection = xCVec3(0.0f, -1.0f, 0.0f);
    oShadow.m_fHalfAngle = halfAngle;
    return oShadow;
}

// Reads back the override that is in force on the core light. The half angle lies in the seventh
// 32-bit word as raw float bits, so it is copied out with memcpy, not converted as a number: an
// override of 0.2 comes back as exactly 0.2f.
float LightHalfAngle(xC3dLightBase const& light)
{
    float fAngle = 0.0f;
    std::memcpy(&fAngle, &light.m_au32ShadowOverride[6], sizeof(fAngle));
    return fAngle;
}

// Puts the render settings' quality level back.
struct xSQualityLevelScope
{
    // The old level is saved in the initializer list, before the body overwrites it. The settings
    // are global, so the destructor restores them even when a failed assertion leaves the test
    // early.
    explicit xSQualityLevelScope(xUInt32 level) : m_uSaved(xCRenderSettings::Get().m_uQualityLevel)
    {
        xCRenderSettings::Grab().m_uQualityLevel = level;
    }
    ~xSQualityLevelScope() { xCRenderSettings::Grab().m_uQualityLevel = m_uSaved; }
    xUInt32 m_uSaved;
};
} // namespace

using xCLightTest = xCGraphicsSceneTest;

TEST_F(xCLightTest, TheLightIsCreatedOnItsFirstShowing)
{
    xCOmniLightGo& rShown = Add(new xCOmniLightGo());
    rShown.SetInitialPos(xCVec3(0.0f, 0.0f, 0.0f));
    rShown.GrabLight().SetPosOffset(xCVec3(0.0f, 1.0f, 0.0f));
    // Radius 6 with falloff 2 becomes a core light that runs from 6 - 2 = 4 to 6 + 2 = 8, as
    // checked below.
    rShown.GrabLight().SetRadius(6.0f);
    rShown.GrabLight().SetFalloff(2.0f);
    xCOmniLightGo& rHidden = Add(new xCOmniLightGo());
    // Visibility on start is read when the scene starts, so it has to be set before Start().
    rHidden.SetVisibleOnStart(false);
    // A bare component hidden on start makes no light.
    xCLightHolderGo& rHolder = Add(new xCLightHolderGo());
    rHolder.m_oLight.SetVisibleOnStart(false);
    Start();

    xC3dLightBase const* const pLight = rShown.GetLightCpt().GetLight();
    ASSERT_NE(pLight, nullptr);
    EXPECT_EQ(pLight->GetParent(), &m_pScene->GrabSceneGraph().GrabRootNode());
    EXPECT_TRUE(pLight->IsInLightList());
    EXPECT_EQ(rShown.GrabLight().GetOmniLight().GetTranslation(), xCVec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(rShown.GrabLight().GetOmniLight().m_fDistMin, 4.0f);
    EXPECT_EQ(rShown.GrabLight().GetOmniLight().m_fDistMax, 8.0f);
    // Setting the same offset again must leave the translation at 1, not 2: the offset replaces
    // the earlier one and does not add up.
    rShown.GrabLight().SetPosOffset(xCVec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(rShown.GrabLight().GetOmniLight().GetTranslation(), xCVec3(0.0f, 1.0f, 0.0f));

    EXPECT_EQ(rHolder.m_oLight.GetLight(), nullptr) << "not shown yet";
    // The first showing creates the core light, so the pointer that was null a moment ago is valid
    // from here on.
    rHolder.m_oLight.SetVisible(true);
    ASSERT_NE(rHolder.m_oLight.GetLight(), nullptr);
    EXPECT_TRUE(rHolder.m_oLight.GetVisible());
    EXPECT_FALSE(rHidden.IsVisible());
    EXPECT_FALSE(rHidden.GetLightCpt().GetVisible());
    // The script call shows an object that was hidden on start, and its component's light follows.
    rHidden.Sc_ShowLight();
    EXPECT_TRUE(rHidden.GetLightCpt().GetVisible());

    // After the level has left the scene, the component drops its light, and neither the scene
    // graph's root nor the render cache's omni list may still hold one.
    m_pScene->GameStop();
    m_pScene->RemoveLevel(*m_pLevel);
    EXPECT_EQ(rShown.GetLightCpt().GetLight(), nullptr);
    EXPECT_EQ(m_pScene->GrabSceneGraph().GrabRootNode().GetChildren().GetCount(), 0u);
    EXPECT_EQ(m_pScene->GrabSceneGraph().GrabRenderCache().GetOmniLights().GetCount(), 0u);
}

TEST_F(xCLightTest, SpotDistanceAndFalloffClampEachOther)
{
    // The component stands alone, without object or scene, and its core light's range can still be
    // read after each call.
    xCGoCptSpotLight oSpot;
    struct
    {
        char const* m_szCall;
        float m_fValue;
        float m_fDistance;
        float m_fFalloff;
    } const aSteps[] = {
        {"falloff", 3.0f, 10.0f, 3.0f}, {"distance", 2.0f, 3.0f, 3.0f}, {"falloff", 5.0f, 3.0f, 3.0f},
        {"distance", 8.0f, 8.0f, 3.0f}, {"falloff", -1.0f, 8.0f, 0.0f},
    };
    // The steps build on each other, starting from the default distance of 10. Distance 2 lies
    // below the falloff of 3 and is raised to 3; falloff 5 lies above the distance of 3 and is
    // lowered to 3; falloff -1 becomes 0. The value being set is the one that gives way, while the
    // other stays.
    for (auto const& rStep : aSteps)
    {
        if (std::string(rStep.m_szCall) == "distance")
            oSpot.SetDistance(rStep.m_fValue);
        else
            oSpot.SetDistanceFalloff(rStep.m_fValue);
        EXPECT_EQ(oSpot.GetDistance(), rStep.m_fDistance) << rStep.m_szCall << " " << rStep.m_fValue;
        EXPECT_EQ(oSpot.GetDistanceFalloff(), rStep.m_fFalloff) << rStep.m_szCall << " " << rStep.m_fValue;
        // The core light's range is distance minus and plus falloff. Because the falloff never
        // exceeds the distance, the near end cannot fall below 0: in the second step 3 and 3 give
        // a range from 0 to 6.
        EXPECT_EQ(oSpot.GetSpotLight().m_fDistMin, rStep.m_fDistance - rStep.m_fFalloff);
        EXPECT_EQ(oSpot.GetSpotLight().m_fDistMax, rStep.m_fDistance + rStep.m_fFalloff);
    }
    xCSpotLightGo oObject;
    // The script calls take degrees and the getters return radians: 45 degrees gives 0.7853982.
    oObject.Sc_SetAngleMax(45.0f);
    EXPECT_FLOAT_EQ(oObject.GetAngleMax(), 0.7853982f);
    // 10 degrees would be about 0.1745 radians. The expected 0.19634954 is 11.25 degrees, so the
    // minimum angle is raised to a lower bound here.
    oObject.Sc_SetAngleMin(10.0f);
    EXPECT_FLOAT_EQ(oObject.GrabLight().GetAngleMin(), 0.19634954f);
}

TEST_F(xCLightTest, ShadowOverridesStackByOwner)
{
    xCSpotLightGo& rSpot = Add(new xCSpotLightGo());
    Start();
    xC3dLightBase const& rLight = *rSpot.GetLightCpt().GetLight();
    // The owners serve only as identities: an override is found again by its owner's address.
    xCOverrideOwner oA, oB;
    rSpot.SetShadowOverride(Shadow(0.1f), &oA);
    rSpot.SetShadowOverride(Shadow(0.2f), &oB);
    EXPECT_TRUE(rLight.m_bShadowOverrideActive);
    EXPECT_EQ(LightHalfAngle(rLight), 0.2f);
    // A's entry lies below B's, so removing it leaves the light's active override unchanged. Only
    // when the last entry goes does the light switch its override off.
    rSpot.ClearShadowOverride(&oA);
    EXPECT_EQ(LightHalfAngle(rLight), 0.2f) << "B stays";
    rSpot.ClearShadowOverride(&oB);
    EXPECT_FALSE(rLight.m_bShadowOverrideActive);

    // An owner that pushed twice loses only its lower entry.
    rSpot.SetShadowOverride(Shadow(0.3f), &oA);
    rSpot.SetShadowOverride(Shadow(0.4f), &oB);
    rSpot.SetShadowOverride(Shadow(0.5f), &oA);
    rSpot.ClearShadowOverride(&oA);
    xC3dLightBaseShadow oTop;
    ASSERT_TRUE(rSpot.GetLightCpt().GetTopShadowOverride(oTop));
    EXPECT_EQ(oTop.m_fHalfAngle, 0.5f);
    EXPECT_EQ(rSpot.GetLightCpt().GetShadowOverrides().GetCount(), 2u);
    EXPECT_EQ(rSpot.GetLightCpt().GetShadowOverrides()[0].m_pOwner, &oB);
}

TEST_F(xCLightTest, ShadowsFollowTheQualityLevel)
{
    xCOmniLightGo& rOmni = Add(new xCOmniLightGo());
    Start();
    xCGoCptLightBase& rCpt = rOmni.GrabLightCpt();
    xC3dLightBase const& rLight = *rCpt.GetLight();
    // The light's own threshold: shadows need a quality level that reaches it, so 80 fails against
    // 100 and 200 passes.
    EXPECT_EQ(rCpt.GetQualityLevelToEnableShadow(), 100u);
    {
        // The default quality level passes every threshold.
        rCpt.SetCastsShadow(true);
        EXPECT_TRUE(rLight.m_bCastsShadow);
    }
    {
        // A tablet's level, below the light's.
        xSQualityLevelScope const oTablet(80);
        // The request is stored even though the level of 80 holds it back. That is why the light
        // starts to cast further down without a second request.
        rCpt.SetCastsShadow(true);
        EXPECT_FALSE(rLight.m_bCastsShadow);
        EXPECT_FALSE(rCpt.GetShadowEnabledByQualityLevel());
        // Writing the setting alone does not touch existing lights; they are brought up to date by
        // the static call that follows. The scope still puts back the level it saved at its start.
        xCRenderSettings::Grab().m_uQualityLevel = 200;
        // A settings change reaches the light when the components are told.
        xCGoCptLightBase::RenderSettingsChanged();
        EXPECT_TRUE(rLight.m_bCastsShadow);
        // A change of threshold takes effect at once, with no settings notification: 200 is below
        // 300, so the shadow goes off.
        rCpt.SetQualityLevelToEnableshadow(300);
        EXPECT_FALSE(rLight.m_bCastsShadow);
        // With the threshold back at 100 the level passes again, but the request is gone. Both
        // conditions must hold for the light to cast.
        rCpt.SetCastsShadow(false);
        rCpt.SetQualityLevelToEnableshadow(100);
        EXPECT_FALSE(rLight.m_bCastsShadow) << "not requested";
    }
}

TEST_F(xCLightTest, OldComponentFilesReadNearAndFar)
{
    xCColor cColor(1.0f, 0.5f, 0.25f, 1.0f);
    xCVec3 vDropped;
    struct
    {
        char const* m_szClass;
        xUInt32 m_u32Id;
    } const aKinds[] = {{"xCGoCptSpotLight", 0x0150F826u}, {"xCGoCptOmniLight", 0x004143C9u}};
    for (auto const& rKind : aKinds)
    {
        // The two kinds share the base fields and the near and far pair. The spot adds its angles
        // before that pair and a vector and two flags after it, while the omni ends with its
        // position offset.
        bool const bSpot = rKind.m_u32Id == 0x0150F826u;
        // Opened for loading: the test puts the tokens in by hand, in exactly the order the
        // component will read them.
        xCTestRecordSerializer oData(false);
        ASSERT_TRUE(oData.PushLoadInfo());
        // The base at minor 0: colour, visible on start, ambient, diffuse.
        oData.AddLoadedClassInfo(rKind.m_u32Id, rKind.m_szClass, xSClassInfo(1, bSpot ? 2 : 1));
        Append(oData, [&](xISerializer& s) { xSTSerialize<xCColor>::Serialize(s, cColor, nullptr); });
        oData.AddBool(false);
        oData.AddFloat(0.25f);
        oData.AddFloat(0.75f);
        if (bSpot)
        {
            // The minimum angle comes first and the maximum second, so the 0.5 is what GetAngleMax
            // must return.
            oData.AddFloat(0.1f);
            oData.AddFloat(0.5f);
        }
        // Old files hold near and far where the component now keeps a middle and a falloff: 2 and
        // 6 load as (2 + 6) / 2 = 4 and (6 - 2) / 2 = 2, for the spot's distance as for the omni's
        // radius.
        oData.AddFloat(2.0f);
        oData.AddFloat(6.0f);
        if (bSpot)
        {
            // The value is of no interest, but the reader must still consume it, or the flags
            // after it would be read from the wrong place.
            Append(oData, [&](xISerializer& s) { vDropped.Serialize(s, nullptr); });
            // The two flags differ so that reading them in the wrong order would show up in
            // GetShadowOnly.
            oData.AddBool(true);
            oData.AddBool(false);
        }
        else
            Append(oData, [&](xISerializer& s) { xCVec3(0.0f, 1.0f, 0.0f).Serialize(s, nullptr); });
        if (bSpot)
        {
            xCGoCptSpotLight oSpot;
            ASSERT_TRUE(oSpot.Serialize(oData));
            EXPECT_EQ(oSpot.GetDistance(), 4.0f);
            EXPECT_EQ(oSpot.GetDistanceFalloff(), 2.0f);
            EXPECT_EQ(oSpot.GetAngleMax(), 0.5f);
            EXPECT_TRUE(oSpot.GetShadowOnly());
            EXPECT_EQ(oSpot.GetSpecExponent(), 10.0f) << "older than minor 3";
            // Neither specular value is in the record, so the loaded component ends up with 10 for
            // the exponent and 0 for the intensity.
            EXPECT_EQ(oSpot.GetSpecIntensity(), 0.0f);
        }
        else
        {
            xCGoCptOmniLight oOmni;
            ASSERT_TRUE(oOmni.Serialize(oData));
            EXPECT_EQ(oOmni.GetRadius(), 4.0f);
            EXPECT_EQ(oOmni.GetFalloff(), 2.0f);
            EXPECT_EQ(oOmni.GetPosOffset(), xCVec3(0.0f, 1.0f, 0.0f));
            EXPECT_FALSE(oOmni.IsVisibleOnStart());
        }
        // Tokens left over would mean that the reader skipped a field, even if all the values
        // checked above are right.
        EXPECT_TRUE(oData.IsAtEnd()) << rKind.m_szClass;
    }
}

TEST_F(xCLightTest, CameraSwitchControllerAndSavedState)
{
    xCOmniLightGo& rFree = Add(new xCOmniLightGo());
    xCOmniLightGo& rIndependent = Add(new xCOmniLightGo());
    rIndependent.m_bCameraIndependent = true;
    xCTestControllerGo& rController = Add(new xCTestControllerGo("Blinker"));
    xCOmniLightGo& rControlled = Add(new xCOmniLightGo());
    // The controller is named here and attached when the scene starts, so the name must be set
    // before Start().
    rControlled.m_oController.SetTargetName("Blinker"_xs);
    Start();
    // One entry only: the other two lights name no controller.
    EXPECT_EQ(rController.m_vsLog, (std::vector<std::string>{"attach"}));

    // The camera switch turns off the light and its flare but leaves the object's own visibility
    // alone. The two are separate, so switching the camera back on restores the light without a
    // call to SetVisible.
    rFree.SetCameraEnabled(false);
    rIndependent.SetCameraEnabled(false);
    EXPECT_FALSE(rFree.GetLightCpt().GetVisible());
    EXPECT_FALSE(rFree.GrabLensFlare().IsVisible());
    EXPECT_TRUE(rFree.IsVisible());
    EXPECT_TRUE(rIndependent.GetLightCpt().GetVisible()) << "camera independent";
    rFree.SetCameraEnabled(true);
    EXPECT_TRUE(rFree.GetLightCpt().GetVisible());

    // The controller decides: the object hides, its light is left alone.
    rControlled.SetVisible(false);
    EXPECT_FALSE(rControlled.IsVisible());
    EXPECT_TRUE(rControlled.GetLightCpt().GetVisible());

    // A saved state visible but camera-disabled.
    xCGoStateBaseLight oState;
    oState.m_bVisible = true;
    oState.m_bCameraEnabled = false;
    rFree.LoadGoState(oState);
    EXPECT_TRUE(rFree.IsVisible());
    EXPECT_FALSE(rFree.GetLightCpt().GetVisible());
    // Saving overwrites the state, so the camera flag read next comes from the light and not from
    // the values filled in above.
    rFree.SaveGoState(oState);
    EXPECT_FALSE(oState.m_bCameraEnabled);
    // The controlled light was hidden and the state makes it visible, so loading reports "changed"
    // and then "loaded". With the attach and the earlier hiding, that makes the four entries
    // expected.
    rControlled.LoadGoState(oState);
    EXPECT_EQ(rController.m_vsLog, (std::vector<std::string>{"attach", "changed", "changed", "loaded"}));
    m_pScene->GameStop();
    EXPECT_EQ(rController.m_vsLog.back(), "detach");
}

TEST_F(xCLightTest, TheFlareFollowsItsReference)
{
    // The light is in no level, so its position is simply the initial one.
    xCOmniLightGo oLight;
    oLight.SetInitialPos(xCVec3(1.0f, 2.0f, 3.0f));
    oLight.m_vFlareOffset = xCVec3(0.0f, 1.0f, 0.0f);
    EXPECT_EQ(oLight.ComputeLensFlarePosition(), xCVec3(1.0f, 2.0f, 3.0f)) << "offset off";
    // The offset counts only once its switch is on: y goes from 2 to 2 + 1 = 3.
    oLight.m_bUseFlareOffset = true;
    EXPECT_EQ(oLight.ComputeLensFlarePosition(), xCVec3(1.0f, 3.0f, 3.0f));
    oLight.m_vFlareJitter = xCVec3(0.5f, 0.0f, 0.0f);
    // A forced world position replaces the light's position and the offset, yet the jitter is
    // still added: x is 10 + 0.5 = 10.5, and y stays 0 although the offset of 1 is switched on.
    oLight.ForceLensFlareWorldPosition(xCVec3(10.0f, 0.0f, 0.0f));
    EXPECT_EQ(oLight.ComputeLensFlarePosition(), xCVec3(10.5f, 0.0f, 0.0f));
    oLight.Sc_SetDiffuseIntensity(3.0f);
    xSLensFlareEmissionParam oParam;
    ASSERT_TRUE(oLight.GrabLensFlare().ComputeEmission(oParam));
    // The diffuse intensity of 3 is clamped to 1 on its way into the flare.
    EXPECT_EQ(oParam.m_fIntensity, 1.0f);
    EXPECT_EQ(oParam.m_v3Position, xCVec3(10.5f, 0.0f, 0.0f));
}

TEST_F(xCLightTest, TheOldLightClassNameLoadsAsTheOmniComponent)
{
    xCGoCptOmniLight oSaved;
    oSaved.SetRadius(12.0f);
    xCTString<char> sText;
    ASSERT_TRUE(xISerializable::CopyToString(oSaved, sText));
    std::string sOld(sText.Sz());
    // Copied into a std::string so that the class name can be swapped in place; the old and new
    // names differ in length.
    std::size_t const uAt = sOld.find("xCGoCptOmniLight");
    ASSERT_NE(uAt, std::string::npos);
    // Only the first occurrence is replaced, which turns the saved text into one written under the
    // old class name. The radius of 12 shows that the fields still load under it.
    sOld.replace(uAt, std::strlen("xCGoCptOmniLight"), "xCGoCptLight");
    xISerializable* pLoaded = nullptr;
    ASSERT_TRUE(xISerializable::PasteFromString(xCTStr<char>(sOld.c_str()), pLoaded));
    auto* const pOmni = dynamic_cast<xCGoCptOmniLight*>(pLoaded);
    ASSERT_NE(pOmni, nullptr);
    EXPECT_EQ(pOmni->GetRadius(), 12.0f);
    // The object was created through reflection, so it is destroyed through its meta class and not
    // with delete.
    pLoaded->GetMetaClass()->DestroyObject(pLoaded);
}

TEST_F(xCLightTest, LitLightsDrawTheirReachWhileTheSceneRuns)
{
    xCOmniLightGo& rOmni = Add(new xCOmniLightGo());
    rOmni.SetInitialPos(xCVec3(1.0f, 2.0f, 3.0f));
    // The two circles lie at radius plus and minus falloff: 5 + 1 = 6 and 5 - 1 = 4, the outer one
    // drawn first.
    rOmni.GrabLight().SetRadius(5.0f);
    rOmni.GrabLight().SetFalloff(1.0f);
    Start();
    xRenderTest::xCRecordingImRenderer oRenderer;
    rOmni.DebugDraw(oRenderer, xCDebugDrawInfo());
    std::vector<float> vRadii;
    for (auto const& rCall : oRenderer.m_aCalls)
        if (rCall.m_sName == "DrawSphereCircle")
        {
            // The recorder stores a call's numbers in one flat list: the centre fills indices 0 to
            // 2 and the radius follows at 3.
            vRadii.push_back(rCall.m_afValues[3]);
            EXPECT_EQ(rCall.GetPoint(0), xCVec3(1.0f, 2.0f, 3.0f));
        }
    EXPECT_EQ(vRadii, (std::vector<float>{6.0f, 4.0f}));
    // An unlit light draws no reach, only its component's class icon: the
    // disabled form while the camera switched it off, the black one hidden.
    struct xSCase
    {
        bool m_bVisible, m_bCameraEnabled;
        xEMetaIconType::Type m_eForm;
    };
    // The third case has both switches off and expects the black form, so being hidden takes
    // precedence over being switched off by the camera.
    for (xSCase const& c : {xSCase{true, false, xEMetaIconType::eDisabled}, xSCase{false, true, xEMetaIconType::eBlack},
                            xSCase{false, false, xEMetaIconType::eBlack}})
    {
        rOmni.SetVisible(c.m_bVisible);
        rOmni.SetCameraEnabled(c.m_bCameraEnabled);
        // Without this the calls of the previous pass would still be counted, and the check for a
        // single call would fail.
        oRenderer.m_aCalls.clear();
        rOmni.DebugDraw(oRenderer, xCDebugDrawInfo());
        ASSERT_EQ(oRenderer.m_aCalls.size(), 1u) << c.m_bVisible << c.m_bCameraEnabled;
        xRenderTest::xSDrawCall const& rIcon = oRenderer.m_aCalls[0];
        EXPECT_EQ(rIcon.m_sName, "DrawIconItem");
        EXPECT_EQ(rIcon.m_pObject, xCTRegisterClass<xCGoCptOmniLight>::MetaClass());
        // The recorder keeps the icon's form as a float among the other numbers, so the enum value
        // is converted for the comparison.
        EXPECT_EQ(rIcon.m_afValues[4], float(c.m_eForm));
        EXPECT_EQ(rIcon.GetPoint(0), rOmni.GetPos());
    }
}

namespace
{
// Returns copies in the order they were drawn, so the result stays valid after the recorder is
// cleared and index 0 is the first such call.
std::vector<xRenderTest::xSDrawCall> CallsNamed(xRenderTest::xCRecordingImRenderer const& renderer, char const* name)
{
    std::vector<xRenderTest::xSDrawCall> vFound;
    for (xRenderTest::xSDrawCall const& rCall : renderer.m_aCalls)
        if (rCall.m_sName == name)
            vFound.push_back(rCall);
    return vFound;
}
} // namespace

// Each kind draws its class icon at its light; highlighted (or while the
// scene runs) its reach in the light's colour and a light star.
TEST_F(xCLightTest, LightComponentsDrawTheirIconAndInDetailTheirReach)
{
    xCVec3 const vAt(1.0f, 2.0f, 3.0f);
    xCSpotLightGo& rSpot = Add(new xCSpotLightGo());
    rSpot.SetInitialPos(vAt);
    rSpot.GrabLight().SetDistance(4.0f);
    rSpot.GrabLight().SetDistanceFalloff(1.0f);
    rSpot.GrabLight().SetColor(xColors::Red);
    xCOmniLightGo& rOmni = Add(new xCOmniLightGo());
    rOmni.SetInitialPos(vAt);
    rOmni.GrabLight().SetRadius(5.0f);
    rOmni.GrabLight().SetFalloff(1.0f);
    rOmni.GrabLight().SetForceRenderLayerName("Glow"_xs);
    xCDirectionnalLightGo& rDir = Add(new xCDirectionnalLightGo());
    rDir.SetInitialPos(vAt);
    rDir.GrabLight().SetShadowExtent(10.0f);
    rDir.GrabLight().SetShadowNear(2.0f);
    rDir.GrabLight().SetCastsShadow(true);
    // The level is added without starting the game, so at first only highlighting can bring out
    // the details. GameStart comes later in the test.
    m_pScene->AddLevel(*m_pLevel, true);
    // The test runs no frame, so the world transforms are brought up to date by hand before
    // anything is drawn from them.
    m_pScene->GrabSceneGraph().GrabRootNode().ForceUpdateWorldTransformRec();

    xCDebugDrawInfo oPlain;
    xCDebugDrawInfo oHighlighted;
    oHighlighted.m_bHighlighted = true;
    xRenderTest::xCRecordingImRenderer oRenderer;
    // The casts give the list elements one common type; the three addresses have different types,
    // from which the range could not be deduced.
    for (xCBaseLightGo const* pLight : {static_cast<xCBaseLightGo const*>(&rSpot), static_cast<xCBaseLightGo const*>(&rOmni),
                                        static_cast<xCBaseLightGo const*>(&rDir)})
    {
        // Not started, not highlighted: the icon alone.
        oRenderer.Clear();
        pLight->DebugDraw(oRenderer, oPlain);
        ASSERT_EQ(oRenderer.m_aCalls.size(), 1u);
        EXPECT_EQ(oRenderer.m_aCalls[0].m_sName, "DrawIconItem");
        EXPECT_EQ(oRenderer.m_aCalls[0].m_pObject, pLight->GetLightCpt().GetMetaClass());
        EXPECT_EQ(oRenderer.m_aCalls[0].m_afValues[4], float(xEMetaIconType::eNormal));
        EXPECT_EQ(oRenderer.m_aCalls[0].GetPoint(0), vAt);
    }

    // The spot: four arcs on the sphere of distance + falloff, from the axis
    // (+z) to the cone's edge, a line from the apex to each arc's end, and
    // the arrow and circle out to 5 and in to 3.
    oRenderer.Clear();
    rSpot.DebugDraw(oRenderer, oHighlighted);
    float const fAngle = rSpot.GrabLight().GetAngleMax();
    std::vector<xRenderTest::xSDrawCall> const vArcs = CallsNamed(oRenderer, "DrawLine3d");
    // The count is asserted, not just expected, because the code that follows indexes into the
    // recorded calls.
    ASSERT_EQ(vArcs.size(), 4u);
    for (xRenderTest::xSDrawCall const& rArc : vArcs)
    {
        // Ten segments need eleven points of three floats each, which makes 33. Point 0 is
        // therefore the start of the arc and point 10 its end.
        ASSERT_EQ(rArc.m_afValues.size(), 33u) << "ten segments";
        EXPECT_NEAR((rArc.GetPoint(0) - (vAt + xCVec3(0.0f, 0.0f, 5.0f))).GetNorm(), 0.0f, 1e-4f);
        xCVec3 const vEnd = rArc.GetPoint(10) - vAt;
        EXPECT_NEAR(vEnd.GetNorm(), 5.0f, 1e-4f);
        // The arc's end lies on the sphere of radius 4 + 1 = 5 at the cone's half angle from the
        // axis, so its z offset is 5 * cos(angle).
        EXPECT_NEAR(vEnd.m_fZ, 5.0f * std::cos(fAngle), 1e-4f);
        EXPECT_EQ(rArc.m_oColor, xColors::Red);
    }
    EXPECT_EQ(CallsNamed(oRenderer, "DrawLineOpt").size(), 4u);
    std::vector<xRenderTest::xSDrawCall> const vArrows = CallsNamed(oRenderer, "DrawArrow");
    std::vector<xRenderTest::xSDrawCall> const vCircles = CallsNamed(oRenderer, "DrawCircle");
    ASSERT_EQ(vArrows.size(), 2u);
    ASSERT_EQ(vCircles.size(), 2u);
    // Distance 4 with falloff 1 gives 4 + 1 = 5 and 4 - 1 = 3, in the order in which the arrows
    // and circles are drawn.
    float const afReach[2] = {5.0f, 3.0f};
    for (unsigned i = 0; i < 2; ++i)
    {
        EXPECT_NEAR(vArrows[i].GetPoint(1).m_fZ, vAt.m_fZ + afReach[i], 1e-4f);
        EXPECT_EQ(vArrows[i].m_afValues[6], 0.3f);
        // The circle lies where the cone cuts the sphere of that reach, not in the plane at the
        // arrow's tip: its radius is reach * sin(angle) and its centre sits reach * cos(angle)
        // along the axis.
        EXPECT_NEAR(vCircles[i].m_afValues[6], afReach[i] * std::sin(fAngle), 1e-4f);
        EXPECT_NEAR(vCircles[i].GetPoint(0).m_fZ, vAt.m_fZ + afReach[i] * std::cos(fAngle), 1e-4f);
    }
    std::vector<xRenderTest::xSDrawCall> const vSpotStar = CallsNamed(oRenderer, "DrawLightStar");
    ASSERT_EQ(vSpotStar.size(), 1u);
    // The first three numbers are the star's position, which is the light's own.
    EXPECT_EQ(vSpotStar[0].m_afValues, (std::vector<float>{vAt.m_fX, vAt.m_fY, vAt.m_fZ, 0.1f, 0.2f}));

    // The omni: its forced layer's name above it, the star, the two circles.
    oRenderer.Clear();
    rOmni.DebugDraw(oRenderer, oHighlighted);
    std::vector<xRenderTest::xSDrawCall> const vNames = CallsNamed(oRenderer, "DrawFacing3dText");
    ASSERT_EQ(vNames.size(), 1u);
    EXPECT_EQ(vNames[0].m_sText, "Glow");
    EXPECT_EQ(vNames[0].GetPoint(0), vAt);
    EXPECT_EQ(vNames[0].m_afValues[3], 1.0f);
    std::vector<xRenderTest::xSDrawCall> const vOmniStar = CallsNamed(oRenderer, "DrawLightStar");
    ASSERT_EQ(vOmniStar.size(), 1u);
    EXPECT_EQ(vOmniStar[0].m_afValues[4], 1.0f);
    EXPECT_EQ(CallsNamed(oRenderer, "DrawSphereCircle").size(), 2u);
    // Not highlighted but running: the reach without the name.
    m_pScene->GameStart();
    oRenderer.Clear();
    rOmni.DebugDraw(oRenderer, oPlain);
    EXPECT_TRUE(CallsNamed(oRenderer, "DrawFacing3dText").empty());
    EXPECT_EQ(CallsNamed(oRenderer, "DrawSphereCircle").size(), 2u);

    // The directional light casting shadows: the arrow of 1 m, the line to
    // the near distance, the square of the extent there, the shadow's box.
    oRenderer.Clear();
    rDir.DebugDraw(oRenderer, oPlain);
    std::vector<xRenderTest::xSDrawCall> const vDirArrow = CallsNamed(oRenderer, "DrawArrow");
    ASSERT_EQ(vDirArrow.size(), 1u);
    EXPECT_NEAR((vDirArrow[0].GetPoint(1) - vDirArrow[0].GetPoint(0)).GetNorm(), 1.0f, 1e-5f);
    EXPECT_EQ(CallsNamed(oRenderer, "DrawLightStar").size(), 1u);
    std::vector<xRenderTest::xSDrawCall> const vNear = CallsNamed(oRenderer, "DrawLineOpt");
    ASSERT_EQ(vNear.size(), 1u);
    // The line starts at the light and ends at the shadow's near distance, set to 2 above.
    EXPECT_NEAR((vNear[0].GetPoint(1) - vAt).GetNorm(), 2.0f, 1e-5f);
    std::vector<xRenderTest::xSDrawCall> const vSquare = CallsNamed(oRenderer, "DrawLine3d");
    ASSERT_EQ(vSquare.size(), 1u);
    // Five points of three floats: the square returns to its first corner to close. Its side is
    // the full extent of 10, not half of it.
    ASSERT_EQ(vSquare[0].m_afValues.size(), 15u);
    EXPECT_NEAR((vSquare[0].GetPoint(1) - vSquare[0].GetPoint(0)).GetNorm(), 10.0f, 1e-4f);
    std::vector<xRenderTest::xSDrawCall> const vBox = CallsNamed(oRenderer, "DrawOBox");
    ASSERT_EQ(vBox.size(), 1u);
    // The corners are relative to the light, so its position of (1, 2, 3) does not appear in them.
    // The extent of 10 gives 5 to each side, and the depth begins at the near distance of 2. The
    // test sets no far distance, so 250 comes from the light itself.
    EXPECT_EQ(vBox[0].GetPoint(0), xCVec3(-5.0f, -5.0f, 2.0f));
    EXPECT_EQ(vBox[0].GetPoint(1), xCVec3(5.0f, 5.0f, 250.0f));
    // The box belongs to the shadow and must vanish with it, even though the scene is still
    // running.
    rDir.GrabLight().SetCastsShadow(false);
    oRenderer.Clear();
    rDir.DebugDraw(oRenderer, oPlain);
    EXPECT_TRUE(CallsNamed(oRenderer, "DrawOBox").empty());
}

// The editor's pick box grows with the distance from the eye, never below
// a quarter metre.
TEST_F(xCLightTest, ThePickBoxScalesWithTheCameraDistance)
{
    xCOmniLightGo& rOmni = Add(new xCOmniLightGo());
    rOmni.SetInitialPos(xCVec3(0.0f, 0.0f, 100.0f));
    Start();
    struct xSCase
    {
        xCVec3 m_v3Eye;
        float m_fHalf;
    };
    // With the eye at the origin the light is 100 away and the box's half size is 2, or 0.02 per
    // metre. From 1 metre away the same rule would give 0.02, so the lower limit of 0.25 applies.
    for (xSCase const& c : {xSCase{xCVec3(0.0f, 0.0f, 0.0f), 2.0f}, xSCase{xCVec3(0.0f, 0.0f, 99.0f), 0.25f}})
    {
        m_oGame.GrabCamera().SetPos(c.m_v3Eye);
        xCOBox3 oBox;
        rOmni.GetWorldOBox(oBox);
        // The box is aligned to the world axes: its transform stays the identity, and the light's
        // position is in the box's own corners, as the z centre of 100 shows.
        EXPECT_EQ(oBox.m_m4Transform, xCMatrix4::Identity);
        EXPECT_NEAR(oBox.m_b3Box.m_v3Max.m_fX - oBox.m_b3Box.m_v3Min.m_fX, 2.0f * c.m_fHalf, 1e-4f);
        EXPECT_NEAR((oBox.m_b3Box.m_v3Max.m_fZ + oBox.m_b3Box.m_v3Min.m_fZ) * 0.5f, 100.0f, 1e-4f);
    }
}

// A minor-3 file ends with the flare-offset switch: no flare position, no
// controller and not camera independent.
TEST_F(xCLightTest, AMinorThreeFileStopsAfterTheFlareOffsetSwitch)
{
    xCOmniLightGo oSource;
    oSource.SetInitialPos(xCVec3(1.0f, 2.0f, 3.0f));
    oSource.m_vFlareOffset = xCVec3(0.0f, 4.0f, 0.0f);
    oSource.m_bUseFlareOffset = true;
    oSource.m_oController.SetTargetName("Blinker"_xs);
    oSource.m_bCameraIndependent = true;
    // The object is first saved in its current form; the old file is then made from those tokens
    // by leaving some out.
    xCTestRecordSerializer oSaver(true);
    ASSERT_TRUE(oSource.Serialize(oSaver));
    std::vector<xCTestRecordSerializer::xSToken> const vAll = oSaver.GetValues();
    // Two side recordings measure lengths only: one how many tokens the three later fields take,
    // the other how many the light component takes at the end of the file. The cut thus follows
    // the real form without fixed token counts.
    xCTestRecordSerializer oLater(true), oComponent(true);
    ASSERT_TRUE(oSource.m_oFlarePositionGo.Serialize(oLater, nullptr));
    ASSERT_TRUE(oSource.m_oController.Serialize(oLater, nullptr));
    ASSERT_TRUE(oLater.Serialize(oSource.m_bCameraIndependent, nullptr));
    ASSERT_TRUE(oComponent.Serialize(static_cast<xISerializable&>(oSource.GrabLight()), nullptr));
    size_t const uTail = oComponent.GetValues().size();
    size_t const uDropped = oLater.GetValues().size();
    // The sizes are unsigned, so without this check the subtraction below could wrap round to a
    // huge index.
    ASSERT_GT(vAll.size(), uTail + uDropped);
    // The tokens are laid out as old fields, later fields, light component. With 40 tokens, 10 in
    // the component and 5 in the later fields, the cut would be 25, and tokens 25 to 29 would be
    // left out.
    size_t const uCut = vAll.size() - uTail - uDropped;
    ASSERT_EQ(vAll[uCut - 1].m_eKind, xCTestRecordSerializer::eBool) << "the flare-offset switch ends minor 3";

    xCTestRecordSerializer oOld(false);
    ASSERT_TRUE(oOld.PushLoadInfo());
    // The version is lowered to minor 3 for the base light class alone; the record must announce
    // it, or the reader would look for the fields that were left out.
    xTestOldClassVersions(oOld,
                          {xCTRegisterClass<xCOmniLightGo>::MetaClass(), xCTRegisterClass<xCGoCptOmniLight>::MetaClass(),
                           xCTRegisterClass<xCGoCptLensFlareRuntime>::MetaClass()},
                          xCBaseLightGo::c_u32MetaClassId, 3);
    // Keeps what lies before the cut and the component's tokens at the end, and skips only the
    // later fields in between.
    for (size_t i = 0; i < vAll.size(); ++i)
        if (i < uCut || i >= uCut + uDropped)
            oOld.Add(vAll[i]);
    xCOmniLightGo oLoaded;
    ASSERT_TRUE(oLoaded.Serialize(oOld));
    // If the reader had taken the later fields after all, it would have eaten into the component's
    // tokens and not ended exactly here.
    EXPECT_TRUE(oOld.IsAtEnd());
    EXPECT_EQ(oLoaded.GetInitialPos(), xCVec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(oLoaded.m_vFlareOffset, xCVec3(0.0f, 4.0f, 0.0f));
    EXPECT_TRUE(oLoaded.m_bUseFlareOffset);
    // The source had a controller name and the camera flag set, so the empty and false values here
    // show that neither reached the loaded object.
    EXPECT_TRUE(oLoaded.m_oController.GetTargetName().IsEmpty());
    EXPECT_FALSE(oLoaded.m_bCameraIndependent);
}

// Before start, references that name nothing in the level are reported.
TEST_F(xCLightTest, UnresolvedFlarePositionAndControllerAreReported)
{
    // The report function is a lambda that captures nothing, so the texts go into a static. It
    // outlives the test body and must be cleared in case the test is run again in the same
    // process.
    static std::vector<std::string> s_vTexts;
    s_vTexts.clear();
    xSetGoPtrReportFunction([](xCGameReport&, unsigned, xCTStr<char> const& text, unsigned, xIGameAtom const*) {
        s_vTexts.emplace_back(text.Sz());
    });
    xCOmniLightGo& rOmni = Add(new xCOmniLightGo());
    // Both names point at objects the level does not contain, so the references stay unresolved
    // after Start().
    rOmni.m_oFlarePositionGo.SetTargetName("level:nowhere"_xs);
    rOmni.m_oController.SetTargetName("level:nobody"_xs);
    Start();
    xCGameReport oReport;
    // The post-start check comes first and must add nothing, so that both texts found below surely
    // come from the pre-start check.
    rOmni.GameCheck(xSGameCheck::ePostStart, oReport);
    EXPECT_TRUE(s_vTexts.empty()) << "only before start";
    rOmni.GameCheck(xSGameCheck::ePreStart, oReport);
    // The function is global, so it is taken out before the assertion, which could leave the test
    // early and keep it installed for others.
    xSetGoPtrReportFunction(nullptr);
    ASSERT_EQ(s_vTexts.size(), 2u);
    // rfind with position 0 matches only at the very start, so a result of 0 means that the text
    // begins with this prefix. The flare position is reported before the controller.
    EXPECT_EQ(s_vTexts[0].rfind("Cannot resolve lens flare position: ", 0), 0u) << s_vTexts[0];
    EXPECT_EQ(s_vTexts[1].rfind("Cannot resolve controller: ", 0), 0u) << s_vTexts[1];
}
