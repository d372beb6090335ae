// The particle effect and its emitter object: groups kept in step with
// their pools, the emitters' box, pre-warm and seed, the setting's older
// forms, the object's update step with sleeping, stopping and pending
// registration, and the billboard renderer's primitive.
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Kernel/Values/xRandom.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Effects/Emitters/x3dParticleEmitterBox.h"
#include "Common/Effects/Emitters/x3dParticleEmitterPoint.h"
#include "Common/Effects/Renderers/x3dBillboardParticleRenderer.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Resources/xTexture.h"
#include "Tests/Effects/xParticleTestFixture.h"
#include "Tests/Support/xRecordingRenderModule.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <gtest/gtest.h>

#include <string>

using xParticleTest::xCCountingRenderer;
using xParticleTest::xCRecordingHandler;

namespace
{
using xParticleEffectTest = xParticleTest::xCEmitterFixture;

// Follows particles from their settings to the primitives drawn: a group of settings is turned
// into a pool of runtimes, the emitter object's tank fills from the emitters, a step in the
// graph's scheduler advances it, and a recording handler keeps what the renderers insert. A test
// that emits fills in the settings, calls Bind and only then StartEmit. The form tests instead
// feed hand-built token lists to a loader, to read data as older versions stored it. The box made
// here has no extent, both corners being the same point, so its particles start at a known place;
// the caller hands it to a group.
xC3dParticleEmitterBoxSettings* NewBox(xCVec3 const& at, float rate = 10.0f)
{
    auto* const pBox = new xC3dParticleEmitterBoxSettings();
    pBox->m_oExtent = xCBox3(at, at);
    pBox->m_fEmissionRate = rate;
    return pBox;
}
} // namespace

TEST(xParticleGroupsTest, PoolsFollowTheirGroupKeepingRuntimesOnValueEdits)
{
    xStartReflectionForTests();
    xCParticleEmittersSettings oGroup;
    xC3dParticleEmitterRtPool oPool;
    oGroup.SynchronizeRuntimePool(oPool);
    EXPECT_TRUE(oPool.GetRuntimes().IsEmpty());

    oGroup.AddSetting(*NewBox(xCVec3(0, 0, 0)));
    oGroup.AddSetting(*new xC3dParticleEmitterPointSettings());
    oGroup.SynchronizeRuntimePool(oPool);
    ASSERT_EQ(oPool.GetRuntimes().GetCount(), 2u);
    xIRsRuntime* const pFirst = oPool.GetRuntimes()[0];
    // A changed value is no reason to rebuild: the pool must keep the same runtime object, and
    // with it whatever state the emitter has built up.
    static_cast<xI3dParticleEmitterSetting*>(oGroup.GetSettings()[0])->UiSetEmissionRate(3.0f);
    oGroup.SynchronizeRuntimePool(oPool);
    EXPECT_EQ(oPool.GetRuntimes()[0], pFirst);

    // The other order of two classes: the pool is made anew, classes following.
    xCParticleEmittersSettings oSwapped;
    oSwapped.AddSetting(*new xC3dParticleEmitterPointSettings());
    oSwapped.AddSetting(*NewBox(xCVec3(0, 0, 0)));
    // Both groups hold two settings, so the count alone would not show the change; the pool has to
    // compare the classes position by position.
    oSwapped.SynchronizeRuntimePool(oPool);
    ASSERT_EQ(oPool.GetRuntimes().GetCount(), 2u);
    EXPECT_EQ(oPool.GetRuntimes()[0]->GetClassId(), 0x04BCC8D4u);
    EXPECT_EQ(oPool.GetRuntimes()[1]->GetClassId(), 0x06D4EDFCu);
    // The runtime refers to the new group's own setting object, so nothing in the pool still
    // points into the first group.
    EXPECT_EQ(oPool.GetRuntimes()[1]->GetSettings(), oSwapped.GetSettings()[1]);
}

