// The particles of the apparition and the hands: which bones of a pose emit
// her body particles (by length, about ten an update), her body emitter's
// life in the scene and the clearing on hiding and loading, the hands'
// emitter running on its own exactly while they are present.
#include "Common/Animation/Skeletal/xAnimPose.h"
#include "Common/Animation/Skeletal/xSkeleton.h"
#include "Common/Effects/Emitters/x3dParticleEmitterPoint.h"
#include "Common/Effects/Objects/xParticlesEmitter3dObject.h"
#include "Common/Kernel/Values/xRandom.h"
#include "Game/Apparition/xKmGirlGo.h"
#include "Game/Apparition/xKmHandsGo.h"
#include "Tests/KmGame/Hero/xKmHeroTestSupport.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// A chain of bones from a root at the origin, each placed at its height in
// the pose; heights.size() bones, the first the root.
struct xSChain
{
    xCTResourcePtr<xCSkeleton> m_pSkeleton;
    xCWorldAnimPose m_oPose;

    explicit xSChain(std::vector<float> const& heights)
    {
        m_pSkeleton = xCSkeleton::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
        m_pSkeleton->BeginModification();
        for (std::size_t i = 0; i < heights.size(); ++i)
            m_pSkeleton->_AddBone(xCTStr<char>(("B" + std::to_string(i)).c_str()), int(i) - 1);
        m_pSkeleton->EndModification();
        for (float fHeight : heights)
        {
            xCMatrix4 oBone = xCMatrix4::Identity;
            oBone.SetTranslation(xCVec3(0.0f, fHeight, 0.0f));
            m_oPose.m_vm4Matrices.AddCopy(oBone);
        }
    }
    // The bones picked in one draw.
    std::vector<unsigned> Pick(xCRandom& random) const
    {
        std::vector<unsigned> vPicked;
        unsigned const uCount = xKmPickBonesByLength(m_oPose, *m_pSkeleton, random,
                                                     [&](unsigned bone) { vPicked.push_back(bone); });
        EXPECT_EQ(uCount, vPicked.size());
        return vPicked;
    }
};

// Heights of a chain of equal links: n bones, n - 1 links of 0.1 m.
std::vector<float> EvenChain(unsigned n)
{
    std::vector<float> vHeights;
    for (unsigned i = 0; i < n; ++i)
        vHeights.push_back(0.1f * float(i));
    return vHeights;
}
} // namespace

TEST(xKmGirlBodyParticlesTest, BonesArePickedByTheirShareOfTheSummedLength)
{
    xCRandom oRandom(3);
    // Sixty equal bones (59 links): each has a share of 10/59, about ten picks an update.
    xSChain const oEven(EvenChain(60));
    unsigned uTotal = 0;
    std::vector<unsigned> vPerBone(60, 0);
    constexpr unsigned c_uUpdates = 2000;
    for (unsigned u = 0; u < c_uUpdates; ++u)
        for (unsigned uBone : oEven.Pick(oRandom))
        {
            ++uTotal;
            ++vPerBone[uBone];
        }
    EXPECT_NEAR(double(uTotal) / c_uUpdates, 10.0, 0.4);
    // The root has no parent, so no length: it never emits.
    EXPECT_EQ(vPerBone[0], 0u);
    for (unsigned i = 1; i < 60; ++i)
        EXPECT_NEAR(double(vPerBone[i]) / c_uUpdates, 10.0 / 59.0, 0.05) << "bone " << i;

    // One link of 2 m among eight of 0.1 m: longer than a tenth of the sum, it emits every update.
    xSChain const oLong({0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 2.4f, 2.5f, 2.6f, 2.7f, 2.8f});
    unsigned uShort = 0;
    for (unsigned u = 0; u < 500; ++u)
    {
        std::vector<unsigned> const vPicked = oLong.Pick(oRandom);
        EXPECT_NE(std::find(vPicked.begin(), vPicked.end(), 5u), vPicked.end()) << "update " << u;
        uShort += unsigned(vPicked.size()) - 1u;
    }
    // The short ones share what is left: 10 x 0.8 / 2.8 of a pick an update between them.
    EXPECT_NEAR(double(uShort) / 500.0, 10.0 * 0.8 / 2.8, 0.3);
}

TEST(xKmGirlBodyParticlesTest, NothingIsPickedWithoutLengthsAndAShortPoseLimitsTheBones)
{
    xCRandom oRandom(5);
    struct xSCase
    {
        char const* m_szWhat;
        std::vector<float> m_vHeights;
    } const aCases[] = {
        {"every bone on its parent", {0.0f, 0.0f, 0.0f, 0.0f}},
        {"a root alone", {1.0f}},
    };
    for (xSCase const& rCase : aCases)
        for (unsigned u = 0; u < 50; ++u)
            EXPECT_TRUE(xSChain(rCase.m_vHeights).Pick(oRandom).empty()) << rCase.m_szWhat;

    // A pose of three bones on a skeleton of six: only bones 1 and 2 count.
    xSChain oShort(EvenChain(6));
    for (unsigned i = 0; i < 3; ++i)
        oShort.m_oPose.m_vm4Matrices.RemoveLast();
    for (unsigned u = 0; u < 200; ++u)
        for (unsigned uBone : oShort.Pick(oRandom))
            EXPECT_TRUE(uBone == 1u || uBone == 2u) << uBone;
}

