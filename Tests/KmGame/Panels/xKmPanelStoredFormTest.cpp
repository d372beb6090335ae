// The panel's and the page's stored forms: every older minor with the
// upgrades it takes for each legacy layout, the page's minors, the club text
// each edition shows, the binary round trip and every read cut short.
#include "Common/Basis/Serialization/xClassInfo.h"
#include "Game/Settings/xKmSku.h"
#include "Tests/KmGame/Panels/xKmPanelTestSupport.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <fstream>
#include <iterator>
#include <string>

namespace
{
class xCKmPanelStoredFormTest : public xCKmPanelTest
{
protected:
    static xCResourceRef Project() { return xCResourceRef("Sound"_xs, "Panel.fev"_xs, nullptr); }
    // Every setting away from its default.
    static void Fill(xCKmPanelGo& panel, char const* layout)
    {
        panel.m_rrLayout = layout[0] ? Layout(layout) : xCResourceRef();
        panel.m_fPanelFadeInDuration = 0.25f;
        panel.m_fTextFadeDuration = 0.4f;
        panel.m_oShowSound.SetProjectRefAndEventName(Project(), "Km/Show"_xs);
        panel.m_bShowAtStart = true;
        panel.m_bShowOnlyOnce = true;
        panel.m_fPanelFadeOutDuration = 0.75f;
        panel.m_oTitle.Set(Texts(), "TITLE"_xs);
        panel.m_bLockHeroInput = false;
        panel.m_bShowWithoutSubtitles = false;
        panel.m_pSoundMix.SetTargetName("scene:StoredMix"_xs);
        panel.m_oEveryEntrySound.SetProjectRefAndEventName(Project(), "Km/Page"_xs);
        panel.m_bRemoveOtherDisplays = false;
        panel.m_fUnveilSpeed = 7.0f;
        panel.m_bUnveil = true;
        panel.m_oHideSound.SetProjectRefAndEventName(Project(), "Km/Hide"_xs);
        panel.m_bVisibleOnReload = true;
        panel.m_bDisableRootMotion = true;
    }
};
} // namespace

TEST_F(xCKmPanelStoredFormTest, EveryOlderMinorReadsItsOwnFieldsAndTakesTheLegacyUpgrades)
{
    for (char const* szLayout : {"Hud/Encart.level.xt", "Hud/SubtitleEncart.level.xt", "Hud/ReadBook.level.xt", ""})
        for (unsigned uMinor = 4; uMinor <= xCKmPanelGo::c_uCurrentMinor; ++uMinor)
        {
            SCOPED_TRACE(std::string(szLayout) + " minor " + std::to_string(uMinor));
            std::string const sLayout(szLayout);
            bool const bEncart = sLayout == "Hud/Encart.level.xt";
            bool const bSubtitle = sLayout == "Hud/SubtitleEncart.level.xt";
            xCKmPanelGo oSource;
            Fill(oSource, szLayout);
            xCTestRecordSerializer oData(true);
            ASSERT_TRUE(oSource.SaveAtMinor(oData, uMinor));
            oData.StartLoading();
            xTestLoadEveryClassWithOneAtMinor(oData, xCKmPanelGo::c_u32MetaClassId, uMinor);
            xCKmPanelGo oRead;
            ASSERT_TRUE(oRead.Serialize(oData));
            // The dropped flags of minors 5 to 8 and 10 keep every later field in place.
            EXPECT_TRUE(oData.IsAtEnd());
            EXPECT_FLOAT_EQ(oRead.m_fTextFadeDuration, 0.4f);
            EXPECT_EQ(oRead.m_bLockHeroInput, uMinor < 5);
            EXPECT_EQ(oRead.m_bShowWithoutSubtitles, uMinor < 6);
            bool const bRemoveDefault = !(bSubtitle || sLayout.empty());
            EXPECT_EQ(oRead.m_bRemoveOtherDisplays, uMinor < 12 ? bRemoveDefault : false);
            std::string const sHide = oRead.m_oHideSound.GetEventName().Sz() ? oRead.m_oHideSound.GetEventName().Sz() : "";
            EXPECT_EQ(sHide, uMinor >= 15 ? "Km/Hide" : bEncart ? "" : "Km/Show");
            EXPECT_EQ(oRead.m_bUnveil, uMinor >= 16);
            EXPECT_FLOAT_EQ(oRead.m_fUnveilSpeed, uMinor >= 14 ? 7.0f : 20.0f);
            EXPECT_EQ(oRead.m_bVisibleOnReload, uMinor >= 17);
            bool const bRead = sLayout.find("Read") != std::string::npos;
            EXPECT_EQ(oRead.m_bDisableRootMotion, uMinor >= 18 || bRead);
            std::string const sMix = oRead.m_pSoundMix.GetTargetName().Sz() ? oRead.m_pSoundMix.GetTargetName().Sz() : "";
            EXPECT_EQ(sMix, uMinor >= 7  ? "scene:StoredMix"
                            : bSubtitle ? "GCSD:MIX_VOICE_PLAYER"
                            : bEncart   ? "GCSD:MIX_ENCART"
                                        : "GCSD:MIX_READING_BOOK");
            std::string const sEvery =
                oRead.m_oEveryEntrySound.GetEventName().Sz() ? oRead.m_oEveryEntrySound.GetEventName().Sz() : "";
            EXPECT_EQ(sEvery, uMinor >= 9 ? "Km/Page" : "");
        }
}

