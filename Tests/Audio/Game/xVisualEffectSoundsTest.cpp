// The sound and FMOD event sub-effects of visual effects on the sound
// stand-in: playable only where attached and in a scene, 2-D and 3-D moves,
// stops and detaches, world boxes and settings read from data.
#include "Audio/xAudioEventTestSupport.h"

#include "Common/Audio/Game/xFModEventVisualEffect.h"
#include "Common/Effects/Emitters/x3dParticleEmitterPoint.h"
#include "Common/Effects/Vfx/xVisualEffectParticle.h"
#include "Common/Effects/Vfx/xVisualEffectSound.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"
#include "Common/Render/Scene/xSceneGraph.h"
#include "Support/xTestRoundTrip.h"

namespace
{
// Exercises the sound and event sub-effects through a pool of runtimes. Tests fill m_oList with
// settings, let SynchronizeRuntimePool build the matching runtimes in m_oPool, then attach, place,
// start and stop the pool and read the resulting channel, position or event state. Runtimes are
// reached by index, in the order in which the settings were added. The box and stored-setting
// tests leave the pool aside and work on settings or a single runtime directly. All share one
// started scene with a node at x = 2, so a position that includes the node differs from one that
// does not.
class xCVisualEffectSoundsTest : public xCAudioSceneTest
{
protected:
    void SetUp() override
    {
        xCAudioSceneTest::SetUp();
        StartScene();
        // A second of scene time: the sound's repeat guard lets the first play pass.
        for (int i = 0; i < 20; ++i)
        {
            // Twenty steps of 0.05 add up to one second. The same m_oTime is later passed to
            // Start, so effects start at the time the scene has reached.
            m_oTime.Increment(0.05f);
            m_pScene->_GameUpdate(m_oTime);
        }
        m_pNode = new xCBasic3dGraphNode();
        m_pNode->SetTranslation(xCVec3(2.0f, 0.0f, 0.0f));
        m_pScene->GrabSceneGraph().GrabRootNode().AttachChild(*m_pNode);
        m_pScene->GrabSceneGraph().ForceUpdateAllNodes();
    }
    void TearDown() override
    {
        // Runtimes go before the settings they were built from, and the node leaves the graph
        // before it is deleted. The scene that holds the graph is still alive here, as the base
        // TearDown ends it last.
        m_oPool.Clear();
        m_oList.Clear();
        m_pNode->DetachFromParent();
        delete m_pNode;
        xCAudioSceneTest::TearDown();
    }
    // Adds a sound setting to the list and returns it. The file and the 2-D flag are set before
    // GameRegister, so registration sees the final description.
    xCVisualEffectSoundSetting& AddSound(char const* file, bool flat)
    {
        auto* const pSetting = new xCVisualEffectSoundSetting();
        pSetting->m_oSoundDesc.m_rrSound = xCResourceRef("Sound"_xs, xCTStr<char>(file), nullptr);
        pSetting->m_oSoundDesc.m_b2d = flat;
        pSetting->m_oSoundDesc.GameRegister();
        m_oList.AddSetting(*pSetting);
        return *pSetting;
    }
    // Adds an event setting. Project and event name must be set before Initialize, which has
    // nothing to look up otherwise.
    xCFModEventVisualEffectSetting& AddEvent(char const* event)
    {
        auto* const pSetting = new xCFModEventVisualEffectSetting();
        pSetting->m_oEvent.SetProjectRefAndEventName(ProjectRef(), xCTStr<char>(event));
        pSetting->m_oEvent.Initialize();
        m_oList.AddSetting(*pSetting);
        return *pSetting;
    }
    // The cast is unchecked, so the index must belong to a sound setting. With a particle added
    // first, for example, the sound is at 1.
    xCVisualEffectSound& SoundAt(unsigned index) { return static_cast<xCVisualEffectSound&>(*m_oPool.GetRuntime(index)); }
    xCFModEventVisualEffect& EventAt(unsigned index)
    {
        return static_cast<xCFModEventVisualEffect&>(*m_oPool.GetRuntime(index));
    }
    static xCMatrix4 At(xCVec3 const& pos)
    {
        xCMatrix4 m4 = xCMatrix4::Identity;
        m4.SetTranslation(pos);
        return m4;
    }