namespace
{
xC3dParticleEmitterPointSettings* NewPoint()
{
    auto* const pPoint = new xC3dParticleEmitterPointSettings();
    pPoint->UiSetEmissionRate(300.0f);
    return pPoint;
}

class xCKmApparitionParticlesTest : public xCKmHeroTest
{
protected:
    void TearDown() override
    {
        for (xCGameObject* pObject : m_vUnplaced)
            if (!pObject->GetLevel())
                delete pObject;
        xCKmHeroTest::TearDown();
    }
    template <class T>
    T* Keep(T* object)
    {
        m_vUnplaced.push_back(object);
        return object;
    }
    static xSTime Frame()
    {
        xSTime oTime;
        oTime.m_fDelta = c_fHeroTestFrame;
        return oTime;
    }
    std::vector<xCGameObject*> m_vUnplaced;
};
} // namespace

TEST_F(xCKmApparitionParticlesTest, HerBodyEmitterLivesWithHerInTheSceneAndIsClearedOnHidingAndLoading)
{
    auto* const pSettings = Keep(new xCKmGirlSettingsGo);
    pSettings->SetGoName("GirlSettings"_xs);
    pSettings->m_rrGeometry = Body();
    pSettings->m_oParticles.m_oEmitSettings.AddSetting(*NewPoint());
    auto* const pGirl = Keep(new xCKmGirlGo);
    pGirl->SetGoName("Girl"_xs);
    pGirl->m_pSettings.SetTargetName("GirlSettings"_xs);
    pGirl->SetVisibleOnStart(true);
    EXPECT_EQ(pGirl->GetBodyEmitter(), nullptr);
    Start({Floor(), pSettings, pGirl});
    Step();
    xCParticlesEmitter3dObject* const pEmitter = pGirl->GetBodyEmitter();
    ASSERT_NE(pEmitter, nullptr);
    // Bound to the settings' effect: one emission makes particles; it never emits on its own.
    EXPECT_FALSE(pEmitter->GetAllowAutoEmit());
    pEmitter->ManualEmit(Frame());
    ASSERT_GT(pEmitter->GetLivingParticleCount(), 0u);
    pGirl->Sc_HideGirlImmediate();
    EXPECT_EQ(pEmitter->GetLivingParticleCount(), 0u);

    // Loading a saved state starts without the particles of before.
    pGirl->Sc_ShowGirlImmediate();
    pEmitter->ManualEmit(Frame());
    ASSERT_GT(pEmitter->GetLivingParticleCount(), 0u);
    xCKmGirlGoState oState;
    pGirl->SaveGoState(oState);
    pGirl->LoadGoState(oState);
    EXPECT_EQ(pEmitter->GetLivingParticleCount(), 0u);

    // The hero's body stands every bone on the root: no length, no emission by bones.
    Step(10);
    EXPECT_EQ(pEmitter->GetLivingParticleCount(), 0u);

    // Out of the scene, the emitter is gone (the sanitizer sees it freed).
    m_pScene->GameStop();
    m_pScene->RemoveLevel(*m_pLevel);
    EXPECT_EQ(pGirl->GetBodyEmitter(), nullptr);
}

TEST_F(xCKmApparitionParticlesTest, TheHandsEmitterRunsOnItsOwnExactlyWhileTheyArePresent)
{
    auto* const pSettings = Keep(new xCKmHandsSettingsGo);
    pSettings->SetGoName("HandsSettings"_xs);
    pSettings->m_rrGeometry = Body();
    pSettings->m_oParticles.m_oEmitSettings.AddSetting(*NewPoint());
    auto* const pHands = Keep(new xCKmHandsGo);
    pHands->SetGoName("Hands"_xs);
    pHands->m_pSettings.SetTargetName("HandsSettings"_xs);
    pHands->SetInitialPos(xCVec3(2.0f, 0.0f, -1.0f));
    // Hidden until something draws them out (visible on start they would search at once).
    pHands->SetVisibleOnStart(false);
    m_pHero->SetInitialPos(xCVec3(20.0f, 0.0f, 0.0f));
    Start({Floor(), pSettings, pHands});
    Step();
    xCParticlesEmitter3dObject* const pEmitter = pHands->GetEmitter();
    ASSERT_NE(pEmitter, nullptr);
    EXPECT_FALSE(pEmitter->GetAllowAutoEmit());

    // Forced to show, the presence rises and the emitter runs at once.
    pHands->Sc_ForceVisibleOn();
    Step();
    ASSERT_EQ(pHands->GetState(), unsigned(xSKmHandsState::Showing));
    EXPECT_GT(pHands->GetPresence().m_fCurrent, 0.0f);
    EXPECT_TRUE(pEmitter->GetAllowAutoEmit());
    Step(30);
    EXPECT_GT(pEmitter->GetLivingParticleCount(), 0u);

    // A saved state restores without the particles of before.
    xCKmHandsGoState oState;
    pHands->SaveGoState(oState);
    pHands->LoadGoState(oState);
    EXPECT_EQ(pEmitter->GetLivingParticleCount(), 0u);

    // Let go without a lit hero, they hide: the emitter runs while the
    // presence fades (1 s) and stops when it reaches 0.
    pHands->Sc_ForceVisibleOff();
    Step();
    ASSERT_EQ(pHands->GetState(), unsigned(xSKmHandsState::Hiding)) << pHands->GetCurrentStateLabel();
    EXPECT_GT(pHands->GetPresence().m_fCurrent, 0.0f);
    EXPECT_TRUE(pEmitter->GetAllowAutoEmit());
    Step(int(1.5f / c_fHeroTestFrame));
    EXPECT_EQ(pHands->GetPresence().m_fCurrent, 0.0f);
    EXPECT_FALSE(pEmitter->GetAllowAutoEmit());

    m_pScene->GameStop();
    m_pScene->RemoveLevel(*m_pLevel);
    EXPECT_EQ(pHands->GetEmitter(), nullptr);
}