TEST(xParticleGroupsTest, TheEmittersBoxIsTheOnlyOnesOrTheUnionUnderTheIdentity)
{
    xStartReflectionForTests();
    xCMatrix4 oAt;
    oAt.SetTranslation(xCVec3(5, 0, 0));
    xCParticleEmittersSettings oGroup;
    xCOBox3 oBox;
    oGroup.ComputeWorldBoxAt(oAt, oBox);
    // With no emitter the result is the inverted box, which stands for empty and leaves any box it
    // is joined with unchanged.
    EXPECT_EQ(oBox.m_b3Box, xCBox3::Inverted);

    auto* const pBox = NewBox(xCVec3(0, 0, 0));
    pBox->m_oExtent = xCBox3(xCVec3(-1, -1, -1), xCVec3(1, 1, 1));
    oGroup.AddSetting(*pBox);
    oGroup.ComputeWorldBoxAt(oAt, oBox);
    // A single emitter keeps its local box and carries the placement in the transform, so the box
    // stays tight when the transform turns.
    EXPECT_EQ(oBox.m_m4Transform, oAt);
    EXPECT_EQ(oBox.m_b3Box, pBox->m_oExtent);

    auto* const pPoint = new xC3dParticleEmitterPointSettings();
    pPoint->m_fRandomRadius = 3.0f;
    oGroup.AddSetting(*pPoint);
    oGroup.ComputeWorldBoxAt(oAt, oBox);
    EXPECT_EQ(oBox.m_m4Transform, xCMatrix4::Identity);
    // Two emitters are joined in world axes. On X the box at 5 covers 4 to 6 and the point with
    // radius 3 covers 2 to 8, so the union is 2 to 8; on Y and Z the radius gives -3 to 3.
    EXPECT_EQ(oBox.m_b3Box, xCBox3(xCVec3(2, -3, -3), xCVec3(8, 3, 3)));
}

TEST_F(xParticleEffectTest, PreWarmRunsHalfTheLongestMeanLifeInFifteenthsOfASecond)
{
    Attach();
    m_oSetting.m_bPreWarm = true;
    // No emitter: nothing to warm.
    Bind();
    m_pObject->StartEmit(m_oTime);
    EXPECT_EQ(m_pObject->GetEffect().GetLastPreWarmRounds(), 0u);
    EXPECT_EQ(m_pObject->GetLivingParticleCount(), 0u);

    auto* const pLong = NewBox(xCVec3(0, 0, 0), 30.0f);
    pLong->m_oLifeTime = xCFloatInterval(1.0f, 2.0f);
    // Placed at X = 100 as a marker: a particle from this emitter would fail the check against 50
    // below.
    auto* const pShort = NewBox(xCVec3(100, 0, 0), 30.0f);
    pShort->m_oLifeTime = xCFloatInterval(0.5f, 0.5f);
    // It counts for the duration, but does not emit automatically.
    pShort->m_bAutoEmit = false;
    m_oSetting.m_oEmitSettings.AddSetting(*pLong);
    m_oSetting.m_oEmitSettings.AddSetting(*pShort);
    Bind();
    m_pObject->StartEmit(m_oTime);
    // The long box has a mean life of (1 + 2) / 2 = 1.5 s against 0.5 s for the short one, so it
    // sets the length. 1.5 s is 22.5 fifteenths of a second, and the next whole number is 23.
    EXPECT_EQ(m_pObject->GetEffect().GetLastPreWarmRounds(), 23u);
    // Without this the loop below would pass on an empty tank.
    ASSERT_GT(m_pObject->GetLivingParticleCount(), 0u);
    for (unsigned i = 0; i < m_pObject->GetLivingParticleCount(); ++i)
        EXPECT_LT(m_pObject->GetParticle(i).m_v3Pos.m_fX, 50.0f);

    // A tank that holds particles is not warmed again.
    m_pObject->StartEmit(m_oTime);
    // The count belongs to the latest start, so it falls back to 0 and does not keep the earlier
    // 23.
    EXPECT_EQ(m_pObject->GetEffect().GetLastPreWarmRounds(), 0u);
}

TEST_F(xParticleEffectTest, ASeedGivesTheSameParticlesAtEveryStart)
{
    Attach();
    auto* const pPoint = new xC3dParticleEmitterPointSettings();
    // The random radius makes the positions depend on the random numbers; without such a spread
    // the two dumps could match whatever the seed did.
    pPoint->m_fRandomRadius = 1.0f;
    pPoint->m_uEmissionBurst = 20;
    pPoint->m_v3SpeedBias = xCVec3(1, 1, 1);
    m_oSetting.m_oEmitSettings.AddSetting(*pPoint);
    m_oSetting.m_uSeed = 42;
    Bind();
    std::string asDumps[2];
    for (std::string& rDump : asDumps)
    {
        // The tank is emptied so that both starts begin alike and the second dump does not contain
        // the first start's particles.
        m_pObject->ClearParticles();
        m_pObject->StartEmit(m_oTime);
        rDump = xParticleTest::DumpTank(m_pObject->GetTank());
    }
    // No step is run, so these 20 are the burst emitted by StartEmit itself. The count also rules
    // out two equal but empty dumps.
    EXPECT_EQ(m_pObject->GetLivingParticleCount(), 20u);
    EXPECT_EQ(asDumps[0], asDumps[1]);
}

