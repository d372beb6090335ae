// The activation condition: the light, item and probe requirements in their
// order, the loss rules across activations and saves, the item's pictogram
// and the stored form by version.
#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Game/Lights/xLightGo.h"
#include "Common/Game/Logic/xGameTest.h"
#include "Game/Doors/xKmCondition.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Game/World/xKmInventoryItemGo.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A test that answers what it is told.
class xCKmFixedConditionTest : public xIGameTest
{
    xMETA_CLASS(xCKmFixedConditionTest, xIGameTest, 0x7E5D0C01);

public:
    // The answer goes out through the reference, while the return value says that the call worked.
    // A probe set to false is thus a proper answer of no, not a failed call.
    bool _Call(bool& answer) override
    {
        answer = m_bAnswer;
        return true;
    }
    bool m_bAnswer = true;
};

// No item-loss sound: the item's sounds are not initialised here.
class xCKmQuietItemGo : public xCKmInventoryItemGo
{
protected:
    // Counting in place of playing lets the tests see how often an item was taken.
    void _PlayLossSound() override { ++m_uLossSounds; }

public:
    unsigned m_uLossSounds = 0;
};

// Off and Unresolved must stay apart: a light that is off can fail the condition, while one that
// was not found counts as not listed.
enum class xELight
{
    None,       // not listed
    Off,        // listed, resolved, switched off
    On,         // listed, resolved, switched on
    Unresolved  // listed by a name that finds nothing
};

// None gives no name at all, Held and Missing resolve to the item with a positive or a zero count.
// Unlike a light, an item that is named but not found counts as missing.
enum class xEItem
{
    None,
    Held,
    Missing,
    Unresolved
};

// The hero, item and lights are plain members outside any level, so no name lookup can find them
// and the helpers resolve the pointers by hand. They are shared by all conditions in a test, which
// is why the helpers set counts and visibility anew.
class xCKmConditionTest : public ::testing::Test
{
protected:
    void SetUp() override { xStartReflectionForTests(); }

    void SetLight(xCTGoPtr<xCBaseLightGo>& ptr, xCOmniLightGo& light, xELight state)
    {
        // A pointer without a name is what makes a light count as not listed.
        if (state == xELight::None)
            return;
        // The name is set in both cases, and an unresolved light simply never gets its target.
        // "Nowhere" and "Light" are labels here, since nothing looks them up.
        ptr.SetTargetName(state == xELight::Unresolved ? "Nowhere"_xs : "Light"_xs);
        light.SetVisible(state == xELight::On);
        if (state != xELight::Unresolved)
            ptr._SetResolved(xSGoPtrResolvingChangeReason::eOther, light);
    }
    void SetItem(xCKmCondition& condition, xEItem state, unsigned count = 1)
    {
        if (state == xEItem::None)
            return;
        condition.m_pInventoryItemCondition.SetTargetName(state == xEItem::Unresolved ? "Nowhere"_xs : "Key"_xs);
        // Raised before SetCount so that a test can hold more than one, as the Never rule does
        // with 2.
        m_oItem.m_uMaxCount = 5;
        m_oItem.SetCount(state == xEItem::Held ? count : 0);
        if (state != xEItem::Unresolved)
            condition.m_pInventoryItemCondition._SetResolved(xSGoPtrResolvingChangeReason::eOther, m_oItem);
    }
    // The probe holds a fixed test read as a level would hold it.
    void SetProbe(xCKmCondition& condition, bool answer)
    {
        auto* const pTest = new xCKmFixedConditionTest;
        pTest->m_bAnswer = answer;
        // The probe gets its test by loading, so the record is put together by hand: the class
        // info first, then the pointer to the test.
        xCTestRecordSerializer oLoader(false);
        ASSERT_TRUE(oLoader.PushLoadInfo());
        oLoader.AddLoadedClassInfo(0x201B, "xCGameProbe"_xs, xSClassInfo(1, 1));
        oLoader.AddPointer(pTest);
        ASSERT_TRUE(condition.m_oProbe.Serialize(oLoader));
    }
    // The hand light counts as lit while the hero's burn timer runs, so starting and stopping the
    // timer is all that is needed.
    void LightHand(bool lit)
    {
        if (lit)
            m_oHero.m_oBurnTimer.ForceStart(0.0f);
        else
            m_oHero.m_oBurnTimer.Stop();
    }

    xCKmHeroGo m_oHero;
    xCKmQuietItemGo m_oItem;
    xCOmniLightGo m_oLight1;
    xCOmniLightGo m_oLight2;
};
} // namespace
xREGISTER_CLASS(xCKmFixedConditionTest);

