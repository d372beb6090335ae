// Event calls fired by signals, the basic event object, the event component
// and the group preload object, in a small game scene on the stand-in.
#include "Audio/xAudioEventTestSupport.h"

#include "Common/Audio/Game/xFModEventCall.h"
#include "Common/Audio/Game/xFModEventGo.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Logic/xGameCallSignal.h"
#include "Common/Game/Logic/xGameCallSignalInfo.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Support/xRecordingImRenderer.h"
#include "Support/xTestRecordSerializer.h"

#include <algorithm>
#include <memory>
#include <string>

namespace
{
class xCFModEventObjectsTest : public xCAudioSceneTest
{
protected:
    void TearDown() override
    {
        // The signal was built on a placed object as its owner, so it goes first, while the scene
        // that the base tears down still exists.
        m_pSignal.reset();
        xCAudioSceneTest::TearDown();
    }
    // Takes a freshly allocated object which the tests themselves don't delete. Name and initial
    // position are set before the object joins the level; the name is what a call's SetTargetName
    // refers to.
    template <class T>
    T& Place(T* object, char const* name, xCVec3 const& position = xCVec3::Null)
    {
        object->SetGoName(xCTStr<char>(name));
        object->SetInitialPos(position);
        m_pLevel->AddGameObject(*object);
        return *object;
    }
    // Each round advances the clock by 0.05 s, updates the scene and then steps the audio, so what
    // the update started has been through an audio step on return. Frame(6) is 0.3 s and Frame(12)
    // is 0.6 s.
    void Frame(int count = 1)
    {
        for (int i = 0; i < count; ++i)
        {
            m_oTime.Increment(0.05f);
            m_pScene->_GameUpdate(m_oTime);
            Step();
        }
    }
    // A signal of the object holding one event call on the named event.
    xCFModEventCall& MakeCall(xCGameObject& owner, char const* event)
    {
        // Assigning destroys the signal of an earlier MakeCall, so a call obtained from it must
        // not be touched afterwards.
        m_pSignal = std::make_unique<xCGameCallSignal>(static_cast<xIGoPtrOwner&>(owner));
        // CreateCall returns a more general type; the cast is right because the meta class passed
        // in is that of the very class cast to.
        auto* const pCall =
            static_cast<xCFModEventCall*>(m_pSignal->CreateCall(*xCTRegisterClass<xCFModEventCall>::MetaClass()));
        // The call is left unregistered, so a test can still change its fields before
        // OnGameRegister.
        pCall->m_oEvent.SetProjectRefAndEventName(ProjectRef(), xCTStr<char>(event));
        return *pCall;
    }
    // Runs a whole frame after the call, so the tests look at the result after a scene update and
    // an audio step. Successive fires are therefore 0.05 s apart.
    void Fire(xCGameObject const& sender)
    {
        m_pSignal->Call(xCGameCallSignalInfo(sender));
        Frame();
    }
    // In these tests state 1 is an event that plays and state 2 one that is fading out.
    static int State(xCFModEventInstance const& instance) { return Info(instance.m_pEvent).m_iState; }

    std::unique_ptr<xCGameCallSignal> m_pSignal;
    xSTime m_oTime{};
};
} // namespace

TEST_F(xCFModEventObjectsTest, ACallFiredTwiceFadesTheFirstAndStartsTheSecondAtTheSender)
{
    xCBasicFModEventGo& rSender = Place(new xCBasicFModEventGo, "sender", xCVec3(3.0f, 0.0f, 0.0f));
    StartScene();
    xCFModEventCall& rCall = MakeCall(rSender, "A/Wind");
    m_pSignal->OnGameRegister(*m_pScene);
    Fire(rSender);
    // Copied now because the second fire puts another event into the handle, while the first still
    // has to be looked up as it fades.
    FMOD::Event* const pFirst = rCall.Get3dInstance().m_pEvent;
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(Info(pFirst).m_v3Position.x, 3.0f) << "the sender's position";
    Fire(rSender);
    FMOD::Event* const pSecond = rCall.Get3dInstance().m_pEvent;
    EXPECT_NE(pSecond, pFirst);
    EXPECT_EQ(Info(pFirst).m_iState, 2) << "the first fades out";
    EXPECT_EQ(Info(pSecond).m_iState, 1);
    // Unregistering stops without a fade: one step later the record is gone, where a fading event
    // would still show state 2.
    m_pSignal->OnGameUnregister();
    Step();
    EXPECT_EQ(Info(pSecond).m_pEvent, nullptr) << "stopped at once and released";
}

