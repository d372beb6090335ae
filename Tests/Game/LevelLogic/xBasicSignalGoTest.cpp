// The basic signal on a running scene: its firings at start and per update,
// the scripted trigger and the enabled flag, saved states, stored forms.
#include "Common/Game/LevelLogic/xBasicSignalGo.h"
#include "Tests/Game/LevelLogic/xLevelLogicTestSupport.h"

#include <string>
#include <vector>

namespace
{
// Fixture with one signal on the scene. The signal's output is noted as "ring", so the list that
// Step returns holds one label per firing, and a test counts firings from that list instead of
// asking the signal itself.
class xCBasicSignalGoTest : public xCLevelLogicTest
{
protected:
    void SetUp() override
    {
        xCLevelLogicTest::SetUp();
        m_pSignal = &Place<xCBasicSignalGo>("bell");
        xNote(m_pSignal->m_oSignal, "ring");
    }
    // The firings of each of three frames, with the action before the second.
    std::vector<unsigned> Rings(std::function<void()> const& beforeSecond)
    {
        // A firing at start is not counted here. It turns up in the first Step, which is why the
        // row that fires on start expects {1, 0, 0}.
        Begin();
        std::vector<unsigned> vRings;
        for (unsigned i = 0; i < 3; ++i)
        {
            // The action falls between the first and the second frame, so the first count shows
            // the flags alone and the other two show what the action changed.
            if (i == 1)
                beforeSecond();
            vRings.push_back(unsigned(Step().size()));
        }
        return vRings;
    }

    xCBasicSignalGo* m_pSignal = nullptr;
};
} // namespace

TEST_F(xCBasicSignalGoTest, FiresAtStartPerUpdateAndOnTrigger)
{
    enum EAction
    {
        eNothing,
        eTrigger,
        eDisable,
        eLoadDisabled
    };
    struct xSCase
    {
        char const* m_szName;
        bool m_bActiveOnStart, m_bOnStart, m_bFirstUpdate, m_bEveryUpdate;
        EAction m_eAction;
        std::vector<unsigned> m_vRings;
    };
    // Start and first update add up within a frame and give {2, 0, 0}. The two update flags do
    // not: together they give {1, 1, 1}, not {2, 1, 1}. The eDisable and eLoadDisabled rows start
    // alike but part after the first frame, because the disabling method leaves the firing per
    // update running while a loaded inactive state ends it.
    xSCase const aCases[] = {
        {"on start although not active on start", false, true, false, false, eNothing, {1, 0, 0}},
        {"a trigger while disabled fires nothing", false, false, false, false, eTrigger, {0, 0, 0}},
        {"a trigger while enabled fires once", true, false, false, false, eTrigger, {0, 1, 0}},
        {"on start and on the first update", true, true, true, false, eNothing, {2, 0, 0}},
        {"on every update", true, false, false, true, eNothing, {1, 1, 1}},
        {"disabling does not stop every update", true, false, false, true, eDisable, {1, 1, 1}},
        {"a loaded disabled state stops every update", true, false, false, true, eLoadDisabled, {1, 0, 0}},
        {"every update with the first update", true, false, true, true, eNothing, {1, 1, 1}},
    };
    for (xSCase const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_szName);
        // The framework has already run SetUp once and will run TearDown after the last row, so
        // each row closes the open fixture before it builds a new one. This also renews m_pSignal,
        // so the flags below go to the new object.
        TearDown();
        SetUp();
        // The flags have to be set before Rings, because Begin inside it already brings about the
        // firing at start.
        m_pSignal->m_bActiveOnStart = rCase.m_bActiveOnStart;
        m_pSignal->m_bTriggerSignalOnStart = rCase.m_bOnStart;
        m_pSignal->m_bTriggerOnFirstUpdate = rCase.m_bFirstUpdate;
        m_pSignal->m_bTriggerEveryFrame = rCase.m_bEveryUpdate;
        EXPECT_EQ(Rings([&] {
                      switch (rCase.m_eAction)
                      {
                      case eTrigger: Invoke(*m_pSignal, 0x00001FAAu); break;
                      case eDisable: Invoke(*m_pSignal, 0x00001FA9u); break;
                      // A default-constructed state is inactive, so loading it is enough to switch
                      // the signal off.
                      case eLoadDisabled: m_pSignal->LoadGoState(xCGoStateBasicSignalGo()); break;
                      case eNothing: break;
                      }
                  }),
                  rCase.m_vRings);
    }
}