// The order is light, item, probe, and the first failure is returned. A lit hand light meets a
// light need by itself; without it one listed light that is on is enough. Without a light need the
// lights matter once at least one of them is found: then one must be on.
TEST_F(xCKmConditionTest, TheFirstFailingRequirementGivesTheResult)
{
    using C = xSKmCondition;
    struct xSCase
    {
        char const* m_szWhy;
        bool m_bNeedsLight;
        xELight m_eLight1;
        xELight m_eLight2;
        bool m_bHandLit;
        xEItem m_eItem;
        int m_iProbe; // -1 none, 0 false, 1 true
        C::EType m_eResult;
    };
    // For example, light 1 unresolved with light 2 off leaves one real light, which is off, so the
    // result is LightMissing. With both unresolved and no light need there is nothing to check,
    // and the result is Satisfied.
    xSCase const aCases[] = {
        {"light is checked before item and probe", true, xELight::None, xELight::None, false, xEItem::Missing, 0,
         C::LightMissing},
        {"a lit hand light ignores the lights", true, xELight::Off, xELight::Off, true, xEItem::None, -1,
         C::Satisfied},
        {"the hand light alone", true, xELight::None, xELight::None, true, xEItem::None, -1, C::Satisfied},
        {"no light need, no lights", false, xELight::None, xELight::None, false, xEItem::None, -1, C::Satisfied},
        {"no light need, a listed light off", false, xELight::Off, xELight::None, false, xEItem::None, -1,
         C::LightMissing},
        {"no light need, the listed light on", false, xELight::On, xELight::None, false, xEItem::None, -1,
         C::Satisfied},
        {"light need without hand light, a light on", true, xELight::On, xELight::None, false, xEItem::None, -1,
         C::Satisfied},
        {"light 1 off, light 2 on", true, xELight::Off, xELight::On, false, xEItem::None, -1, C::Satisfied},
        {"light 1 unresolved, light 2 off", true, xELight::Unresolved, xELight::Off, false, xEItem::None, -1,
         C::LightMissing},
        {"light 1 unresolved, light 2 on", false, xELight::Unresolved, xELight::On, false, xEItem::None, -1,
         C::Satisfied},
        {"both unresolved count as none", false, xELight::Unresolved, xELight::Unresolved, false, xEItem::None, -1,
         C::Satisfied},
        {"item missing", true, xELight::None, xELight::None, true, xEItem::Missing, 1, C::ItemMissing},
        {"item missing before the probe", true, xELight::None, xELight::None, true, xEItem::Missing, 0,
         C::ItemMissing},
        {"an item name that finds nothing", true, xELight::None, xELight::None, true, xEItem::Unresolved, -1,
         C::ItemMissing},
        {"item held, probe false", true, xELight::None, xELight::None, true, xEItem::Held, 0, C::ProbeFailed},
        {"item held, probe true", true, xELight::None, xELight::None, true, xEItem::Held, 1, C::Satisfied},
        {"probe false alone", false, xELight::None, xELight::None, false, xEItem::None, 0, C::ProbeFailed},
    };
    for (xSCase const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_szWhy);
        // The condition is new in each case so that no name or probe carries over. m_oItem is
        // passed as its owner, which is separate from its part as the wanted item in SetItem.
        xCKmCondition oCondition(m_oItem, rCase.m_bNeedsLight, false);
        SetLight(oCondition.m_pLightToCheck1, m_oLight1, rCase.m_eLight1);
        SetLight(oCondition.m_pLightToCheck2, m_oLight2, rCase.m_eLight2);
        SetItem(oCondition, rCase.m_eItem);
        // With -1 the probe keeps no test and so answers true.
        if (rCase.m_iProbe >= 0)
            SetProbe(oCondition, rCase.m_iProbe == 1);
        // The hero is shared by all cases, so the light is set or put out every time.
        LightHand(rCase.m_bHandLit);
        EXPECT_EQ(oCondition.Test(&m_oHero), rCase.m_eResult);
    }
}

