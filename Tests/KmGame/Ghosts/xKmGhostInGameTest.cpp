// A ghost in a running Kestrel Moor scene beside the real hero: its skinned
// mesh is animated, so it starts in its initial state and registers with the
// scene, plays its death on the animatics player, and leaves at the stop.
#include "Common/Animation/Animatics/xAnimatic.h"
#include "Common/Animation/Skeletal/xAnimation.h"
#include "Common/Animation/Skeletal/xSkeleton.h"
#include "Game/Ghosts/xKmGhostGo.h"
#include "Tests/KmGame/Hero/xKmHeroTestSupport.h"

namespace
{
class xCKmGhostInGameTest : public xCKmHeroTest
{
protected:
    void TearDown() override
    {
        if (m_pScene->IsStarted())
            m_pScene->GameStop();
        while (xCGameLevel* pLevel = m_pScene->GetLevels().GetFirst())
            m_pScene->RemoveLevel(*pLevel);
        m_pLevel.reset();
        m_vpAnimations.clear();
        m_pGhostSkeleton.Release();
        m_pGhostBody.Release();
        xGetAnimationLibrary().FlushFileResources();
        xGetAnimationLibrary().FlushPendingResources();
        xCKmHeroTest::TearDown();
    }
    // An animation of the archive that the test keeps loaded, of that duration.
    xCResourceRef NewAnimation(char const* name, float duration)
    {
        xCResourceRef const oRef("Geo"_xs, xCTStr<char>(name), xCTRegisterClass<xCAnimation>::MetaClass());
        xCTResourcePtr<xCAnimation> pAnimation = xCAnimation::Request(oRef, xCRscRequest::Default);
        pAnimation->Unload();
        pAnimation->_SetDuration(duration);
        m_vpAnimations.push_back(pAnimation);
        return oRef;
    }
    xCResourceRef GhostBody()
    {
        xCResourceRef const oRef("Geo"_xs, "ghost.geo"_xs, xCTRegisterClass<xCGeometry>::MetaClass());
        m_pGhostSkeleton = xCSkeleton::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
        m_pGhostSkeleton->BeginModification();
        int const iRoot = m_pGhostSkeleton->_AddBone("Root"_xs, -1);
        m_pGhostSkeleton->_AddBone("Head"_xs, iRoot);
        m_pGhostSkeleton->EndModification();
        m_pGhostBody = xCGeometry::Request(oRef, xCRscRequest::Default);
        m_pGhostBody->Unload();
        m_pGhostBody->_AddMesh(xTestNewBoxMesh(xCVec3(-0.3f, 0.0f, -0.2f), xCVec3(0.3f, 1.8f, 0.2f)));
        m_pGhostBody->SetSkeleton(m_pGhostSkeleton);
        return oRef;
    }

    std::vector<xCTResourcePtr<xCAnimation>> m_vpAnimations;
    xCTResourcePtr<xCSkeleton> m_pGhostSkeleton;
    xCTResourcePtr<xCGeometry> m_pGhostBody;
};
} // namespace

TEST_F(xCKmGhostInGameTest, AGhostWithAnAnimatedMeshStartsPlaysItsDeathAndLeavesAtTheStop)
{
    auto* const pSettings = new xCKmGhostSettingsGo();
    pSettings->SetGoName("GhostSettings"_xs);
    pSettings->m_rrGeometry = GhostBody();
    pSettings->m_sDeathEffectBone = "Head"_xs;
    xCResourceRef const aAnims[2] = {NewAnimation("idle.xanm", 2.0f), NewAnimation("death.xanm", 1.0f)};
    for (xSKmGhostAnim::EType e : {xSKmGhostAnim::Idle, xSKmGhostAnim::Death})
        pSettings->m_aAnimatics[e].AddAlternate()->m_rrAnimation = aAnims[e == xSKmGhostAnim::Death ? 1 : 0];
    auto* const pGhost = new xCKmGhostGo();
    pGhost->SetGoName("Ghost"_xs);
    pGhost->m_oSettings.SetTargetName("GhostSettings"_xs);
    pGhost->SetInitialPos(xCVec3(20.0f, 0.0f, 3.5f));
    Start({pSettings, pGhost});
    ASSERT_EQ(pGhost->GetSettings(), pSettings);
    ASSERT_EQ(pGhost->GetCurrentState(), xSKmGhostState::Roaming);
    EXPECT_FALSE(m_pScene->GetGhosts().IsEmpty());
    Step(3);
    pGhost->Sc_Die();
    ASSERT_EQ(pGhost->GetCurrentState(), xSKmGhostState::Dying);
    // The player runs the death: it dies over the animatic's second, not at once.
    Step(15);
    EXPECT_EQ(pGhost->GetCurrentState(), xSKmGhostState::Dying);
    EXPECT_TRUE(m_pScene->GetGhosts().Contains(*pGhost));
    // Leaving the game gives the groups back and stops the ghost.
    m_pScene->GameStop();
    EXPECT_EQ(pGhost->GetCurrentState(), xSKmGhostState::Disabled);
    EXPECT_TRUE(m_pScene->GetGhosts().IsEmpty());
}
