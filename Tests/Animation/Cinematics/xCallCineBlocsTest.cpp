// The blocs that reach level logic and other objects: delegates, named
// events, game signals, value sets, the controller and the camera light,
// each in a cinematic placed in a started scene.
#include "Common/Animation/Blocs/xCineBlocDelegate.h"
#include "Common/Animation/Blocs/xCineBlocGameCall.h"
#include "Common/Animation/Blocs/xCineBlocObjectValueSet.h"
#include "Common/Animation/Blocs/xCineControlerCineBloc.h"
#include "Common/Animation/Blocs/xGoNamedEventCineBloc.h"
#include "Common/Animation/CameraBlocs/xCameraActiveLightCineBloc.h"
#include "Common/Animation/Cinematics/xCinematicGo.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaMethod.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Cameras/xCameraGameObject.h"
#include "Common/Game/Cameras/xCameraSceneContext.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Lights/xLightGo.h"
#include "Common/Game/Objects/xGameNamedEvent.h"
#include "Common/Game/Objects/xImmaterialGo.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Tests/Animation/Cinematics/xRecordingCineBloc.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// A target counting its calls and events, with a bool and a float field of its own.
class xCCallTargetGo : public xIImmaterialGo
{
    xMETA_CLASS(xCCallTargetGo, xIImmaterialGo, 0x7E5C1E10u);

public:
    // The ids given here are how the tests reach these members: a delegate bloc stores 0x7E5C1E11
    // to call Sc_Count, and a value set bloc stores a field id. Change one here and the literals
    // in the tests must follow.
    static void StaticConstructor(xCMetaClass& meta)
    {
        xCMetaClassBuilder oClass(meta);
        xMETA_METHOD(oClass, 0x7E5C1E11u, Sc_Count);
        xMETA_ATTRIBUTE(oClass, 0x7E5C1E12u, m_bFlag);
        xMETA_ATTRIBUTE(oClass, 0x7E5C1E13u, m_fValue);
    }
    void Sc_Count() { ++m_iCalls; }
    // Names are kept in order of arrival, and an event without a name leaves an empty string, so a
    // test can tell an unnamed event from none at all.
    void OnGameNamedEvent(xCGameNamedEvent const& event) override { m_vEvents.push_back(event.GetName().Sz()); }

    bool m_bFlag = false;
    float m_fValue = 0.5f;
    int m_iCalls = 0;
    std::vector<std::string> m_vEvents;
};

// Declares nothing: its fields are its base's.
class xCCallTargetChildGo : public xCCallTargetGo
{
    xMETA_CLASS(xCCallTargetChildGo, xCCallTargetGo, 0x7E5C1E14u);

public:
    // Left empty on purpose of the lookup case: the child inherits m_bFlag in C++, but its own
    // meta class lists no field, so a search that stays in that class finds nothing.
    static void StaticConstructor(xCMetaClass&) {}
};
} // namespace

xREGISTER_CLASS(xCCallTargetGo);
xREGISTER_CLASS(xCCallTargetChildGo);

