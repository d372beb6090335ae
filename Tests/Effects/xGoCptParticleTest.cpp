// The particle component in a running scene (continuous and punctual
// emission, the setters' bounds), its stored form at every minor, and the
// particle-effect component's box.
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Effects/Emitters/x3dParticleEmitterBox.h"
#include "Common/Effects/Game/xBasicParticleGo.h"
#include "Common/Effects/Game/xGoCptParticle.h"
#include "Common/Effects/Game/xGoCptParticleEffect.h"
#include "Common/Effects/Objects/xParticlesEmitterLegacy3dObject.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Render/Geometry/xParticleTank.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
// Tests the particle component alone for its setters, in a started scene for emission over time,
// and through a record stream for its stored form. The fixture puts a particle object in a level;
// a test adjusts the component, calls Start to register it and run the scene, then advances time
// with Frames. For the stored form, WriteForm writes by hand the fields a given minor holds, and
// LoadForm turns the stream round, supplies the class versions and lets the component read it.
// Writer and component must agree field by field, since unread records count as a failure.
class xGoCptParticleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        xStartReflectionForTests();
        m_pScene = std::make_unique<xCGameScene>();
        m_pLevel = std::make_unique<xCGameLevel>();
        m_pGo = new xCBasicParticleGo();
        m_pLevel->AddGameObject(*m_pGo);
    }
    void TearDown() override
    {
        if (m_pScene->IsStarted())
            m_pScene->GameStop();
        // The list shrinks with each removal, so the first level is fetched anew until none is
        // left. Both the scene and the level must still exist here.
        while (xCGameLevel* pLevel = m_pScene->GetLevels().GetFirst())
            m_pScene->RemoveLevel(*pLevel);
        m_pScene.reset();
        m_pLevel.reset();
    }
    void Start()
    {
        m_pScene->AddLevel(*m_pLevel, true);
        m_pScene->GameStart();
    }
    // Steps the scene for about the given time; the clock carries on from earlier calls. The small
    // slack absorbs rounding: ten additions of 0.05 may land just under 0.5, and without it an
    // eleventh frame could run.
    void Frames(float seconds, float delta = 0.05f)
    {
        for (float f = 0.0f; f < seconds - 1e-4f; f += delta)
        {
            m_oTime.Increment(delta);
            m_pScene->_GameUpdate(m_oTime);
        }
    }
    xCGoCptParticle& Cpt() { return m_pGo->GrabParticle(); }
    // A component without an emit point counts as inactive, so this may be asked at any time.
    bool PointActive() { return Cpt().GetEmitPoint() && Cpt().GetEmitPoint()->m_bActive; }
    // Needs an emitter, as nothing here checks for null: call it after Start.
    unsigned Living() { return Cpt().GetEmitter()->GetTank().m_uLivingCount; }

    std::unique_ptr<xCGameScene> m_pScene;
    std::unique_ptr<xCGameLevel> m_pLevel;
    // Handed to the level by AddGameObject; the tests never delete it.
    xCBasicParticleGo* m_pGo = nullptr;
    xSTime m_oTime;
};
} // namespace