TEST_F(xCKmPanelStoredFormTest, PagesReadTheirFieldsByMinorAndTheClubTextByEdition)
{
    for (unsigned uMinor = 0; uMinor <= xCKmPanelEntry::c_uCurrentMinor; ++uMinor)
    {
        SCOPED_TRACE(uMinor);
        xCKmPanelEntry oSource;
        oSource.m_oText.Set(Texts(), "PAGE2"_xs);
        oSource.m_fDisplayDuration = 3.0f;
        oSource.m_oSound.SetProjectRefAndEventName(Project(), "Km/Voice"_xs);
        oSource.m_fExtraDisplayDuration = 1.5f;
        oSource.m_fPauseBeforeNextEntry = 2.0f;
        xCTestRecordSerializer oData(true);
        ASSERT_TRUE(oSource.SaveAtMinor(oData, uMinor));
        oData.StartLoading();
        xTestLoadEveryClassWithOneAtMinor(oData, xCKmPanelEntry::c_u32MetaClassId, uMinor);
        xCKmPanelEntry oRead;
        ASSERT_TRUE(oRead.Serialize(oData));
        EXPECT_TRUE(oData.IsAtEnd());
        EXPECT_STREQ(oRead.m_oText.GetId().Sz(), "PAGE2");
        EXPECT_FLOAT_EQ(oRead.m_fDisplayDuration, 3.0f);
        EXPECT_EQ(oRead.m_oSound.GetEventName().IsEmpty(), uMinor < 1);
        EXPECT_FLOAT_EQ(oRead.m_fExtraDisplayDuration, uMinor >= 2 ? 1.5f : 0.5f);
        EXPECT_FLOAT_EQ(oRead.m_fPauseBeforeNextEntry, uMinor >= 3 ? 2.0f : 0.0f);
    }

    struct xSCase
    {
        char const* m_szSku;
        char const* m_szShown;
    };
    xCTString<char> const sOld = g_sKmSku;
    for (xSCase const& rCase : {xSCase{"Steam", "Harrowgate"}, xSCase{"Ps4", "Harrowgate"},
                                xSCase{"Android", "Quillmark"}, xSCase{"Ios", "Quillmark"},
                                xSCase{"AndroidChina", "China"}, xSCase{"AndroidTaiwan", "China"},
                                xSCase{"Switch", "Fernwick"}})
        for (char const* szStored : {"Harrowgate", "Quillmark", "China", "Fernwick"})
        {
            SCOPED_TRACE(std::string(rCase.m_szSku) + " " + szStored);
            g_sKmSku = xCTStr<char>(rCase.m_szSku);
            xCKmPanelEntry oSource;
            std::string const sPrefix = "JazzClub_ENCART_LVL1_JazzClub_";
            oSource.m_oText.Set(Texts(), xCTStr<char>((sPrefix + szStored).c_str()));
            xCTestRecordSerializer oData(true);
            ASSERT_TRUE(oSource.Serialize(oData));
            oData.StartLoading();
            xTestLoadEveryClassWithOneAtMinor(oData, xCKmPanelEntry::c_u32MetaClassId, 3);
            xCKmPanelEntry oRead;
            ASSERT_TRUE(oRead.Serialize(oData));
            EXPECT_EQ(std::string(oRead.m_oText.GetId().Sz()), sPrefix + rCase.m_szShown);
        }
    g_sKmSku = sOld;
    // Other texts are left as they are.
    EXPECT_TRUE(xCKmPanelEntry::GetEditionTextId("JazzClub_ENCART_LVL1_JazzClub_Other"_xs)
                    .Equals("JazzClub_ENCART_LVL1_JazzClub_Other"_xs));
}

