// Emitters: the rate with its fractions and carried wait, the duration, the
// burst and its draw, the older stored forms, the half-size margin; and the
// four shapes' spawn rules and debug drawing.
#include "Common/Effects/Emitters/x3dParticleEmitterBox.h"
#include "Common/Effects/Emitters/x3dParticleEmitterCylinder.h"
#include "Common/Effects/Emitters/x3dParticleEmitterPoint.h"
#include "Common/Effects/Emitters/x3dParticleEmitterSphere.h"
#include "Common/Basis/Editing/xIcons.h"
#include "Common/Kernel/Values/xRandom.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Tests/Effects/xParticleEffectorFixture.h"
#include "Tests/Effects/xParticleTestFixture.h"
#include "Tests/Support/xRecordingImRenderer.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// Keeps the lerp of every particle it is asked for.
class xCLerpEmitter : public xI3dParticleEmitter
{
public:
    // Spawns nothing, so the tests see just how EmitIfNeeded and StartEmitIfNeeded divide the
    // time: one entry per requested particle, in the order of the requests.
    void Emit(xCParticlesEmitter3dObject&, xSEmitLerp const& lerp) override { m_vLerps.push_back(lerp); }
    // The caller's box is left as it was passed in.
    void GetWorldBox(xCBox3&) const override {}
    std::vector<xSEmitLerp> m_vLerps;
};

using xParticleEmitterTest = xParticleTest::xCEmitterFixture;

// Sets the frame length alone; the other members keep what the default constructor gave them.
xSTime Delta(float delta)
{
    xSTime oTime;
    oTime.m_fDelta = delta;
    return oTime;
}
} // namespace

TEST_F(xParticleEmitterTest, RateEmissionInterpolatesAndCarriesTheWait)
{
    // At 100 per second the interval is 0.01 s, or 0.3 of a frame of 1/30 s. The fractions climb
    // by that step, 0.6, 0.9, then 1.2 and 1.5, which are cut to 1. Four particles use up 0.04 s,
    // so 0.04 - 1/30, about 0.0067 s, is left as the wait for the next frame.
    struct xSCase
    {
        float m_fRate;
        float m_fDelta;
        std::vector<float> m_vFractions;
        float m_fCarried;
    } const aCases[] = {
        {10.0f, 0.1f, {1.0f}, 0.0f},
        {100.0f, 1.0f / 30.0f, {0.6f, 0.9f, 1.0f, 1.0f}, 0.04f - 1.0f / 30.0f},
    };
    for (xSCase const& c : aCases)
    {
        xC3dParticleEmitterBoxSettings oSetting;
        oSetting.m_fEmissionRate = c.m_fRate;
        // A new emitter for each case starts without a carried wait; a shared one would shift the
        // fractions of the second case.
        xCLerpEmitter oEmitter;
        oEmitter.SetSettings(oSetting);
        oEmitter.EmitIfNeeded(*m_pObject, Delta(c.m_fDelta));
        // An ASSERT, because the loop below indexes m_vLerps by the expected count.
        ASSERT_EQ(oEmitter.m_vLerps.size(), c.m_vFractions.size()) << c.m_fRate;
        for (unsigned i = 0; i < c.m_vFractions.size(); ++i)
        {
            EXPECT_NEAR(oEmitter.m_vLerps[i].m_fFraction, c.m_vFractions[i], 1e-5f) << c.m_fRate << " " << i;
            // Only the last particle of the frame is flagged.
            EXPECT_EQ(oEmitter.m_vLerps[i].m_bLast, i + 1 == c.m_vFractions.size()) << c.m_fRate << " " << i;
        }
        EXPECT_NEAR(oEmitter.GetEmissionAccumulator(), c.m_fCarried, 1e-6f) << c.m_fRate;
    }
}

