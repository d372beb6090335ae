// The FMOD event blocs of cinematics on the sound stand-in: 2-D and 3-D
// plays whatever the event's own mode, following an object, fading on exit,
// stop blocs by identifier, old data, short names and unloading.
#include "Audio/xAudioEventTestSupport.h"

#include "Common/Animation/Blocs/xPlayFModEventCineBloc.h"
#include "Common/Animation/Blocs/xStopFModEventCineBloc.h"
#include "Common/Animation/Cinematics/xCinematic.h"
#include "Common/Audio/FMod/xFMod.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Effects/Game/xVFxGo.h"
#include "Common/Kernel/Time/xTime.h"
#include "Support/xTestRecordSerializer.h"
#include "Support/xTestRoundTrip.h"

namespace
{
class xCFModEventCineBlocsTest : public xCAudioSceneTest
{
protected:
    // The base call comes first because the level and scene used below must exist. The object
    // joins the level before StartScene, so it is already there when the scene starts.
    void SetUp() override
    {
        xCAudioSceneTest::SetUp();
        // A placed object the blocs can play at.
        m_pTarget = new xCVFxGo();
        m_pTarget->SetGoName("Target"_xs);
        m_pTarget->SetInitialPos(xCVec3(5.0f, 0.0f, 0.0f));
        m_pLevel->AddGameObject(*m_pTarget);
        StartScene();
        for (xCCinematic* pCine : {&m_oCine, &m_oOther})
        {
            pCine->m_oContext.m_pScene = m_pScene.get();
            pCine->m_oContext.m_pLevel = m_pLevel.get();
            // z = 3 differs both from the object's place at x = 5 and from the zero position of a
            // 2-D play, so a position check shows which source was used.
            pCine->m_oContext.m_m4Transform.SetTranslation(xCVec3(0.0f, 0.0f, 3.0f));
        }
    }
    // The cinematics are members and outlive this method, while their contexts hold raw pointers
    // to the scene and level. Their sounds and blocs therefore go before the base class takes the
    // scene down.
    void TearDown() override
    {
        for (xCCinematic* pCine : {&m_oCine, &m_oOther})
        {
            pCine->m_oPlayer.Stop();
            pCine->UnloadBlocsData();
            while (!pCine->m_vpBlocs.IsEmpty())
            {
                // The first element is taken each time because RemoveBloc shortens the list, which
                // is also what ends the loop. Removing before deleting keeps a dead pointer out of
                // the list.
                xICineBloc* const pBloc = pCine->m_vpBlocs[0];
                pCine->RemoveBloc(*pBloc);
                delete pBloc;
            }
        }
        xCAudioSceneTest::TearDown();
    }
    // The returned bloc belongs to the cinematic's list and lives until TearDown deletes it, so
    // tests must not delete it. The event is named before LoadData, which needs to know what to
    // load; fields such as the identifier may be set afterwards.
    xCPlayFModEventCineBloc& AddPlay(xCCinematic& cine, char const* event, bool positioned)
    {
        auto* const pBloc = new xCPlayFModEventCineBloc();
        pBloc->m_oEvent.SetProjectRefAndEventName(ProjectRef(), xCTStr<char>(event));
        pBloc->m_b3d = positioned;
        cine.AddBloc(*pBloc);
        pBloc->LoadData();
        return *pBloc;
    }
    // Chooses the handle by the current m_b3d, so a test that changed the flag after Entering
    // would look in the wrong handle.
    static FMOD::Event* Playing(xCPlayFModEventCineBloc const& bloc)
    {
        return bloc.m_b3d ? bloc.Get3dHandle().m_pEvent : bloc.Get2dHandle().m_pEvent;
    }

    xCCinematic m_oCine;
    xCCinematic m_oOther;
    xCVFxGo* m_pTarget = nullptr;
    // Passed to the blocs' calls without ever being advanced, so no expectation here rests on
    // elapsed bloc time.
    xSTime m_oTime;
};

TEST_F(xCFModEventCineBlocsTest, TheBlocsModeWinsOverTheEventsOwn)
{
    struct xSCase
    {
        char const* m_szEvent;
        bool m_b3d;
    };
    // A/Wind appears with both modes: whichever one the event itself has, one of the two cases
    // contradicts it. With true, IsEvent2d must be false and z 3; with false, it must be true and
    // z 0.
    xSCase const aCases[] = {{"A/Flat", true}, {"A/Wind", false}, {"A/Wind", true}, {"A/Click", false}};
    for (xSCase const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_szEvent);
        xCPlayFModEventCineBloc& rBloc = AddPlay(m_oCine, rCase.m_szEvent, rCase.m_b3d);
        rBloc.Entering(m_oTime);
        FMOD::Event* const pEvent = Playing(rBloc);
        ASSERT_NE(pEvent, nullptr);
        EXPECT_EQ(Info(pEvent).m_iState, 1);
        EXPECT_EQ(xFMod::IsEvent2d(*pEvent), !rCase.m_b3d);
        // Positioned plays start at the context position.
        EXPECT_EQ(Info(pEvent).m_v3Position.z, rCase.m_b3d ? 3.0f : 0.0f);
        // Each pass adds another bloc to the same cinematic, so this one's sound is stopped before
        // the next begins.
        rBloc.StopInstance(true);
    }
}

