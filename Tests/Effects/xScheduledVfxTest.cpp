// Scheduled visual effects: the time line that drives the sub-effects, loops,
// the pool's copies and their reuse, stops, tags and damaged time lines.
#include "Tests/Effects/xVfxTestFixture.h"

#include "Common/Kernel/Scheduling/xArrayScheduleStep.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Render/Geometry/xParticleTank.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Tests/Support/xRecordingImRenderer.h"
#include "Tests/Support/xTestRoundTrip.h"

namespace
{
using namespace xVfxTest;

class xScheduledVfxTest : public xCVfxFixture
{
protected:
    // Googletest calls this before any member is destroyed, so the pool is torn down while the
    // graph, the scheduler and m_oCounter, to which the end calls point, still exist.
    void TearDown() override { m_oPool.Teardown(); }
    // One recording sub-effect "R"; a line of the given length.
    void Describe(float duration, bool loop)
    {
        // Describe has to come before the first StartNew, because that call hands m_oSettings to
        // the pool and later calls do not set it up again. Without AddControl the line has no bloc
        // that starts "R".
        AddRecording(m_oSettings.m_oSetting, "R");
        m_oSettings.m_oCine.SetDuration(duration);
        m_oSettings.m_bLoop = loop;
    }
    // Sets the pool up on the first call, so a test can fill m_oSettings beforehand. With no node
    // given the copy plays on m_pNode, the node of the setup. The result may be null, and only a
    // copy that exists gets an end call.
    xCScheduledVfx* StartNew(xI3dGraphNode* node = nullptr)
    {
        if (!m_pSettingsSet)
        {
            m_oPool.Setup(m_oSettings, *m_pNode, nullptr, nullptr);
            m_pSettingsSet = true;
        }
        xCScheduledVfx* const pVfx = m_oPool.StartNew(xCMatrix4::Identity, m_oTime, nullptr, node);
        if (pVfx)
            pVfx->m_vEndCalls.AddCopy(xCScheduledVfx::xTEndCall(&m_oCounter, &xCEventCounter::OnEndCall));
        return pVfx;
    }
    // The step holds an object; each test that asks has one copy at most.
    bool InStep(xCScheduledVfx&) const
    {
        using xTStep = xCTArrayScheduleStep<xCScheduledVfx, &xCScheduledVfx::_UpdateCallback>;
        // The cast is unchecked: it holds because the priority and id of xCScheduledVfx name its
        // own step, whose type must match xTStep exactly.
        auto* const pStep = static_cast<xTStep*>(m_oScheduler.FindSingleStepByPriorityAndId(
            xCScheduledVfx::c_iUpdatePriority, xCScheduledVfx::c_u32UpdateStepId));
        return pStep && pStep->GetObjectsCount() != 0;
    }