TEST_F(xParticleEmitterTest, ADurationEmitsInTheFramesItCovers)
{
    xC3dParticleEmitterBoxSettings oSetting;
    oSetting.m_fEmissionDuration = 0.5f;
    // At 100 per second a frame of 0.2 s holds about 20 particles, so a covered frame cannot come
    // out empty through rounding.
    oSetting.m_fEmissionRate = 100.0f;
    xCLerpEmitter oEmitter;
    oEmitter.SetSettings(oSetting);
    oEmitter.StartEmitIfNeeded(*m_pObject, xSTime());
    std::vector<bool> vEmitted;
    for (int i = 0; i < 5; ++i)
    {
        // Counting from before each frame keeps particles of the start call or of earlier frames
        // out of the result.
        size_t const uBefore = oEmitter.m_vLerps.size();
        oEmitter.EmitIfNeeded(*m_pObject, Delta(0.2f));
        vEmitted.push_back(oEmitter.m_vLerps.size() > uBefore);
    }
    // The frames begin at 0, 0.2, 0.4, 0.6 and 0.8 s. The third still begins within the 0.5 s and
    // emits although it ends after them; the last two begin too late.
    EXPECT_EQ(vEmitted, (std::vector<bool>{true, true, true, false, false}));
}

TEST_F(xParticleEmitterTest, ABurstEmitsAtOnceAndDrawsItsBiasEvenWhenZero)
{
    xC3dParticleEmitterBoxSettings oSetting;
    oSetting.m_uEmissionBurst = 5;
    xCLerpEmitter oEmitter;
    oEmitter.SetSettings(oSetting);
    xCRandom oRandom(7);
    oEmitter.SetRandom(&oRandom);
    oEmitter.StartEmitIfNeeded(*m_pObject, xSTime());
    ASSERT_EQ(oEmitter.m_vLerps.size(), 5u);
    for (auto const& rLerp : oEmitter.m_vLerps)
    {
        // Burst particles belong to no point within a frame: their fraction is 0, and unlike in
        // rate emission the last one is not flagged.
        EXPECT_FALSE(rLerp.m_bLast);
        EXPECT_EQ(rLerp.m_fFraction, 0.0f);
    }
    // A second generator with the same seed, advanced by one draw, must end in the same state. So
    // the burst took exactly one value although the count stayed at 5; skipping the draw would
    // change what every later user of the same generator gets.
    xCRandom oExpected(7);
    oExpected.GetRaw();
    EXPECT_EQ(oRandom.GetSeed(), oExpected.GetSeed());
}

namespace
{
// The base part of an emitter setting as a file of the minor writes it.
void AddBaseForm(xCTestRecordSerializer& loader, unsigned minor, unsigned bias)
{
    // These two values are in the form of every minor. The rest must be added in the order the
    // reader takes them, with each condition naming the minors that hold the field.
    loader.AddFloat(10.0f);
    loader.AddBool(true);
    if (minor >= 1)
        loader.AddUInt(0);
    if (minor >= 2)
    {
        loader.AddFloat(1.0f);
        loader.AddFloat(2.0f);
    }
    // Minors 5 to 7 hold the rotation as three floats in place of intervals. As the minor 5 case
    // below expects, 0.5 is the half width of an angle around 0, giving -0.5 to 0.5, while 2 and 1
    // are the middle and half width of the speed, giving 1 to 3.
    if (minor >= 5 && minor <= 7)
        for (float f : {0.5f, 2.0f, 1.0f})
            loader.AddFloat(f);
    if (minor >= 6)
        loader.AddUInt(bias);
    if (minor >= 7)
    {
        loader.AddFloat(0.0f);
        loader.AddBool(true);
    }
    // Colour, size, rotation speed.
    if (minor >= 8)
        for (int i = 0; i < 8; ++i)
            loader.AddFloat(1.0f);
    if (minor >= 9)
    {
        loader.AddFloat(0.0f);
        loader.AddFloat(0.0f);
    }
}

// Loads the base part of a setting from a form of the given minor. The bias has an effect from
// minor 6 on, since earlier forms have no place for it.
bool LoadBase(xI3dParticleEmitterSetting& setting, unsigned minor, unsigned bias)
{
    xCTestRecordSerializer oLoader(false);
    // The load info has to be pushed first, as the class's version is then added to it.
    if (!oLoader.PushLoadInfo())
        return false;
    oLoader.AddLoadedClassInfo(0x04BCC4DA, "xI3dParticleEmitterSetting"_xs, xSClassInfo(1, minor));
    AddBaseForm(oLoader, minor, bias);
    // The qualified call bypasses the shape's own Serialize, so the token list needs no values for
    // a box extent or the like.
    bool const bRead = setting.xI3dParticleEmitterSetting::Serialize(oLoader);
    // Both are needed: a read that succeeds but leaves tokens behind has taken a different layout
    // from the one AddBaseForm wrote.
    return bRead && oLoader.IsAtEnd();
}
} // namespace

