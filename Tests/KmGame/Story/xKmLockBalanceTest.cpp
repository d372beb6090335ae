// Every lock a bloc takes goes back, whichever way the bloc ends: by time, by
// the player's stop, by its restart, or overlapped by another bloc of its kind.
#include "Game/Story/xKmAnimCineBlocs.h"
#include "Game/Story/xKmCineBlocDisableInputs.h"
#include "Game/Audio/xKmFModEventCategoryGo.h"
#include "Game/Story/xKmCineBlocModifyPostFx.h"
#include "Game/Story/xKmFModEventMixCineBloc.h"
#include "Tests/KmGame/Story/xKmStoryTestSupport.h"

#include <functional>
#include <string>

namespace
{
struct xSCounters
{
    unsigned m_uCine, m_uMix;
    int m_iStash, m_iLight, m_iLightFx, m_iOutline, m_iAllLights;
    bool m_bControlled;
    bool operator==(xSCounters const&) const = default;
};

class xCKmLockBalanceTest : public xCKmStoryTest
{
protected:
    xSCounters Read() const
    {
        return {m_pHero->m_uInputLockCine,           s_pMix->GetApplyCount(), m_pHero->m_iStashCount,
                m_pHero->m_iHideLightCount,          m_pHero->m_iHideLightFxCount,
                m_pScene->GetOutlineOverrideCount(), m_pScene->GetOutlineUsesAllLightsCount(),
                m_pHero->m_oGoControl.IsAnyCurrent()};
    }

public:
    void SetUp() override
    {
        xCKmStoryTest::SetUp();
        m_pMix = std::make_unique<xCKmFModEventMixGo>();
        s_pMix = m_pMix.get();
    }
    void TearDown() override
    {
        xCKmStoryTest::TearDown();
        s_pMix = nullptr;
        m_pMix.reset();
    }
    // The mix the mix blocs point at.
    static inline xCKmFModEventMixGo* s_pMix = nullptr;
    std::unique_ptr<xCKmFModEventMixGo> m_pMix;
};

struct xSBlocCase
{
    char const* m_szName;
    // A bloc of one second at the start.
    std::function<xICineBloc*()> m_fnMake;
};

xICineBloc* MakeDisable(bool stash, bool light, bool lightFx)
{
    xCKmCineBlocDisableInputs* const pBloc = new xCKmCineBlocDisableInputs;
    pBloc->SetDuration(1.0f);
    pBloc->m_bStashPlayer = stash;
    pBloc->m_bHidePlayerLight = light;
    pBloc->m_bHidePlayerLightFx = lightFx;
    return pBloc;
}

xICineBloc* MakePostFx(xCTriBool::EType value, bool allLights)
{
    xCKmCineBlocModifyPostFx* const pBloc = new xCKmCineBlocModifyPostFx;
    pBloc->SetDuration(1.0f);
    pBloc->m_oOutlineOverride = value;
    pBloc->m_bForceOutlineToUseAllSceneLights = allLights;
    return pBloc;
}

std::vector<xSBlocCase> const& Cases()
{
    static std::vector<xSBlocCase> const s_vCases = {
        {"inputs", [] { return MakeDisable(false, false, false); }},
        {"inputs and stash", [] { return MakeDisable(true, false, false); }},
        {"inputs and light", [] { return MakeDisable(false, true, false); }},
        {"inputs and light effects", [] { return MakeDisable(false, false, true); }},
        {"outline on, all lights", [] { return MakePostFx(xCTriBool::True, true); }},
        {"outline off", [] { return MakePostFx(xCTriBool::False, false); }},
        {"mix", [] {
             xCKmFModEventMixCineBloc* const pBloc = new xCKmFModEventMixCineBloc;
             pBloc->m_pMixGo._SetResolved(xSGoPtrResolvingChangeReason::eOther, *xCKmLockBalanceTest::s_pMix);
             return static_cast<xICineBloc*>(pBloc);
         }},
        // The hero's control: the go control is the lock of the animation blocs.
        {"play anim", [] {
             xCKmCineBlocPlayAnim* const pBloc = new xCKmCineBlocPlayAnim;
             pBloc->UiSetAnimRef(xCKmStoryTest::Anim());
             pBloc->SetDuration(1.0f);
             return static_cast<xICineBloc*>(pBloc);
         }},
        {"play alternate anim", [] {
             xCKmPlayAltAnimCineBloc* const pBloc = new xCKmPlayAltAnimCineBloc;
             pBloc->UiSetAnimRef(xCKmStoryTest::Anim());
             pBloc->SetDuration(1.0f);
             return static_cast<xICineBloc*>(pBloc);
         }},
    };
    return s_vCases;
}
} // namespace