namespace
{
// Fills in the delta alone; the other time fields keep their defaults, as the player is driven
// directly here and not by a scene.
xSTime Step(float delta)
{
    xSTime oTime;
    oTime.m_fDelta = delta;
    return oTime;
}

class xCallCineBlocsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Reflection comes first, before any object with a meta class is built. The trace is
        // shared by the whole program, so entries from an earlier test are dropped as well.
        xStartReflectionForTests();
        xCineTrace().clear();
        m_pScene = std::make_unique<xCGameScene>();
        m_pLevel = std::make_unique<xCGameLevel>();
        m_pTarget = Place(new xCCallTargetGo(), "Target");
        m_pChild = Place(new xCCallTargetChildGo(), "Child");
        m_pCineGo = Place(new xCCinematicGo(), "Cine");
        m_pCineGo->GetCinematicCpt().m_oCinematic.m_fDuration = 6.0f;
        // The inner bloc spans 5.0 to 5.5 of a 6 second cinematic: late enough that the controller
        // test can see it active at 5.25 and left at the end.
        m_pCineGo->GetCinematicCpt().m_oCinematic.AddBloc(*new xCRecordingCineBloc("inner", 5.0f, 0.5f));
        m_pLight = Place(new xCOmniLightGo(), "Lamp");
        // The level is filled before it joins the scene, and the game starts last, so the placed
        // objects are all there when it does.
        m_pScene->AddLevel(*m_pLevel, true);
        m_pScene->GameStart();
        // Zero means endless: no end of the cinematic can stop the player or make a bloc leave
        // while a test steps past its span.
        m_oCinematic.m_fDuration = 0.0f;
        // This cinematic belongs to the fixture and not to a placed object, so its scene and level
        // are set by hand. The tests that build their own cinematic copy this context or fill in
        // another.
        m_oCinematic.m_oContext.m_pScene = m_pScene.get();
        m_oCinematic.m_oContext.m_pLevel = m_pLevel.get();
    }
    void TearDown() override
    {
        // The cinematic is a member and so outlives the scene and level reset below. It has to
        // stop and unload while the objects its blocs point to still exist.
        m_oCinematic.m_oPlayer.Stop();
        m_oCinematic.UnloadBlocsData();
        m_pScene->GameStop();
        // The level is taken out before either is destroyed, and the scene goes before the level
        // it held.
        m_pScene->RemoveLevel(*m_pLevel);
        m_pScene.reset();
        m_pLevel.reset();
    }
    // The caller keeps a plain pointer for its checks and never deletes the object. The name is
    // set before the object joins the level, since the blocs find their targets by name.
    template <class T>
    T* Place(T* object, char const* name)
    {
        object->SetGoName(xCTStr<char>(name));
        m_pLevel->AddGameObject(*object);
        return object;
    }
    // Sets the start time before the bloc joins the cinematic and returns it for further setup.
    // Target and duration are then filled in on the added bloc, but before LoadBlocsData.
    template <class T>
    T& Add(T* bloc, float start)
    {
        bloc->m_fStartTime = start;
        m_oCinematic.AddBloc(*bloc);
        return *bloc;
    }

    std::unique_ptr<xCGameScene> m_pScene;
    std::unique_ptr<xCGameLevel> m_pLevel;
    xCCallTargetGo* m_pTarget = nullptr;
    xCCallTargetChildGo* m_pChild = nullptr;
    xCCinematicGo* m_pCineGo = nullptr;
    xCOmniLightGo* m_pLight = nullptr;
    xCCinematic m_oCinematic;
};
} // namespace

TEST_F(xCallCineBlocsTest, ADelegateMissingAtLoadIsInvokedAtEntry)
{
    xCCineBlocDelegate& rBloc = Add(new xCCineBlocDelegate(), 1.0f);
    rBloc.m_oDelegate.SetMethodId(0x7E5C1E11u);
    // No object bears this name yet, so the load leaves the delegate without a target and
    // CanInvoke is false.
    rBloc.m_oDelegate.GrabTarget().SetTargetName("Later"_xs);
    m_oCinematic.LoadBlocsData();
    m_oCinematic.OnPostGameRegister();
    EXPECT_FALSE(rBloc.m_oDelegate.CanInvoke());
    // The rename comes after the load and before the entry: the call below can succeed only if the
    // target is looked up again when the bloc is entered.
    m_pTarget->SetGoName("Later"_xs);
    // The last argument asks for an update at once, with no time passed. At 0.5 the bloc is still
    // ahead, so nothing is called yet.
    m_oCinematic.m_oPlayer.Restart(false, 0.5f, true);
    // 0.5 + 0.75 = 1.25 crosses the start at 1.0 and gives the one call. The next step, to 2.0,
    // must add none.
    m_oCinematic.m_oPlayer.Update(Step(0.75f));
    EXPECT_EQ(m_pTarget->m_iCalls, 1);
    m_oCinematic.m_oPlayer.Update(Step(0.75f));
    EXPECT_EQ(m_pTarget->m_iCalls, 1);
}

TEST_F(xCallCineBlocsTest, TheDurationDelegateCallsAtEntryAndEveryUpdate)
{
    for (bool bEveryFrame : {false, true})
    {
        m_pTarget->m_iCalls = 0;
        // A cinematic for each pass, so that the second starts with a fresh player and a bloc that
        // was never entered; the target is shared, hence the reset of its counter.
        xCCinematic oCinematic;
        oCinematic.m_fDuration = 0.0f;
        oCinematic.m_oContext = m_oCinematic.m_oContext;
        auto* pBloc = new xCCineBlocDelegateDuration();
        pBloc->m_fStartTime = 1.0f;
        pBloc->SetDuration(2.0f);
        pBloc->m_bCallAtEveryFrame = bEveryFrame;
        pBloc->m_oDelegate.SetMethodId(0x7E5C1E11u);
        pBloc->m_oDelegate.GrabTarget().SetTargetName("Target"_xs);
        oCinematic.AddBloc(*pBloc);
        oCinematic.LoadBlocsData();
        oCinematic.m_oPlayer.Restart(false, 0.5f, true);
        // Entry and the update of the same step, then one per update.
        oCinematic.m_oPlayer.Update(Step(1.0f));
        EXPECT_EQ(m_pTarget->m_iCalls, bEveryFrame ? 2 : 1);
        // The span runs from 1.0 to 3.0 and these steps reach 2.0 and 2.5, both inside. With the
        // flag set that makes 2 + 1 + 1 = 4 calls; without it the call at entry stays the single
        // one.
        oCinematic.m_oPlayer.Update(Step(0.5f));
        oCinematic.m_oPlayer.Update(Step(0.5f));
        EXPECT_EQ(m_pTarget->m_iCalls, bEveryFrame ? 4 : 1);
        oCinematic.m_oPlayer.Stop();
        oCinematic.UnloadBlocsData();
    }
}