TEST_F(xCKmConditionTest, TheLossRulesAcrossActivations)
{
    // A lit hand keeps the light from deciding, so the results below depend on the item alone.
    LightHand(true);
    // First activation: one item lost, then the item is no longer asked for, even after a save and load.
    {
        // The rule is left at its default, Once.
        xCKmCondition oCondition(m_oItem, true, false);
        SetItem(oCondition, xEItem::Held, 1);
        EXPECT_TRUE(oCondition.NeedsInventoryItemForActivation());
        EXPECT_TRUE(oCondition.MustLooseInventoryItemIfActivated());
        ASSERT_EQ(oCondition.Test(&m_oHero), xSKmCondition::Satisfied);
        oCondition.Activate();
        EXPECT_EQ(m_oItem.GetCurrentCount(), 0u);
        EXPECT_EQ(m_oItem.m_uLossSounds, 1u);
        // The count is 0 by now, yet the condition holds: under Once the loss is remembered and
        // the item is no longer needed. The pictogram disappears for the same reason.
        EXPECT_EQ(oCondition.Test(&m_oHero), xSKmCondition::Satisfied);
        EXPECT_FALSE(oCondition.NeedsInventoryItemForActivation());
        EXPECT_EQ(oCondition.GetInventoryPicture(), nullptr);
        // A second activation takes nothing, so the sound counter stays at 1.
        oCondition.Activate();
        EXPECT_EQ(m_oItem.m_uLossSounds, 1u);

        xCKmConditionState oState;
        oCondition.SaveState(oState);
        xCKmCondition oReloaded(m_oItem, true, false);
        // The new condition fails first with the same empty item, so the success after LoadState
        // can come from nothing but the saved loss.
        SetItem(oReloaded, xEItem::Missing);
        EXPECT_EQ(oReloaded.Test(&m_oHero), xSKmCondition::ItemMissing);
        oReloaded.LoadState(oState);
        EXPECT_EQ(oReloaded.Test(&m_oHero), xSKmCondition::Satisfied);
    }
    // Never: needed every time, never taken.
    {
        xCKmCondition oCondition(m_oItem, true, false);
        oCondition.m_eInventoryItemLoose = xSKmConditionInventoryItemLoose::Never;
        SetItem(oCondition, xEItem::Held, 2);
        EXPECT_FALSE(oCondition.MustLooseInventoryItemIfActivated());
        // Three activations leave the count at 2, and the need stays: with the count set to 0 the
        // test fails again.
        for (int i = 0; i < 3; ++i)
        {
            ASSERT_EQ(oCondition.Test(&m_oHero), xSKmCondition::Satisfied);
            oCondition.Activate();
        }
        EXPECT_EQ(m_oItem.GetCurrentCount(), 2u);
        m_oItem.SetCount(0);
        EXPECT_EQ(oCondition.Test(&m_oHero), xSKmCondition::ItemMissing);
    }
    // Each activation: one held, one success, then missing.
    {
        xCKmCondition oCondition(m_oItem, true, false);
        oCondition.m_eInventoryItemLoose = xSKmConditionInventoryItemLoose::EachTime;
        SetItem(oCondition, xEItem::Held, 1);
        ASSERT_EQ(oCondition.Test(&m_oHero), xSKmCondition::Satisfied);
        oCondition.Activate();
        EXPECT_EQ(m_oItem.GetCurrentCount(), 0u);
        // The loss is remembered here too, but under EachTime it does not lift the need. That is
        // the difference from Once, where the same count of 0 still passes.
        EXPECT_TRUE(oCondition.IsItemLost());
        EXPECT_TRUE(oCondition.NeedsInventoryItemForActivation());
        EXPECT_EQ(oCondition.Test(&m_oHero), xSKmCondition::ItemMissing);
    }
}

TEST_F(xCKmConditionTest, ThePictogramIsTheIconByCountAndNoneWithoutAnItem)
{
    xCKmCondition oCondition(m_oItem, true, false);
    EXPECT_EQ(oCondition.GetInventoryPicture(), nullptr);
    m_oItem.m_rrIcon = xCResourceRef("Ui"_xs, "key.png"_xs, nullptr);
    m_oItem.m_rrEmptyIcon = xCResourceRef("Ui"_xs, "key_empty.png"_xs, nullptr);
    SetItem(oCondition, xEItem::Held, 1);
    // The address is compared: the condition hands out the item's own icon, not a copy, so the
    // pointer is good for as long as the item lives.
    EXPECT_EQ(oCondition.GetInventoryPicture(), &m_oItem.m_rrIcon);
    // The count is read on each call, so the picture changes without touching the condition.
    m_oItem.SetCount(0);
    EXPECT_EQ(oCondition.GetInventoryPicture(), &m_oItem.m_rrEmptyIcon);
    // A name that finds nothing shows nothing.
    xCKmCondition oLost(m_oItem, true, false);
    SetItem(oLost, xEItem::Unresolved);
    EXPECT_EQ(oLost.GetInventoryPicture(), nullptr);
}

