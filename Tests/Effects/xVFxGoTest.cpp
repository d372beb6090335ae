// The level's visual-effect objects: an instance without settings, old
// stored forms, placement with and without its own node, stops after the
// line ended, the settings object's pool and the debug view.
#include "Tests/Effects/xVfxTestFixture.h"

#include "Common/Effects/Game/xVFxGo.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Tests/Support/xRecordingImRenderer.h"
#include "Tests/Support/xTestRecordSerializer.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <memory>
#include <vector>

namespace
{
using namespace xVfxTest;

class xVFxGoTest : public ::testing::Test
{
protected:
    // The level is filled but not yet added to the scene, so a test can set up the instance and
    // its settings before Start registers them. The object made with new is handed to the level.
    void SetUp() override
    {
        xStartReflectionForTests();
        Log().clear();
        m_pScene = std::make_unique<xCGameScene>();
        m_pLevel = std::make_unique<xCGameLevel>();
        m_pVfx = new xCVFxGo();
        m_pVfx->SetGoName("Fx"_xs);
        m_pLevel->AddGameObject(*m_pVfx);
    }
    void TearDown() override
    {
        // The order matters: stop the game, take out the levels, destroy the scene, then the
        // level. Left to the members' own destruction the level would go first, as it is declared
        // after the scene.
        if (m_pScene->IsStarted())
            m_pScene->GameStop();
        while (xCGameLevel* pLevel = m_pScene->GetLevels().GetFirst())
            m_pScene->RemoveLevel(*pLevel);
        m_pScene.reset();
        m_pLevel.reset();
    }
    // A settings object "Look" with one recording sub-effect "R" driven by
    // a control bloc over the whole line.
    xCVFxSettingsGo& AddSettings(float duration, bool loop)
    {
        auto* const pSettings = new xCVFxSettingsGo();
        pSettings->SetGoName("Look"_xs);
        AddRecording(pSettings->m_oVfxSettings.m_oSetting, "R");
        AddControl(pSettings->m_oVfxSettings.m_oCine, "R", 0.0f, duration);
        pSettings->m_oVfxSettings.m_oCine.SetDuration(duration);
        pSettings->m_oVfxSettings.m_bLoop = loop;
        m_pLevel->AddGameObject(*pSettings);
        // The instance refers to its settings by name, so this must equal the name given above and
        // be set before Start adds the level.
        m_pVfx->m_pSettings.SetTargetName("Look"_xs);
        return *pSettings;
    }
    void Start()
    {
        // The level goes in before the game starts, so its objects are there when the start
        // reaches those that play on start.
        m_pScene->AddLevel(*m_pLevel, true);
        m_pScene->GameStart();
    }
    void Run(float seconds, float delta = 0.1f)
    {
        // The margin stops a surplus step when the summed floats fall just short of the target:
        // 0.3 s gives three steps of 0.1 s, not four.
        for (float f = 0.0f; f < seconds - 1e-4f; f += delta)
        {
            m_oTime.Increment(delta);
            m_pScene->_GameUpdate(m_oTime);
        }
    }