TEST_F(xCFModEventObjectsTest, OverlappingInstancesEachLeaveAtTheirEnd)
{
    xCBasicFModEventGo& rSender = Place(new xCBasicFModEventGo, "sender");
    xCBasicFModEventGo& rTarget = Place(new xCBasicFModEventGo, "target", xCVec3(0.0f, 0.0f, 9.0f));
    StartScene();
    xCFModEventCall& rCall = MakeCall(rSender, "A/Click");
    // With the flag clear a new fire leaves the earlier instance alone and adds a record of its
    // own, so three fires must give three records.
    rCall.m_bStopPreviousInstance = false;
    rCall.m_b3d = false;
    rCall.m_pPlayPosGoPtr.SetTargetName("target"_xs);
    m_pSignal->OnGameRegister(*m_pScene);
    Fire(rSender);
    Fire(rSender);
    Fire(rSender);
    unsigned uRecords = 0;
    for (auto const& rRecord : rCall.GetInstances())
    {
        ++uRecords;
        EXPECT_TRUE(rRecord.m_oInstance.m_b2d) << "m_b3d clear takes the 2-D mode";
    }
    EXPECT_EQ(uRecords, 3u);
    EXPECT_EQ(CountLive(), 3u);
    // Nobody stops these instances. The last one is 0.35 s old after the six frames (0.05 s from
    // its own Fire plus 0.3 s), and by then each record must have been removed because its sound
    // ended.
    Frame(6);
    EXPECT_EQ(rCall.GetInstances().GetFirst(), nullptr) << "each record left at its end";
    (void)rTarget;
    // A play position naming an object plays there, whoever fired.
    rCall.m_bStopPreviousInstance = true;
    // This replaces the fixture's signal, and the click call goes with it, so the new call needs
    // its own OnGameRegister. The sender stands at the origin and the target at z = 9, which tells
    // the two positions apart.
    xCFModEventCall& rWind = MakeCall(rSender, "A/Wind");
    rWind.m_pPlayPosGoPtr.SetTargetName("target"_xs);
    m_pSignal->OnGameRegister(*m_pScene);
    Fire(rSender);
    ASSERT_NE(rWind.Get3dInstance().m_pEvent, nullptr);
    EXPECT_EQ(Info(rWind.Get3dInstance().m_pEvent).m_v3Position.z, 9.0f);
    m_pSignal->OnGameUnregister();
}