TEST_F(xCFModEventCineBlocsTest, WithUpdateTheSoundFollowsItsObjectAndWithoutItStays)
{
    for (bool bUpdate : {true, false})
    {
        SCOPED_TRACE(bUpdate);
        // The first pass leaves the object at x = 8; without this reset the second would start
        // from there and fail the check for 5.
        m_pTarget->SetPos(xCVec3(5.0f, 0.0f, 0.0f));
        xCPlayFModEventCineBloc& rBloc = AddPlay(m_oCine, "A/Wind", true);
        rBloc.m_bUpdate3d = bUpdate;
        xCTGoPtrImpl<xCGameObject> oTarget;
        oTarget.SetTargetName("Target"_xs);
        // Set before Entering, which takes the start position from the object. With no object the
        // sound would start at the context position, where x is 0.
        rBloc.Ui_SetGo(oTarget);
        rBloc.Entering(m_oTime);
        FMOD::Event* const pEvent = rBloc.Get3dHandle().m_pEvent;
        ASSERT_NE(pEvent, nullptr);
        EXPECT_EQ(Info(pEvent).m_v3Position.x, 5.0f);
        m_pTarget->SetPos(xCVec3(8.0f, 0.0f, 0.0f));
        // The object has moved from 5 to 8 by now. Update carries the sound along to 8 when
        // m_bUpdate3d is set and leaves it at 5 when it is not.
        rBloc.Update(m_oTime);
        EXPECT_EQ(Info(pEvent).m_v3Position.x, bUpdate ? 8.0f : 5.0f);
        rBloc.StopInstance(true);
    }
}

TEST_F(xCFModEventCineBlocsTest, LeavingFadesOnlyWithStopOnExit)
{
    for (bool bStop : {true, false})
    {
        SCOPED_TRACE(bStop);
        xCPlayFModEventCineBloc& rBloc = AddPlay(m_oCine, "A/Wind", true);
        rBloc.m_bStopOnBlocExit = bStop;
        rBloc.Entering(m_oTime);
        // Fetched before Exiting, so the check below looks at the same event whatever the handle
        // holds afterwards.
        FMOD::Event* const pEvent = rBloc.Get3dHandle().m_pEvent;
        rBloc.Exiting(m_oTime);
        EXPECT_EQ(Info(pEvent).m_iState, bStop ? 2 : 1) << "2: fading out";
        // In the second pass the sound is still playing at this point, since Exiting left it
        // alone.
        rBloc.StopInstance(true);
    }
}

// Each of the other three play blocs differs from the first in one respect: the case of the
// identifier, the cinematic or the event. The first two must play on, which shows that matching is
// case-sensitive and stays within the stop bloc's cinematic. The last must stop too, so the search
// does not end at the first match.
TEST_F(xCFModEventCineBlocsTest, AStopBlocStopsThePlayBlocsOfItsCinematicWithItsIdentifier)
{
    xCPlayFModEventCineBloc& rUpper = AddPlay(m_oCine, "A/Wind", false);
    rUpper.m_sInstanceIdentifier = "A"_xs;
    xCPlayFModEventCineBloc& rLower = AddPlay(m_oCine, "A/Wind", false);
    rLower.m_sInstanceIdentifier = "a"_xs;
    xCPlayFModEventCineBloc& rElsewhere = AddPlay(m_oOther, "A/Wind", false);
    rElsewhere.m_sInstanceIdentifier = "A"_xs;
    xCPlayFModEventCineBloc& rSecond = AddPlay(m_oCine, "A/Click", false);
    rSecond.m_sInstanceIdentifier = "A"_xs;
    for (xCPlayFModEventCineBloc* pBloc : {&rUpper, &rLower, &rElsewhere, &rSecond})
        pBloc->Entering(m_oTime);
    auto* const pStop = new xCStopFModEventCineBloc();
    pStop->m_sInstanceIdentifier = "A"_xs;
    m_oCine.AddBloc(*pStop);
    // Kept before the stop, because an event without a fade-out ends and the bloc's handle may no
    // longer name it.
    FMOD::Event* const pClick = Playing(rSecond);
    pStop->Entering(m_oTime);
    Step();
    EXPECT_EQ(Info(Playing(rUpper)).m_iState, 2) << "faded";
    EXPECT_EQ(Info(Playing(rLower)).m_iState, 1);
    EXPECT_EQ(Info(Playing(rElsewhere)).m_iState, 1);
    EXPECT_NE(Info(pClick).m_iState, 1) << "no fade-out: it ends";
    EXPECT_EQ(pStop->GetDuration(), 1.0f);
    EXPECT_FALSE(pStop->CanSetDuration());
}

