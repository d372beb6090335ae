// The particle tank: deaths in a compact tank, the ageing threshold, growth,
// the change counter, and its stored form in both formats, with the bounds
// that keep a damaged tank from taking memory.
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Render/Geometry/xParticleTank.h"
#include "Tests/Effects/xParticleTestFixture.h"
#include "Tests/Support/xTestRecordSerializer.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

namespace
{
// The seeded tank the stored-form tests share: 3 living particles in 10 slots.
void FillSeededTank(xCParticleTank& tank)
{
    xCRandom oRandom(42);
    for (unsigned i = 0; i < 10; ++i)
    {
        unsigned const u = tank.RequestParticle(xCVec3(oRandom.GetUnit(), oRandom.GetUnit(), float(i)), 0.5f);
        xCParticleTankSprite& r = tank.GrabParticles()[u];
        r.m_v3Speed = xCVec3(oRandom.GetUnit(), 1.0f, 0.0f);
        r.m_fLife = 1.0f + oRandom.GetUnit();
        r.m_fLifeTime = 2.0f;
        r.m_cColor = xCColor(oRandom.GetUnit(), 0.5f, 0.25f, 1.0f);
        r.m_fRotSpeed = 0.5f;
        r.m_fSubImage = 3.0f;
    }
    for (unsigned i = 0; i < 7; ++i)
        tank.KillParticle(tank.m_uLivingCount - 1);
    tank.m_fMaxParticleSize = 0.25f;
    tank.m_iRebuildMode = xCParticleTank::eRebuildOnChange;
}
} // namespace

TEST(xParticleTankTest, AParticleThatDiesIsReplacedByTheLastLivingOne)
{
    xCParticleTank oTank;
    for (unsigned i = 0; i < 5; ++i)
    {
        unsigned const u = oTank.RequestParticle(xCVec3(float(i), 0.0f, 0.0f), 0.5f);
        oTank.GrabParticles()[u].m_fLife = i == 1 ? 0.01f : 1.0f;
    }
    xSTime oTime;
    oTime.Increment(0.05f);
    oTank.UpdateParticlePositionAndLife(oTime);
    ASSERT_EQ(oTank.m_uLivingCount, 4u);
    EXPECT_EQ(oTank.GetParticles()[1].m_v3Pos, xCVec3(4.0f, 0.0f, 0.0f));
    EXPECT_EQ(oTank.GetParticles()[4].m_fLife, 0.0f);
}

TEST(xParticleTankTest, AParticleDiesWhenItsLifeIsWithinTheStepAndATenthOfAMillisecond)
{
    struct xSCase
    {
        float m_fLife;
        unsigned m_uLiving;
        float m_fLeft;
    } const aCases[] = {{0.05f, 0u, 0.0f}, {0.0502f, 1u, 0.0002f}};
    for (xSCase const& c : aCases)
    {
        xCParticleTank oTank;
        unsigned const uIndex = oTank.RequestParticle(xCVec3(0, 0, 0), 1.0f);
        oTank.GrabParticles()[uIndex].m_fLife = c.m_fLife;
        xSTime oTime;
        oTime.Increment(0.05f);
        oTank.UpdateParticlePositionAndLife(oTime);
        EXPECT_EQ(oTank.m_uLivingCount, c.m_uLiving) << c.m_fLife;
        if (c.m_uLiving)
        {
            EXPECT_NEAR(oTank.GetParticles()[0].m_fLife, c.m_fLeft, 1e-6f);
        }
    }
}

TEST(xParticleTankTest, AFullTankGrowsAndTheCounterSkipsMinusOne)
{
    xCParticleTank oTank;
    for (unsigned i = 0; i < 8; ++i)
        oTank.RequestParticle();
    EXPECT_EQ(oTank.RequestParticle(), 8u);
    EXPECT_EQ(oTank.m_vParticles.GetCapacity(), 16u);

    oTank.m_iChangeCount = -2;
    oTank.DemandReInstantiation();
    EXPECT_EQ(oTank.m_iChangeCount, 0);
}

// A sparse tank whose count says a slot is free although every slot lives
// gets a new slot rather than overwriting a living particle.
TEST(xParticleTankTest, ASparseTankWithoutAFreeSlotAppendsOne)
{
    xCParticleTank oTank;
    oTank.m_iCompact = 0;
    for (unsigned i = 0; i < 3; ++i)
        oTank.RequestParticle();
    oTank.m_uLivingCount = 2;
    EXPECT_EQ(oTank.RequestParticle(), 3u);
    for (unsigned i = 0; i < 4; ++i)
        EXPECT_GT(oTank.GetParticles()[i].m_fLife, 0.0f) << i;
}