TEST_F(xCFModEventObjectsTest, ATwoDimensionalEventTakesTheTwoDimensionalHandle)
{
    xCBasicFModEventGo& rSender = Place(new xCBasicFModEventGo, "sender");
    StartScene();
    // Nothing about the dimension is set on the call here. The event itself leads to the 2-D
    // handle, and the 3-D one has to stay empty.
    xCFModEventCall& rCall = MakeCall(rSender, "A/Flat");
    m_pSignal->OnGameRegister(*m_pScene);
    Fire(rSender);
    EXPECT_NE(rCall.Get2dInstance().m_pEvent, nullptr);
    EXPECT_EQ(rCall.Get3dInstance().m_pEvent, nullptr);
    m_pSignal->OnGameUnregister();

    // A minor-0 call: 3-D, stop previous, no play position.
    xCFModEventCall oSaved;
    oSaved.m_oEvent.SetProjectRefAndEventName(ProjectRef(), "A/Wind"_xs);
    // This flag, the next one and the target name are set to the opposite of what a minor-0 record
    // must load as. A value that slipped through the cutting below would show in the final checks.
    oSaved.m_b3d = false;
    oSaved.m_bStopPreviousInstance = false;
    oSaved.m_pPlayPosGoPtr.SetTargetName("target"_xs);
    xCTString<char> sText;
    ASSERT_TRUE(xISerializable::CopyToString(oSaved, sText));
    // The same record as minor 0 wrote it: the fields of minors 1 and 2 absent.
    std::string sOld = sText.Sz();
    // Removes the first exact match. A failed ASSERT leaves just this lambda, not the test, so
    // later cuts still run and the line is named in the message.
    auto cut = [&sOld](std::string const& line) {
        size_t const uAt = sOld.find(line);
        ASSERT_NE(uAt, std::string::npos) << line;
        sOld.erase(uAt, line.size());
    };
    // The version entry 1.2 is taken out and put back as 1.0, so that the reader does not expect
    // the later fields. If the text searched for by the insert did not occur, insert would throw
    // on the position npos.
    cut("xCFModEventCall[8229](1.2)");
    sOld.insert(sOld.find("<[8235]"), "xCFModEventCall[8229](1.0)");
    // Both lines belong to the target pointer and go in one piece, with their line ends, so no
    // blank line stays in the record.
    cut("i|=2\ns|=target\n");
    cut("b|m_b3d=0\n");
    cut("b|m_bStopPreviousInstance=0\n");
    xISerializable* pRead = nullptr;
    ASSERT_TRUE(xISerializable::PasteFromString(xCTStr<char>(sOld.c_str()), pRead)) << sOld;
    // The reader creates the object from the class named in the text, so its type is checked
    // before its fields are read.
    auto* const pCall = dynamic_cast<xCFModEventCall*>(pRead);
    ASSERT_NE(pCall, nullptr);
    EXPECT_TRUE(pCall->m_b3d);
    EXPECT_TRUE(pCall->m_bStopPreviousInstance);
    EXPECT_TRUE(pCall->m_pPlayPosGoPtr.IsEmpty());
    EXPECT_STREQ(pCall->m_oEvent.GetEventName().Sz(), "A/Wind");
    // PasteFromString made this object and the test owns it; it is given back through its meta
    // class rather than by delete.
    pRead->GetMetaClass()->DestroyObject(pRead);
}

TEST_F(xCFModEventObjectsTest, TheEventCheckReportsAMissingProjectOrEventAtPreStart)
{
    // Not placed in the level: just its address matters, which must come back as the source of an
    // entry.
    xCBasicFModEventGo oSource;
    struct xSCase
    {
        char const* m_szWhat;
        // 0 is the pre-start check, 1 the post-start check.
        unsigned m_uKind;
        char const* m_szProject; // null: empty reference
        char const* m_szEvent;
        char const* m_szText;    // null: no entry
    };
    // The post-start row names the same absent event as the fourth row, so its silence comes from
    // the kind alone. An empty reference is silent too, even at pre-start.
    xSCase const aCases[] = {
        {"post-start", 1, "Test.fev", "A/None", nullptr},
        {"empty reference", 0, nullptr, "A/None", nullptr},
        {"found", 0, "Test.fev", "A/Wind", nullptr},
        {"missing event", 0, "Test.fev", "A/None", "Could not find FMod event 'A/None' in project '[Sound/Test.fev]'"},
        {"missing project", 0, "Gone.fev", "A/Wind", "Error loading FMod project '[Sound/Gone.fev]'"},
    };
    for (xSCase const& rCase : aCases)
    {
        xCFModEvent oEvent;
        oEvent.SetProjectRefAndEventName(rCase.m_szProject ? xCResourceRef("Sound"_xs, xCTStr<char>(rCase.m_szProject), nullptr)
                                                          : xCResourceRef(),
                                         xCTStr<char>(rCase.m_szEvent));
        xCGameReport oReport;
        _xGameCheckFModEvent(rCase.m_uKind, oReport, oEvent, oSource, 7u);
        // Stops the test on a wrong count, because the checks below index entry 0.
        ASSERT_EQ(oReport.GetEntries().GetCount(), rCase.m_szText ? 1u : 0u) << rCase.m_szWhat;
        if (rCase.m_szText)
        {
            EXPECT_STREQ(oReport.GetEntries()[0]->GetText().Sz(), rCase.m_szText);
            EXPECT_EQ(oReport.GetEntries()[0]->GetId(), 7u);
            EXPECT_EQ(oReport.GetEntries()[0]->GetSource(), &oSource);
        }
    }
}