TEST(xParticleEmitterFormTest, OlderFormsReadTheirBiasAutoEmitAndRotation)
{
    xStartReflectionForTests();
    {
        xC3dParticleEmitterBoxSettings oSetting;
        // Both ways in share one cap: the stored 40000 and the 50000 set just below each end up as
        // 32766.
        ASSERT_TRUE(LoadBase(oSetting, 9, 40000));
        EXPECT_EQ(oSetting.GetEmissionBurstBias(), 32766u);
        oSetting.UiSetEmissionBurstBias(50000);
        EXPECT_EQ(oSetting.GetEmissionBurstBias(), 32766u);
    }
    {
        xC3dParticleEmitterBoxSettings oSetting;
        // The one flag in a minor 6 form is written as true, so the false expected here is not
        // that flag copied as it stands.
        ASSERT_TRUE(LoadBase(oSetting, 6, 3));
        EXPECT_FALSE(oSetting.GetAutoEmit());
    }
    {
        xC3dParticleEmitterBoxSettings oSetting;
        ASSERT_TRUE(LoadBase(oSetting, 5, 0));
        EXPECT_EQ(oSetting.GetRotAngle(), xCFloatInterval(-0.5f, 0.5f));
        EXPECT_EQ(oSetting.GetRotSpeed(), xCFloatInterval(1.0f, 3.0f));
    }
}

TEST(xParticleEmitterFormTest, TurningParticlesWidenTheMarginByTheSquareRootOfTwo)
{
    xC3dParticleEmitterBoxSettings oSetting;
    oSetting.m_oInitSize = xCFloatInterval(2.0f, 4.0f);
    EXPECT_FLOAT_EQ(oSetting.ComputeParticlesHalfSizeMargin(), 4.0f);
    oSetting.m_oRotAngle = xCFloatInterval(0.0f, 1.0f);
    // The margin starts from the upper end of the size interval, 4. A turned square reaches out by
    // its half diagonal, so 4 × 1.41421 = 5.656854.
    EXPECT_NEAR(oSetting.ComputeParticlesHalfSizeMargin(), 5.656854f, 1e-5f);
}


