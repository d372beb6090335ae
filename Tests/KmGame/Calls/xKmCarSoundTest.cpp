// The car's sounds on the sound stand-in: the engine starts with the
// sequence and follows the speed, a crash starts the collision sound only
// while none plays, and the sounds end with the sequence.
#include "Audio/xAudioEventTestSupport.h"

#include "Game/Calls/xKmCarGo.h"

namespace
{
constexpr char c_szCarProject[] = R"(project Car
group Car
  event Engine id=1 length=100000 mode=3d
  param load 0 1
  param rpm 0 1000
  event Crash id=2 length=1000 mode=3d maxplaybacks=4
  event Drift id=3 length=500 mode=3d
end
)";

class xCKmCarSoundTest : public xCAudioSceneTest
{
protected:
    void SetUp() override
    {
        xCAudioSceneTest::SetUp();
        MakeFile("Sound/Car.fev", c_szCarProject);
        xHost::SetFModClockStep(0.1);
        m_pCar = new xCKmCarGo;
        xCResourceRef const oProject("Sound"_xs, "Car.fev"_xs, nullptr);
        m_pCar->m_oEngineSound.SetProjectRefAndEventName(oProject, "Car/Engine"_xs);
        m_pCar->m_oCollisionSound.SetProjectRefAndEventName(oProject, "Car/Crash"_xs);
        m_pCar->m_oDriftSound.SetProjectRefAndEventName(oProject, "Car/Drift"_xs);
        m_pCar->m_fPreWarmTime = 0.0f;
        m_pLevel->AddGameObject(*m_pCar);
        StartScene();
    }

    xCKmCarGo* m_pCar = nullptr;
};
} // namespace

TEST_F(xCKmCarSoundTest, ACrashSoundsOnlyWhileNoneIsPlaying)
{
    ASSERT_TRUE(m_pCar->IsActive());
    FMOD::Event* const pEngine = m_pCar->GetEngineInstance().GetFModDescFromInstance();
    ASSERT_NE(pEngine, nullptr);
    EXPECT_EQ(Info(pEngine).m_iState, 1);
    m_pCar->_SetState(1.0f, 0.0f, 4.0f);
    m_pCar->_UpdateCar(1.0f / 30.0f);
    FMOD::Event* const pCrash = m_pCar->GetCollisionInstance().GetFModDescFromInstance();
    ASSERT_NE(pCrash, nullptr);
    // Off the road again while it plays: the same sound goes on.
    m_pCar->_SetState(1.0f, 0.0f, 4.0f);
    m_pCar->_UpdateCar(1.0f / 30.0f);
    EXPECT_EQ(m_pCar->GetCollisionInstance().GetFModDescFromInstance(), pCrash);
    // Once it has ended, the next crash sounds anew.
    Step(15);
    EXPECT_FALSE(m_pCar->GetCollisionInstance().HasEvent());
    m_pCar->_SetState(1.0f, 0.0f, 4.0f);
    m_pCar->_UpdateCar(1.0f / 30.0f);
    EXPECT_TRUE(m_pCar->GetCollisionInstance().HasEvent());
    // The sequence's stop lets the engine fade out.
    m_pCar->StopGameplay();
    Step(2);
    EXPECT_NE(Info(pEngine).m_iState, 1);
}