// A bloc has one handle per mode, so the second Entering replaces the first event in it. From then
// on the test reaches the first sound through pFirst alone.
TEST_F(xCFModEventCineBlocsTest, EnteringTwiceStartsASecondSoundAndTheFirstPlaysOn)
{
    xCPlayFModEventCineBloc& rBloc = AddPlay(m_oCine, "A/Wind", true);
    rBloc.Entering(m_oTime);
    FMOD::Event* const pFirst = rBloc.Get3dHandle().m_pEvent;
    rBloc.Exiting(m_oTime);
    rBloc.Entering(m_oTime);
    FMOD::Event* const pSecond = rBloc.Get3dHandle().m_pEvent;
    ASSERT_NE(pSecond, nullptr);
    EXPECT_NE(pSecond, pFirst);
    EXPECT_EQ(Info(pFirst).m_iState, 1);
    EXPECT_EQ(Info(pSecond).m_iState, 1);
    // With a callback left on it, the end of the first sound would be reported to a bloc that now
    // follows the second.
    EXPECT_FALSE(Info(pFirst).m_bHasCallback) << "the first is detached";
    // The bloc's handle names the second event, so the first has to be stopped directly.
    xFMod::StopEvent(*pFirst, true);
    rBloc.StopInstance(true);
}

TEST_F(xCFModEventCineBlocsTest, ShortNamesSayWhereTheSoundPlays)
{
    xCPlayFModEventCineBloc& rBloc = AddPlay(m_oCine, "A/Wind", false);
    xCTString<char> sEvent;
    // The event's own short name serves as the expected prefix, so the test pins down the ending
    // without fixing how events are named.
    rBloc.m_oEvent.BuildShortName(sEvent);
    struct xSCase
    {
        bool m_b3d;
        char const* m_szTarget;
        char const* m_szEnd;
    };
    // An empty target name means the context position, a name that resolves is shown as it is, and
    // one that no object bears becomes a question mark. One bloc serves all the cases, so the name
    // must follow the fields as they stand at the call.
    xSCase const aCases[] = {{false, "", " (2D)"},
                             {true, "", " (3D at 'context position')"},
                             {true, "Target", " (3D at Target)"},
                             {true, "Missing", " (3D at ?)"}};
    for (xSCase const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_szEnd);
        rBloc.m_b3d = rCase.m_b3d;
        rBloc.GrabPlayPosition().SetTargetName(xCTStr<char>(rCase.m_szTarget));
        xCTString<char> sName;
        rBloc.BuildShortName(sName);
        EXPECT_EQ(std::string(sName.Sz()), std::string(sEvent.Sz()) + rCase.m_szEnd);
    }
}

// No old file is needed: a record is saved in the current form, cut where the old form ended, and
// loaded with class information that declares minor 0.
TEST_F(xCFModEventCineBlocsTest, MinorZeroDataPlaysIn2dWithNothingElse)
{
    xCPlayFModEventCineBloc oStored;
    oStored.m_oEvent.SetProjectRefAndEventName(ProjectRef(), "A/Wind"_xs);
    oStored.m_fDuration = 4.0f;
    xCTestRecordSerializer oSaver(true);
    ASSERT_TRUE(oStored.Serialize(oSaver));
    // Minor 0 ends after the event: drop the identifier and what follows it.
    std::vector<xCTestRecordSerializer::xSToken> const vSaved = oSaver.GetValues();
    xCTestRecordSerializer oLoader(false);
    // The loader needs information on the bloc and on the event nested in it, each with its whole
    // chain of base classes. The bloc's own class alone is lowered to minor 0.
    for (xIMetaClass const* pClass : {xTGetMetaClassOf<xCPlayFModEventCineBloc>(),
                                      xTGetMetaClassOf<xCFModDataDrivenEvent>()})
        for (; pClass; pClass = pClass->GetSuperClass())
        {
            xCMetaClassSaveInfo oInfo(*pClass);
            if (pClass->GetId() == xCPlayFModEventCineBloc::c_u32MetaClassId)
                oInfo.m_uVersionMin = 0;
            oLoader.GrabClassSaveInfos().AddCopy(oInfo);
        }
    // Rebuilt once the list is complete and before anything is read.
    oLoader.RebuildBuildMetaClassInfoCache();
    size_t uEnd = 0;
    while (uEnd < vSaved.size() && vSaved[uEnd].m_sName != "m_sInstanceIdentifier")
        ++uEnd;
    // If the identifier were not found, the whole record would be loaded and the test would prove
    // nothing about the old form.
    ASSERT_LT(uEnd, vSaved.size());
    for (size_t i = 0; i < uEnd; ++i)
        oLoader.Add(vSaved[i]);
    xCPlayFModEventCineBloc oRead;
    ASSERT_TRUE(oRead.Serialize(oLoader));
    // Reading must use up exactly the shortened record, with no token left over.
    EXPECT_TRUE(oLoader.IsAtEnd());
    // A new bloc has a duration of 2, so 4 can only come from the record.
    EXPECT_EQ(oRead.GetDuration(), 4.0f);
    EXPECT_TRUE(oRead.m_sInstanceIdentifier.IsEmpty());
    EXPECT_TRUE(oRead.Ui_GetGo().IsEmpty());
    EXPECT_FALSE(oRead.m_b3d);
    EXPECT_FALSE(oRead.m_bUpdate3d);
    EXPECT_FALSE(oRead.m_bStopOnBlocExit);
    EXPECT_STREQ(oRead.m_oEvent.GetEventName().Sz(), "A/Wind");
}

