// The door's own sounds on the sound stand-in: opening by itself starts the
// side's open sound at the door, closing fades it out and starts the close
// sound, and stopping the door cuts what still plays.
#include "Audio/xAudioEventTestSupport.h"

#include "Common/Animation/Skeletal/xAnimationTrack.h"
#include "Game/Doors/xKmDoorGo.h"
#include "Game/Doors/xKmDoorSettingsGo.h"

namespace
{
constexpr char c_szDoorProject[] = R"(project Test
category amb
group Door
  event OpenL id=1 length=100000 mode=3d min=1 max=20
  event OpenR id=2 length=100000 mode=3d min=1 max=20
  event CloseL id=3 length=100000 mode=3d min=1 max=20 fadeout=200
end
)";

class xCKmDoorSoundTest : public xCAudioEventTest
{
protected:
    void SetUp() override
    {
        xCAudioEventTest::SetUp();
        MakeFile("Sound/Test.fev", c_szDoorProject);
        m_oSettings.m_oSelfOpenSoundL.SetProjectRefAndEventName(ProjectRef(), "Door/OpenL"_xs);
        m_oSettings.m_oSelfOpenSoundR.SetProjectRefAndEventName(ProjectRef(), "Door/OpenR"_xs);
        m_oSettings.m_oSelfCloseSoundL.SetProjectRefAndEventName(ProjectRef(), "Door/CloseL"_xs);
        for (xCFModCodeDrivenEvent* pSound : {&m_oSettings.m_oSelfOpenSoundL, &m_oSettings.m_oSelfOpenSoundR,
                                              &m_oSettings.m_oSelfCloseSoundL})
            pSound->Initialize();
        ASSERT_NE(m_oSettings.m_oSelfOpenSoundL.GetDesc(), nullptr);
        // The self animations of a door turning to the front.
        for (unsigned uFlap : {unsigned(xCKmDoorSettingsGo::eFlapPushR), unsigned(xCKmDoorSettingsGo::eFlapCloseR)})
        {
            xCTResourcePtr<xCAnimation> p = xCAnimation::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
            p->_AddTrack("Bip01"_xs).AddEndKey(1.0f, xCAnimKeyTr(xCQuaternion::Identity, xCVec3::Null), false);
            p->RecomputeDuration();
            m_oSettings.m_apFlapAnimations[uFlap] = p;
        }
        m_oDoor.SetInitialPos(xCVec3(3.0f, 0.0f, 4.0f));
        m_oDoor.m_pSettings._SetResolved(xSGoPtrResolvingChangeReason::eOther, m_oSettings);
    }
    void TearDown() override
    {
        m_oDoor.GameStop();
        for (xCFModCodeDrivenEvent* pSound : {&m_oSettings.m_oSelfOpenSoundL, &m_oSettings.m_oSelfOpenSoundR,
                                              &m_oSettings.m_oSelfCloseSoundL})
            pSound->Terminate();
        for (auto& p : m_oSettings.m_apFlapAnimations)
            p.Release();
        xCAudioEventTest::TearDown();
    }

    xCKmDoorSettingsGo m_oSettings;
    xCKmDoorGo m_oDoor;
};
} // namespace

TEST_F(xCKmDoorSoundTest, SelfOpeningAndClosingPlayTheirSoundsAtTheDoor)
{
    m_oDoor.Sc_SelfOpen();
    Step();
    ASSERT_TRUE(m_oDoor.GetDoorSound().HasEvent());
    xHost::xSFModEventInfo const oOpen = Info(m_oDoor.GetDoorSound().GetFModDescFromInstance());
    EXPECT_EQ(oOpen.m_sName, "Door/OpenL");
    EXPECT_EQ(oOpen.m_iState, 1);
    EXPECT_FLOAT_EQ(oOpen.m_v3Position.x, 3.0f);
    EXPECT_FLOAT_EQ(oOpen.m_v3Position.z, 4.0f);
    FMOD::Event* const pOpenEvent = m_oDoor.GetDoorSound().GetFModDescFromInstance();
    // No animated leaf here: the door is open at once, and closes by itself with its sound.
    ASSERT_EQ(m_oDoor.GetState(), xSKmDoorState::Open);
    m_oDoor.Sc_SelfClose();
    Step();
    EXPECT_NE(Info(pOpenEvent).m_iState, 1);
    ASSERT_TRUE(m_oDoor.GetDoorSound().HasEvent());
    EXPECT_EQ(Info(m_oDoor.GetDoorSound().GetFModDescFromInstance()).m_sName, "Door/CloseL");
    EXPECT_EQ(m_oDoor.GetState(), xSKmDoorState::Closed);
}