TEST_F(xParticleEmitterTest, ShapesSpawnWhereTheirRulesSay)
{
    Attach();
    xCRandom oRandom(3);
    // Rebuilds the effect around one setting and emits a single particle. The setting comes from
    // new and is handed to the effect's list, so callers do not delete it and make another for the
    // next call. The returned reference points into the tank and holds good until the next call
    // clears the particles.
    auto const fEmitOne = [&](xI3dParticleEmitterSetting* setting) -> xCParticleTankSprite const& {
        m_oSetting.m_oEmitSettings.Clear();
        m_oSetting.m_oEmitSettings.AddSetting(*setting);
        Bind();
        // Looked up again after every Bind, since the runtime of the previous setting no longer
        // counts. The shared generator has to be set on it anew for the same reason.
        auto* const pEmitter = static_cast<xI3dParticleEmitter*>(m_pObject->GrabEffect().m_oEmitters.GetRuntimes()[0]);
        pEmitter->SetRandom(&oRandom);
        m_pObject->ClearParticles();
        // Calling Emit directly bypasses rate and burst, so the draws counted below belong to this
        // one particle.
        pEmitter->Emit(*m_pObject, xI3dParticleEmitter::xSEmitLerp());
        return m_pObject->GetTank().GetParticles()[0];
    };

    // A box of no extent: the point, after three draws for it.
    auto* const pBox = new xC3dParticleEmitterBoxSettings();
    pBox->m_oExtent = xCBox3(xCVec3(1, 2, 3), xCVec3(1, 2, 3));
    xCRandom const oBefore = oRandom;
    EXPECT_EQ(fEmitOne(pBox).m_v3Pos, xCVec3(1, 2, 3));
    // Eleven draws: three for the position, made even though the extent is empty, and eight that
    // the point of radius 0 below takes as well. Equal seeds afterwards mean an equal number of
    // draws.
    xCRandom oEleven = oBefore;
    for (int i = 0; i < 11; ++i)
        oEleven.GetRaw();
    EXPECT_EQ(oRandom.GetSeed(), oEleven.GetSeed());

    // A point of radius 0 draws no jitter; of 0.5 stays in the cube.
    auto* const pPoint = new xC3dParticleEmitterPointSettings();
    xCRandom const oPointBefore = oRandom;
    EXPECT_EQ(fEmitOne(pPoint).m_v3Pos, xCVec3(0, 0, 0));
    xCRandom oEight = oPointBefore;
    for (int i = 0; i < 8; ++i)
        oEight.GetRaw();
    EXPECT_EQ(oRandom.GetSeed(), oEight.GetSeed());
    for (int i = 0; i < 50; ++i)
    {
        auto* const pJitter = new xC3dParticleEmitterPointSettings();
        pJitter->m_fRandomRadius = 0.5f;
        xCVec3 const v3 = fEmitOne(pJitter).m_v3Pos;
        // The bound is checked per axis because the jitter fills a cube: a corner lies about 0.87
        // from the centre, which a check of the distance against 0.5 would refuse.
        EXPECT_LE(std::fabs(v3.m_fX), 0.5f);
        EXPECT_LE(std::fabs(v3.m_fY), 0.5f);
        EXPECT_LE(std::fabs(v3.m_fZ), 0.5f);
    }

    // Spheres of radius 2: on the surface at 2, else within it; the speeds.
    for (bool const bSurface : {true, false})
        for (int i = 0; i < 30; ++i)
        {
            auto* const pSphere = new xC3dParticleEmitterSphereSettings();
            pSphere->m_fRadius = 2.0f;
            pSphere->m_bOnSurface = bSurface;
            float const fDistance = fEmitOne(pSphere).m_v3Pos.GetNorm();
            if (bSurface)
                EXPECT_NEAR(fDistance, 2.0f, 1e-5f);
            else
                EXPECT_LE(fDistance, 2.0f + 1e-5f);
        }
    // The speed's three components act along different directions: x along d itself, y along the
    // horizontal tangent, z along the vertical part of d. For d = (0.6, 0, 0.8) the second gives
    // (0.8, 0, -0.6), which is at right angles to d.
    struct xSSpeed
    {
        xCVec3 m_v3Speed;
        // The velocity from the direction d.
        xCVec3 (*m_pExpected)(xCVec3 const& d);
    } const aSpeeds[] = {
        {xCVec3(1, 0, 0), [](xCVec3 const& d) { return d; }},
        {xCVec3(0, 1, 0), [](xCVec3 const& d) { return xCVec3(d.m_fZ, 0.0f, -d.m_fX); }},
        {xCVec3(0, 0, 1), [](xCVec3 const& d) { return xCVec3(0.0f, d.m_fY, 0.0f); }},
    };
    for (xSSpeed const& s : aSpeeds)
    {
        auto* const pSphere = new xC3dParticleEmitterSphereSettings();
        pSphere->m_v3Speed = s.m_v3Speed;
        xCParticleTankSprite const& r = fEmitOne(pSphere);
        // The spawn position is used as d. The test sets neither radius nor surface flag here, so
        // this leans on the defaults of the sphere.
        xCVec3 const v3Expected = s.m_pExpected(r.m_v3Pos);
        EXPECT_NEAR((r.m_v3Speed - v3Expected).GetNorm(), 0.0f, 1e-5f);
    }

    // The corrolar cylinder: on the wall, within its height, vertical speed 2h.
    for (int i = 0; i < 30; ++i)
    {
        auto* const pCylinder = new xC3dParticleEmitterCylinderSettings();
        pCylinder->m_fRadius = 1.0f;
        pCylinder->m_fHeight = 4.0f;
        pCylinder->m_bCorrolarPosition = true;
        pCylinder->m_v3Speed = xCVec3(0, 0, 2);
        xCParticleTankSprite const& r = fEmitOne(pCylinder);
        EXPECT_NEAR(r.m_v3Pos.m_fX * r.m_v3Pos.m_fX + r.m_v3Pos.m_fZ * r.m_v3Pos.m_fZ, 1.0f, 1e-4f);
        EXPECT_LE(std::fabs(r.m_v3Pos.m_fY), 2.0f);
        // With h = y / 4 as the height's share, running from -0.5 to 0.5, a speed of 2 gives 2h =
        // y / 2. A particle at y = 1 rises at 0.5, and the ends at y = 2 and y = -2 reach the
        // limit of 1.
        EXPECT_NEAR(r.m_v3Speed.m_fY, r.m_v3Pos.m_fY / 2.0f, 1e-5f);
        EXPECT_LE(std::fabs(r.m_v3Speed.m_fY), 1.0f);
    }
}