    // Declared after the graph: the copies leave its nodes first.
    xCScheduledVfxSettings m_oSettings;
    xCScheduledVfxPool m_oPool;
    xCEventCounter m_oCounter;
    // Tells StartNew that Setup has run; a test that calls Setup itself must set it too.
    bool m_pSettingsSet = false;
};

TEST_F(xScheduledVfxTest, WithoutAControlBlocTheLineEndsAndNoSubEffectPlays)
{
    Describe(1.0f, false);
    xCScheduledVfx* const pVfx = StartNew();
    ASSERT_NE(pVfx, nullptr);
    EXPECT_TRUE(pVfx->IsStarted());
    EXPECT_TRUE(pVfx->IsRegistered());
    // The line ends at 1.0 s. The checks at 0.9 s and 1.2 s lie clear of it on both sides, so
    // rounding in the summed steps cannot decide them.
    Run(0.9f);
    EXPECT_TRUE(pVfx->IsStarted());
    Run(0.3f);
    EXPECT_FALSE(pVfx->IsStarted());
    EXPECT_FALSE(pVfx->IsRegistered());
    EXPECT_EQ(m_oCounter.m_uEnds, 1u);
    // "R" is in the pool all the while, but its start comes from a control bloc and this line has
    // none.
    EXPECT_EQ(Count("R:Start"), 0u);
}

TEST_F(xScheduledVfxTest, AOneSecondLoopPlaysUntilStoppedReenteringItsBlocsEachLoop)
{
    Describe(1.0f, true);
    AddControl(m_oSettings.m_oCine, "R", 0.0f, 1.0f);
    xCScheduledVfx* const pVfx = StartNew();
    Run(3.45f);
    EXPECT_TRUE(pVfx->IsStarted());
    // Entered at 0, 1, 2 and 3 s; left at the end of each of the first three loops.
    EXPECT_EQ(Count("R:Start"), 4u);
    EXPECT_EQ(Count("R:Stop(false)"), 3u);
    // A wrap to the next loop is not an end, so the end call waits for the Stop below.
    EXPECT_EQ(m_oCounter.m_uEnds, 0u);
    // "R" is in its fourth pass here, about 0.45 s into the bloc, so Stop meets an entered bloc
    // and adds two stops to the three counted: 3 + 2 = 5.
    pVfx->Stop(false);
    EXPECT_FALSE(pVfx->IsStarted());
    EXPECT_FALSE(InStep(*pVfx));
    EXPECT_EQ(m_oCounter.m_uEnds, 1u);
    // The bloc's exit, then the pool's own stop.
    EXPECT_EQ(Count("R:Stop(false)"), 5u);
}

TEST_F(xScheduledVfxTest, ALoopingLineSendsItsEventOncePerLoop)
{
    Describe(1.0f, true);
    AddEvent(m_oSettings.m_oCine, "Tick", 0.5f);
    xCScheduledVfx* const pVfx = StartNew();
    // The cast gives the object the interface type that the member pointer belongs to. Binding
    // after StartNew loses nothing, because no time has run yet.
    pVfx->m_oNamedEventCall = xCScheduledVfx::xTNamedEventCall(
        static_cast<xIGameNamedEventReceiver*>(&m_oCounter), &xIGameNamedEventReceiver::OnGameNamedEvent);
    EXPECT_TRUE(pVfx->ContainsBlocEvent("Tick"_xs));
    EXPECT_FALSE(pVfx->ContainsBlocEvent("tick"_xs));
    // Events fall at 0.5, 1.5 and 2.5 s; the fourth would come at 3.5 s, past the 3.2 s run.
    Run(3.2f);
    EXPECT_EQ(m_oCounter.m_vNames, (std::vector<std::string>{"Tick", "Tick", "Tick"}));
}

TEST_F(xScheduledVfxTest, AControlBlocNotYetEnteredLeavesItsSubEffectToTheVfxsOwnStop)
{
    Describe(2.0f, false);
    // The bloc covers 1.0 to 1.5 s, so the stop at 0.5 s finds it not entered and it adds no stop
    // of its own. One entry remains, the pool's, where an entered bloc would give two.
    AddControl(m_oSettings.m_oCine, "R", 1.0f, 0.5f);
    xCScheduledVfx* const pVfx = StartNew();
    Run(0.5f);
    Log().clear();
    pVfx->Stop(false);
    EXPECT_EQ(Log(), std::vector<std::string>{"R:Stop(false)"});
}

TEST_F(xScheduledVfxTest, StartNewMakesASecondCopyWhileTheFirstPlaysAndReusesItAfterwards)
{
    Describe(1.0f, false);
    xCScheduledVfx* const pFirst = StartNew();
    Run(0.5f);
    xCScheduledVfx* const pSecond = StartNew();
    ASSERT_NE(pSecond, pFirst);
    EXPECT_EQ(m_oPool.GetVfxs().GetCount(), 2u);
    Run(0.7f);
    // At 1.2 s the first copy has passed its end at 1.0 s, while the second, started at 0.5 s, is
    // 0.7 s into its line. Just one copy is idle for the next start.
    ASSERT_FALSE(pFirst->IsStarted());
    ASSERT_TRUE(pSecond->IsStarted());
    Log().clear();
    EXPECT_EQ(StartNew(m_pOther), pFirst);
    EXPECT_EQ(pFirst->GetPool().GetNode(), m_pOther);
    EXPECT_EQ(m_oPool.GetVfxs().GetCount(), 2u);
    // Moved to the new node, not synchronised again.
    EXPECT_EQ(Log(), (std::vector<std::string>{"R:Detach", "R:Attach", "R:SetTransform"}));
    EXPECT_EQ(pFirst->m_uTag, 0u);
}

TEST_F(xScheduledVfxTest, StopsOfIdleCopiesAndUnknownTags)
{
    Describe(1.0f, false);
    xCScheduledVfx* const pVfx = StartNew();
    pVfx->m_uTag = 3;
    // A tag no copy carries changes nothing.
    Log().clear();
    m_oPool.StopAndDetachByTag(7, true);
    EXPECT_TRUE(Log().empty());
    EXPECT_TRUE(pVfx->IsStarted());
    EXPECT_EQ(pVfx->GetPool().GetNode(), m_pNode);

    pVfx->Stop(true);
    EXPECT_EQ(m_oCounter.m_uEnds, 1u);
    // Idle: Stop still stops the pool and calls no end callback; StartStop(false) does nothing.
    pVfx->m_vEndCalls.AddCopy(xCScheduledVfx::xTEndCall(&m_oCounter, &xCEventCounter::OnEndCall));
    // The fresh end call is there to be missed: the count staying at 1 shows that the idle Stop
    // skips it.
    Log().clear();
    pVfx->Stop(false);
    EXPECT_EQ(Log(), std::vector<std::string>{"R:Stop(false)"});
    EXPECT_EQ(m_oCounter.m_uEnds, 1u);
    Log().clear();
    // Unlike Stop on an idle copy, this does not even reach the pool, so the log stays empty.
    pVfx->StartStop(false, m_oTime, true);
    EXPECT_TRUE(Log().empty());
    pVfx->StartStop(true, m_oTime, false);
    EXPECT_TRUE(pVfx->IsStarted());

    // The copy still carries tag 3: neither its stop nor the restart through StartStop has reset
    // it. A match is both stopped and detached.
    m_oPool.StopAndDetachByTag(3, true);
    EXPECT_FALSE(pVfx->IsStarted());
    EXPECT_EQ(pVfx->GetPool().GetNode(), nullptr);
}

TEST_F(xScheduledVfxTest, AStartWithoutANodeJoinsNoStep)
{
    Describe(1.0f, false);
    xCScheduledVfx oVfx;
    m_oSettings.SynchronizeRuntime(oVfx);
    oVfx.Start(m_oTime);
    EXPECT_TRUE(oVfx.IsStarted());
    EXPECT_FALSE(oVfx.IsRegistered());
    oVfx.Attach(*m_pNode);
    oVfx.Start(m_oTime);
    EXPECT_TRUE(InStep(oVfx));
    // Detaching a playing copy takes it out of the step, so the scheduler no longer updates this
    // local object once the test returns.
    oVfx.Detach();
    EXPECT_FALSE(InStep(oVfx));
}

TEST_F(xScheduledVfxTest, LinesOfZeroOrNegativeLengthNeverHangTheStep)
{
    struct xSCase
    {
        float m_fDuration;
        bool m_bLoop;
        bool m_bPlaysOn;
    };
    // 0 never ends by itself; a negative length ends at the first update, looping or not.
    xSCase const aCases[] = {{0.0f, false, true}, {-1.0f, false, false}, {-1.0f, true, false}, {0.0f, true, true}};
    for (xSCase const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_fDuration);
        xCScheduledVfxSettings oSettings;
        AddRecording(oSettings.m_oSetting, "R");
        AddControl(oSettings.m_oCine, "R", 0.0f, 1.0f);
        oSettings.m_oCine.SetDuration(rCase.m_fDuration);
        oSettings.m_bLoop = rCase.m_bLoop;
        // Declared after oSettings, so it is destroyed first and its settings outlive it.
        xCScheduledVfx oVfx;
        oVfx.Attach(*m_pNode);
        oSettings.SynchronizeRuntime(oVfx);
        oVfx.Start(m_oTime);
        // Run returns only if each update of the line finishes, so a line that wrapped forever
        // would hang the test here.
        Run(1.0f);
        EXPECT_EQ(oVfx.IsStarted(), rCase.m_bPlaysOn);
        oVfx.Detach();
    }
}