TEST_F(xCFModEventObjectsTest, TheBasicObjectPlaysOverlappingInstancesAndMovesThem)
{
    xCBasicFModEventGo& rGo = Place(new xCBasicFModEventGo, "wind", xCVec3(1.0f, 0.0f, 0.0f));
    rGo.m_oEvent.SetProjectRefAndEventName(ProjectRef(), "A/Wind"_xs);
    StartScene();
    // A start adds an instance instead of replacing the one that plays, so two starts give a count
    // of 2.
    rGo.Sc_Start();
    rGo.Sc_Start();
    ASSERT_EQ(rGo.GetInstances().GetCount(), 2u);
    // SetPos moves both; SetInitialPos neither.
    rGo.SetPos(xCVec3(5.0f, 0.0f, 0.0f));
    for (xCFModEvent3dInstance* pInstance : rGo.GetInstances())
        EXPECT_EQ(Info(pInstance->m_pEvent).m_v3Position.x, 5.0f);
    // Changes just the position the object returns to at the game's stop. The 2.0 set here is what
    // the check after EndScene finds, despite the later SetPos to 4.0.
    rGo.SetInitialPos(xCVec3(2.0f, 0.0f, 0.0f));
    for (xCFModEvent3dInstance* pInstance : rGo.GetInstances())
        EXPECT_EQ(Info(pInstance->m_pEvent).m_v3Position.x, 5.0f);
    rGo.Sc_Start();
    ASSERT_EQ(rGo.GetInstances().GetCount(), 3u);
    EXPECT_EQ(CountLive(), 3u);
    // Asks for a fade, so the instances stay in the list for now: one frame later they are in
    // state 2, and after 12 more frames, 0.6 s, they have left it.
    rGo.Sc_Stop();
    Frame();
    for (xCFModEvent3dInstance* pInstance : rGo.GetInstances())
        EXPECT_EQ(State(*pInstance), 2) << "each fades";
    Frame(12);
    EXPECT_TRUE(rGo.GetInstances().IsEmpty()) << "each left at its end";

    // The state keeps the position and, when asked, one playing instance.
    rGo.SetPos(xCVec3(4.0f, 0.0f, 0.0f));
    rGo.Sc_Start();
    rGo.Sc_Start();
    // The state holds a flag, not a count: two instances are playing when it is saved, yet loading
    // it can bring back one at most.
    xCBasicFModEventGoState oState;
    rGo.SaveGoState(oState);
    EXPECT_TRUE(oState.m_bIsPlaying);
    EXPECT_EQ(oState.m_v3CurrentPos.GetX(), 4.0f);
    rGo.LoadGoState(oState);
    EXPECT_EQ(rGo.GetCurrentPos().GetX(), 4.0f);
    Frame();
    EXPECT_TRUE(rGo.GetInstances().IsEmpty()) << "without the save flag a loaded object is silent";
    // The same state is loaded again and now starts an instance. It was saved before this flag was
    // set and already said playing, so the flag takes effect on loading.
    rGo.m_bSaveWhetherPlaying = true;
    rGo.LoadGoState(oState);
    EXPECT_EQ(rGo.GetInstances().GetCount(), 1u);
    // Gives the game's stop two instances to deal with instead of one.
    rGo.Sc_Start();
    EndScene();
    EXPECT_EQ(rGo.GetCurrentPos().GetX(), 2.0f) << "back at the initial position";
    Step();
    EXPECT_EQ(CountLive(), 0u) << "every instance stopped at once";
}

