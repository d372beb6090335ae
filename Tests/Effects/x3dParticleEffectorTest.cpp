// Particle effector settings and runtimes: the active flag reaches the
// runtime and the group, the margin passes through, the random generator
// falls back to the shared one.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Effects/Effectors/Look/x3dParticleEffectorFadeNearCam.h"
#include "Common/Effects/Effectors/Look/x3dParticleEffectorFadeNearCamSettings.h"
#include "Common/Game/Framework/xRsSettingsListener.h"
#include "Common/Kernel/Values/xRandom.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

namespace
{
// Checks a fade effector from both of its halves: the settings, which report edits to a listener
// and name their runtime's class, and the runtime, which takes its active state from those
// settings. Runtimes and clones are made through reflection, so the tests that need it start it
// first and give each such object back to its class for destruction. The listener owns nothing and
// keeps only a count and the last address.
class xCCountingListener : public xIRsSettingsListener
{
public:
    void DeleteSetting(xIRsSettings&) override {}
    void CloneSetting(xIRsSettings&) override {}
    void SettingValueModified(xIRsSettings& settings) override
    {
        ++m_uCount;
        m_pLast = &settings;
    }
    unsigned m_uCount = 0;
    xIRsSettings* m_pLast = nullptr;
};
} // namespace

TEST(x3dParticleEffectorTest, SettingsMakeTheirRuntimeWhichMirrorsTheActiveFlag)
{
    xStartReflectionForTests();
    xC3dParticleEffectorFadeNearCamSettings oSettings;
    xCCountingListener oListener;
    oSettings.SetListener(&oListener);
    oSettings.UiSetActive(false);
    EXPECT_EQ(oListener.m_uCount, 1u);
    EXPECT_EQ(oListener.m_pLast, &oSettings);

    xIMetaClass* const pRuntimeClass = oSettings.GetRuntimeClass();
    ASSERT_NE(pRuntimeClass, nullptr);
    auto* const pRuntime = static_cast<xC3dParticleEffectorFadeNearCam*>(pRuntimeClass->CreateObject());
    ASSERT_NE(pRuntime, nullptr);
    EXPECT_EQ(pRuntime->GetClassId(), 0x0C16074Cu);
    EXPECT_TRUE(pRuntime->IsActive());
    // The runtime starts active and turns inactive only here, so the two expectations around this
    // call show that the flag came from the settings.
    pRuntime->SetSettings(oSettings);
    EXPECT_FALSE(pRuntime->IsActive());
    pRuntimeClass->DestroyObject(pRuntime);
}

TEST(x3dParticleEffectorTest, MarginPassesThroughAndIntervalIsStored)
{
    xStartReflectionForTests();
    xC3dParticleEffectorFadeNearCamSettings oSettings;
    EXPECT_EQ(oSettings.ModifyParticlesHalfSizeMargin(0.75f), 0.75f);
    EXPECT_EQ(oSettings.m_oFadeInterval.GetMin(), 1.0f);
    EXPECT_EQ(oSettings.m_oFadeInterval.GetMax(), 3.0f);

    oSettings.m_bActive = false;
    // The interval leaves its default of 1 to 3 before the cloning, so a maximum of 8 in the copy
    // can only have come through the stored form.
    oSettings.m_oFadeInterval = xCFloatInterval(2.0f, 8.0f);
    xISerializable* pCopy = nullptr;
    ASSERT_TRUE(xISerializable::CloneObject(oSettings, pCopy));
    auto const* const pRead = dynamic_cast<xC3dParticleEffectorFadeNearCamSettings const*>(pCopy);
    ASSERT_NE(pRead, nullptr);
    EXPECT_FALSE(pRead->m_bActive);
    EXPECT_EQ(pRead->m_oFadeInterval.GetMax(), 8.0f);
    pCopy->GetMetaClass()->DestroyObject(pCopy);
}

TEST(x3dParticleEffectorTest, NullRandomGivesBackTheSharedGenerator)
{
    xC3dParticleEffectorFadeNearCam oFirst;
    xC3dParticleEffectorFadeNearCam oSecond;
    xCRandom* const pShared = oFirst.GetRandom();
    ASSERT_NE(pShared, nullptr);
    EXPECT_EQ(oSecond.GetRandom(), pShared);
    xCRandom oOwn(7);
    oFirst.SetRandom(&oOwn);
    EXPECT_EQ(oFirst.GetRandom(), &oOwn);
    // The null also detaches oOwn, which is declared after oFirst and so destroyed before it.
    oFirst.SetRandom(nullptr);
    EXPECT_EQ(oFirst.GetRandom(), pShared);
}
