// The store-review question on the game's stack: what each answer counts in
// the profile, and that every answer closes it.
#include "Common/UI/Layouts/x2dWindowDescWindow.h"
#include "Common/UI/xUIPictureButton.h"
#include "Game/Menus/xKmAskForReviewMessageGs.h"
#include "Game/Saves/xKmProfile.h"
#include "Tests/KmGame/Menus/xKmMenuTestSupport.h"

namespace
{
// An idle state under the question, so that a closed question leaves a stack of exactly one.
class xCTestBaseGs : public xIGameState
{
};

class xCKmAskForReviewTest : public xCKmMenuTest
{
protected:
    void SetUp() override
    {
        xCKmMenuTest::SetUp();
        WriteLayout("Hud/ScReviewTablet.level.xt", {{"YES", true}, {"NEVER", true}, {"LATER", true}});
        StartResources();
        m_oGame.PostModuleInitialization();
        // Only a profile made here is terminated in TearDown; one that already existed stays in
        // place.
        m_bOwnProfile = GrabKmProfile() == nullptr;
        if (m_bOwnProfile)
            _xInitTermKmProfile(true);
        m_oGame.GetStateStack().Push(m_oTime, *new xCTestBaseGs());
    }
    void TearDown() override
    {
        // The states go first, while the profile and the desktop they use still exist.
        while (!m_oGame.GetStateStack().IsEmpty())
            m_oGame.GetStateStack().Pop(m_oTime);
        if (m_bOwnProfile)
            _xInitTermKmProfile(false);
        xCKmMenuTest::TearDown();
    }
    bool m_bOwnProfile = false;
};

TEST_F(xCKmAskForReviewTest, EachAnswerCountsWhatItSaysAndCloses)
{
    struct xSCase
    {
        char const* m_szAnswer;
        unsigned m_uAsked, m_uRefused, m_uDone;
    };
    // Every answer counts as asked; NEVER adds a refusal, YES a review done, and LATER nothing
    // more.
    xSCase const aCases[] = {{"NEVER", 1, 1, 0}, {"LATER", 1, 0, 0}, {"YES", 1, 0, 1}};
    for (xSCase const& c : aCases)
    {
        xCKmProfile& rProfile = *GrabKmProfile();
        // Cleared for each case, since the profile is shared and the counts would add up: LATER
        // would otherwise see 2 asked.
        rProfile.ClearAll();
        auto* pState = new xCKmAskForReviewMessageGs();
        m_oGame.GetStateStack().Push(m_oTime, *pState);
        ASSERT_NE(pState->GetLayout(), nullptr);
        EXPECT_EQ(pState->GetLayout()->GetParent(), m_pDesktop) << "the game's desktop";
        m_oGame.GetStateStack().Update(m_oTime);
        auto* pButton = dynamic_cast<xCUIPictureButton*>(
            pState->GetLayout()->FindChildByIdentifierRec(xCTStr<char>(c.m_szAnswer)));
        ASSERT_NE(pButton, nullptr) << c.m_szAnswer;
        pButton->ForcePress();
        // This update closes the question and the stack disposes of its state, so pState and
        // pButton must not be used after it.
        m_oGame.GetStateStack().Update(m_oTime);
        EXPECT_EQ(m_oGame.GetStateStack().GetCount(), 1u) << c.m_szAnswer;
        EXPECT_EQ(rProfile.m_uReviewAskedCount, c.m_uAsked) << c.m_szAnswer;
        EXPECT_EQ(rProfile.m_uReviewRefusedCount, c.m_uRefused) << c.m_szAnswer;
        EXPECT_EQ(rProfile.m_uReviewDoneCount, c.m_uDone) << c.m_szAnswer;
    }
}
} // namespace
