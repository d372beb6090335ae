// The wait-input call: which input releases which wait on each edition, the
// pictogram that is not the matches icon, several pending waits at once,
// and waits that end unfired with their call.
#include "Common/Input/xInputModule.h"
#include "Common/Kernel/Scheduling/xScheduler.h"
#include "Game/Calls/xKmWaitInputGameCall.h"
#include "Tests/KmGame/Calls/xKmCallsTestSupport.h"

#include <string>

namespace
{
enum class EInput
{
    eActionTap,
    eMatchTap,
    eActionKey,
    eMatchKey,
    eBlownMatch,
    eRunning,
    eRunKey,
};

class xCKmWaitInputCallTest : public xCKmCallsTest
{
protected:
    // The keys and the touch this fixture drives are left up and settled.
    void TearDown() override
    {
        Frame({});
        Frame({});
        xCKmCallsTest::TearDown();
    }
    // The keys and the touch of one frame, without the scene's update.
    void Frame(std::vector<unsigned> const& keys)
    {
        m_oTime.Increment(c_fHeroTestFrame);
        for (unsigned uKey : {unsigned(xSInputKey::KEY_E), unsigned(xSInputKey::KEY_F), unsigned(xSInputKey::KEY_Space),
                              unsigned(xSInputKey::KEY_MouseButtonLeft)})
        {
            bool bDown = false;
            for (unsigned uHeld : keys)
                bDown |= uHeld == uKey;
            xCInputModule::GetKeyState(uKey).Update(m_oTime, bDown);
        }
        xCInputModule::_UpdateKeyActions(m_oTime);
    }
    // Sets up the frame in which the input happens.
    void Give(EInput input)
    {
        m_oInventory.m_bOverAction = m_oInventory.m_bOverMatches = false;
        m_pHero->m_bBlewMatchThisFrame = false;
        m_pHero->m_oAnimInputs.m_bRunning = false;
        switch (input)
        {
        case EInput::eActionTap:
        case EInput::eMatchTap:
            // A touch held, then released over the pictogram or the icon.
            Frame({xSInputKey::KEY_MouseButtonLeft});
            m_oInventory.m_bOverAction = input == EInput::eActionTap;
            m_oInventory.m_bOverMatches = input == EInput::eMatchTap;
            Frame({});
            break;
        case EInput::eActionKey:
            Frame({xSInputKey::KEY_E});
            break;
        case EInput::eMatchKey:
            Frame({xSInputKey::KEY_F});
            break;
        case EInput::eRunKey:
            Frame({xSInputKey::KEY_Space});
            break;
        case EInput::eBlownMatch:
            Frame({});
            m_pHero->m_bBlewMatchThisFrame = true;
            break;
        case EInput::eRunning:
            Frame({});
            m_pHero->m_oAnimInputs.m_bRunning = true;
            break;
        }
    }
};
} // namespace