TEST_F(xCBasicSignalGoTest, TheEnablingMethodsAndTheStateTouchOnlyTheFlag)
{
    // Starting disabled makes each row below flip the flag: false to true, to false, to true, to
    // false. A method that did nothing would fail its row.
    m_pSignal->m_bActiveOnStart = false;
    Begin();
    xCVariant oOn;
    oOn.ConstructCopy(true);
    xCVariant oOff;
    oOff.ConstructCopy(false);
    struct xSCase
    {
        xUInt32 m_u32Id;
        // Null stands for a call without arguments. Otherwise this points at oOn or oOff, which
        // outlive the rows.
        xCVariant const* m_pArgument;
        bool m_bEnabled;
    };
    for (xSCase const& rCase : {xSCase{0x00001FA8u, nullptr, true}, xSCase{0x00001FA9u, nullptr, false},
                                xSCase{0x00001FABu, &oOn, true}, xSCase{0x00001FABu, &oOff, false}})
    {
        std::vector<xCVariant> vArguments;
        if (rCase.m_pArgument)
            vArguments.push_back(*rCase.m_pArgument);
        ASSERT_TRUE(Invoke(*m_pSignal, rCase.m_u32Id, vArguments)) << std::hex << rCase.m_u32Id;
        EXPECT_EQ(m_pSignal->IsEnabled(), rCase.m_bEnabled) << std::hex << rCase.m_u32Id;
        EXPECT_FALSE(m_pSignal->IsRegistered());
        xCGoStateBasicSignalGo oState;
        m_pSignal->SaveGoState(oState);
        EXPECT_EQ(oState.m_bActive, rCase.m_bEnabled);
    }
    // The last row left the signal disabled, so this load really changes the flag, and the step
    // that follows would show a firing if loading caused one.
    xCGoStateBasicSignalGo oEnabled;
    oEnabled.m_bActive = true;
    m_pSignal->LoadGoState(oEnabled);
    EXPECT_TRUE(m_pSignal->IsEnabled());
    EXPECT_EQ(Step(), std::vector<std::string>{}) << "loading never fires";
    EXPECT_FALSE(m_pSignal->IsRegistered()) << "nor joins the step";
}

TEST(xBasicSignalGoStoredTest, OlderMinorsLoadTheMissingFlagsFalse)
{
    xStartReflectionForTests();
    xCBasicSignalGo oSource;
    oSource.m_bActiveOnStart = false;
    // The three members that both older minors store, recorded in the order in which the loader
    // reads them back.
    auto const vHead = xRecordTokens([&](xISerializer& s) {
        return s.Serialize(oSource.m_bActiveOnStart, "") && s.Serialize(oSource.m_bTriggerSignalOnStart, "") &&
               oSource.m_oSignal.Serialize(s, "");
    });
    // Minor 0 ends after the head, minor 1 adds the flag for every update, and neither holds the
    // flag for the first update.
    for (xUInt16 uMinor : {0, 1})
    {
        xCTestRecordSerializer oData(false);
        ASSERT_TRUE(oData.PushLoadInfo());
        oData.AddLoadedClassInfo(0x1FA4u, "xCBasicSignalGo"_xs, xSClassInfo(1, uMinor));
        for (auto const& rToken : vHead)
            oData.Add(rToken);
        if (uMinor == 1)
            oData.AddBool(true);
        xCBasicSignalGo oLoaded;
        ASSERT_TRUE(oLoaded.Serialize(oData)) << uMinor;
        // Ending exactly here shows that no token was left over. With minor 0 the loader must not
        // ask for a flag that the record lacks.
        EXPECT_TRUE(oData.IsAtEnd()) << uMinor;
        EXPECT_FALSE(oLoaded.m_bActiveOnStart);
        EXPECT_EQ(oLoaded.m_bTriggerEveryFrame, uMinor == 1);
        EXPECT_FALSE(oLoaded.m_bTriggerOnFirstUpdate);
    }
}

TEST(xBasicSignalGoStoredTest, RoundTripsThroughBothForms)
{
    xStartReflectionForTests();
    xCBasicSignalGo oSource;
    oSource.m_bActiveOnStart = false;
    oSource.m_bTriggerSignalOnStart = true;
    oSource.m_bTriggerOnFirstUpdate = true;
    oSource.m_bTriggerEveryFrame = true;
    xNote(oSource.m_oSignal, "ring");
    xCheckRoundTrips<xCBasicSignalGo>(oSource, [&](xCBasicSignalGo const& rLoaded) {
        EXPECT_FALSE(rLoaded.m_bActiveOnStart);
        EXPECT_TRUE(rLoaded.m_bTriggerSignalOnStart);
        EXPECT_TRUE(rLoaded.m_bTriggerOnFirstUpdate);
        EXPECT_TRUE(rLoaded.m_bTriggerEveryFrame);
        EXPECT_EQ(rLoaded.m_oSignal.GetGameCallCount(), 1u);
        // Both update flags came back true, yet loading alone does not make the object updatable.
        EXPECT_FALSE(rLoaded.IsGameUpdatable());
    });
}