TEST(xGoCptParticleSetterTest, SettersKeepMeansAboveTheirBiases)
{
    xStartReflectionForTests();
    xCGoCptParticle oCpt;
    // The bias goes to zero first. Otherwise a positive bias would hold the mean, and the floor of
    // 0.001 would not show.
    oCpt.SetLifeBias(0.0f);
    oCpt.SetLifeMean(0.0f);
    EXPECT_FLOAT_EQ(oCpt.GetLifeMean(), 0.001f);
    oCpt.SetLifeMean(2.0f);
    // Each value limits the other: a bias of 5 is cut to the mean of 2, and then a mean of 1 is
    // raised to that bias of 2. To lower both, lower the bias first.
    oCpt.SetLifeBias(5.0f);
    EXPECT_FLOAT_EQ(oCpt.GetLifeBias(), 2.0f);
    oCpt.SetLifeMean(1.0f);
    EXPECT_FLOAT_EQ(oCpt.GetLifeMean(), 2.0f) << "held at the bias";
    oCpt.SetSizeBias(-1.0f);
    EXPECT_FLOAT_EQ(oCpt.GetSizeBias(), 0.0f);
    // The mean is still its default of 0.2, so the bias stops there, and the smaller mean set next
    // is held at 0.2 as well.
    oCpt.SetSizeBias(1.0f);
    EXPECT_FLOAT_EQ(oCpt.GetSizeBias(), 0.2f) << "at most the mean";
    oCpt.SetSizeMean(0.1f);
    EXPECT_FLOAT_EQ(oCpt.GetSizeMean(), 0.2f);
    oCpt.SetParticlePerSecond(-3.0f);
    EXPECT_EQ(oCpt.GetParticlePerSecond(), 0.0f);
    // NaN compares false with every number, so a plain test for values below zero would let it
    // through; the setter has to turn it into 0.
    oCpt.SetTotalDuration(std::nanf(""));
    EXPECT_EQ(oCpt.GetTotalDuration(), 0.0f);
}

TEST_F(xGoCptParticleTest, EmitsOnStartFromRegistrationUntilStopped)
{
    // A short life lets the particles already out die within the half second that follows the
    // stop.
    Cpt().SetLifeMean(0.2f);
    Start();
    ASSERT_NE(Cpt().GetEmitter(), nullptr);
    EXPECT_TRUE(Cpt().IsInUpdateStep());
    Frames(0.5f);
    EXPECT_GT(Living(), 0u);
    Cpt().Stop();
    Frames(0.5f);
    EXPECT_EQ(Living(), 0u);
}

TEST_F(xGoCptParticleTest, APlayEmitsForTheDurationAndZeroUntilStop)
{
    Cpt().SetEmitsOnStart(false);
    Cpt().SetTotalDuration(1.0f);
    Start();
    Frames(0.5f);
    EXPECT_EQ(Living(), 0u);
    m_pGo->Sc_Emit();
    // The first check falls at 0.5 of the 1 second duration and the next at 1.1, one on each side
    // of its end.
    Frames(0.5f);
    EXPECT_TRUE(PointActive());
    EXPECT_GT(Living(), 0u);
    Frames(0.6f);
    EXPECT_FALSE(PointActive());

    // Zero means no end: the point is still active after 5 seconds, and only the stop turns it
    // off.
    Cpt().SetTotalDuration(0.0f);
    Cpt().Play();
    Frames(5.0f);
    EXPECT_TRUE(PointActive());
    m_pGo->Sc_StopEmit();
    EXPECT_FALSE(PointActive());
}