// Both draws of a corrolar cylinder near 0: the direction is vertical.
TEST(xParticleEmitterShapeTest, ACorrolarCylinderWithBothDrawsAtZeroPointsUp)
{
    // The generator's step, run backwards to reach a state whose next two
    // draws are both within a hair of the middle.
    xUInt32 uInverse = 1;
    // Newton's step for the inverse of 214013 modulo 2^32, which exists because the number is odd;
    // unsigned wrapping does the modulo. The start value 1 is right in its two lowest bits, and
    // each step doubles the correct bits: 4, 8, 16, 32. Five steps are therefore enough.
    for (int i = 0; i < 5; ++i)
        uInverse *= 2u - 214013u * uInverse;
    xUInt32 uSeed = 0;
    bool bFound = false;
    // A draw is bits 16 to 30 of the state. With the upper half held at 16383 the first draw is in
    // the middle for every candidate, so the low 16 bits can be walked freely in search of a
    // fitting second one.
    for (xUInt32 uLow = 0; uLow < 65536 && !bFound; ++uLow)
    {
        xUInt32 const uFirst = (16383u << 16) | uLow;
        xUInt32 const uSecond = uFirst * 214013u + 2531011u;
        xUInt32 const uRaw = (uSecond >> 16) & 0x7FFF;
        // The middle of 0 to 32767 is 16383.5, so these eight values lie at most 3.5 from it,
        // about 0.0001 of the whole range.
        if (uRaw >= 16380 && uRaw <= 16387)
        {
            // Undoes one generator step, seed × 214013 + 2531011: the addend comes off first, then
            // the inverse cancels the factor. The first step from uSeed therefore lands on uFirst.
            uSeed = (uFirst - 2531011u) * uInverse;
            bFound = true;
        }
    }
    ASSERT_TRUE(bFound);
    xC3dParticleEmitterCylinderSettings oSetting;
    oSetting.m_bCorrolarPosition = true;
    oSetting.m_fHeight = 4.0f;
    xCRandom oRandom(uSeed);
    xCVec3 v3Position, v3Direction;
    oSetting.ComputeSpawnPosition(v3Position, v3Direction, oRandom);
    // Exact zeros are expected although the draws are merely close to the middle: the tiny
    // horizontal part is dropped, not scaled up to unit length.
    EXPECT_EQ(v3Direction.m_fX, 0.0f);
    EXPECT_EQ(v3Direction.m_fZ, 0.0f);
    EXPECT_EQ(v3Position, xCVec3(0.0f, v3Direction.m_fY * 4.0f, 0.0f));
}