namespace
{
using xTTokens = std::vector<xCTestRecordSerializer::xSToken>;

// The saved form of a condition naming two lights and an item, rule EachTime.
xTTokens SavedTokens(xCKmInventoryItemGo& owner, bool needsLight, bool resolves)
{
    xCKmCondition oCondition(owner, needsLight, resolves);
    oCondition.m_pLightToCheck1.SetTargetName("Lamp"_xs);
    oCondition.m_pLightToCheck2.SetTargetName("Lamp2"_xs);
    oCondition.m_pInventoryItemCondition.SetTargetName("Key"_xs);
    oCondition.m_eInventoryItemLoose = xSKmConditionInventoryItemLoose::EachTime;
    xCTestRecordSerializer oSaver(true);
    // An ASSERT would not compile here, because it returns without a value.
    EXPECT_TRUE(oCondition.Serialize(oSaver, ""));
    return oSaver.GetValues();
}

// A loader of the first 'count' tokens with the version word replaced.
void FillLoader(xCTestRecordSerializer& loader, xTTokens tokens, unsigned version, std::size_t count)
{
    tokens[0].m_u64Value = version;
    // A count below the size gives the shorter record of an older version or a cut one.
    for (std::size_t i = 0; i < count && i < tokens.size(); ++i)
        loader.Add(tokens[i]);
    xTestLoadEveryClassWithOneAtMinor(loader, 0, 0);
}
} // namespace

TEST_F(xCKmConditionTest, TheStoredFormByVersion)
{
    // Saved without a light need and with resolving on, then loaded into conditions built the
    // other way round, so an unread field would show.
    xTTokens const vSaved = SavedTokens(m_oItem, false, true);
    // Version 3 ends with the light 2 and item references (two tokens each), the rule and the flag.
    std::size_t const n = vSaved.size();
    struct xSCase
    {
        unsigned m_uVersion;
        std::size_t m_uCount;
        bool m_bSecondLight;
        bool m_bRule;
        bool m_bResolves;
    };
    // The last six tokens are light 2 (2), the item (2), the rule and the flag. Version 1 ends
    // before them at n - 6 and version 2 lacks just the flag at n - 1. Version 0 has four tokens:
    // the version, the hand light need and the two of light 1.
    for (xSCase const& rCase : {xSCase{0, 4, false, false, false}, xSCase{1, n - 6, false, false, false},
                                xSCase{2, n - 1, true, true, false}, xSCase{3, n, true, true, true}})
    {
        SCOPED_TRACE(rCase.m_uVersion);
        xCTestRecordSerializer oLoader(false);
        FillLoader(oLoader, vSaved, rCase.m_uVersion, rCase.m_uCount);
        xCKmCondition oCondition(m_oItem, true, false);
        ASSERT_TRUE(oCondition.Serialize(oLoader, ""));
        // Reading too little would leave tokens over and fail here, while reading too much already
        // fails in Serialize.
        EXPECT_TRUE(oLoader.IsAtEnd());
        EXPECT_FALSE(oCondition.m_bNeedsHandLight);
        EXPECT_STREQ(oCondition.m_pLightToCheck1.GetTargetName().Sz(), "Lamp");
        // Light 2 and the item came in with the same version, so one column of the table serves
        // both.
        EXPECT_EQ(oCondition.m_pLightToCheck2.GetTargetName().Equals("Lamp2"_xs), rCase.m_bSecondLight);
        EXPECT_EQ(oCondition.m_pInventoryItemCondition.GetTargetName().Equals("Key"_xs), rCase.m_bSecondLight);
        // A form without the rule loads as Once, which keeps old conditions taking the item a
        // single time.
        EXPECT_EQ(oCondition.m_eInventoryItemLoose, rCase.m_bRule ? xSKmConditionInventoryItemLoose::EachTime
                                                                  : xSKmConditionInventoryItemLoose::Once);
        // Before version 3 the flag keeps the false given to the constructor.
        EXPECT_EQ(oCondition.m_bResolvesOnLoading, rCase.m_bResolves);
        // Without a test the probe answers true.
        EXPECT_EQ(oCondition.m_oProbe.GetTest(), nullptr);
        EXPECT_TRUE(oCondition.m_oProbe.Ask(true));
    }
}