TEST_F(xGoCptParticleTest, AChangeDuringAPunctualEmissionEndsIt)
{
    Cpt().SetEmitsOnStart(false);
    Start();
    Cpt().Play();
    ASSERT_TRUE(PointActive());
    // Even a plain colour change ends the emission, so code that edits the component during a play
    // must play it again.
    Cpt().SetColor(xCColor(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_FALSE(PointActive());
}

TEST_F(xGoCptParticleTest, AnInstantEmissionLeavesThePointAsItWasAndTheNodeWhereItEmitted)
{
    Cpt().SetEmitsOnStart(false);
    Start();
    // This step is separate from the scene's clock, and no frame runs, so the particles counted
    // below come from this one call.
    xSTime oStep;
    oStep.Increment(0.1f);
    Cpt().EmitInstantAt(xCVec3(5.0f, 0.0f, 0.0f), oStep);
    EXPECT_FALSE(PointActive());
    ASSERT_GT(Living(), 0u);
    // The tolerance leaves room for the spread around the emission place.
    EXPECT_NEAR(Cpt().GetEmitter()->GetTank().GetParticles()[0].m_v3Pos.m_fX, 5.0f, 0.75f);
    EXPECT_EQ(Cpt().GetReferenceNode()->GetTranslation(), xCVec3(5.0f, 0.0f, 0.0f));
}

TEST_F(xGoCptParticleTest, AnAccelerationMeanActsAsAConstantForce)
{
    // With no position bias and no mean speed, the downward speed checked below must come from the
    // acceleration.
    Cpt().SetPosBias(xCVec3(0.0f, 0.0f, 0.0f));
    Cpt().SetSpeedMean(xCVec3(0.0f, 0.0f, 0.0f));
    Cpt().SetAccelMean(xCVec3(0.0f, -10.0f, 0.0f));
    // The life must outlast the half second of frames, or the first particle in the tank would be
    // a younger and slower one.
    Cpt().SetLifeMean(5.0f);
    Start();
    Frames(0.5f);
    ASSERT_GT(Living(), 0u);
    // The oldest particle has fallen under the acceleration.
    EXPECT_LT(Cpt().GetEmitter()->GetTank().GetParticles()[0].m_v3Speed.m_fY, -3.0f);
}

namespace
{
// One stored particle component as a file of the minor writes it.
struct xSFormCase
{
    unsigned m_uMinor;
    // Reaches the stream up to minor 5 only, and m_bRetiredB from minor 3 to 5 only. In a case of
    // another minor they change nothing.
    bool m_bRetiredA;
    bool m_bRetiredB;
    xCMaterial::AlphaMode::Type m_eExpectedMaterialMode;
};

// The stream keeps the setting's objects: it must outlive the load.
void WriteForm(xCTestRecordSerializer& saver, xSFormCase const& form, xC3dParticleEffectSetting& oSetting)
{
    // The order of the writes is the format. A failed ASSERT leaves only this function, so
    // LoadForm goes on with a cut stream while the test is already marked as failed.
    xCGoComponent oBase;
    ASSERT_TRUE(oBase.Serialize(saver));
    xCTResourceRef<xCTexture> rrTexture;
    ASSERT_TRUE(rrTexture.Serialize(saver, nullptr));
    xCColor cColor(1.0f, 0.5f, 0.25f, 1.0f);
    ASSERT_TRUE(xSTSerialize<xCColor>::Serialize(saver, cColor, nullptr));
    // The third value is the mean life, which the loading test expects back as 2.
    for (float f : {0.3f, 0.1f, 2.0f, 0.5f})
        ASSERT_TRUE(saver.Serialize(f, ""));
    xCVec3 v3Speed(0.0f, 2.0f, 0.0f), v3Accel(0.0f, 0.0f, 0.0f);
    ASSERT_TRUE(v3Speed.Serialize(saver, "") && v3Accel.Serialize(saver, ""));
    bool bA = form.m_bRetiredA, bB = form.m_bRetiredB, bSmaller = true, bOnStart = false;
    float fDuration = 3.0f;
    if (form.m_uMinor <= 5)
    {
        ASSERT_TRUE(saver.Serialize(bA, ""));
    }
    ASSERT_TRUE(saver.Serialize(bSmaller, "") && saver.Serialize(bOnStart, "") && saver.Serialize(fDuration, ""));
    xCVec3 v3Vec(0.5f, 0.5f, 0.5f);
    // The position bias is among these four vectors; a file of minor 0 has none, and the component
    // then keeps its default of 1 on each axis.
    if (form.m_uMinor >= 1)
    {
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(v3Vec.Serialize(saver, ""));
    }
    if (form.m_uMinor >= 3 && form.m_uMinor <= 5)
    {
        ASSERT_TRUE(saver.Serialize(bB, ""));
    }
    xCColorRamp oColors;
    xCFloatRamp oSizes;
    if (form.m_uMinor >= 4)
    {
        ASSERT_TRUE(oColors.Serialize(saver, ""));
    }
    float fRate = 25.0f;
    if (form.m_uMinor >= 5)
    {
        ASSERT_TRUE(saver.Serialize(fRate, ""));
    }
    // These load as the opaque material mode and the colour ramp mode. From minor 6 they replace
    // the two retired flags.
    int iMaterial = 0, iColor = 2;
    if (form.m_uMinor >= 6)
    {
        ASSERT_TRUE(saver.Serialize(iMaterial, "") && saver.Serialize(iColor, ""));
    }
    if (form.m_uMinor >= 7)
    {
        ASSERT_TRUE(oSizes.Serialize(saver, ""));
    }
    float fRot = 1.0f;
    if (form.m_uMinor >= 8)
    {
        ASSERT_TRUE(saver.Serialize(fRot, "") && saver.Serialize(fRot, ""));
    }
    bool bOrient = true;
    float fAspect = 2.0f;
    if (form.m_uMinor >= 9)
    {
        ASSERT_TRUE(saver.Serialize(bOrient, "") && saver.Serialize(fAspect, ""));
    }
    // An equality on purpose: from minor 11 the same three groups sit inside the embedded setting
    // below, and writing them here too would shift every later record.
    if (form.m_uMinor == 10)
    {
        ASSERT_TRUE(saver.Serialize(oSetting.m_oEffectorSettings, "") && saver.Serialize(oSetting.m_oEmitSettings, "") &&
                    saver.Serialize(oSetting.m_oRenderSettings, ""));
    }
    if (form.m_uMinor >= 11)
    {
        // An embedded object starts a frame of its own, without class
        // records: the setting reads as its oldest form (a retired bool, then
        // the three groups).
        saver.Add(xCTestRecordSerializer::xSToken{xCTestRecordSerializer::eObject, ""});
        bool bRetired = false;
        ASSERT_TRUE(saver.Serialize(bRetired, "") && saver.Serialize(oSetting.m_oEffectorSettings, "") &&
                    saver.Serialize(oSetting.m_oEmitSettings, "") && saver.Serialize(oSetting.m_oRenderSettings, ""));
    }
    unsigned uBatch = 7;
    if (form.m_uMinor >= 12)
    {
        ASSERT_TRUE(saver.Serialize(uBatch, ""));
    }
}

// Registers the version of a class and of each class above it, up to the root. The embedded
// setting brings no class records of its own, so the loader has to be told them.
void AddClassInfo(xCTestRecordSerializer& loader, xIMetaClass const* meta)
{
    for (; meta; meta = meta->GetSuperClass())
        loader.AddLoadedClassInfo(meta->GetId(), meta->GetName(), xSClassInfo(meta->GetVersion()));
}

// Loads the case into the component; false when any of it failed.
bool LoadForm(xCGoCptParticle& component, xSFormCase const& form, unsigned failAt = ~0u)
{
    // Declared before the stream, so it is destroyed after it.
    xC3dParticleEffectSetting oWritten;
    xCTestRecordSerializer oStream(true);
    WriteForm(oStream, form, oWritten);
    oStream.StartLoading();
    if (!xTestLoadAsMinor(oStream, component, xCGoCptParticle::c_u32MetaClassId, form.m_uMinor))
        return false;
    // This object and the box settings below serve only to name the classes whose versions the
    // loader needs.
    xC3dParticleEffectSetting const oSetting;
    AddClassInfo(oStream, oSetting.GetMetaClass());
    AddClassInfo(oStream, oSetting.m_oEmitSettings.GetMetaClass());
    AddClassInfo(oStream, oSetting.m_oEffectorSettings.GetMetaClass());
    AddClassInfo(oStream, oSetting.m_oRenderSettings.GetMetaClass());
    xC3dParticleEmitterBoxSettings const oBox;
    AddClassInfo(oStream, oBox.GetMetaClass());
    // The default is the largest unsigned value, a position no form reaches, so an ordinary load
    // meets no forced failure.
    oStream.FailAt(failAt);
    // Reading too little is an error as well: a field the component skips leaves records behind,
    // and the end is not reached.
    return component.Serialize(oStream) && oStream.IsAtEnd();
}
} // namespace

TEST(xGoCptParticleFormTest, EveryMinorLoadsWithTheAlphaModeItImplies)
{
    xStartReflectionForTests();
    using M = xCMaterial::AlphaMode;
    // Flag A gives additive and flag B binary; with both set at minor 5, A wins. The case of minor
    // 6 sets both and still expects opaque, since the flags are no longer written and the stored
    // mode decides.
    xSFormCase const aCases[] = {
        {0, false, false, M::Blend},    {1, true, false, M::Additive}, {2, false, false, M::Blend},
        {3, false, true, M::Binary},    {4, false, true, M::Binary},   {5, true, false, M::Additive},
        {5, true, true, M::Additive},   {6, true, true, M::Opaque},    {7, false, false, M::Opaque},
        {8, false, false, M::Opaque},   {9, false, false, M::Opaque},  {10, false, false, M::Opaque},
        {11, false, false, M::Opaque},  {12, false, false, M::Opaque},
    };
    for (xSFormCase const& rCase : aCases)
    {
        // Names the minor alone, so a failure at 5 may belong to either of its two cases.
        SCOPED_TRACE(rCase.m_uMinor);
        xCGoCptParticle oCpt;
        ASSERT_TRUE(LoadForm(oCpt, rCase));
        EXPECT_EQ(oCpt.GetMaterialAlphaMode(), rCase.m_eExpectedMaterialMode);
        EXPECT_EQ(oCpt.GetColorAlphaMode(),
                  rCase.m_uMinor >= 6 ? xSParticleColorAlphaMode::eColorRamp : xSParticleColorAlphaMode::eFadeWithLife);
        EXPECT_FLOAT_EQ(oCpt.GetLifeMean(), 2.0f);
        // From here on each line checks both sides of a minor: the written value once the file
        // holds the field, the component's default before that.
        EXPECT_FLOAT_EQ(oCpt.GetParticlePerSecond(), rCase.m_uMinor >= 5 ? 25.0f : 10.0f);
        EXPECT_FLOAT_EQ(oCpt.GetAspectRatio(), rCase.m_uMinor >= 9 ? 2.0f : 1.0f);
        EXPECT_EQ(oCpt.GetParticleBatch(), rCase.m_uMinor >= 12 ? 7u : 0u);
        EXPECT_EQ(oCpt.GetPosBias(), rCase.m_uMinor >= 1 ? xCVec3(0.5f, 0.5f, 0.5f) : xCVec3(1.0f, 1.0f, 1.0f));
    }
}

TEST(xGoCptParticleFormTest, OnlyMinorTenReadsTheGroupsDirectly)
{
    xStartReflectionForTests();
    // The neighbours of 10 catch a wrong bound: reading the groups at 9 or 11 would take records
    // meant for other fields or run past the end.
    for (unsigned uMinor : {9u, 10u, 11u})
    {
        SCOPED_TRACE(uMinor);
        xCGoCptParticle oCpt;
        // Each minor reads exactly what its file holds: the groups only at 10.
        ASSERT_TRUE(LoadForm(oCpt, {uMinor, false, false, xCMaterial::AlphaMode::Opaque}));
    }
}

TEST(xGoCptParticleFormTest, ACutFormFailsAtEveryPointWithoutHarm)
{
    xStartReflectionForTests();
    for (unsigned uMinor : {2u, 10u, 12u})
        for (unsigned uFail = 0; uFail < 60; ++uFail)
        {
            xCGoCptParticle oCpt;
            // The result is ignored, because a late failure point may lie beyond the end of a
            // short form, where the load simply succeeds.
            LoadForm(oCpt, {uMinor, true, true, xCMaterial::AlphaMode::Opaque}, uFail);
            // Whatever was read, the bounds hold.
            EXPECT_GE(oCpt.GetLifeMean(), 0.001f);
            EXPECT_GE(oCpt.GetSizeMean(), oCpt.GetSizeBias());
        }
}

TEST(xGoCptParticleEffectTest, TheBoxIsEmptyBeforeRegistration)
{
    xStartReflectionForTests();
    xCGoCptParticleEffect oCpt;
    // Starts as a proper box from 0 to 1, so a call that left it untouched would fail the check.
    // Empty means a minimum above the maximum.
    xCBox3 oBox(xCVec3(0.0f, 0.0f, 0.0f), xCVec3(1.0f, 1.0f, 1.0f));
    oCpt.GetWorldBox(oBox);
    EXPECT_GT(oBox.m_v3Min.m_fX, oBox.m_v3Max.m_fX);
}