TEST_F(xCFModEventCineBlocsTest, TheCurrentFormKeepsEveryFieldAndDamagedLengthsReadAsZero)
{
    xCPlayFModEventCineBloc oBloc;
    oBloc.m_oEvent.SetProjectRefAndEventName(ProjectRef(), "A/Wind"_xs);
    oBloc.m_sInstanceIdentifier = "Hum"_xs;
    oBloc.m_b3d = true;
    oBloc.m_bUpdate3d = true;
    oBloc.m_bStopOnBlocExit = true;
    oBloc.GrabPlayPosition().SetTargetName("Target"_xs);
    // A duration of -3 must come back as 0, and not as the default of 2 checked at the end.
    oBloc.SetDuration(-3.0f);
    xSTestRoundTrip const oTrip = xTestRoundTrip(oBloc);
    ASSERT_TRUE(oTrip.m_bText);
    ASSERT_TRUE(oTrip.m_bBinary);
    for (xISerializable* pCopy : {oTrip.m_pFromText, oTrip.m_pFromBinary})
    {
        auto const& rBack = static_cast<xCPlayFModEventCineBloc const&>(*pCopy);
        EXPECT_EQ(rBack.GetDuration(), 0.0f);
        EXPECT_STREQ(rBack.m_sInstanceIdentifier.Sz(), "Hum");
        EXPECT_TRUE(rBack.m_b3d && rBack.m_bUpdate3d && rBack.m_bStopOnBlocExit);
        EXPECT_STREQ(rBack.Ui_GetGo().GetTargetName().Sz(), "Target");
    }
    // The copies belong to the test, which has to destroy them.
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});
    EXPECT_EQ(xCPlayFModEventCineBloc().GetDuration(), 2.0f);
}

TEST_F(xCFModEventCineBlocsTest, UnloadingStopsTheSoundAndAGoneBlocGetsNoCallback)
{
    xCPlayFModEventCineBloc& rBloc = AddPlay(m_oCine, "A/Click", false);
    rBloc.Entering(m_oTime);
    FMOD::Event* const pEvent = rBloc.Get2dHandle().m_pEvent;
    ASSERT_NE(pEvent, nullptr);
    // Called without Exiting first, so unloading has to stop the sound by itself.
    rBloc.UnloadData();
    Step();
    EXPECT_NE(Info(pEvent).m_iState, 1);
    EXPECT_FALSE(rBloc.m_oEvent.IsInitialized());

    // A bloc destroyed while its event plays leaves FMOD nothing to call.
    auto* const pGone = new xCPlayFModEventCineBloc();
    // This bloc joins no cinematic, so TearDown does not know it and the test deletes it itself.
    pGone->m_oEvent.SetProjectRefAndEventName(ProjectRef(), "A/Click"_xs);
    pGone->LoadData();
    pGone->Entering(m_oTime);
    FMOD::Event* const pPlaying = pGone->Get2dHandle().m_pEvent;
    ASSERT_NE(pPlaying, nullptr);
    pGone->m_oEvent.Terminate();
    delete pGone;
    // The event's record outlives the bloc. A callback or user data still set there would lead
    // FMOD back to freed memory.
    EXPECT_FALSE(Info(pPlaying).m_bHasCallback);
    EXPECT_EQ(Info(pPlaying).m_pUserData, nullptr);
    // Runs the sound on after the deletion, so that a late callback would have time to come.
    Step(30);
}
} // namespace