TEST_F(xCKmConditionTest, ANewerVersionReadsTheCurrentFormWithAWarningAndAShortRecordFails)
{
    xTTokens const vSaved = SavedTokens(m_oItem, true, true);
    // The capture must exist before the load, as the warning is written during it.
    xCLogCapture oLog;
    xCTestRecordSerializer oNewer(false);
    FillLoader(oNewer, vSaved, 4, vSaved.size());
    xCKmCondition oCondition(m_oItem, false, false);
    ASSERT_TRUE(oCondition.Serialize(oNewer, ""));
    // Built with false, so true shows that the last token of the record was read despite the
    // unknown version.
    EXPECT_TRUE(oCondition.m_bResolvesOnLoading);
    EXPECT_EQ(oCondition.m_eInventoryItemLoose, xSKmConditionInventoryItemLoose::EachTime);
    EXPECT_TRUE(oLog.Has("condition of version 4 read as version 3"));

    // Every shorter length is tried, from the version word alone to one token too few, so no field
    // may be quietly left at its default.
    for (std::size_t uCut = 1; uCut < vSaved.size(); ++uCut)
    {
        xCTestRecordSerializer oShort(false);
        FillLoader(oShort, vSaved, 3, uCut);
        xCKmCondition oTruncated(m_oItem, false, false);
        EXPECT_FALSE(oTruncated.Serialize(oShort, "")) << uCut;
    }
}

TEST_F(xCKmConditionTest, SavingWritesVersionThreeAndReadsBackTheSame)
{
    // Never is neither the default nor the rule used by SavedTokens, and both flags are the
    // opposite of those given to oLoaded. What matches afterwards was carried by the record.
    xCKmCondition oCondition(m_oItem, false, true);
    oCondition.m_pLightToCheck1.SetTargetName("A"_xs);
    oCondition.m_pLightToCheck2.SetTargetName("B"_xs);
    oCondition.m_pInventoryItemCondition.SetTargetName("Key"_xs);
    oCondition.m_eInventoryItemLoose = xSKmConditionInventoryItemLoose::Never;
    xCTestRecordSerializer oSaver(true);
    ASSERT_TRUE(oCondition.Serialize(oSaver, ""));
    xCTestRecordSerializer oLoader(false);
    FillLoader(oLoader, oSaver.GetValues(), 3, oSaver.GetValues().size());
    xCKmCondition oLoaded(m_oItem, true, false);
    ASSERT_TRUE(oLoaded.Serialize(oLoader, ""));
    EXPECT_FALSE(oLoaded.m_bNeedsHandLight);
    EXPECT_TRUE(oLoaded.m_bResolvesOnLoading);
    EXPECT_STREQ(oLoaded.m_pLightToCheck2.GetTargetName().Sz(), "B");
    EXPECT_STREQ(oLoaded.m_pInventoryItemCondition.GetTargetName().Sz(), "Key");
    EXPECT_EQ(oLoaded.m_eInventoryItemLoose, xSKmConditionInventoryItemLoose::Never);
}

TEST_F(xCKmConditionTest, ThePreStartCheckNamesWhatCannotBeFoundOnlyWhenItShouldResolve)
{
    // The report function is shared by all pointers in the process. This one turns a pointer's
    // complaint into an entry of the report it is given, and it is taken out again at the end so
    // that later tests do not run through it.
    xSetGoPtrReportFunction([](xCGameReport& report, unsigned level, xCTStr<char> const& text, unsigned int id,
                               xIGameAtom const* source)
                            { report.AddEntry(xSGameReportLevel::EType(level), text, id, source); });
    // Runs the check into a new report and joins the entry texts, one per line. An empty string
    // therefore means that nothing was reported.
    auto const texts = [](xCKmCondition const& condition) {
        xCGameReport oReport;
        condition.GameCheck(xSGameCheck::ePreStart, oReport, nullptr);
        std::string sAll;
        for (xCGameReportEntry const* pEntry : oReport.GetEntries())
            sAll += std::string(pEntry->GetText().Sz()) + "\n";
        return sAll;
    };
    xCKmCondition oChecked(m_oItem, true, true);
    oChecked.m_pLightToCheck1.SetTargetName("level:Nowhere1"_xs);
    oChecked.m_pLightToCheck2.SetTargetName("level:Nowhere2"_xs);
    oChecked.m_pInventoryItemCondition.SetTargetName("level:NoKey"_xs);
    // All three names are reported in one run: the check does not stop at the first one that
    // cannot be found.
    std::string const sChecked = texts(oChecked);
    EXPECT_NE(sChecked.find("Unknown light check 1"), std::string::npos) << sChecked;
    EXPECT_NE(sChecked.find("Unknown light check 2"), std::string::npos) << sChecked;
    EXPECT_NE(sChecked.find("Inventory item"), std::string::npos) << sChecked;
    // The same unknown name with resolving off gives no entry, since such a condition does not
    // expect its names to be found.
    xCKmCondition oUnchecked(m_oItem, true, false);
    oUnchecked.m_pLightToCheck1.SetTargetName("level:Nowhere1"_xs);
    EXPECT_EQ(texts(oUnchecked), "");
    xSetGoPtrReportFunction(nullptr);
}