TEST(xParticleTankTest, ATankSavedWithThreeOfTenLivingLoadsTenSlotsInBothFormats)
{
    xStartReflectionForTests();
    xCTResourcePtr<xCParticleTank> pTank = xCParticleTank::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
    ASSERT_FALSE(pTank.IsNull());
    FillSeededTank(*pTank);
    ASSERT_EQ(pTank->GetSlotCount(), 10u);
    xCParticleTank oReference;
    oReference.m_vParticles = pTank->m_vParticles;
    oReference.m_uLivingCount = 3;
    oReference.m_fMaxParticleSize = 0.25f;
    oReference._ComputeParticlesBounds();
    xCBox3 const oExpectedBounds = oReference.GetBBox();
    xSTestRoundTrip const oCopies = xTestRoundTrip(*pTank);
    ASSERT_TRUE(oCopies.m_bText);
    ASSERT_TRUE(oCopies.m_bBinary);
    for (xISerializable* pCopy : {oCopies.m_pFromText, oCopies.m_pFromBinary})
    {
        auto const* const pRead = dynamic_cast<xCParticleTank const*>(pCopy);
        ASSERT_NE(pRead, nullptr);
        EXPECT_EQ(pRead->GetSlotCount(), 10u);
        EXPECT_EQ(pRead->m_uLivingCount, 3u);
        EXPECT_EQ(xParticleTest::DumpTank(*pRead), xParticleTest::DumpTank(*pTank));
        EXPECT_EQ(pRead->GetParticles()[3].m_fLife, -1.0f);
        EXPECT_EQ(pRead->m_iRebuildMode, xCParticleTank::eRebuildOnChange);
        // The bounds are rebuilt from the three positions and the margin.
        EXPECT_EQ(pRead->GetBBox(), oExpectedBounds);
    }
    xTestDestroyObjects({oCopies.m_pFromText, oCopies.m_pFromBinary});
}

// Damaged counts: too many slots, or more living particles than records.
TEST(xParticleTankTest, ADamagedTankIsRefusedWithoutMakingItsSlots)
{
    struct xSCase
    {
        char const* m_szName;
        unsigned m_uSlots;
        unsigned m_uLiving;
    } const aCases[] = {
        {"slots beyond the bound", xCParticleTank::c_uMaxParticles + 1, 0},
        {"living beyond the bound", 0, 0xFFFFFFFFu},
        {"living beyond the records", 4, 3},
    };
    for (xSCase const& c : aCases)
    {
        xCTestRecordSerializer oLoader(false);
        oLoader.AddUInt(0);
        oLoader.AddUInt(0);
        oLoader.AddFloat(0.5f);
        oLoader.AddInt(0);
        oLoader.AddInt(1);
        oLoader.AddUInt(c.m_uSlots);
        oLoader.AddUInt(c.m_uLiving);
        // One record's first field only.
        oLoader.AddUInt(0);
        xCParticleTank oTank;
        EXPECT_FALSE(oTank.Serialize(oLoader)) << c.m_szName;
        EXPECT_LE(oTank.m_vParticles.GetCapacity(), 16u) << c.m_szName;
    }
}

// A sparse tank whose count says more than its slots' lives: the stored
// count is that of the records written, so the form loads again.
TEST(xParticleTankTest, ASparseTankSavesTheCountOfTheRecordsItWrites)
{
    xStartReflectionForTests();
    xCTResourcePtr<xCParticleTank> pTank = xCParticleTank::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
    pTank->m_iCompact = 0;
    for (unsigned i = 0; i < 3; ++i)
        pTank->RequestParticle(xCVec3(float(i), 0.0f, 0.0f), 0.5f);
    pTank->GrabParticles()[1].m_fLife = 0.0f;
    xSTestRoundTrip const oCopies = xTestRoundTrip(*pTank);
    ASSERT_TRUE(oCopies.m_bBinary);
    auto const* const pRead = dynamic_cast<xCParticleTank const*>(oCopies.m_pFromBinary);
    ASSERT_NE(pRead, nullptr);
    EXPECT_EQ(pRead->m_uLivingCount, 2u);
    EXPECT_EQ(pRead->GetParticles()[1].m_v3Pos, xCVec3(2.0f, 0.0f, 0.0f));
    xTestDestroyObjects({oCopies.m_pFromText, oCopies.m_pFromBinary});
}
