// The clock on an installed local time and the sound stand-in: which
// signals each change of the time fires, the strokes of the hour one per end
// of the stroke sound, and strokes that a stop or a loaded save ends.
#include "Audio/xAudioEventTestSupport.h"

#include "Game/Calls/xKmClockGo.h"
#include "Tests/Support/xTestClock.h"

#include <ctime>
#include <map>
#include <string>

namespace
{
constexpr char c_szClockProject[] = R"(project Clock
group Clock
  event Stroke id=1 length=1000 mode=3d maxplaybacks=4
  event One id=2 length=3000 mode=3d
  event Half id=3 length=500 mode=3d
  event Minute id=4 length=300 mode=3d
end
)";

long long LocalTime(int hour, int minute)
{
    std::tm oTm{};
    oTm.tm_year = 2026 - 1900;
    oTm.tm_mon = 5;
    oTm.tm_mday = 14;
    oTm.tm_hour = hour;
    oTm.tm_min = minute;
    oTm.tm_isdst = -1;
    return static_cast<long long>(std::mktime(&oTm)) * 1000000LL;
}

// Counts its runs under a name.
class xCNamedCountCall : public xIGameCall
{
public:
    xCNamedCountCall(std::map<std::string, int>& counts, std::string name) : m_pCounts(&counts), m_sName(std::move(name))
    {
    }
    void Call() override { ++(*m_pCounts)[m_sName]; }

private:
    std::map<std::string, int>* m_pCounts;
    std::string m_sName;
};

class xCKmClockTest : public xCAudioSceneTest
{
protected:
    void SetUp() override
    {
        xCAudioSceneTest::SetUp();
        MakeFile("Sound/Clock.fev", c_szClockProject);
        xHost::SetFModClockStep(0.1);
        m_pClock = new xCKmClockGo;
        xCResourceRef const oProject("Sound"_xs, "Clock.fev"_xs, nullptr);
        m_pClock->m_oHourSound.SetProjectRefAndEventName(oProject, "Clock/Stroke"_xs);
        m_pClock->m_aoHourSounds[0].SetProjectRefAndEventName(oProject, "Clock/One"_xs);
        m_pClock->m_oHalfHourSound.SetProjectRefAndEventName(oProject, "Clock/Half"_xs);
        m_pClock->m_oMinuteSound.SetProjectRefAndEventName(oProject, "Clock/Minute"_xs);
        for (unsigned i = 0; i < xCKmClockGo::c_uHours; ++i)
            Count(m_pClock->m_aoHourSignals[i], std::to_string(i + 1) + ":00");
        Count(m_pClock->m_oHourSignal, "stroke");
        Count(m_pClock->m_oHalfHourSignal, "half");
        Count(m_pClock->m_oMinuteSignal, "minute");
        Count(m_pClock->m_oMidnightSignal, "midnight");
        m_pLevel->AddGameObject(*m_pClock);
        m_pTime = std::make_unique<xCTestClock>(LocalTime(9, 41));
        StartScene();
    }
    void TearDown() override
    {
        EndScene();
        // The counting calls have no class to be destroyed by.
        for (xCGameCallSignal* pSignal : {&m_pClock->m_oHourSignal, &m_pClock->m_oHalfHourSignal,
                                          &m_pClock->m_oMinuteSignal, &m_pClock->m_oMidnightSignal})
            Uncount(*pSignal);
        for (xCGameCallSignal& rSignal : m_pClock->m_aoHourSignals)
            Uncount(rSignal);
        m_pTime.reset();
        xCAudioSceneTest::TearDown();
    }
    static void Uncount(xCGameCallSignal& signal)
    {
        while (!signal.GetCalls().IsEmpty())
            delete signal._RemoveCall(0);
    }
    void Count(xCGameCallSignal& signal, std::string const& name)
    {
        signal.AddCall(*new xCNamedCountCall(m_mCounts, name), false);
    }
    // One frame of the scene (and of the sound stand-in).
    void Frame()
    {
        m_oTime.Increment(0.1f);
        Step();
        m_pScene->GameUpdate(m_oTime);
    }
    // From the first time to the second, and what it fired.
    std::map<std::string, int> Change(int h0, int m0, int h1, int m1)
    {
        // The strokes of an earlier change end first.
        m_pClock->LoadGoState(xCKmClockGoState());
        m_pClock->_SetLastSeenTime(unsigned(h0), unsigned(m0));
        m_pTime->Set(LocalTime(h1, m1));
        m_mCounts.clear();
        Frame();
        Frame();
        return m_mCounts;
    }

    xCKmClockGo* m_pClock = nullptr;
    std::unique_ptr<xCTestClock> m_pTime;
    std::map<std::string, int> m_mCounts;
    xSTime m_oTime;
};

using xTCounts = std::map<std::string, int>;
} // namespace