namespace
{
// The setting's tokens as the current version saves them.
std::vector<xCTestRecordSerializer::xSToken> SavedTokens(xC3dParticleEffectSetting& setting)
{
    xCTestRecordSerializer oSaver(true);
    EXPECT_TRUE(setting.Serialize(oSaver));
    // Returned by value, because the serializer that holds the list ends with this function.
    return oSaver.GetValues();
}
} // namespace

TEST(xParticleEffectFormTest, OlderFormsLeaveOutPreWarmSeedAndTheFlagOrAddABool)
{
    xStartReflectionForTests();
    xC3dParticleEffectSetting oSaved;
    // The three values all differ from what the older forms are expected to give (false, 0, true),
    // so a saved value that slipped through would show.
    oSaved.m_bPreWarm = true;
    oSaved.m_uSeed = 9;
    oSaved.m_bUseLocalTransform = false;
    std::vector<xCTestRecordSerializer::xSToken> const vTokens = SavedTokens(oSaved);
    // Three tokens are taken off the end for the older minors, and an unsigned size below three
    // would wrap around.
    ASSERT_GE(vTokens.size(), 3u);
    struct xSCase
    {
        unsigned m_uMinor;
        bool m_bPreWarm;
        xUInt32 m_uSeed;
        bool m_bLocal;
    } const aCases[] = {{4, true, 9, false}, {1, false, 0, true}, {0, false, 0, true}};
    for (xSCase const& c : aCases)
    {
        xCTestRecordSerializer oLoader(false);
        ASSERT_TRUE(oLoader.PushLoadInfo());
        // Tells the loader which minor the data claims to be, and so which fields Serialize looks
        // for.
        oLoader.AddLoadedClassInfo(0x04DD72FD, "xC3dParticleEffectSetting"_xs, xSClassInfo(1, c.m_uMinor));
        // Minor 0 has one more bool ahead of the groups. It must be consumed, or every later token
        // would be read as the wrong field.
        if (c.m_uMinor == 0)
            oLoader.AddBool(true);
        // The groups, then what the minor holds of the three last fields.
        size_t const uKept = vTokens.size() - (c.m_uMinor >= 4 ? 0 : 3);
        // Minor 4 gets every token; minors 1 and 0 get all but the last three, which works because
        // those fields are saved last, one token each.
        for (size_t i = 0; i < uKept; ++i)
            oLoader.Add(vTokens[i]);
        xC3dParticleEffectSetting oRead;
        EXPECT_TRUE(oRead.Serialize(oLoader)) << c.m_uMinor;
        // No token may be left over, which catches a field that was skipped even when the values
        // read look right.
        EXPECT_TRUE(oLoader.IsAtEnd()) << c.m_uMinor;
        EXPECT_EQ(oRead.GetPreWarm(), c.m_bPreWarm) << c.m_uMinor;
        EXPECT_EQ(oRead.GetSeed(), c.m_uSeed) << c.m_uMinor;
        EXPECT_EQ(oRead.m_bUseLocalTransform, c.m_bLocal) << c.m_uMinor;
    }
}

TEST_F(xParticleEffectTest, TheStepIsInTheGraphsSchedulerAndJoinsOnceTheNodeIsInAGraph)
{
    m_oSetting.m_oEmitSettings.AddSetting(*NewBox(xCVec3(0, 0, 0)));
    Bind();
    // No graph yet: pending.
    m_pNode->AttachObject(*m_pObject);
    m_pObject->SetAllowAutoEmit(true);
    // Without a graph there is no scheduler to join, so the start only leaves the object marked as
    // pending.
    m_pObject->StartEmit(m_oTime);
    EXPECT_TRUE(m_pObject->IsRegisterPending());
    EXPECT_EQ(FindStep(), nullptr);
    // Attaching the node brings its object into the graph, and this alone completes the
    // registration; no second StartEmit is needed.
    m_oGraph.GrabRootNode().AttachChild(*m_pNode);
    EXPECT_TRUE(m_pObject->IsRegistered());
    EXPECT_FALSE(m_pObject->IsRegisterPending());
    ASSERT_NE(FindStep(), nullptr);
    EXPECT_EQ(FindStep()->GetPriority(), -19200);
    // At a rate of 10, a step of 0.2 s is worth two particles, so at least one is due.
    Step(0.2f);
    EXPECT_GT(m_pObject->GetLivingParticleCount(), 0u);
}