TEST_F(xScheduledVfxTest, TheDefaultParticleSetupIsAOneSecondLoopDrivingParticle1)
{
    m_oSettings.CreateDefaultParticleSetup();
    EXPECT_EQ(m_oSettings.m_oCine.GetDuration(), 1.0f);
    EXPECT_TRUE(m_oSettings.m_bLoop);
    ASSERT_EQ(m_oSettings.m_oCine.m_vpBlocs.GetCount(), 1u);
    auto const* pBloc = dynamic_cast<xCVfxControlCineBloc const*>(m_oSettings.m_oCine.m_vpBlocs[0]);
    ASSERT_NE(pBloc, nullptr);
    // The bloc finds its sub-effect by name, so this name and the setting's below must be equal
    // for the particles to start.
    EXPECT_STREQ(pBloc->GetVfxName().Sz(), "Particle1");
    EXPECT_EQ(pBloc->GetDuration(), 1.0f);
    ASSERT_EQ(m_oSettings.m_oSetting.GetSettings().GetCount(), 1u);
    auto const* pSetting = dynamic_cast<xCVisualEffectParticleSetting const*>(m_oSettings.m_oSetting.GetSetting(0));
    ASSERT_NE(pSetting, nullptr);
    EXPECT_STREQ(pSetting->GetName().Sz(), "Particle1");
    EXPECT_EQ(pSetting->m_oEffectSetting.m_oEmitSettings.GetSettings().GetCount(), 1u);

    // Both stored forms keep the line, the list and the loop flag.
    xSTestRoundTrip const oTrip = xTestRoundTrip(m_oSettings);
    ASSERT_TRUE(oTrip.m_bText);
    ASSERT_TRUE(oTrip.m_bBinary);
    for (xISerializable* pCopy : {oTrip.m_pFromText, oTrip.m_pFromBinary})
    {
        auto const& rBack = static_cast<xCScheduledVfxSettings const&>(*pCopy);
        EXPECT_TRUE(rBack.m_bLoop);
        EXPECT_EQ(rBack.m_oCine.GetDuration(), 1.0f);
        ASSERT_EQ(rBack.m_oCine.m_vpBlocs.GetCount(), 1u);
        EXPECT_STREQ(static_cast<xCVfxControlCineBloc const*>(rBack.m_oCine.m_vpBlocs[0])->GetVfxName().Sz(),
                     "Particle1");
        EXPECT_EQ(rBack.m_oSetting.GetSettings().GetCount(), 1u);
    }
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});

    // The copy's particles play: its control bloc starts them.
    m_oPool.Setup(m_oSettings, *m_pNode, nullptr, nullptr);
    m_pSettingsSet = true;
    xCScheduledVfx* const pVfx = StartNew();
    Run(0.3f);
    auto const* pParticle = static_cast<xCVisualEffectParticle const*>(pVfx->GetPool().GetRuntime(0));
    EXPECT_TRUE(pParticle->GetEmitter().GetAllowAutoEmit());
    EXPECT_GT(pParticle->GetEmitter().GetTank().m_uLivingCount, 0u);
    EXPECT_EQ(pVfx->FindRuntimeByType(*xTGetMetaClassOf<xCVisualEffectParticle>()), pParticle);
}
TEST_F(xScheduledVfxTest, ACopyDrawsWhenSelectedOrHighlightedOrPlayingInRunTimeState)
{
    AddSound(m_oSettings.m_oSetting, "S", false);
    m_oSettings.m_oCine.SetDuration(1.0f);
    xCScheduledVfx* const pVfx = StartNew();
    pVfx->Stop(true);
    struct xSCase
    {
        bool m_bHighlighted, m_bSelected, m_bRunTime, m_bPlaying;
        bool m_bDraws;
    };
    // In run-time state an idle copy is hidden and a playing one is drawn; outside it playing does
    // not count. A highlight or a selection draws the copy even when it is idle.
    xSCase const aCases[] = {{false, false, true, false, false}, {false, false, true, true, true},
                             {true, false, false, false, true},  {false, true, false, false, true},
                             {false, false, false, true, false}};
    for (xSCase const& rCase : aCases)
    {
        // Each case sets the playing state itself, so it does not depend on the case before.
        if (rCase.m_bPlaying)
            pVfx->Start(m_oTime);
        else
            pVfx->Stop(true);
        xCDebugDrawInfo oInfo;
        oInfo.m_bHighlighted = rCase.m_bHighlighted;
        oInfo.m_bSelected = rCase.m_bSelected;
        oInfo.m_bRunTimeState = rCase.m_bRunTime;
        xRenderTest::xCRecordingImRenderer oRenderer;
        pVfx->DebugDraw(oRenderer, oInfo);
        if (!rCase.m_bDraws)
        {
            EXPECT_TRUE(oRenderer.m_aCalls.empty());
            continue;
        }
        // The sound's two distance circles in light blue.
        ASSERT_EQ(oRenderer.m_aCalls.size(), 2u);
        for (xRenderTest::xSDrawCall const& rCall : oRenderer.m_aCalls)
        {
            EXPECT_EQ(rCall.m_sName, "DrawSphereCircle");
            EXPECT_TRUE(rCall.m_oColor == xColors::LightBlue);
        }
    }
}
} // namespace
