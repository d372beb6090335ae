// The journal's sound on the sound stand-in: opening starts it as a 2-D
// instance, closing fades it out, and a game stop cuts it at once.
#include "Audio/xAudioEventTestSupport.h"

#include "Game/Journal/xKmJournalGo.h"

namespace
{
constexpr char c_szJournalProject[] = R"(project Test
category ui
group Ui
  event Journal id=1 length=100000 mode=2d fadeout=300
end
)";

class xCKmJournalSoundTest : public xCAudioEventTest
{
protected:
    void SetUp() override
    {
        xCAudioEventTest::SetUp();
        MakeFile("Sound/Test.fev", c_szJournalProject);
        m_oJournal.m_oSound.SetProjectRefAndEventName(ProjectRef(), "Ui/Journal"_xs);
        m_oJournal.m_oSound.Initialize();
        ASSERT_NE(m_oJournal.m_oSound.GetDesc(), nullptr);
    }
    void TearDown() override
    {
        m_oJournal.GameStop();
        m_oJournal.m_oSound.Terminate();
        xCAudioEventTest::TearDown();
    }

    xCKmJournalGo m_oJournal;
};
} // namespace

TEST_F(xCKmJournalSoundTest, OpeningPlaysTheSoundClosingFadesItAndAStopCutsIt)
{
    m_oJournal.ShowJournal(true);
    Step();
    ASSERT_TRUE(m_oJournal.GetSoundInstance().HasEvent());
    FMOD::Event* const pEvent = m_oJournal.GetSoundInstance().GetFModDescFromInstance();
    xHost::xSFModEventInfo const oPlaying = Info(pEvent);
    EXPECT_EQ(oPlaying.m_sName, "Ui/Journal");
    EXPECT_EQ(oPlaying.m_iState, 1);
    m_oJournal.HideJournal();
    Step();
    EXPECT_NE(Info(pEvent).m_iState, 1);
    // Opened again, then stopped with the game: no sound is left playing.
    m_oJournal.ShowJournal(true);
    Step();
    ASSERT_TRUE(m_oJournal.GetSoundInstance().HasEvent());
    FMOD::Event* const pAgain = m_oJournal.GetSoundInstance().GetFModDescFromInstance();
    m_oJournal.GameStop();
    Step();
    EXPECT_FALSE(m_oJournal.IsJournalOpen());
    EXPECT_NE(Info(pAgain).m_iState, 1);
}