    xCBasic3dGraphNode* m_pNode = nullptr;
    xCVisualEffectSettings m_oList;
    xCVisualEffectRtPool m_oPool;
    xSTime m_oTime;
};

// The pool is attached to a node but has no scene at first, so the particle emitter starts while
// the sound gets no channel. This shows that the scene is what the sound lacks, not the
// attachment.
TEST_F(xCVisualEffectSoundsTest, APoolWithoutASceneStartsItsParticlesButNoneOfItsSounds)
{
    auto* const pParticle = new xCVisualEffectParticleSetting();
    pParticle->m_oEffectSetting.m_oEmitSettings.AddSetting(*new xC3dParticleEmitterPointSettings());
    m_oList.AddSetting(*pParticle);
    AddSound("click.wav", true);
    m_oList.SynchronizeRuntimePool(m_oPool);
    m_oPool.Attach(*m_pNode);
    m_oPool.Start(m_oTime);
    auto const& rParticle = static_cast<xCVisualEffectParticle const&>(*m_oPool.GetRuntime(0));
    EXPECT_TRUE(rParticle.GetEmitter().GetAllowAutoEmit());
    EXPECT_EQ(SoundAt(1).GetInstance().GetChannel(), nullptr);
    // With the scene the sound plays.
    m_oPool.SetContextScene(m_pScene.get());
    // Starts again with no Stop in between. Only the scene has changed since the first Start, so
    // the new channel comes from it.
    m_oPool.Start(m_oTime);
    EXPECT_NE(SoundAt(1).GetInstance().GetChannel(), nullptr);
    m_oPool.Detach();
    EXPECT_EQ(SoundAt(1).GetInstance().GetChannel(), nullptr) << "detaching stops the sound";
}

TEST_F(xCVisualEffectSoundsTest, AFlatSoundIgnoresMovesAndAPositionedOneReadsThemUnderItsNode)
{
    AddSound("click.wav", true);
    AddSound("wind~L.wav", false);
    m_oList.SynchronizeRuntimePool(m_oPool);
    m_oPool.SetContextScene(m_pScene.get());
    m_oPool.Attach(*m_pNode);
    m_oPool.SetTransform(At(xCVec3(0.0f, 1.0f, 0.0f)));
    m_oPool.Start(m_oTime);
    EXPECT_EQ(SoundAt(0).GetInstance().m_v3Position, xCVec3::Null);
    // The node's (2, 0, 0) plus the effect's own (0, 1, 0) gives (2, 1, 0).
    EXPECT_EQ(SoundAt(1).GetInstance().m_v3Position, xCVec3(2.0f, 1.0f, 0.0f));
    // A new transform replaces the earlier one rather than adding to it: y returns to 0 and the
    // result is (2, 0, 4).
    m_oPool.SetTransform(At(xCVec3(0.0f, 0.0f, 4.0f)));
    EXPECT_EQ(SoundAt(0).GetInstance().m_v3Position, xCVec3::Null);
    EXPECT_EQ(SoundAt(1).GetInstance().m_v3Position, xCVec3(2.0f, 0.0f, 4.0f));
    m_oPool.Stop(false);
    EXPECT_EQ(SoundAt(1).GetInstance().GetChannel(), nullptr) << "a sound stops at once";
    m_oPool.Detach();
}

// Covers the event's life in the pool: no start before Attach, a start at the node, moves for the
// 3-D event only, a fade on Stop and an end on Detach. No context scene is set here, unlike in the
// sound tests.
TEST_F(xCVisualEffectSoundsTest, AnEventStartsAtTheNodeAndFollowsOnlyIn3d)
{
    AddEvent("A/Wind");
    AddEvent("A/Flat");
    m_oList.SynchronizeRuntimePool(m_oPool);
    // Not attached: nothing starts.
    m_oPool.Start(m_oTime);
    EXPECT_FALSE(EventAt(0).GetInstance().HasEvent());
    m_oPool.Attach(*m_pNode);
    m_oPool.Start(m_oTime);
    FMOD::Event* const pWind = EventAt(0).GetInstance().m_pEvent;
    FMOD::Event* const pFlat = EventAt(1).GetInstance().m_pEvent;
    ASSERT_NE(pWind, nullptr);
    ASSERT_NE(pFlat, nullptr);
    EXPECT_EQ(Info(pWind).m_v3Position.x, 2.0f);
    // The event takes this position as it is: x becomes 6, not 2 + 6 = 8. The sounds above add
    // their node's position instead.
    m_oPool.SetTransform(At(xCVec3(6.0f, 0.0f, 0.0f)));
    EXPECT_EQ(Info(pWind).m_v3Position.x, 6.0f);
    EXPECT_EQ(Info(pFlat).m_v3Position.x, 0.0f);
    // The same call that ends a sound at once leaves this event fading, since "A/Wind" is defined
    // with a fade-out of 500.
    m_oPool.Stop(false);
    EXPECT_EQ(Info(pWind).m_iState, 2) << "fading out";
    m_oPool.Start(m_oTime);
    // The event is read again after the restart, because the runtime may hold a different one than
    // pWind by now.
    FMOD::Event* const pAgain = EventAt(0).GetInstance().m_pEvent;
    m_oPool.Detach();
    // The event system delivers its changes in the module's step, so the state is read only after
    // one. States 1 and 2 are the ones CountLive counts as live.
    Step();
    EXPECT_NE(Info(pAgain).m_iState, 1) << "detaching stops at once";
    EXPECT_NE(Info(pAgain).m_iState, 2);
}

TEST_F(xCVisualEffectSoundsTest, AnEventsBoxSpansItsLargestRadius)
{
    struct xSCase
    {
        char const* m_szEvent;
        float m_fHalf;
    };
    // The half extent is the event's max distance in the test project: 30 for "A/Wind", giving a
    // box from -30 to 30 around the origin. "A/Click" states no distance and "A/Missing" is not in
    // the project, so both collapse to a point.
    xSCase const aCases[] = {{"A/Wind", 30.0f}, {"A/Click", 0.0f}, {"A/Missing", 0.0f}};
    for (xSCase const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_szEvent);
        xCFModEventVisualEffectSetting oSetting;
        oSetting.m_oEvent.SetProjectRefAndEventName(ProjectRef(), xCTStr<char>(rCase.m_szEvent));
        oSetting.m_oEvent.Initialize();
        xCOBox3 oBox(xCMatrix4::Identity, xCBox3::Null);
        oSetting.ComputeWorldBoxAt(xCMatrix4::Identity, oBox);
        EXPECT_TRUE(oBox.m_b3Box.m_v3Min == xCVec3(-rCase.m_fHalf));
        EXPECT_TRUE(oBox.m_b3Box.m_v3Max == xCVec3(rCase.m_fHalf));
    }
}