TEST_F(xCallCineBlocsTest, NamedEventsAndSignalsAreSentWhateverTheirContent)
{
    xCGoNamedEventCineBloc& rEvent = Add(new xCGoNamedEventCineBloc(), 0.0f);
    rEvent.m_pTarget.SetTargetName("Target"_xs);
    // A second bloc at the same start time: the expected list also fixes that blocs starting
    // together act in the order they were added.
    xCGoNamedEventCineBloc& rNamed = Add(new xCGoNamedEventCineBloc(), 0.0f);
    rNamed.m_pTarget.SetTargetName("Target"_xs);
    rNamed.m_sEventName = "Open";
    m_oCinematic.LoadBlocsData();
    // Both blocs start at 0.0, so the update made by Restart itself enters them and no further
    // step is needed.
    m_oCinematic.m_oPlayer.Restart(false, 0.0f, true);
    EXPECT_EQ(m_pTarget->m_vEvents, (std::vector<std::string>{"", "Open"}));

    // Without a scene the signal has nowhere to queue its calls: nothing happens.
    xCCinematic oLoose;
    auto* pSignal = new xCCineBlocGameCall();
    oLoose.AddBloc(*pSignal);
    oLoose.LoadBlocsData();
    oLoose.m_oPlayer.Restart(false, 0.0f, true);
    // The bloc is still entered like any other; the lack of a scene affects what it sends, not its
    // state.
    EXPECT_TRUE(pSignal->IsActive());
    oLoose.m_oPlayer.Stop();
    oLoose.UnloadBlocsData();
}

TEST_F(xCallCineBlocsTest, AValueSetWritesOnlyABoolFieldOfTheTargetsOwnClass)
{
    struct xSCase
    {
        char const* m_pTarget;
        xUInt32 m_uMember;
        bool m_bFlagAfter;
        float m_fValueAfter;
    };
    // Each row names a target, a member id and what the two fields must hold afterwards. Row one
    // writes true into m_bFlag; the third uses an id that no field of the target has, and nothing
    // changes.
    xSCase const aCases[] = {
        {"Target", 0x7E5C1E12u, true, 0.5f},
        // Declared by a base class of the target's: not found.
        {"Child", 0x7E5C1E12u, false, 0.5f},
        {"Target", 0x12345678u, false, 0.5f},
        // A float field refuses the bool and keeps its value.
        {"Target", 0x7E5C1E13u, false, 0.5f},
    };
    for (xSCase const& rCase : aCases)
    {
        // The first row sets the flag on an object the later rows use again. m_fValue needs no
        // reset, because no row is expected to change it.
        m_pTarget->m_bFlag = false;
        m_pChild->m_bFlag = false;
        xCCinematic oCinematic;
        oCinematic.m_oContext = m_oCinematic.m_oContext;
        auto* pBloc = new xCCineBlocObjectValueSet();
        pBloc->m_pTargetGoPtr.SetTargetName(xCTStr<char>(rCase.m_pTarget));
        pBloc->m_uMetaMemberId = rCase.m_uMember;
        pBloc->m_bBoolValue = true;
        oCinematic.AddBloc(*pBloc);
        oCinematic.LoadBlocsData();
        oCinematic.m_oPlayer.Restart(false, 0.0f, true);
        // Both fields are read through the base class, which declares them, so the child row can
        // check its inherited flag with the same code.
        xCCallTargetGo const* const pTarget = std::string(rCase.m_pTarget) == "Child" ? m_pChild : m_pTarget;
        EXPECT_EQ(pTarget->m_bFlag, rCase.m_bFlagAfter) << rCase.m_pTarget << " " << rCase.m_uMember;
        EXPECT_EQ(pTarget->m_fValue, rCase.m_fValueAfter) << rCase.m_uMember;
        // The length is fixed: the bloc reports 0.1 seconds and refuses another value, whatever
        // its target or member.
        EXPECT_FLOAT_EQ(pBloc->GetDuration(), 0.1f);
        EXPECT_FALSE(pBloc->CanSetDuration());
        oCinematic.m_oPlayer.Stop();
        oCinematic.UnloadBlocsData();
    }
}