TEST_F(xCFModEventObjectsTest, AnInvalidEventDrawsTheErrorIconAndWarnsAtPreStart)
{
    xCBasicFModEventGo& rBad = Place(new xCBasicFModEventGo, "bad");
    // The project exists and the event does not, so the icon and the warning come from the event
    // lookup.
    rBad.m_oEvent.SetProjectRefAndEventName(ProjectRef(), "A/None"_xs);
    xCBasicFModEventGo& rFlat = Place(new xCBasicFModEventGo, "flat");
    rFlat.m_oEvent.SetProjectRefAndEventName(ProjectRef(), "A/Flat"_xs);
    StartScene();
    // Both kinds run on the same object: the warning must appear once at pre-start and not again
    // at post-start.
    for (xSGameCheck::EType eKind : {xSGameCheck::ePreStart, xSGameCheck::ePostStart})
    {
        xCGameReport oReport;
        rBad.GameCheck(eKind, oReport);
        unsigned uFound = 0;
        // Counts exact matches by adding bools, so other entries in the report do not disturb the
        // result.
        for (xCGameReportEntry const* pEntry : oReport.GetEntries())
            uFound += std::string(pEntry->GetText().Sz()) == "FMod Event bad has an invalid sound";
        EXPECT_EQ(uFound, eKind == xSGameCheck::ePreStart ? 1u : 0u);
    }
    // Draws into a recorder and returns the text of the first icon file drawn, or an empty string
    // when there was none, which then fails the search for a file name.
    auto icon = [](xCBasicFModEventGo const& go) {
        xRenderTest::xCRecordingImRenderer oRenderer;
        go.DebugDraw(oRenderer, xCDebugDrawInfo());
        for (xRenderTest::xSDrawCall const& rCall : oRenderer.m_aCalls)
            if (rCall.m_sName == "DrawIconFile")
                return rCall.m_sText;
        return std::string();
    };
    EXPECT_NE(icon(rBad).find("icon_fmod_error_32.png"), std::string::npos) << icon(rBad);
    EXPECT_NE(icon(rFlat).find("icon_fmod_2d_32.png"), std::string::npos) << icon(rFlat);
}

TEST_F(xCFModEventObjectsTest, PreloadRequestsAreCountedAndRestored)
{
    xCFModEventGroupsPreloadGo& rPreload = Place(new xCFModEventGroupsPreloadGo, "preload");
    rPreload.m_oGroups.m_rrProject = ProjectRef();
    rPreload.m_oGroups.AddGroup("MENU"_xs);
    StartScene();
    auto loaded = [] {
        std::vector<xHost::xSFModProjectInfo> const vProjects = xHost::GetFModProjects();
        return !vProjects.empty() && !vProjects[0].m_vLoadedGroups.empty();
    };
    // The count goes 1, 2, 1 and the data stays loaded; the next unload brings it to 0 and frees
    // the data. One more unload must leave it at 0, since an unsigned count would otherwise wrap.
    rPreload.Sc_RequestSyncLoadData();
    rPreload.Sc_RequestSyncLoadData();
    rPreload.Sc_RequestSyncUnloadData();
    EXPECT_TRUE(loaded());
    rPreload.Sc_RequestSyncUnloadData();
    EXPECT_FALSE(loaded());
    rPreload.Sc_RequestSyncUnloadData();
    EXPECT_EQ(rPreload.GetLoadRequestsCount(), 0u);
    // A saved count of 2 into an object at 0 loads once.
    xCFModEventPreloadGoState oState;
    oState.m_uLoadRequestsCount = 2;
    rPreload.LoadGoState(oState);
    EXPECT_TRUE(loaded());
    EXPECT_EQ(rPreload.GetLoadRequestsCount(), 2u);
    // Raises the restored count of 2 to 3 without a further load, and the saved state must carry
    // that 3. The scene then ends with three requests open, which the game's stop clears together.
    rPreload.Sc_RequestSyncLoadData();
    xCFModEventPreloadGoState oSaved;
    rPreload.SaveGoState(oSaved);
    EXPECT_EQ(oSaved.m_uLoadRequestsCount, 3u);
    EndScene();
    EXPECT_FALSE(loaded()) << "the game's stop unloads once";
    EXPECT_EQ(rPreload.GetLoadRequestsCount(), 0u);
}