TEST_F(xParticleEmitterTest, PointInterpolationSpreadsParticlesAlongTheMove)
{
    Attach();
    auto* const pPoint = new xC3dParticleEmitterPointSettings();
    pPoint->m_bInterpolateBetweenFrames = true;
    pPoint->m_fEmissionRate = 100.0f;
    m_oSetting.m_oEmitSettings.AddSetting(*pPoint);
    Bind();
    auto* const pEmitter = static_cast<xC3dParticleEmitterPoint*>(m_pObject->GrabEffect().m_oEmitters.GetRuntimes()[0]);
    // This frame gives the emitter its starting origin. The effect rests at 0, so there is no path
    // to spread along and the particles share one place.
    pEmitter->EmitIfNeeded(*m_pObject, Delta(1.0f / 30.0f));
    for (unsigned i = 0; i < m_pObject->GetLivingParticleCount(); ++i)
        EXPECT_EQ(m_pObject->GetParticle(i).m_v3Pos, xCVec3(0, 0, 0));
    EXPECT_EQ(pEmitter->m_v3PreviousOrigin, xCVec3(0, 0, 0));

    m_pObject->ClearParticles();
    xCMatrix4 oMoved;
    oMoved.SetTranslation(xCVec3(2, 0, 0));
    // Just the effect moves. The emitter is not bound again, so it still has the previous origin
    // and the carried wait of the first frame, and the spread depends on both.
    m_pObject->GrabEffect().SetTransform(oMoved);
    pEmitter->EmitIfNeeded(*m_pObject, Delta(1.0f / 30.0f));
    // Fractions 0.9, 1, 1, 1 after the carried wait: 2f behind (2, 0, 0).
    ASSERT_GE(m_pObject->GetLivingParticleCount(), 1u);
    // The distance behind the new origin. The old origin is 2 away, so a value above 0 and up to 2
    // puts the first particle on the path between the two.
    float const fFirst = 2.0f - m_pObject->GetParticle(0).m_v3Pos.m_fX;
    EXPECT_GT(fFirst, 0.0f);
    EXPECT_LE(fFirst, 2.0f);
    // The stored origin has moved on with the effect, so a further frame would spread from (2, 0,
    // 0).
    EXPECT_EQ(pEmitter->m_v3PreviousOrigin, xCVec3(2, 0, 0));
}