TEST_F(xCallCineBlocsTest, TheControllerDrivesAnotherCinematicsTime)
{
    struct xSCase
    {
        bool m_bStretch;
        bool m_bLoop;
        float m_fBlocDuration;
        float m_fControlled;
        float m_fLocal;
        float m_fExpected;
    };
    // Stretching scales by the bloc's length: 1 / 2 * 6 = 3. Looping wraps: 6 over a length of 4
    // leaves 2. With neither, 6 is passed on even though the controlled length is 4. The last row
    // stretches to 5 / 2 * 6 = 15, which is cut to the end, 6.
    xSCase const aCases[] = {
        {true, false, 2.0f, 6.0f, 1.0f, 3.0f},
        {false, true, 10.0f, 4.0f, 6.0f, 2.0f},
        {false, false, 10.0f, 4.0f, 6.0f, 6.0f},
        {true, false, 2.0f, 6.0f, 5.0f, 6.0f},
    };
    for (xSCase const& rCase : aCases)
    {
        xCCineControlerCineBloc oBloc;
        oBloc.m_bStretch = rCase.m_bStretch;
        oBloc.m_bLoop = rCase.m_bLoop;
        oBloc.SetDuration(rCase.m_fBlocDuration);
        EXPECT_FLOAT_EQ(oBloc.ComputeTargetTime(rCase.m_fLocal, rCase.m_fControlled), rCase.m_fExpected);
    }

    // In a cinematic: the unlooped one holds the controlled cinematic at its end.
    xCCineControlerCineBloc& rBloc = Add(new xCCineControlerCineBloc(), 0.0f);
    rBloc.SetDuration(10.0f);
    rBloc.m_pCineGo.SetTargetName("Cine"_xs);
    m_oCinematic.LoadBlocsData();
    m_oCinematic.m_oPlayer.Restart(false, 0.0f, true);
    // With the default flags the local time goes through as it is: 5.25, where stretching 10
    // seconds onto 6 would give 3.15. It falls in the inner bloc's span, so that bloc is active.
    m_oCinematic.m_oPlayer.Update(Step(5.25f));
    xCGoCptCinematic& rControlled = m_pCineGo->GetCinematicCpt();
    EXPECT_NEAR(rControlled.GetCinematicCurrentTime(), 5.25f, 1e-5f);
    EXPECT_TRUE(rControlled.m_oCinematic.m_vpBlocs[0]->IsActive());
    // The local time is now 7.25, past the controlled length, and the time read back stays at 6.0.
    m_oCinematic.m_oPlayer.Update(Step(2.0f));
    EXPECT_NEAR(rControlled.GetCinematicCurrentTime(), 6.0f, 1e-5f);
    // Leaving stops the controlled cinematic.
    m_oCinematic.m_oPlayer.Update(Step(4.0f));
    EXPECT_FALSE(rBloc.IsActive());
    EXPECT_EQ(rControlled.GetCinematicCurrentTime(), 0.0f);
    EXPECT_FALSE(rControlled.m_oCinematic.m_vpBlocs[0]->IsActive());
}

TEST_F(xCallCineBlocsTest, TheCameraLightBlocForcesTheLightUnlessDefault)
{
    struct xSCase
    {
        xCTriBool::EType m_eEnable;
        bool m_bInside;
        bool m_bAfter;
    };
    // Default leaves the light as it was, while False and True force it. The forced value is also
    // expected after the span, since no camera is set up here to apply its own settings.
    xSCase const aCases[] = {
        {xCTriBool::Default, true, true}, {xCTriBool::False, false, false}, {xCTriBool::True, true, true}};
    for (xSCase const& rCase : aCases)
    {
        // On at the start of each pass, as the False row turns off the same light; that row then
        // shows a real change.
        m_pLight->SetCameraEnabled(true);
        xCCinematic oCinematic;
        oCinematic.m_fDuration = 0.0f;
        oCinematic.m_oContext = m_oCinematic.m_oContext;
        auto* pBloc = new xCCameraActiveLightCineBloc();
        pBloc->m_pLight.SetTargetName("Lamp"_xs);
        pBloc->m_bEnable = rCase.m_eEnable;
        oCinematic.AddBloc(*pBloc);
        oCinematic.LoadBlocsData();
        oCinematic.m_oPlayer.Restart(false, 0.5f, true);
        EXPECT_EQ(m_pLight->IsCameraEnabled(), rCase.m_bInside) << int(rCase.m_eEnable);
        oCinematic.m_oPlayer.Update(Step(1.0f));
        EXPECT_EQ(m_pLight->IsCameraEnabled(), rCase.m_bAfter) << int(rCase.m_eEnable);
        oCinematic.UnloadBlocsData();
    }
}

