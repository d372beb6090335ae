// A placed cinematic read from its text form, started through its script
// method, held by a stick bloc until an event, calling level logic; saved
// mid-play with its play state and loaded into a fresh scene, it goes on the
// same way.
#include "Common/Animation/Blocs/xCineBlocDelegate.h"
#include "Common/Animation/Blocs/xCineBlocGameCall.h"
#include "Common/Animation/Blocs/xStickTimeBloc.h"
#include "Common/Animation/Cinematics/xCinematicGo.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaMethod.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Objects/xGameNamedEvent.h"
#include "Common/Game/Objects/xImmaterialGo.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Tests/Animation/Cinematics/xRecordingCineBloc.h"
#include "Tests/Support/xEveryCineBloc.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
class xCCountingGo : public xIImmaterialGo
{
    xMETA_CLASS(xCCountingGo, xIImmaterialGo, 0x7E5C1E20u);

public:
    static void StaticConstructor(xCMetaClass& meta)
    {
        xCMetaClassBuilder oClass(meta);
        xMETA_METHOD(oClass, 0x7E5C1E21u, Sc_Count);
    }
    // A call goes into the same trace as the blocs' entries, so its place among their updates is
    // kept. Both times are 0, which is why it later reads as C0.000000.
    void Sc_Count() { xCineTrace().push_back({'C', "call", 0.0f, 0.0f}); }
};
} // namespace

xREGISTER_CLASS(xCCountingGo);

namespace
{
// One running scene holding a copy of the cinematic read from text.
struct xSRun
{
    explicit xSRun(xCTString<char> const& text)
    {
        pScene = std::make_unique<xCGameScene>();
        pLevel = std::make_unique<xCGameLevel>();
        auto* pCounter = new xCCountingGo();
        pCounter->SetGoName("Counter"_xs);
        pLevel->AddGameObject(*pCounter);
        xISerializable* pObject = nullptr;
        // The text may fail to read or hold another class; pCine then stays null and the scene is
        // never started. Each test checks pCine before using the run.
        if (xISerializable::PasteFromString(text, pObject))
            pCine = dynamic_cast<xCCinematicGo*>(pObject);
        if (!pCine)
            return;
        pLevel->AddGameObject(*pCine);
        pScene->AddLevel(*pLevel, true);
        pScene->GameStart();
    }
    ~xSRun()
    {
        // Matches the early return of the constructor: a game that never started is not stopped,
        // and a level that was never added is not removed.
        if (!pCine)
            return;
        pScene->GameStop();
        pScene->RemoveLevel(*pLevel);
        pScene.reset();
        pLevel.reset();
    }
    void Frame()
    {
        // The time object is kept between frames, so its total grows by 0.25 a frame. The whole
        // scene is updated, and the cinematic advances as a part of it.
        oTime.Increment(0.25f);
        pScene->_GameUpdate(oTime);
    }

    std::unique_ptr<xCGameScene> pScene;
    std::unique_ptr<xCGameLevel> pLevel;
    xCCinematicGo* pCine = nullptr;
    xSTime oTime;
};

// The updates of the recording bloc and the calls, from the trace.
std::vector<std::string> Summary()
{
    // Entries and leaves are left out: a loaded play state enters its blocs again at the next
    // update, which the uninterrupted run does not do. What remains can be compared as text, such
    // as U1.750000 for an update at 1.75.
    std::vector<std::string> vOut;
    for (xSCineTraceEntry const& r : xCineTrace())
        if (r.m_cEvent == 'U' || r.m_cEvent == 'C')
            vOut.push_back(std::string(1, r.m_cEvent) + std::to_string(r.m_fTotal));
    return vOut;
}
} // namespace

