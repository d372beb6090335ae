// Damaged stored forms of the particle classes load to a defined result,
// and what a damaged file can ask of the runtime (bursts, rates, lives) is
// held within bounds.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Effects/Emitters/x3dParticleEmitterBox.h"
#include "Common/Effects/Emitters/x3dParticleEmitterCylinder.h"
#include "Common/Effects/Emitters/x3dParticleEmitterPoint.h"
#include "Common/Effects/Emitters/x3dParticleEmitterSphere.h"
#include "Common/Effects/Renderers/x3dBillboardParticleRenderer.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Tests/Effects/xParticleTestFixture.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string SaveBinary(xISerializable& object)
{
    xCMemoryBinaryStream oStream;
    EXPECT_TRUE(xISerializable::SaveContentToBinaryStream(object, oStream));
    return std::string(reinterpret_cast<char const*>(oStream.GetContent().GetData()), oStream.GetContent().GetCount());
}

// Loads the bytes into a new object of the class, then destroys it.
void LoadInto(xIMetaClass& metaClass, std::string const& bytes)
{
    auto* const pObject = static_cast<xISerializable*>(metaClass.CreateObject());
    ASSERT_NE(pObject, nullptr);
    xCMemoryBinaryStream oStream;
    if (!bytes.empty())
        oStream.Write(bytes.data(), unsigned(bytes.size()));
    oStream.SeekToBeginning();
    xISerializable::LoadContentFromBinaryStream(*pObject, oStream);
    metaClass.DestroyObject(pObject);
}
} // namespace

// Every cut and every byte with two bits flipped, for an effect holding each kind.
TEST(xParticleDamagedFormsTest, EveryCutAndEveryBadByteLoadsWithoutHarm)
{
    xStartReflectionForTests();
    xCLogCapture oQuiet;
    xC3dParticleEffectSetting oEffect;
    // No material reference: each load would look for it in the archives.
    oEffect.m_oEmitSettings.AddSetting(*new xC3dParticleEmitterPointSettings());
    oEffect.m_oRenderSettings.AddSetting(*new xI3dBillboardParticleRendererSettings());
    oEffect.m_oEmitSettings.AddSetting(*new xC3dParticleEmitterBoxSettings());
    oEffect.m_oEmitSettings.AddSetting(*new xC3dParticleEmitterSphereSettings());
    oEffect.m_oEmitSettings.AddSetting(*new xC3dParticleEmitterCylinderSettings());
    oEffect.m_bPreWarm = true;
    xCParticleTank oTank;
    for (int i = 0; i < 3; ++i)
        oTank.RequestParticle(xCVec3(float(i), 0.0f, 0.0f), 0.5f);
    for (xISerializable* pObject : {static_cast<xISerializable*>(&oEffect), static_cast<xISerializable*>(&oTank)})
    {
        xIMetaClass& rClass = *pObject->GetMetaClass();
        std::string const sBytes = SaveBinary(*pObject);
        ASSERT_FALSE(sBytes.empty());
        for (size_t uLength = 0; uLength < sBytes.size(); ++uLength)
            LoadInto(rClass, sBytes.substr(0, uLength));
        for (size_t i = 0; i < sBytes.size(); ++i)
        {
            std::string sBad = sBytes;
            sBad[i] = char(sBad[i] ^ 0x41);
            LoadInto(rClass, sBad);
        }
    }
}

using xParticleBoundsTest = xParticleTest::xCEmitterFixture;

// A burst, a rate or a life out of a damaged file: held, not obeyed.
TEST_F(xParticleBoundsTest, BurstsRatesAndPreWarmsAreHeldWithinTheirBounds)
{
    Attach();
    xCLogCapture oQuiet;
    struct xSCase
    {
        char const* m_szName;
        xUInt32 m_uBurst;
        float m_fRate;
        float m_fLife;
        bool m_bPreWarm;
        unsigned m_uMaxParticles;
        unsigned m_uMaxRounds;
    } const aCases[] = {
        {"burst", 0xFFFFFFF0u, 0.0f, 1.0f, false, xI3dParticleEmitter::c_uMaxEmitPerFrame, 0},
        {"rate", 0, 1e9f, 1.0f, false, xI3dParticleEmitter::c_uMaxEmitPerFrame, 0},
        {"pre-warm life", 0, 0.5f, 1e30f, true, xCParticleTank::c_uMaxParticles,
         xC3dParticleEffect::c_uMaxPreWarmRounds},
    };
    for (xSCase const& c : aCases)
    {
        m_oSetting.m_oEmitSettings.Clear();
        auto* const pBox = new xC3dParticleEmitterBoxSettings();
        pBox->m_uEmissionBurst = c.m_uBurst;
        pBox->m_fEmissionRate = c.m_fRate;
        pBox->m_oLifeTime = xCFloatInterval(c.m_fLife, c.m_fLife);
        m_oSetting.m_oEmitSettings.AddSetting(*pBox);
        m_oSetting.m_bPreWarm = c.m_bPreWarm;
        Bind();
        m_pObject->ClearParticles();
        m_pObject->SetAllowAutoEmit(true);
        m_pObject->StartEmit(m_oTime);
        xSTime oStep;
        oStep.m_fDelta = 1.0f / 30.0f;
        if (!c.m_bPreWarm)
            m_pObject->AutoEmit(oStep);
        EXPECT_LE(m_pObject->GetLivingParticleCount(), c.m_uMaxParticles) << c.m_szName;
        EXPECT_GT(m_pObject->GetLivingParticleCount(), 0u) << c.m_szName;
        EXPECT_LE(m_pObject->GetEffect().GetLastPreWarmRounds(), c.m_uMaxRounds) << c.m_szName;
        m_pObject->StopAutoEmit(true);
    }
}

// A damaged count of wrong entries: each dropped, a few lines of log.
TEST(xParticleDamagedFormsTest, AGroupOfManyWrongEntriesDropsThemWithABoundedLog)
{
    xStartReflectionForTests();
    xCTestRecordSerializer oLoader(false);
    constexpr unsigned c_uEntries = 100000;
    oLoader.AddUInt(c_uEntries);
    for (unsigned i = 0; i < c_uEntries; ++i)
        oLoader.AddPointer(nullptr);
    xCLogCapture oLog;
    xCParticleEmittersSettings oGroup;
    EXPECT_FALSE(oGroup.Serialize(oLoader));
    EXPECT_TRUE(oGroup.GetSettings().IsEmpty());
    EXPECT_LE(oLog.GetLines().size(), 9u);
}
