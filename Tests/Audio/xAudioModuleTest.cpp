// The silent switch, the voice language and the module's identity.
#include "Audio/xAudioTestSupport.h"

#include "Common/Audio/xNullAudioModule.h"
#include "Common/Audio/xSound.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Locale/xLocal.h"

namespace
{
class xCAudioModuleTest : public xCAudioTest
{
};

// A numeric "EnableSound" under "[Debug]" outranks the "-nosound" switch: 0 with the switch still
// gives sound, and 1 without it gives silence. When the key is absent, sits in another section or
// is not a number, the switch alone decides.
TEST_F(xCAudioModuleTest, TheSwitchAndTheDebugKeyDecideSilence)
{
    struct xSCase
    {
        char const* m_szIni;
        bool m_bSwitch;
        bool m_bSilent;
    };
    // "EnableSound" non-zero silences: kept as device settings rely on it.
    xSCase const aCases[] = {
        {"[Debug]\nEnableSound=0\n", true, false},
        {"[Debug]\nEnableSound=1\n", false, true},
        {"", true, true},
        {"[Other]\nEnableSound=0\n", true, true},
        {"[Debug]\nEnableSound=abc\n", true, true},
        {"[Debug]\nEnableSound=abc\n", false, false},
        {"", false, false},
    };
    for (xSCase const& oCase : aCases)
    {
        std::vector<char const*> vArguments;
        if (oCase.m_bSwitch)
            vArguments.push_back("-nosound");
        xCFModModule& rModule = Start(oCase.m_szIni, vArguments);
        EXPECT_EQ(rModule.IsSoundDisabled(), oCase.m_bSilent) << oCase.m_szIni << " switch " << oCase.m_bSwitch;
    }
}

TEST_F(xCAudioModuleTest, ASilentModuleAsksNothingOfTheLibraryForADuration)
{
    xCFModModule& rModule = Start("", {"-nosound"});
    std::string const sPath = MakeWav("one.wav", 1.0);
    xCSound oSound;
    // Silent loads succeed without creating anything.
    EXPECT_TRUE(rModule._LoadSound(oSound, xCTStr<char>(sPath)));
    EXPECT_EQ(oSound.GetBackEndHandle(), nullptr);
    // The file lasts 1.0 second, yet the answer is 0 because no back-end sound exists to ask. The
    // open count below confirms that the file was not even opened.
    EXPECT_EQ(rModule.ComputeSoundSecondsDuration(oSound), 0.0f);
    EXPECT_EQ(xHost::GetFModFileCounts().m_uOpens, 0u);
}

TEST_F(xCAudioModuleTest, TheModulesAreRegisteredUnderTheirIds)
{
    struct xSCase
    {
        xIMetaClass const* m_pMeta;
        xUInt32 m_u32Id;
    };
    xSCase const aCases[] = {{xCTRegisterClass<xIAudioModule>::MetaClass(), 0x161D},
                             {xCTRegisterClass<xCNullAudioModule>::MetaClass(), 0x1615},
                             {xCTRegisterClass<xCFModModule>::MetaClass(), 0x161F},
                             {xCTRegisterClass<xCSound>::MetaClass(), 0x1626},
                             {xCTRegisterClass<xCMusic>::MetaClass(), 0x1622}};
    for (xSCase const& oCase : aCases)
    {
        // Stops before the null pointer would be dereferenced for its id.
        ASSERT_NE(oCase.m_pMeta, nullptr);
        EXPECT_EQ(oCase.m_pMeta->GetId(), oCase.m_u32Id);
    }
    // Making the module also publishes it as the audio singleton, which the next check relies on.
    xCFModModule& rModule = Make();
    EXPECT_EQ(xIAudioModule::GetInstance(), &rModule);
    EXPECT_STREQ(rModule.GetName().Sz(), "FMOD audio module");
    EXPECT_EQ(rModule.GetClassId(), 0x161Fu);
    xCNullAudioModule oNull;
    EXPECT_STREQ(oNull.GetName().Sz(), "xCNullAudioModule");
    // The null module keeps stored values as they were.
    oNull.SetGlobalSoundVolume(0.25f);
    oNull.Set3dListenner(xCVec3(1, 2, 3), xCVec3::UnitZ, xCVec3::UnitY, xCVec3::Null);
    // Still 1 although 0.25 was just set; the listener position likewise stays at 0 rather than 1.
    EXPECT_EQ(oNull.GetGlobalSoundVolume(), 1.0f);
    EXPECT_EQ(oNull.GetListenerPos().m_fX, 0.0f);
    // A default-built record holds all bits set in these totals, so it can be told apart from a
    // measured 0.
    xCAudioMemoryStats const oStats;
    EXPECT_EQ(oStats.m_u32CurrentAlloced, 0xFFFFFFFFu);
    EXPECT_EQ(oStats.m_u32SoundTotal, 0xFFFFFFFFu);
}

TEST_F(xCAudioModuleTest, OnlyAListedOtherLanguageIsTakenAndTheEventSystemFollowsTheModule)
{
    xCFModModule& rModule = Start("", {}, true);
    ASSERT_NE(rModule.GetEventSystem(), nullptr);
    // The starting language is recorded instead of assumed, so the first check holds whichever one
    // the module begins with.
    xSLanguage::EType const eStart = rModule.GetLanguage();
    // A language has to be in this list before SetLanguage accepts it; German is left out on
    // purpose for the next step.
    rModule.GrabLanguages().AddCopy(xSLanguage::eFrench);
    std::string const sStartSymbol = xHost::GetFModLanguage();

    // Unlisted: nothing changes, the event system neither.
    rModule.SetLanguage(xSLanguage::eGerman);
    EXPECT_EQ(rModule.GetLanguage(), eStart);
    EXPECT_EQ(xHost::GetFModLanguage(), sStartSymbol);

    rModule.SetLanguage(xSLanguage::eFrench);
    EXPECT_EQ(rModule.GetLanguage(), xSLanguage::eFrench);
    EXPECT_EQ(xHost::GetFModLanguage(), "FR");
    // The current one changes nothing.
    rModule.SetLanguage(xSLanguage::eFrench);
    EXPECT_EQ(xHost::GetFModLanguage(), "FR");

    // A system change from a language other than the module's is not followed.
    rModule.GrabLanguages().AddCopy(xSLanguage::eSpanish);
    // Spanish is listed by now, so only the "from" language can block the change. The module
    // speaks French: a change from German is ignored, while the same change from French moves both
    // the module and the event system to Spanish.
    rModule._OnSystemLanguageChanged("system"_xs, xSLanguage::eGerman, xSLanguage::eSpanish);
    EXPECT_EQ(rModule.GetLanguage(), xSLanguage::eFrench);
    rModule._OnSystemLanguageChanged("system"_xs, xSLanguage::eFrench, xSLanguage::eSpanish);
    EXPECT_EQ(rModule.GetLanguage(), xSLanguage::eSpanish);
    EXPECT_EQ(xHost::GetFModLanguage(), "ES");
}
} // namespace