TEST_F(xCKmLockBalanceTest, EveryCounterComesBackWhateverEndsTheBloc)
{
    enum EEnd
    {
        eRunsThrough,
        eStoppedHalfway,
        eRestarted,
        eTwoOverlapping
    };
    char const* const aszEnds[] = {"runs through", "stopped halfway", "restarted", "two overlapping"};
    // A hero already locked by something else keeps that lock.
    Hero().SetInputsEnabledByCine(false);
    m_pScene->OutlineOverride(true);
    // Applied once by something else, which keeps it applied.
    s_pMix->Apply();
    xSCounters const oBefore = Read();
    for (xSBlocCase const& rCase : Cases())
        for (int iEnd = eRunsThrough; iEnd <= eTwoOverlapping; ++iEnd)
        {
            SCOPED_TRACE(std::string(rCase.m_szName) + ", " + aszEnds[iEnd]);
            m_pCine = std::make_unique<xCCinematic>();
            m_pCine->m_oContext.m_pScene = m_pScene.get();
            m_pCine->m_fDuration = 10.0f;
            Add(0.5f, rCase.m_fnMake());
            if (iEnd == eTwoOverlapping)
                Add(1.0f, rCase.m_fnMake());
            Play();
            Step(0.7f);
            EXPECT_NE(Read(), oBefore) << "the bloc takes something";
            switch (iEnd)
            {
            case eRunsThrough:
                Step(2.0f);
                break;
            case eStoppedHalfway:
                m_pCine->GetPlayer().Stop();
                break;
            case eRestarted:
                m_pCine->GetPlayer().Restart(false, 0.0f, true);
                Step(0.2f);
                break;
            case eTwoOverlapping:
                // The first has left, the second still holds.
                Step(1.0f);
                EXPECT_NE(Read(), oBefore);
                Step(1.0f);
                break;
            }
            EXPECT_EQ(Read(), oBefore);
            m_pCine->GetPlayer().Stop();
            m_pCine->UnloadBlocsData();
        }
    Hero().SetInputsEnabledByCine(true);
    m_pScene->OutlineOverride(false);
    s_pMix->Unapply();
}

// A mix bloc pointing at nothing applies and removes nothing; one still
// applied when its cinematic unloads (its owner leaving) removes its mix then.
TEST_F(xCKmLockBalanceTest, AMixBlocWithoutMixDoesNothingAndAnUnloadRemovesItsMix)
{
    auto* const pEmpty = new xCKmFModEventMixCineBloc;
    pEmpty->m_pMixGo.SetTargetName("NoSuchMix"_xs);
    Add(0.0f, pEmpty);
    auto* const pMix = new xCKmFModEventMixCineBloc;
    pMix->m_pMixGo._SetResolved(xSGoPtrResolvingChangeReason::eOther, *s_pMix);
    pMix->SetDuration(5.0f);
    Add(0.0f, pMix);
    Play();
    Step(0.5f);
    EXPECT_FALSE(pEmpty->IsApplied());
    EXPECT_TRUE(pMix->IsApplied());
    EXPECT_EQ(s_pMix->GetApplyCount(), 1u);
    m_pCine->UnloadBlocsData();
    EXPECT_FALSE(pMix->IsApplied());
    EXPECT_EQ(s_pMix->GetApplyCount(), 0u);
}

TEST_F(xCKmLockBalanceTest, OverlappingOutlineOverridesCombineBySum)
{
    // Off nested in on: the counter is back at 0 while both run (the scene's own rule).
    auto& rOn = Add(0.0f, static_cast<xCKmCineBlocModifyPostFx*>(MakePostFx(xCTriBool::True, false)));
    rOn.SetDuration(3.0f);
    Add(1.0f, MakePostFx(xCTriBool::False, false));
    Add(1.0f, MakePostFx(xCTriBool::Default, false));
    Play();
    Step(0.5f);
    EXPECT_EQ(m_pScene->GetOutlineOverrideCount(), 1);
    Step(1.0f);
    EXPECT_EQ(m_pScene->GetOutlineOverrideCount(), 0);
    Step(1.0f);
    EXPECT_EQ(m_pScene->GetOutlineOverrideCount(), 1);
    Step(1.0f);
    EXPECT_EQ(m_pScene->GetOutlineOverrideCount(), 0);
}

TEST_F(xCKmLockBalanceTest, ADisableBlocWithoutAHeroAtItsEntryGivesNothingBackAtItsExit)
{
    m_pScene->SetHero(nullptr);
    Add(0.0f, MakeDisable(true, true, true));
    Play();
    Step(0.5f);
    // The hero comes while the bloc runs: he gave nothing, so he loses nothing.
    m_pScene->SetHero(m_pHero.get());
    Hero().SetInputsEnabledByCine(false);
    Hero().Stash();
    Step(1.0f);
    EXPECT_EQ(Hero().m_uInputLockCine, 1u);
    EXPECT_EQ(Hero().GetStashCount(), 1);
    // The hero that gave his locks leaves: the bloc ends without touching the new one.
    m_pCine->GetPlayer().Stop();
    Add(2.0f, MakeDisable(true, false, false));
    Play();
    Step(2.5f);
    xCKmHeroGo oOther;
    m_pScene->SetHero(&oOther);
    Step(1.0f);
    EXPECT_EQ(oOther.m_uInputLockCine, 0u);
    EXPECT_EQ(oOther.GetStashCount(), 0);
    m_pScene->SetHero(m_pHero.get());
}