TEST_F(xCKmClockTest, TheStartFiresNothingAndTakesTheLocalTime)
{
    EXPECT_EQ(m_pClock->GetLastHour(), 9u);
    EXPECT_EQ(m_pClock->GetLastMinute(), 41u);
    Frame();
    Frame();
    EXPECT_TRUE(m_mCounts.empty());
}

TEST_F(xCKmClockTest, EachChangeOfTheTimeFiresItsSignals)
{
    struct
    {
        int m_aiFrom[2], m_aiTo[2];
        xTCounts m_oFired;
    } const aCases[] = {
        {{12, 59}, {13, 0}, {{"1:00", 1}, {"stroke", 1}}},
        {{23, 59}, {0, 0}, {{"midnight", 1}, {"12:00", 1}, {"stroke", 1}}},
        {{10, 29}, {10, 30}, {{"half", 1}}},
        {{10, 30}, {10, 31}, {{"minute", 1}}},
        // A device asleep across the half hour: one notification, the half hour's.
        {{10, 12}, {10, 47}, {{"half", 1}}},
        {{10, 31}, {10, 58}, {{"minute", 1}}},
        // The clock put back within the hour still changed its minute.
        {{10, 40}, {10, 35}, {{"minute", 1}}},
        {{10, 40}, {10, 20}, {{"minute", 1}}},
        // The same minute of another hour is no change.
        {{10, 40}, {11, 40}, {}},
        {{11, 59}, {12, 0}, {{"12:00", 1}, {"stroke", 1}}},
    };
    for (auto const& rCase : aCases)
        EXPECT_EQ(Change(rCase.m_aiFrom[0], rCase.m_aiFrom[1], rCase.m_aiTo[0], rCase.m_aiTo[1]), rCase.m_oFired)
            << rCase.m_aiFrom[0] << ":" << rCase.m_aiFrom[1] << " to " << rCase.m_aiTo[0] << ":" << rCase.m_aiTo[1];
}

TEST_F(xCKmClockTest, TheHourStrikesOncePerEndOfTheStrokeSound)
{
    EXPECT_EQ(Change(14, 59, 15, 0), (xTCounts{{"3:00", 1}, {"stroke", 1}}));
    EXPECT_EQ(m_pClock->GetRemainingStrokes(), 3u);
    ASSERT_TRUE(m_pClock->GetStrokeInstance().HasEvent());
    // Each stroke lasts 1 s of the stand-in's clock.
    for (int i = 0; i < 40; ++i)
        Frame();
    EXPECT_EQ(m_mCounts["stroke"], 3);
    EXPECT_EQ(m_pClock->GetRemainingStrokes(), 0u);
    EXPECT_FALSE(m_pClock->GetStrokeInstance().HasEvent());
}

TEST_F(xCKmClockTest, AStopOrALoadedSaveEndsTheStrokes)
{
    for (bool bStop : {true, false})
    {
        if (!m_pScene->IsStarted())
            m_pScene->GameStart();
        Change(14, 59, 15, 0);
        for (int i = 0; i < 12; ++i)
            Frame();
        ASSERT_EQ(m_mCounts["stroke"], 2) << "the second stroke plays";
        if (bStop)
            m_pScene->GameStop();
        else
            m_pClock->LoadGoState(xCKmClockGoState());
        EXPECT_EQ(m_pClock->GetRemainingStrokes(), 0u);
        for (int i = 0; i < 30; ++i)
        {
            m_oTime.Increment(0.1f);
            Step();
            if (m_pScene->IsStarted())
                m_pScene->GameUpdate(m_oTime);
        }
        EXPECT_EQ(m_mCounts["stroke"], 2) << (bStop ? "stopped" : "loaded");
        EXPECT_FALSE(m_pClock->GetStrokeInstance().HasEvent());
    }
}

TEST_F(xCKmClockTest, ClocksOfOneSceneShareTheFramesTimeAndEachTellsItsOwnChange)
{
    EndScene();
    auto* const pSecond = new xCKmClockGo;
    Count(pSecond->m_oMinuteSignal, "second minute");
    m_pLevel->AddGameObject(*pSecond);
    StartScene();
    m_pTime->Set(LocalTime(9, 42));
    m_mCounts.clear();
    Frame();
    Frame();
    EXPECT_EQ(m_mCounts, (xTCounts{{"minute", 1}, {"second minute", 1}}));
    // Quiet frames: the same minute changes nothing for either.
    m_mCounts.clear();
    Frame();
    Frame();
    EXPECT_TRUE(m_mCounts.empty());
    // One clock put back: only it tells the change, though the time did not move.
    pSecond->_SetLastSeenTime(9, 40);
    Frame();
    Frame();
    EXPECT_EQ(m_mCounts, (xTCounts{{"second minute", 1}}));
    EndScene();
    Uncount(pSecond->m_oMinuteSignal);
}