    std::unique_ptr<xCGameScene> m_pScene;
    std::unique_ptr<xCGameLevel> m_pLevel;
    xCVFxGo* m_pVfx = nullptr;
    xSTime m_oTime;
};

TEST_F(xVFxGoTest, WithoutSettingsTheInstanceRunsAnEmptyFiveSecondLine)
{
    for (char const* szTarget : {"", "Nowhere"})
    {
        SCOPED_TRACE(szTarget);
        m_pVfx->m_pSettings.SetTargetName(xCTStr<char>(szTarget));
        Start();
        EXPECT_EQ(m_pVfx->GetVfx().GetPool().GetCount(), 0u);
        m_pVfx->Sc_Start();
        EXPECT_TRUE(m_pVfx->GetVfx().IsStarted());
        Run(4.9f);
        EXPECT_TRUE(m_pVfx->GetVfx().IsStarted());
        Run(0.3f);
        EXPECT_FALSE(m_pVfx->GetVfx().IsStarted());
        xCOBox3 const oCaller(xCMatrix4::Identity, xCBox3(xCVec3(-2.0f), xCVec3(3.0f)));
        // With no sub-effects there is nothing to bound, so the caller's box has to come back
        // unchanged; its uneven corners make a write visible.
        xCOBox3 oBox = oCaller;
        m_pVfx->GetWorldOBox(oBox);
        EXPECT_TRUE(oBox == oCaller);
        xCTString<char> sName;
        m_pVfx->BuildShortName(sName);
        // A target name shows in the short name even when it does not resolve; without one the
        // base class's name is used.
        if (*szTarget)
            EXPECT_STREQ(sName.Sz(), "VFXi-Nowhere");
        else
        {
            xCTString<char> sOwn;
            m_pVfx->xCPosRotGo::BuildShortName(sOwn);
            EXPECT_STREQ(sName.Sz(), sOwn.Sz());
        }
        // The next pass calls Start again, so the game is stopped and the level taken out first.
        m_pScene->GameStop();
        m_pScene->RemoveLevel(*m_pLevel);
    }
}

TEST_F(xVFxGoTest, OlderStoredFormsKeepTheDefaults)
{
    xCVFxGo oStored;
    // Both values differ from the defaults, false and true, so a field that is not read shows.
    oStored.m_bPlayOnStart = true;
    oStored.SetOwnNode(false);
    xCTestRecordSerializer oSaver(true);
    ASSERT_TRUE(oStored.Serialize(oSaver));
    std::vector<xCTestRecordSerializer::xSToken> const vSaved = oSaver.GetValues();
    struct xSCase
    {
        xUInt32 m_uMinor;
        unsigned m_uDropped;
        bool m_bPlayOnStart;
        bool m_bOwnNode;
    };
    // The last fields are the play-on-start flag (minor 1) and the own-node flag (minor 2).
    xSCase const aCases[] = {{0, 2, false, true}, {1, 1, true, true}, {2, 0, true, false}};
    for (xSCase const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_uMinor);
        xCTestRecordSerializer oLoader(false);
        ASSERT_TRUE(xTestLoadAsMinor(oLoader, oStored, xCVFxGo::c_u32MetaClassId, rCase.m_uMinor));
        // Written as a sum because a subtraction from the unsigned size could wrap. Minor 0 drops
        // the last two tokens and so reads neither flag.
        for (size_t i = 0; i + rCase.m_uDropped < vSaved.size(); ++i)
            oLoader.Add(vSaved[i]);
        xCVFxGo oRead;
        ASSERT_TRUE(oRead.Serialize(oLoader));
        EXPECT_TRUE(oLoader.IsAtEnd());
        EXPECT_EQ(oRead.m_bPlayOnStart, rCase.m_bPlayOnStart);
        EXPECT_EQ(oRead.GetOwnNode(), rCase.m_bOwnNode);
    }
}

