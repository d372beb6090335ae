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

#include <cmath>
#include <cstring>
#include <vector>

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

// The compact step as a walk from the last slot that drops each dead
// particle as it meets it: what every step of the tank must leave.
void AgeFromTheLast(std::vector<xCParticleTankSprite>& slots, unsigned& living, xCBox3& bounds, float delta)
{
    float afMin[3] = {xCBox3::Inverted.m_v3Min.m_fX, xCBox3::Inverted.m_v3Min.m_fY, xCBox3::Inverted.m_v3Min.m_fZ};
    float afMax[3] = {xCBox3::Inverted.m_v3Max.m_fX, xCBox3::Inverted.m_v3Max.m_fY, xCBox3::Inverted.m_v3Max.m_fZ};
    for (unsigned i = living; i-- > 0;)
    {
        xCParticleTankSprite& p = slots[i];
        if (p.m_fLife <= delta + 0.0001f)
        {
            --living;
            p = slots[living];
            slots[living].m_fLife = 0.0f;
            continue;
        }
        p.m_fLife -= delta;
        p.m_fRotAngle += delta * p.m_fRotSpeed;
        p.m_v3Pos = p.m_v3Pos + p.m_v3Speed * delta;
        float const afP[3] = {p.m_v3Pos.m_fX, p.m_v3Pos.m_fY, p.m_v3Pos.m_fZ};
        for (int c = 0; c < 3; ++c)
        {
            afMin[c] = afP[c] < afMin[c] ? afP[c] : afMin[c];
            afMax[c] = afP[c] > afMax[c] ? afP[c] : afMax[c];
        }
    }
    bounds = xCBox3(xCVec3(afMin[0], afMin[1], afMin[2]), xCVec3(afMax[0], afMax[1], afMax[2]));
}

bool SameBits(xCBox3 const& a, xCBox3 const& b)
{
    return std::memcmp(&a.m_v3Min, &b.m_v3Min, sizeof(xCVec3)) == 0 &&
           std::memcmp(&a.m_v3Max, &b.m_v3Max, sizeof(xCVec3)) == 0;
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

// Step after step, the compact tank leaves every slot (the dead ones past the
// count too), the count and the bounds bit for bit as the walk from the last
// does: deaths at the first and last slots,
// a run of them at the end, all at once, positions tied at +0 and -0 on the
// bounds, and NaN positions that the bounds pass over.
TEST(xParticleTankTest, TheCompactStepLeavesTheSlotsAndBoundsOfTheWalkFromTheLast)
{
    float const fDelta = 0.05f;
    struct xSCase
    {
        char const* m_szName;
        // The step in which the particle at the index dies (0: it outlives the steps).
        unsigned (*m_pDeathStep)(unsigned index, xCRandom& random);
        // Where the particle starts and how it moves.
        void (*m_pPlace)(xCParticleTankSprite& particle, unsigned index, xCRandom& random);
    };
    auto const fScatter = [](xCParticleTankSprite& p, unsigned, xCRandom& r)
    {
        p.m_v3Pos = xCVec3(r.GetUnit() * 4.0f - 2.0f, r.GetUnit(), r.GetUnit() - 1.0f);
        p.m_v3Speed = xCVec3(r.GetUnit() - 0.5f, 1.0f, r.GetUnit());
        p.m_fRotSpeed = r.GetUnit();
    };
    xSCase const aCases[] = {
        {"scattered deaths, the first and last slots among them",
         [](unsigned i, xCRandom& r) { return i == 0 || i == 39 || r.GetInt(3) == 0 ? 1u + unsigned(r.GetInt(5)) : 0u; },
         fScatter},
        {"a run at the end dies with the ones it would replace",
         [](unsigned i, xCRandom&) { return i >= 30 || i % 7 == 3 ? 2u : 0u; }, fScatter},
        {"all at once in the second step", [](unsigned, xCRandom&) { return 2u; }, fScatter},
        {"all at once in the third step", [](unsigned, xCRandom&) { return 3u; }, fScatter},
        {"ties at +0 and -0 on the bounds",
         [](unsigned i, xCRandom&) { return i % 5 == 1 ? 1u + i % 4 : 0u; },
         [](xCParticleTankSprite& p, unsigned i, xCRandom&)
         {
             float const fZero = i % 2 ? -0.0f : 0.0f;
             p.m_v3Pos = xCVec3(fZero, fZero, float(i));
             p.m_v3Speed = xCVec3(fZero, fZero, i % 3 ? 1.0f : -1.0f);
         }},
        {"NaN positions",
         [](unsigned i, xCRandom&) { return i % 6 == 2 ? 2u : 0u; },
         [](xCParticleTankSprite& p, unsigned i, xCRandom& r)
         {
             p.m_v3Pos = xCVec3(i % 4 == 0 ? std::nanf("") : r.GetUnit(), float(i), r.GetUnit());
             p.m_v3Speed = xCVec3(1.0f, i % 9 == 0 ? std::nanf("") : 0.5f, 0.0f);
         }},
    };
    // The margin's sign decides which side of the bounds keeps the sign of a zero.
    for (float const fMargin : {0.0f, -0.0f})
    for (xSCase const& c : aCases)
    {
        xCRandom oRandom(7);
        xCParticleTank oTank;
        oTank.m_fMaxParticleSize = fMargin;
        for (unsigned i = 0; i < 40; ++i)
        {
            unsigned const uIndex = oTank.RequestParticle();
            xCParticleTankSprite& p = oTank.GrabParticles()[uIndex];
            p.m_uRandom = i;
            c.m_pPlace(p, i, oRandom);
            unsigned const uStep = c.m_pDeathStep(i, oRandom);
            p.m_fLife = uStep ? (float(uStep) - 0.5f) * fDelta : 100.0f;
        }
        std::vector<xCParticleTankSprite> vExpected(oTank.GetParticles(), oTank.GetParticles() + oTank.GetSlotCount());
        unsigned uLiving = oTank.m_uLivingCount;
        xSTime oTime;
        oTime.Increment(fDelta);
        for (int iStep = 1; iStep <= 7 && uLiving != 0; ++iStep)
        {
            xCBox3 oExpectedBounds;
            AgeFromTheLast(vExpected, uLiving, oExpectedBounds, fDelta);
            oExpectedBounds.m_v3Min = oExpectedBounds.m_v3Min - xCVec3(fMargin, fMargin, fMargin);
            oExpectedBounds.m_v3Max = oExpectedBounds.m_v3Max + xCVec3(fMargin, fMargin, fMargin);
            oTank.UpdateParticlePositionAndLife(oTime);
            ASSERT_EQ(oTank.m_uLivingCount, uLiving) << c.m_szName << ", step " << iStep;
            EXPECT_EQ(std::memcmp(oTank.GetParticles(), vExpected.data(), vExpected.size() * sizeof(xCParticleTankSprite)),
                      0)
                << c.m_szName << ", step " << iStep;
            if (uLiving != 0)
                EXPECT_TRUE(SameBits(oTank.GetBBox(), oExpectedBounds)) << c.m_szName << ", step " << iStep;
            else
                EXPECT_TRUE(SameBits(oTank.GetBBox(), xCBox3::Inverted)) << c.m_szName;
        }
    }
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