// Without the local transform, box, point and cylinder particles follow
// the node; the sphere's stay in the effect's frame.
TEST_F(xParticleEmitterTest, NodePlacementFollowsTheLocalTransformFlag)
{
    // The node stands at x = 10 while the shapes spawn at x = 0 in their own frame, so x alone
    // tells which frame a particle was placed in.
    m_pNode->SetTranslation(xCVec3(10, 0, 0));
    Attach();
    struct xSCase
    {
        char const* m_szName;
        // A function rather than an object: the settings list is cleared before each case, so
        // every run needs a setting of its own.
        xI3dParticleEmitterSetting* (*m_pMake)();
        bool m_bFollowsNode;
    } const aCases[] = {
        {"box", [] () -> xI3dParticleEmitterSetting* {
             auto* p = new xC3dParticleEmitterBoxSettings();
             p->m_oExtent = xCBox3(xCVec3(0, 0, 0), xCVec3(0, 0, 0));
             return p;
         }, true},
        {"point", [] () -> xI3dParticleEmitterSetting* { return new xC3dParticleEmitterPointSettings(); }, true},
        {"cylinder", [] () -> xI3dParticleEmitterSetting* {
             auto* p = new xC3dParticleEmitterCylinderSettings();
             p->m_fRadius = 0.0f;
             return p;
         }, true},
        {"sphere", [] () -> xI3dParticleEmitterSetting* {
             auto* p = new xC3dParticleEmitterSphereSettings();
             p->m_fRadius = 0.0f;
             return p;
         }, false},
    };
    for (xSCase const& c : aCases)
        for (bool const bLocal : {true, false})
        {
            m_oSetting.m_oEmitSettings.Clear();
            m_oSetting.m_oEmitSettings.AddSetting(*c.m_pMake());
            // The flag exists on the setting and on the object, and both get the value of the case
            // before the particle is emitted.
            m_oSetting.m_bUseLocalTransform = bLocal;
            Bind();
            m_pObject->ClearParticles();
            m_pObject->m_bUseLocalTransform = bLocal;
            auto* const pEmitter = static_cast<xI3dParticleEmitter*>(m_pObject->GrabEffect().m_oEmitters.GetRuntimes()[0]);
            pEmitter->Emit(*m_pObject, xI3dParticleEmitter::xSEmitLerp());
            float const fX = m_pObject->GetParticle(0).m_v3Pos.m_fX;
            // 10 is expected when the local transform is off and the shape follows the node; the
            // sphere stays at 0 in both modes.
            EXPECT_EQ(fX, !bLocal && c.m_bFollowsNode ? 10.0f : 0.0f) << c.m_szName << " local " << bLocal;
        }
}

