// The ambient-sound calls on the sound stand-in: the call for the event that
// plays leaves it playing unless told to restart it, the stop call, and the
// event a call started stopping when the call goes.
#include "Audio/xAudioEventTestSupport.h"

#include "Common/Game/Logic/xGameCallSignal.h"
#include "Common/Game/Logic/xGameCallSignalInfo.h"
#include "Game/Calls/xKmSceneCalls.h"
#include "Game/Scene/xKmGameScene.h"

#include <memory>

namespace
{
constexpr char c_szAmbientProject[] = R"(project Amb
group Km
  event Rain id=1 length=100000 mode=2d fadeout=500 maxplaybacks=4
end
)";

class xCKmAmbientCallsTest : public xCAudioEventTest
{
protected:
    void SetUp() override
    {
        xCAudioEventTest::SetUp();
        MakeFile("Sound/Amb.fev", c_szAmbientProject);
        m_pScene = std::make_unique<xCKmGameScene>();
        m_pSignal = std::make_unique<xCGameCallSignal>();
    }
    void TearDown() override
    {
        // The first test unregisters the signal itself and the second leaves it to this step, so
        // the state is asked first.
        if (m_pSignal->IsGameRegistered())
            m_pSignal->OnGameUnregister();
        // The signal goes before the scene it was registered with, and both go before the base
        // fixture is torn down.
        m_pSignal.reset();
        m_pScene.reset();
        xCAudioEventTest::TearDown();
    }
    template <class T>
    T& Add()
    {
        // The cast is unchecked and relies on CreateCall making exactly the class it was given.
        // The test keeps a reference only and does not delete the call.
        return *static_cast<T*>(m_pSignal->CreateCall(*xCTRegisterClass<T>::MetaClass()));
    }
    void Run(xIGameCall& call) { call._Call(xCGameCallSignalInfo(nullptr, m_pScene.get(), xCVec3::Null)); }
    static xCResourceRef Project() { return xCResourceRef("Sound"_xs, "Amb.fev"_xs, nullptr); }
    FMOD::Event* Current() const
    {
        // Null means that no ambient instance is current; otherwise the pointer's identity tells a
        // sound that goes on from a restarted one.
        xCFModEvent2dInstance const* const pInstance = m_pScene->GetCurrentAmbientInstance();
        return pInstance ? pInstance->GetFModDescFromInstance() : nullptr;
    }

    std::unique_ptr<xCKmGameScene> m_pScene;
    std::unique_ptr<xCGameCallSignal> m_pSignal;
};
} // namespace

TEST_F(xCKmAmbientCallsTest, TheCurrentEventPlaysOnUnlessTheCallRestartsIt)
{
    xCKmStartAmbientFModEventCall& rStart = Add<xCKmStartAmbientFModEventCall>();
    rStart.m_oEvent.SetProjectRefAndEventName(Project(), "Km/Rain"_xs);
    xCKmStartAmbientFModEventCall& rMissing = Add<xCKmStartAmbientFModEventCall>();
    rMissing.m_oEvent.SetProjectRefAndEventName(Project(), "Km/NoSuchEvent"_xs);
    m_pSignal->OnGameRegister(*m_pScene);
    // Km/Rain being found shows that the project loaded, so the null after the next run is due to
    // the unknown name alone.
    ASSERT_NE(rStart.m_oEvent.GetDesc(), nullptr);

    Run(rMissing);
    EXPECT_EQ(Current(), nullptr) << "an event not found starts nothing";
    Run(rStart);
    FMOD::Event* const pFirst = Current();
    ASSERT_NE(pFirst, nullptr);
    Run(rStart);
    EXPECT_EQ(Current(), pFirst);
    EXPECT_EQ(Info(pFirst).m_iState, 1);
    // The flag is changed after registering, so it has to be read when the call runs.
    // maxplaybacks=4 leaves room for the new event beside the old one, which is in state 2 during
    // its fadeout=500.
    rStart.m_oEvent.m_bStartEventEvenIfAlreadyPlaying = true;
    Run(rStart);
    ASSERT_NE(Current(), nullptr);
    EXPECT_NE(Current(), pFirst);
    EXPECT_EQ(Info(pFirst).m_iState, 2) << "the first fades out";

    // The call going stops its event where it is still the current one.
    m_pSignal->OnGameUnregister();
    EXPECT_EQ(m_pScene->GetCurrentAmbientEvent(), nullptr);
}

TEST_F(xCKmAmbientCallsTest, TheStopCallStopsWhateverPlays)
{
    xCKmStartAmbientFModEventCall& rStart = Add<xCKmStartAmbientFModEventCall>();
    rStart.m_oEvent.SetProjectRefAndEventName(Project(), "Km/Rain"_xs);
    xCKmStopAnyAmbientFModEventCall& rStop = Add<xCKmStopAnyAmbientFModEventCall>();
    rStop.m_bImmediate = true;
    m_pSignal->OnGameRegister(*m_pScene);
    Run(rStart);
    FMOD::Event* const pPlaying = Current();
    ASSERT_NE(pPlaying, nullptr);
    Run(rStop);
    // The stand-in ends the event at its next step.
    Step(2);
    EXPECT_EQ(Current(), nullptr);
    // Only state 1 is ruled out, so the check does not depend on which other state the stopped
    // event is in.
    EXPECT_NE(Info(pPlaying).m_iState, 1);
}