TEST(xCinematicEndToEndTest, APlaySavedMidwayGoesOnTheSameAfterLoading)
{
    xStartReflectionForTests();
    xCCinematicGo oSource;
    oSource.SetGoName("Cine"_xs);
    xCGoCptCinematic& rCpt = oSource.GetCinematicCpt();
    // Asks for the play state to be kept with the object's saved state; the second half of the
    // test depends on it.
    rCpt.m_bSavePlayState = true;
    rCpt.m_oCinematic.m_fDuration = 10.0f;
    rCpt.m_oCinematic.AddBloc(*new xCRecordingCineBloc("R", 0.0f, 10.0f));
    auto* pStick = new xCStickTimeBloc();
    // Positions along the 10 seconds: held at 1.0 until "Go", the delegate at 2.0 and the signal
    // at 2.5. Saving at 1.5 leaves both calls still to come.
    pStick->m_fStartTime = 1.0f;
    pStick->m_sUnstickEventName = "Go";
    rCpt.m_oCinematic.AddBloc(*pStick);
    auto* pDelegate = new xCCineBlocDelegate();
    pDelegate->m_fStartTime = 2.0f;
    pDelegate->m_oDelegate.SetMethodId(0x7E5C1E21u);
    pDelegate->m_oDelegate.GrabTarget().SetTargetName("Counter"_xs);
    rCpt.m_oCinematic.AddBloc(*pDelegate);
    auto* pSignal = new xCCineBlocGameCall();
    pSignal->m_fStartTime = 2.5f;
    rCpt.m_oCinematic.AddBloc(*pSignal);
    xCTString<char> sText;
    // The source is never placed or played; both runs are built from this one text, so they start
    // from equal content.
    ASSERT_TRUE(xISerializable::CopyToString(oSource, sText));

    // Declared outside the block because they outlive the first run, whose scene is gone before
    // the second is built.
    xCCinematicGoState oSaved;
    std::vector<std::string> vAfterSave;
    {
        xSRun oRun(sText);
        ASSERT_NE(oRun.pCine, nullptr);
        ASSERT_EQ(oRun.pCine->GetCinematicCpt().m_oCinematic.m_vpBlocs.GetCount(), 4u);
        // Started as a game call would: through the reflected method.
        xIMetaMethod const* const pPlay = oRun.pCine->GetMetaClass()->FindMethod(0x02522A95u, true);
        ASSERT_NE(pPlay, nullptr);
        ASSERT_TRUE(pPlay->Invoke(static_cast<void*>(oRun.pCine), xCTBuffer<xCVariant>(), nullptr));
        // Eight frames are 2 seconds, enough to reach 2.0 if nothing held the time at 1.0.
        for (int i = 0; i < 8; ++i)
            oRun.Frame();
        // Held at the stick bloc.
        EXPECT_FLOAT_EQ(oRun.pCine->Sc_GetCinematicCurrentTime(), 1.0f);
        oRun.pCine->OnGameNamedEvent(xCGameNamedEvent("Go"_xs));
        // Two frames after the event: 1.0 + 2 * 0.25 = 1.5, the time the saved state must hold.
        oRun.Frame();
        oRun.Frame();
        oRun.pCine->SaveGoState(oSaved);
        EXPECT_FLOAT_EQ(oSaved.m_oState.m_fCurTime, 1.5f);
        // Cleared after the save, so the summary covers just the six frames from 1.5 to 3.0, the
        // same stretch the loaded run plays.
        xCineTrace().clear();
        for (int i = 0; i < 6; ++i)
            oRun.Frame();
        vAfterSave = Summary();
    }
    // Makes sure the level call at 2.0 lies in the compared part; otherwise two lists without it
    // would also match.
    EXPECT_NE(std::find(vAfterSave.begin(), vAfterSave.end(), "C0.000000"), vAfterSave.end());

    xISerializable* pStateCopy = nullptr;
    ASSERT_TRUE(xISerializable::CloneObject(oSaved, pStateCopy));
    // The clone comes back as a raw pointer that the caller must free. It stands in for a state
    // that has been through storage.
    std::unique_ptr<xISerializable> pOwnedState(pStateCopy);
    xSRun oLoaded(sText);
    ASSERT_NE(oLoaded.pCine, nullptr);
    // Nothing starts this run by hand: the playing flag and the time 1.5 both have to come from
    // the state.
    oLoaded.pCine->LoadGoState(static_cast<xCCinematicGoState&>(*pStateCopy));
    xCineTrace().clear();
    for (int i = 0; i < 6; ++i)
        oLoaded.Frame();
    EXPECT_EQ(Summary(), vAfterSave);
}

// The fuzz target's seed: one bloc of every engine class, stored, read back,
// played looping in a scene with events among the steps, and stored again.
TEST(xCinematicEndToEndTest, EveryBlocClassPlaysAndStores)
{
    xStartReflectionForTests();
    xCCinematicGo oSource;
    xEveryCineBloc::FillWithEveryBloc(oSource);
    xCTString<char> sText;
    ASSERT_TRUE(xISerializable::CopyToString(oSource, sText));
    xSRun oRun(sText);
    ASSERT_NE(oRun.pCine, nullptr);
    // A bloc class that could not be read back would show as a lower count, before any playing
    // starts.
    EXPECT_EQ(oRun.pCine->GetCinematicCpt().m_oCinematic.m_vpBlocs.GetCount(),
              oSource.GetCinematicCpt().m_oCinematic.m_vpBlocs.GetCount());
    oRun.pCine->PlayCinematicLoop(true);
    // Sixty frames are 15 seconds. The event is sent before frames 5, 15 and so on up to 55, six
    // times, so a bloc that holds the time gets released again and again.
    for (int i = 0; i < 60; ++i)
    {
        if (i % 10 == 5)
            oRun.pCine->OnGameNamedEvent(xCGameNamedEvent("Go"_xs));
        oRun.Frame();
    }
    xCTString<char> sAgain;
    EXPECT_TRUE(xISerializable::CopyToString(*oRun.pCine, sAgain));
}