TEST_F(xCKmWaitInputCallTest, EachTypeWaitsForItsInputOnEachEdition)
{
    // A release over the matches icon is a match tap only with a match to strike.
    auto* const pMatches = new xCTestMatchesItemGo;
    pMatches->SetGoName("Matches"_xs);
    m_pHero->m_oMatchesItem.SetTargetName("Matches"_xs);
    StartWithSignal({pMatches});
    pMatches->m_uCount = 1;
    m_pScene->SetInventory(&m_oInventory);
    struct
    {
        EInput m_eInput;
        char const* m_szName;
        // Released types: 0, 1, 2, 3, 7 (an unknown type waits as 0), touch then Steam.
        bool m_abTouch[5];
        bool m_abSteam[5];
    } const aCases[] = {
        {EInput::eActionTap, "action tap", {true, false, false, false, true}, {true, false, false, false, true}},
        // The release over the pictogram is the action's, never the match's.
        {EInput::eMatchTap, "match tap", {false, true, false, false, false}, {false, true, false, false, false}},
        {EInput::eActionKey, "action key", {true, false, false, false, true}, {true, false, false, false, true}},
        {EInput::eMatchKey, "match key", {false, true, false, false, false}, {false, true, false, false, false}},
        {EInput::eBlownMatch, "blown match", {false, false, true, false, false}, {false, false, true, false, false}},
        {EInput::eRunning, "running", {false, false, false, true, false}, {false, false, false, false, false}},
        {EInput::eRunKey, "run key", {false, false, false, false, false}, {false, false, false, true, false}},
    };
    int const aiTypes[] = {0, 1, 2, 3, 7};
    for (bool bTouch : {true, false})
    {
        g_sKmSku = bTouch ? "Android"_xs : "Steam"_xs;
        for (auto const& rCase : aCases)
        {
            Give(rCase.m_eInput);
            for (unsigned i = 0; i < 5; ++i)
                EXPECT_EQ(xCKmWaitInputGameCall::IsReleasedBy(aiTypes[i], *m_pScene),
                          bTouch ? rCase.m_abTouch[i] : rCase.m_abSteam[i])
                    << rCase.m_szName << ", type " << aiTypes[i] << (bTouch ? ", touch" : ", Steam");
        }
    }
    // Both at once under the touch: the pictogram wins, so no match tap.
    Frame({xSInputKey::KEY_MouseButtonLeft});
    m_oInventory.m_bOverAction = m_oInventory.m_bOverMatches = true;
    Frame({});
    EXPECT_FALSE(xCKmWaitInputGameCall::IsReleasedBy(1, *m_pScene));
    EXPECT_TRUE(xCKmWaitInputGameCall::IsReleasedBy(0, *m_pScene));
    // Without a match the icon answers no tap.
    g_sKmSku = "Android"_xs;
    pMatches->m_uCount = 0;
    Give(EInput::eMatchTap);
    EXPECT_FALSE(xCKmWaitInputGameCall::IsReleasedBy(1, *m_pScene));
    pMatches->m_uCount = 1;
    Give(EInput::eMatchTap);
    EXPECT_TRUE(xCKmWaitInputGameCall::IsReleasedBy(1, *m_pScene));
}

TEST_F(xCKmWaitInputCallTest, TwoFiringsWaitTwiceAndOneInputReleasesBoth)
{
    StartWithSignal();
    xCKmWaitInputGameCall& rCall = Add<xCKmWaitInputGameCall>();
    int iFired = 0;
    Count(rCall.m_oSignal, iFired);
    Register();
    Run(rCall);
    Run(rCall);
    EXPECT_EQ(rCall.GetPendingCount(), 2u);
    Step(3);
    EXPECT_EQ(iFired, 0) << "no time-out";
    EXPECT_EQ(rCall.GetPendingCount(), 2u);
    Stroke(xSInputKey::KEY_E);
    Step(2);
    EXPECT_EQ(iFired, 2);
    EXPECT_EQ(rCall.GetPendingCount(), 0u);
    Stroke(xSInputKey::KEY_E);
    Step(2);
    EXPECT_EQ(iFired, 2) << "the waits are over";
    Uncount(rCall.m_oSignal);
}

TEST_F(xCKmWaitInputCallTest, AnUnregisteredCallEndsItsWaitsUnfired)
{
    StartWithSignal();
    xCKmWaitInputGameCall& rCall = Add<xCKmWaitInputGameCall>();
    int iFired = 0;
    Count(rCall.m_oSignal, iFired);
    Register();
    unsigned const uSteps = m_pScene->GetScheduler().GetCount();
    Run(rCall);
    Run(rCall);
    EXPECT_EQ(m_pScene->GetScheduler().GetCount(), uSteps + 2);
    m_pSignal->OnGameUnregister();
    EXPECT_EQ(rCall.GetPendingCount(), 0u);
    EXPECT_EQ(m_pScene->GetScheduler().GetCount(), uSteps);
    Stroke(xSInputKey::KEY_E);
    Step(2);
    EXPECT_EQ(iFired, 0);
    Uncount(rCall.m_oSignal);
}