TEST_F(xParticleEffectTest, AnUnseenPreWarmedEffectSleepsAfterFiveViewsAndWakesUp)
{
    xRenderTest::xCRecordingRenderModule oModule;
    xCGfxView oView;
    Attach();
    for (bool const bPreWarm : {true, false})
    {
        m_oSetting.m_oEmitSettings.Clear();
        m_oSetting.m_oEmitSettings.AddSetting(*NewBox(xCVec3(0, 0, 0), 30.0f));
        m_oSetting.m_bPreWarm = bPreWarm;
        Bind();
        m_pObject->SetAllowAutoEmit(true);
        m_pObject->StartEmit(m_oTime);
        std::vector<bool> vSimulated;
        for (int i = 0; i < 8; ++i)
        {
            unsigned const uBefore = m_pObject->GetLivingParticleCount();
            float const fLife = uBefore ? m_pObject->GetParticle(0).m_fLife : 0.0f;
            Step();
            // A step counts as simulated if the number of particles changed or the first
            // particle's life moved. A sleeping object changes neither, and the life is read only
            // when the tank holds something.
            vSimulated.push_back(m_pObject->GetLivingParticleCount() != uBefore ||
                                 (uBefore && m_pObject->GetParticle(0).m_fLife != fLife));
            // The view begins but the object is never inserted into it, so each pass counts as one
            // more view that did not see it.
            oModule.BeginRenderingOnView(oView);
        }
        if (bPreWarm)
        {
            // Step i runs after i views have begun. Steps 0 to 5 follow at most five unseen views
            // and still simulate; step 6 follows the sixth and is the first to be skipped.
            EXPECT_EQ(vSimulated, (std::vector<bool>{true, true, true, true, true, true, false, false}));
            m_pObject->WakeUp();
            EXPECT_FALSE(m_pObject->IsSleeping());
        }
        else
            EXPECT_EQ(vSimulated, std::vector<bool>(8, true));
        // Ends the emission of this pass before the settings are replaced for the next one.
        m_pObject->StopAutoEmit(true);
        Step();
    }
}

TEST_F(xParticleEffectTest, StoppingLetsTheParticlesDieThenTheObjectLeavesItsStep)
{
    Attach();
    auto* const pBox = NewBox(xCVec3(0, 0, 0));
    pBox->m_uEmissionBurst = 3;
    // With no rate the burst is the only source, so exactly three particles exist.
    pBox->m_fEmissionRate = 0.0f;
    pBox->m_oLifeTime = xCFloatInterval(0.1f, 0.1f);
    m_oSetting.m_oEmitSettings.AddSetting(*pBox);
    Bind();
    auto* const pRenderer = new xCCountingRenderer();
    m_pObject->GrabEffect().m_oRenderers.Add(*pRenderer);
    m_pObject->SetAllowAutoEmit(true);
    m_pObject->StartEmit(m_oTime);
    // The argument false leaves the living particles alone, so the object has to stay in its step
    // until they are gone.
    m_pObject->StopAutoEmit(false);
    EXPECT_NE(FindStep(), nullptr);
    Step(0.05f);
    EXPECT_EQ(pRenderer->m_vLiving, (std::vector<unsigned>{3}));
    EXPECT_NE(FindStep(), nullptr);
    // The frame the last dies: once with the particles, once empty.
    Step(0.05f);
    // The list grows by one entry per call. The first 3 is from the earlier step; this one brings
    // the age to 0.05 + 0.05 = 0.1, the whole life, and adds 3 and then 0, so the renderer learns
    // that the tank is empty.
    EXPECT_EQ(pRenderer->m_vLiving, (std::vector<unsigned>{3, 3, 0}));
    EXPECT_FALSE(m_pObject->IsRegistered());
    EXPECT_EQ(FindStep(), nullptr);
}