TEST_F(xVFxGoTest, WithItsOwnNodeAMoveCarriesTheEffectWithoutAMatrix)
{
    AddSettings(1.0f, true);
    m_pVfx->m_bPlayOnStart = true;
    Start();
    ASSERT_EQ(m_pVfx->GetVfx().GetPool().GetCount(), 1u);
    auto const* pRuntime = static_cast<xCRecordingVfx const*>(m_pVfx->GetVfx().GetPool().GetRuntime(0));
    // The sub-effect sits on the instance's own node, a child of the scene's root, so a move
    // changes that node and "R" follows without a SetTransform.
    EXPECT_EQ(pRuntime->m_pNode, &m_pVfx->GetNode());
    EXPECT_EQ(m_pVfx->GetNode().GetParent(), &m_pScene->GrabSceneGraph().GrabRootNode());
    EXPECT_TRUE(m_pVfx->GetVfx().IsStarted());
    Log().clear();
    m_pVfx->SetPos(xCVec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(m_pVfx->GetPos(), xCVec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(Count("R:SetTransform"), 0u);
}

TEST_F(xVFxGoTest, WithoutItsOwnNodeEveryMoveSetsAMatrix)
{
    AddSettings(1.0f, true);
    m_pVfx->SetOwnNode(false);
    Start();
    auto const* pRuntime = static_cast<xCRecordingVfx const*>(m_pVfx->GetVfx().GetPool().GetRuntime(0));
    // Here the effect sits on the scene's root, which does not move with the instance, so a new
    // place can reach it only as a matrix.
    EXPECT_EQ(pRuntime->m_pNode, &m_pScene->GrabSceneGraph().GrabRootNode());
    Log().clear();
    m_pVfx->SetPos(xCVec3(1.0f, 2.0f, 3.0f));
    m_pVfx->SetRot(xCQuaternion::Identity);
    // One matrix comes from SetPos and one from SetRot; the second keeps the translation.
    EXPECT_EQ(Count("R:SetTransform"), 2u);
    EXPECT_EQ(m_pVfx->GetVfx().GetTransform().GetTranslation(), xCVec3(1.0f, 2.0f, 3.0f));
}

// The instance draws its settings object's effects at its initial place; an
// instance whose settings do not resolve draws nothing.
TEST_F(xVFxGoTest, TheDebugViewIsTheSettingsAtTheInitialPlace)
{
    auto& rSettings = AddSettings(1.0f, false);
    AddParticle(rSettings.m_oVfxSettings.m_oSetting, "P");
    m_pVfx->SetInitialPos(xCVec3(1.0f, 2.0f, 3.0f));
    Start();
    xRenderTest::xCRecordingImRenderer oRenderer;
    m_pVfx->DebugDraw(oRenderer, xCDebugDrawInfo());
    std::vector<xRenderTest::xSDrawCall> const vIcons = oRenderer.GetPrimitives("DrawIconFile");
    ASSERT_EQ(vIcons.size(), 1u) << "the point emitter's icon";
    EXPECT_EQ(vIcons[0].GetPoint(0), xCVec3(1.0f, 2.0f, 3.0f));

    m_pVfx->m_pSettings.SetTargetName("Nowhere"_xs);
    m_pScene->GameStop();
    // Taking the level out and adding it again makes the instance look its settings up anew, now
    // under a name that does not exist.
    m_pScene->RemoveLevel(*m_pLevel);
    m_pScene->AddLevel(*m_pLevel, true);
    oRenderer.Clear();
    m_pVfx->DebugDraw(oRenderer, xCDebugDrawInfo());
    EXPECT_TRUE(oRenderer.m_aCalls.empty());
}

TEST_F(xVFxGoTest, StopAfterTheLineEndedStillStopsThePoolWithoutImmediate)
{
    AddSettings(1.0f, false);
    Start();
    EXPECT_FALSE(m_pVfx->GetVfx().IsStarted()) << "not played on start";
    m_pVfx->Sc_Start();
    Run(1.5f);
    ASSERT_FALSE(m_pVfx->GetVfx().IsStarted());
    EXPECT_EQ(Count("R:Start"), 1u);
    Log().clear();
    // Sc_Stop passes false on and Sc_StopImmediate true; both reach the pool although the line is
    // no longer running.
    m_pVfx->Sc_Stop();
    EXPECT_EQ(Log(), std::vector<std::string>{"R:Stop(false)"});
    Log().clear();
    m_pVfx->Sc_StopImmediate();
    EXPECT_EQ(Log(), std::vector<std::string>{"R:Stop(true)"});
}

TEST_F(xVFxGoTest, TheSettingsObjectsPoolLivesWhileItIsRegistered)
{
    xCVFxSettingsGo& rSettings = AddSettings(1.0f, true);
    Start();
    xCScheduledVfx* const pCopy = rSettings.StartNewFromPool(xCMatrix4::Identity, m_oTime, nullptr, nullptr);
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->GetPool().GetNode(), &m_pScene->GrabSceneGraph().GrabRootNode());
    Run(0.2f);
    EXPECT_TRUE(pCopy->IsStarted());
    rSettings.StopAllInPool(true);
    EXPECT_FALSE(pCopy->IsStarted());
    m_pScene->GameStop();
    m_pScene->RemoveLevel(*m_pLevel);
    // The copies go when the level leaves the scene, so pCopy must not be used after this. The
    // settings object itself stays with the level, which the test still holds.
    EXPECT_TRUE(rSettings.GetPool().GetVfxs().IsEmpty());
}

TEST_F(xVFxGoTest, BothObjectsKeepTheirFieldsInTheStoredForms)
{
    xCVFxSettingsGo oSettings;
    oSettings.UiDefaultObjectSetup();
    m_pVfx->m_pSettings.SetTargetName("Look"_xs);
    m_pVfx->m_bPlayOnStart = true;
    m_pVfx->SetOwnNode(false);
    m_pVfx->SetInitialPos(xCVec3(4.0f, 5.0f, 6.0f));
    for (xISerializable const* pObject : {static_cast<xISerializable const*>(&oSettings),
                                          static_cast<xISerializable const*>(m_pVfx)})
    {
        xSTestRoundTrip const oTrip = xTestRoundTrip(*pObject);
        ASSERT_TRUE(oTrip.m_bText);
        ASSERT_TRUE(oTrip.m_bBinary);
        for (xISerializable* pCopy : {oTrip.m_pFromText, oTrip.m_pFromBinary})
        {
            // The loop handles two types: this cast picks out the settings object, and what is
            // left must be the instance, so the static cast below holds.
            if (auto const* pBack = dynamic_cast<xCVFxSettingsGo const*>(pCopy))
            {
                EXPECT_TRUE(pBack->m_oVfxSettings.m_bLoop);
                EXPECT_EQ(pBack->m_oVfxSettings.m_oSetting.GetSettings().GetCount(), 1u);
                continue;
            }
            auto const& rBack = static_cast<xCVFxGo const&>(*pCopy);
            EXPECT_STREQ(rBack.m_pSettings.GetTargetName().Sz(), "Look");
            EXPECT_TRUE(rBack.m_bPlayOnStart);
            EXPECT_FALSE(rBack.GetOwnNode());
            EXPECT_EQ(rBack.GetInitialPos(), xCVec3(4.0f, 5.0f, 6.0f));
        }
        xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});
    }
}
} // namespace