// Each shape draws the particle icon at its centre under the matrix, then its
// extent, and the box and point an arrow along their speed when they have one.
TEST(xParticleEmitterDrawTest, EachShapeDrawsItsIconExtentAndSpeed)
{
    xStartReflectionForTests();
    xCMatrix4 m4At = xCMatrix4::Identity;
    m4At.SetTranslation(xCVec3(1.0f, 2.0f, 3.0f));
    xC3dParticleEmitterBoxSettings oBox;
    oBox.m_oExtent = xCBox3(xCVec3(-1.0f, -1.0f, -1.0f), xCVec3(1.0f, 1.0f, 1.0f));
    oBox.m_v3SpeedMean = xCVec3(0.0f, 2.0f, 0.0f);
    xC3dParticleEmitterBoxSettings oStillBox;
    oStillBox.m_oExtent = oBox.m_oExtent;
    xC3dParticleEmitterPointSettings oPoint;
    // The offset moves the point's centre under the matrix: (1, 2, 3) + (0, 0, 1) = (1, 2, 4),
    // where its icon is expected.
    oPoint.m_v3LocalOffset = xCVec3(0.0f, 0.0f, 1.0f);
    oPoint.m_fRandomRadius = 0.5f;
    oPoint.m_v3SpeedMean = xCVec3(3.0f, 0.0f, 0.0f);
    xC3dParticleEmitterSphereSettings oSphere;
    oSphere.m_fRadius = 2.0f;
    xC3dParticleEmitterSphereSettings oDot;
    oDot.m_fRadius = 0.0f;
    xC3dParticleEmitterCylinderSettings oCylinder;
    oCylinder.m_fRadius = 1.5f;
    oCylinder.m_fHeight = 2.0f;
    // The call names are compared as a list, so their order counts as well: icon, extent, then
    // arrow. A sphere of radius 0 has no extent to draw and keeps just its icon.
    struct
    {
        xI3dParticleEmitterSetting const* m_pSetting;
        xCVec3 m_v3Icon;
        std::vector<std::string> m_vCalls;
        char const* m_szWhat;
    } const aCases[] = {
        {&oBox, xCVec3(1.0f, 2.0f, 3.0f), {"DrawIconFile", "DrawOBox", "DrawArrow"}, "box"},
        {&oStillBox, xCVec3(1.0f, 2.0f, 3.0f), {"DrawIconFile", "DrawOBox"}, "box without speed"},
        {&oPoint, xCVec3(1.0f, 2.0f, 4.0f), {"DrawIconFile", "DrawSphereCircle", "DrawArrow"}, "point"},
        {&oSphere, xCVec3(1.0f, 2.0f, 3.0f), {"DrawIconFile", "DrawSphereCircle"}, "sphere"},
        {&oDot, xCVec3(1.0f, 2.0f, 3.0f), {"DrawIconFile"}, "sphere of radius 0"},
        {&oCylinder, xCVec3(1.0f, 2.0f, 3.0f), {"DrawIconFile", "DrawCylinder"}, "cylinder"},
    };
    xCDebugDrawInfo oInfo;
    oInfo.m_oDrawOpt = xCImDrawOpt(xColors::Orange);
    for (auto const& rCase : aCases)
    {
        xRenderTest::xCRecordingImRenderer oRenderer;
        rCase.m_pSetting->DebugDrawAt(m4At, oRenderer, oInfo);
        std::vector<std::string> vNames;
        for (xRenderTest::xSDrawCall const& rCall : oRenderer.m_aCalls)
            vNames.push_back(rCall.m_sName);
        // An ASSERT, because the checks that follow index the recorded calls.
        ASSERT_EQ(vNames, rCase.m_vCalls) << rCase.m_szWhat;
        xRenderTest::xSDrawCall const& rIcon = oRenderer.m_aCalls[0];
        EXPECT_EQ(rIcon.m_sText, std::string(xIcons::Particle.Sz())) << rCase.m_szWhat;
        xParticleTest::ExpectVec3(rIcon.GetPoint(0), rCase.m_v3Icon, rCase.m_szWhat);
        // Starts at 1 because the icon, call 0, is not held to the info's colour.
        for (size_t i = 1; i < oRenderer.m_aCalls.size(); ++i)
            EXPECT_TRUE(oRenderer.m_aCalls[i].m_oColor == xColors::Orange) << rCase.m_szWhat << " takes the info's options";
    }

    // The arrows go a unit along the speed from the centre; the extents keep their sizes.
    xRenderTest::xCRecordingImRenderer oBoxDrawn, oPointDrawn, oCylinderDrawn, oSphereDrawn;
    oBox.DebugDrawAt(m4At, oBoxDrawn, oInfo);
    // The speed (0, 2, 0) is brought to length 1 before it is drawn, so the tip is at (1, 2, 3) +
    // (0, 1, 0) and not two units up.
    xParticleTest::ExpectVec3(oBoxDrawn.m_aCalls[2].GetPoint(1), xCVec3(1.0f, 3.0f, 3.0f), "box arrow");
    EXPECT_FLOAT_EQ(oBoxDrawn.m_aCalls[2].m_afValues[6], 0.3f);
    oPoint.DebugDrawAt(m4At, oPointDrawn, oInfo);
    // Again a unit long in spite of the speed of 3: from the offset centre (1, 2, 4) to (2, 2, 4).
    xParticleTest::ExpectVec3(oPointDrawn.m_aCalls[2].GetPoint(1), xCVec3(2.0f, 2.0f, 4.0f), "point arrow");
    EXPECT_FLOAT_EQ(oPointDrawn.m_aCalls[1].m_afValues[3], 0.5f) << "the random radius";
    oSphere.DebugDrawAt(m4At, oSphereDrawn, oInfo);
    // The radius follows the three components of the centre, hence index 3.
    EXPECT_FLOAT_EQ(oSphereDrawn.m_aCalls[1].m_afValues[3], 2.0f);
    oCylinder.DebugDrawAt(m4At, oCylinderDrawn, oInfo);
    // The radius comes first, then the two ends of the height: 2 is split evenly about the centre
    // into 1 and -1.
    EXPECT_EQ(oCylinderDrawn.m_aCalls[1].m_afValues, (std::vector<float>{1.5f, 1.0f, -1.0f}));
}