TEST_F(xParticleEffectTest, AnInactiveRendererIsToldOnceAndNeverUsed)
{
    Attach();
    m_oSetting.m_oEmitSettings.AddSetting(*NewBox(xCVec3(0, 0, 0)));
    auto* const pSetting = new xI3dBillboardParticleRendererSettings();
    pSetting->m_bActive = false;
    m_oSetting.m_oRenderSettings.AddSetting(*pSetting);
    Bind();
    auto* const pRenderer = new xCCountingRenderer();
    pRenderer->SetSettings(*pSetting);
    // The same inactive setting given again is no change, so the renderer is not told a second
    // time.
    pRenderer->SetSettings(*pSetting);
    EXPECT_EQ(pRenderer->m_uDeactivated, 1u);
    m_pObject->GrabEffect().m_oRenderers.Add(*pRenderer);
    // A living particle is present, so the zero renders below come from the inactive setting and
    // not from an empty tank.
    m_pObject->RequestParticle(xCVec3(0, 0, 0), 1.0f);
    m_pObject->SetAllowAutoEmit(true);
    m_pObject->StartEmit(m_oTime);
    Step();
    xCRecordingHandler oHandler;
    m_pObject->InsertToPipeline2(oHandler, *m_pNode);
    EXPECT_EQ(pRenderer->m_uRenders, 0u);
    EXPECT_TRUE(pRenderer->m_vLiving.empty());
}

TEST_F(xParticleEffectTest, TheBillboardDrawsWithTheHoldersMaterialAndTheRootsMatrixInTheWorld)
{
    m_pNode->SetTranslation(xCVec3(3, 0, 0));
    Attach();
    m_oSetting.m_oRenderSettings.AddSetting(*new xI3dBillboardParticleRendererSettings());
    Bind();
    xCRecordingHandler oHandler;
    // A holder with no particle inserts nothing.
    m_pObject->InsertToPipeline(oHandler, *m_pNode);
    m_pObject->InsertToPipeline2(oHandler, *m_pNode);
    EXPECT_TRUE(oHandler.m_aPrimitives.empty());

    xCTResourcePtr<xCMaterial> pMaterial = xCMaterial::Request(c_rrDynamicResourceRef, xCRscRequest(0));
    m_pObject->SetMaterial(pMaterial);
    m_pObject->RequestParticle(xCVec3(0, 0, 0), 1.0f);
    for (bool const bLocal : {true, false})
    {
        // Set on the object itself between two inserts, so the choice of matrix is made at each
        // insert.
        m_pObject->m_bUseLocalTransform = bLocal;
        oHandler.m_aPrimitives.clear();
        m_pObject->InsertToPipeline2(oHandler, *m_pNode);
        ASSERT_EQ(oHandler.m_aPrimitives.size(), 1u);
        xCDrawPrimitive const& r = oHandler.m_aPrimitives[0];
        EXPECT_EQ(r.m_pMaterial, pMaterial.Get());
        EXPECT_EQ(r.m_pParticleTank, &m_pObject->GetTank());
        // Compared by address: the primitive borrows the matrix of the node or of the root, so
        // that node must outlive the use of the primitive.
        EXPECT_EQ(r.m_pWorldMatrix, bLocal ? &m_pNode->GetWorldMatrix() : &m_oGraph.GrabRootNode().GetWorldMatrix())
            << bLocal;
    }
    // This was the only particle, and the bounds become invalid at once, with no call to recompute
    // them.
    m_pObject->KillParticle(0);
    EXPECT_FALSE(m_pObject->HasValidBounds());
}

// A holder without material makes the additive, unculled vertex-colour one
// around the texture; a holder with one only changes its texture.
TEST_F(xParticleEffectTest, TheDefaultMaterialIsMadeOnceAndThenTakesTheTexture)
{
    xCTResourcePtr<xCTexture> const pFirst = xCTexture::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
    xCTResourcePtr<xCTexture> const pSecond = xCTexture::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
    m_pObject->CreateOrSetDefaultMaterial(pFirst);
    xCMaterial const* const pMaterial = m_pObject->GetMaterial().Get();
    ASSERT_NE(pMaterial, nullptr);
    EXPECT_EQ(pMaterial->GetFaceCulling(), xSFaceCulling::eNone);
    EXPECT_EQ(pMaterial->GetAlphaMode(), xCMaterial::AlphaMode::Additive);
    // A search from the end limited to position 0 can only match at the start, so this asks
    // whether the path begins with that name.
    EXPECT_EQ(std::string(pMaterial->GetShaderRef().GetPath().Sz()).rfind("u_DiffuseVxColor", 0), 0u);
    // Looks the parameter up anew on each call, so it sees the value after the second texture is
    // set; a missing parameter gives null.
    auto const Texture = [&] {
        auto const* const pParam =
            static_cast<xCTextureShaderParam const*>(pMaterial->GetParams()._FindParam(xCGfxId("u_diffuse")));
        return pParam ? pParam->GetValue().Get() : nullptr;
    };
    EXPECT_EQ(Texture(), pFirst.Get());
    unsigned const uParams = pMaterial->GetParams().GetCount();
    m_pObject->CreateOrSetDefaultMaterial(pSecond);
    EXPECT_EQ(m_pObject->GetMaterial().Get(), pMaterial) << "the same material";
    EXPECT_EQ(Texture(), pSecond.Get());
    EXPECT_EQ(pMaterial->GetParams().GetCount(), uParams) << "no second parameter";
}