namespace
{
// A placed object carrying an event component.
class xCComponentHolderGo : public xCPosRotGo
{
public:
    // The component is a member, so the holder provides its storage. Members are constructed
    // before this body runs, so a finished component is added.
    xCComponentHolderGo() { AddExistingComponent(m_oEventCpt, xCTStr<char>()); }
    xCFModEventGoCpt m_oEventCpt;
};
} // namespace

TEST_F(xCFModEventObjectsTest, TheComponentPlaysAtItsOwnerAndFreesAHandleWithoutEvent)
{
    xCComponentHolderGo& rHolder = Place(new xCComponentHolderGo, "holder", xCVec3(0.0f, 2.0f, 0.0f));
    xCFModEventGoCpt& rCpt = rHolder.m_oEventCpt;
    rCpt.m_oEvent.SetProjectRefAndEventName(ProjectRef(), "A/Wind"_xs);
    // Has to be set before StartScene, since the first instance is started there.
    rCpt.m_bPlayOnStart = true;
    StartScene();
    ASSERT_EQ(rCpt.GetInstances().GetCount(), 1u);
    EXPECT_EQ(Info(rCpt.GetInstances()[0]->m_pEvent).m_v3Position.y, 2.0f) << "the owner's position";
    // The position is passed in and the holder stays where it is, so z = 6 shows that the argument
    // is used and not the owner's position.
    rCpt.UpdateAllInstances3d(xCVec3(0.0f, 0.0f, 6.0f));
    EXPECT_EQ(Info(rCpt.GetInstances()[0]->m_pEvent).m_v3Position.z, 6.0f);
    // No event can be had: no handle is kept.
    rCpt.m_oEvent.Terminate();
    rCpt.StartNewInstance(xCVec3::Null);
    EXPECT_EQ(rCpt.GetInstances().GetCount(), 1u);
    // Undoes the Terminate above before the remaining instance is faded out.
    rCpt.m_oEvent.Initialize();
    rCpt.StopAllInstances(false);
    Frame(12);
    EXPECT_TRUE(rCpt.GetInstances().IsEmpty()) << "the faded instance left at its end";
}

TEST_F(xCFModEventObjectsTest, TheCodeDrivenSampleDrivesFooFromTheSceneClock)
{
    xCSampleFModCodeDrivenEventGo& rSample = Place(new xCSampleFModCodeDrivenEventGo, "sample", xCVec3(1.0f, 1.0f, 1.0f));
    rSample.m_oEvent.SetProjectRefAndEventName(ProjectRef(), "A/Wind"_xs);
    StartScene();
    ASSERT_TRUE(rSample.GetInstance().HasEvent());
    EXPECT_EQ(Info(rSample.GetInstance().m_pEvent).m_iState, 1) << "playing at its position";
    EXPECT_NE(rSample.GetParameter(0).m_pParameter, nullptr) << "Foo is bound";
    EXPECT_EQ(rSample.GetParameter(1).m_pParameter, nullptr) << "the event has no Bar";
    // Five frames of 0.05 s put the sine at its peak of 1, which makes a parameter that was not
    // driven easy to tell.
    Frame(5); // a quarter second: sin(pi / 2)
    // Stays at -1 if the event has no Foo, and then fails the comparison with 0.9 below.
    float fFoo = -1.0f;
    for (auto const& rParameter : Info(rSample.GetInstance().m_pEvent).m_vParameters)
        if (rParameter.first == "Foo")
            fFoo = rParameter.second;
    EXPECT_NEAR(fFoo, rSample.GetCurrentParamValue(), 1e-5);
    EXPECT_GT(fFoo, 0.9f);
    // The check names the parameter the event lacks.
    xCGameReport oReport;
    rSample.GameCheck(xSGameCheck::ePreStart, oReport);
    unsigned uBar = 0;
    for (xCGameReportEntry const* pEntry : oReport.GetEntries())
        uBar += std::string(pEntry->GetText().Sz()) == "Could not find parameter 'Bar' in event 'A/Wind'";
    EXPECT_EQ(uBar, 1u);
}