// At its end the bloc forces the light once more, then the active camera
// applies its own light settings: a light it lists as off goes off.
TEST_F(xCallCineBlocsTest, TheCameraLightBlocsEndLetsTheActiveCameraSwitchItsLights)
{
    // A local object handed to the scene, which lives on until TearDown. It must be removed before
    // this function returns, and so must the level made below.
    xCCameraSceneContext oContext;
    m_pScene->AddSceneContext(oContext);
    auto oLevel = std::make_unique<xCGameLevel>();
    auto* const pLamp = new xCOmniLightGo();
    pLamp->SetGoName("Lamp2"_xs);
    auto* const pCamera = new xCCameraGameObject();
    pCamera->SetGoName("Cam"_xs);
    pCamera->m_aoLightsOff[0].SetTargetName("Lamp2"_xs);
    oLevel->AddGameObject(*pLamp);
    oLevel->AddGameObject(*pCamera);
    m_pScene->AddLevel(*oLevel, true);
    // The camera is asked for first and an update of no length follows; only then is
    // GetCurrentCamera read. The null camera further down goes through the same two steps.
    oContext.SetActiveCamera(pCamera);
    oContext.PreGameUpdate(Step(0.0f));
    ASSERT_EQ(oContext.GetCurrentCamera(), pCamera);

    // The pass with the camera runs first, so clearing it once is enough and it never has to be
    // set again.
    for (bool bWithCamera : {true, false})
    {
        if (!bWithCamera)
        {
            oContext.SetActiveCamera(nullptr);
            oContext.PreGameUpdate(Step(0.0f));
        }
        // Off beforehand, so the light being on in the span can come only from the bloc.
        pLamp->SetCameraEnabled(false);
        xCCinematic oCinematic;
        oCinematic.m_fDuration = 0.0f;
        oCinematic.m_oContext.m_pScene = m_pScene.get();
        // The context points to the level made here, because Lamp2 stands in it and not in the
        // fixture's level.
        oCinematic.m_oContext.m_pLevel = oLevel.get();
        auto* const pBloc = new xCCameraActiveLightCineBloc();
        pBloc->m_pLight.SetTargetName("Lamp2"_xs);
        pBloc->m_bEnable = xCTriBool::True;
        oCinematic.AddBloc(*pBloc);
        oCinematic.LoadBlocsData();
        oCinematic.m_oPlayer.Restart(false, 0.5f, true);
        EXPECT_TRUE(pLamp->IsCameraEnabled()) << "forced on in the span";
        oCinematic.m_oPlayer.Update(Step(1.0f));
        // With the camera the light ends up off, though the bloc has just forced it on: the
        // camera's settings come last. Without it the forced value remains.
        EXPECT_EQ(pLamp->IsCameraEnabled(), !bWithCamera)
            << (bWithCamera ? "the camera lists it off" : "no camera: the forced value stays");
        oCinematic.UnloadBlocsData();
    }
    m_pScene->RemoveLevel(*oLevel);
    m_pScene->RemoveSceneContext(oContext);
}

TEST_F(xCallCineBlocsTest, TheFloatSetterSelectorTakesOneFloatAndNoResult)
{
    xIMetaClass const* const pLightClass = m_pLight->GetMetaClass();
    struct xSCase
    {
        xIMetaClass const* m_pClass;
        xUInt32 m_uMethod;
        bool m_bSelected;
    };
    // The selector looks at the signature: one float in, nothing out. Sc_Count, in the last row,
    // returns nothing either but has no argument, so it is refused.
    xSCase const aCases[] = {
        {pLightClass, 119979730u, true},  // Sc_SetDiffuseIntensity(float)
        {pLightClass, 107621295u, false}, // Sc_IsLightVisible(): a result, no argument
        {pLightClass, 107621296u, false}, // Sc_SetLightVisible(bool)
        {m_pTarget->GetMetaClass(), 0x7E5C1E11u, false},
    };
    for (xSCase const& rCase : aCases)
    {
        xIMetaMethod const* const pMethod = rCase.m_pClass->FindMethod(rCase.m_uMethod, true);
        // The method is dereferenced on the next line, so a failed lookup has to end the test
        // here.
        ASSERT_NE(pMethod, nullptr) << rCase.m_uMethod;
        EXPECT_EQ(xFloatSetterMethodSelector(*pMethod), rCase.m_bSelected) << rCase.m_uMethod;
    }
}