TEST(xBillboardFormTest, AMinorZeroFileConsumesItsTextureReference)
{
    xStartReflectionForTests();
    xCTestRecordSerializer oSaver(true);
    xCResourceRef oTexture("Textures"_xs, "Spark.png"_xs, xTGetMetaClassOf<xCTexture>());
    bool bActive = true;
    // Writes the minor 0 layout by hand: the active flag, then a texture reference.
    ASSERT_TRUE(oSaver.Serialize(bActive, "") && oTexture.Serialize(oSaver, ""));
    xCTestRecordSerializer oLoader(false);
    ASSERT_TRUE(oLoader.PushLoadInfo());
    oLoader.AddLoadedClassInfo(0x04BF53F5, "xI3dBillboardParticleRendererSettings"_xs, xSClassInfo(1, 0));
    for (auto const& rToken : oSaver.GetValues())
        oLoader.Add(rToken);
    xI3dBillboardParticleRendererSettings oRead;
    EXPECT_TRUE(oRead.Serialize(oLoader));
    EXPECT_TRUE(oLoader.IsAtEnd());
    // The old texture reference is read past and dropped: it does not turn into a material
    // reference.
    EXPECT_TRUE(oRead.Ui_GetMaterialRef().IsEmpty());
    EXPECT_EQ(oRead.GetMaterial(), nullptr);
}

// The render cache files the emitter object in list 3 and the holder in
// list 4, and its walk reaches both through their drawing entry point.
TEST_F(xParticleEffectTest, TheRenderCacheDrawsHoldersAndEmitterObjects)
{
    xRenderTest::xCRecordingRenderModule oModule;
    Attach();
    m_oSetting.m_oRenderSettings.AddSetting(*new xI3dBillboardParticleRendererSettings());
    Bind();
    xCTResourcePtr<xCMaterial> pMaterial = xCMaterial::Request(c_rrDynamicResourceRef, xCRscRequest(0));
    m_pObject->SetMaterial(pMaterial);
    m_pObject->RequestParticle(xCVec3(0, 0, 0), 1.0f);
    // Particles requested by hand need their bounds computed before the object can count as
    // renderable below.
    m_pObject->RecomputeParticlesBounding();
    auto* const pHolder = new xCPartHolder3dObject();
    pHolder->SetMaterial(pMaterial);
    pHolder->RequestParticle(xCVec3(1, 0, 0), 1.0f);
    // A bare holder's tank has the margin -1: its owner sets one.
    pHolder->SetMaxParticleSize(1.0f);
    pHolder->RecomputeParticlesBounding();
    m_pNode->AttachObject(*pHolder);
    // Both objects are attached by now, so this one update covers them before they are asked
    // whether they can be drawn.
    m_oGraph.ForceUpdateAllNodes();
    ASSERT_TRUE(m_pObject->IsRenderable());
    ASSERT_TRUE(pHolder->IsRenderable());
    EXPECT_EQ(m_oGraph.GetRenderCache().GetRenderableListIndex(m_pObject->GetClassId()), 3u);
    EXPECT_EQ(m_oGraph.GetRenderCache().GetRenderableListIndex(pHolder->GetClassId()), 4u);

    xCGfxView oView;
    for (int i = 0; i < 3; ++i)
        oModule.BeginRenderingOnView(oView);
    xCRecordingHandler oHandler;
    m_oGraph.GetRenderCache().InsertRenderableObjectsToPipeline(oHandler);
    ASSERT_EQ(oHandler.m_aPrimitives.size(), 2u);
    // The lists are walked in index order, so the emitter object from list 3 comes before the
    // holder from list 4.
    EXPECT_EQ(oHandler.m_aPrimitives[0].m_pParticleTank, &m_pObject->GetTank());
    EXPECT_EQ(oHandler.m_aPrimitives[1].m_pParticleTank, &pHolder->GetTank());
    // The renderer's accepted primitive marks the object as seen in this view.
    EXPECT_EQ(m_pObject->m_uLastDrawnFrame, oModule.GetRenderCounter());
}