TEST_F(xCVisualEffectSoundsTest, AnEventSettingReadFromDataPlaysAtOnce)
{
    xCFModEventVisualEffectSetting oStored;
    oStored.SetName("Hum"_xs);
    oStored.m_oEvent.SetProjectRefAndEventName(ProjectRef(), "A/Wind"_xs);
    xSTestRoundTrip const oTrip = xTestRoundTrip(oStored);
    // Both copies are dereferenced in the loop below, so a failed trip ends the test here.
    ASSERT_TRUE(oTrip.m_bText);
    ASSERT_TRUE(oTrip.m_bBinary);
    for (xISerializable* pCopy : {oTrip.m_pFromText, oTrip.m_pFromBinary})
    {
        auto& rBack = static_cast<xCFModEventVisualEffectSetting&>(*pCopy);
        EXPECT_STREQ(rBack.GetName().Sz(), "Hum");
        // No Initialize call is made on the copy, so loading alone has to leave the event ready.
        EXPECT_TRUE(rBack.m_oEvent.IsInitialized());
        xCFModEventVisualEffect oRuntime;
        oRuntime.SetSettings(rBack);
        oRuntime.Attach(*m_pNode);
        oRuntime.Start(m_oTime);
        EXPECT_TRUE(oRuntime.GetInstance().HasEvent());
        // Detached while the setting still exists, since the copies are destroyed after the loop.
        oRuntime.Detach();
    }
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});
}
} // namespace