TEST_F(xCKmPanelStoredFormTest, ABinaryRoundTripKeepsPagesAndSettingsAndEveryCutShortReadFails)
{
    xCKmPanelGo oSource;
    Fill(oSource, "Hud/TestPaged.level.xt");
    oSource.AddEntry(Texts(), "PAGE1"_xs).m_fDisplayDuration = 2.0f;
    oSource.AddEntry(Texts(), "PAGE3"_xs).m_fPauseBeforeNextEntry = 1.0f;
    std::string const sPath = m_sRoot + "panel.xb";
    ASSERT_TRUE(xISerializable::SaveContentToFile(oSource, xCTStr<char>(sPath.c_str()), true));
    xCKmPanelGo oRead;
    ASSERT_TRUE(xISerializable::LoadContentFromFile(oRead, xCTStr<char>(sPath.c_str()), true));
    ASSERT_EQ(oRead.m_vpEntries.GetCount(), 2u);
    EXPECT_STREQ(oRead.m_vpEntries[1]->m_oText.GetId().Sz(), "PAGE3");
    EXPECT_FLOAT_EQ(oRead.m_vpEntries[0]->m_fDisplayDuration, 2.0f);
    EXPECT_FLOAT_EQ(oRead.m_vpEntries[1]->m_fPauseBeforeNextEntry, 1.0f);
    EXPECT_EQ(oRead.m_vpEntries[0]->GetPanelGo(), &oRead);
    EXPECT_TRUE(oRead.m_bUnveil && oRead.m_bDisableRootMotion && oRead.m_bVisibleOnReload);
    EXPECT_STREQ(oRead.m_pSoundMix.GetTargetName().Sz(), "scene:StoredMix");

    // The file cut short at every length is a failed read that leaves a panel to destroy.
    std::ifstream oIn(sPath, std::ios::binary);
    std::string const sBytes((std::istreambuf_iterator<char>(oIn)), std::istreambuf_iterator<char>());
    ASSERT_GT(sBytes.size(), 16u);
    std::string const sCut = m_sRoot + "cut.xb";
    for (std::size_t uLength = 0; uLength < sBytes.size(); ++uLength)
    {
        std::ofstream(sCut, std::ios::binary | std::ios::trunc).write(sBytes.data(), std::streamsize(uLength));
        xCKmPanelGo oBroken;
        EXPECT_FALSE(xISerializable::LoadContentFromFile(oBroken, xCTStr<char>(sCut.c_str()), true)) << uLength;
    }
}
