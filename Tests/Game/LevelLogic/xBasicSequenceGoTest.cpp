// The basic sequence on a running scene: codes entered one element at a
// time, judged at full length, on each element or at the time-out, the
// editor's list operations and the stored form.
#include "Common/Game/LevelLogic/xBasicSequenceGo.h"
#include "Common/Kernel/Streams/xMemoryTextStream.h"
#include "Tests/Game/LevelLogic/xLevelLogicTestSupport.h"
#include "Tests/Support/xLogCapture.h"

#include <string>
#include <utility>
#include <vector>

namespace
{
using xTLabels = std::vector<std::string>;

// Drives a sequence object in a running scene by invoking its members by id and compares the
// outputs that fire, in order, with a list of labels. SetUp places the sequence and ties a label
// to each of its outputs; AddCode adds an element with a code and its own label; Begin comes after
// that, and Enter then plays the entries frame by frame and gathers the labels. Further tests
// cover the moment of time-out, the list operations of the editor and loading over existing
// elements.
class xCBasicSequenceGoTest : public xCLevelLogicTest
{
protected:
    void SetUp() override
    {
        xCLevelLogicTest::SetUp();
        m_pSequence = &Place<xCBasicSequenceGo>("lock");
        xNote(m_pSequence->m_oSequenceStarted, "started");
        xNote(m_pSequence->m_oAnySequenceValid, "valid");
        xNote(m_pSequence->m_oElement1Added, "1");
        xNote(m_pSequence->m_oElement2Added, "2");
        xNote(m_pSequence->m_oElement3Added, "3");
        xNote(m_pSequence->m_oElement4Added, "4");
        xNote(m_pSequence->m_oSequenceFailed, "failed");
    }
    // The label stands for this one code. A match fires the sequence's "valid" and then the label
    // of the element that matched.
    void AddCode(char const* code, char const* label)
    {
        xCBasicSequenceElement& rElement = m_pSequence->Ui_AddEntry();
        rElement.m_sSequence = xCTStr<char>(code);
        xNote(rElement.m_oSequenceValid, label);
    }
    // Each entry is an element ('1' to '4'), "start", "abort", or "wait"
    // (a second); a frame of 0.1 s follows each.
    xTLabels Enter(std::vector<std::string> const& entries)
    {
        xTLabels vAll;
        // The member ids are consecutive: '1' to '4' give 0x028BA451 to 0x028BA454, followed by
        // start and abort. An entry must stay within those digits, as '5' would already land on
        // start.
        for (std::string const& rEntry : entries)
        {
            unsigned uFrames = 1;
            if (rEntry == "start")
                Invoke(*m_pSequence, 0x028BA455u);
            else if (rEntry == "abort")
                Invoke(*m_pSequence, 0x028BA456u);
            else if (rEntry == "wait")
                uFrames = 10;
            else
                Invoke(*m_pSequence, 0x028BA451u + xUInt32(rEntry[0] - '1'));
            // The labels of each frame are appended, so vAll keeps the order of firing across
            // entries and waits.
            for (unsigned i = 0; i < uFrames; ++i)
                for (std::string const& rLabel : Step())
                    vAll.push_back(rLabel);
        }
        return vAll;
    }

    xCBasicSequenceGo* m_pSequence = nullptr;
};
} // namespace

TEST_F(xCBasicSequenceGoTest, CodesMatchFailAndTimeOut)
{
    struct xSCase
    {
        char const* m_szName;
        bool m_bStartOnFirst, m_bCheckEach;
        // Added behind "1234", which each case has as its first element; that order makes "own"
        // win over "twin".
        std::vector<std::pair<char const*, char const*>> m_vExtraCodes;
        std::vector<std::string> m_vEntries;
        xTLabels m_vFired;
        // The code still held after the last entry: empty after a match, a failure or an abort,
        // "123" where entry is still under way.
        char const* m_szLeft;
    };
    // Two cases show the effect of checking on each element. Without it, "1", "2", "3" and a wait
    // give "failed" and an empty code. With it, "3" and a wait fire no failure and keep "3"; the
    // following "4" starts the sequence again, makes "34" and matches.
    xSCase const aCases[] = {
        {"the code entered in time",
         true, false, {}, {"1", "2", "3", "4"}, {"started", "1", "2", "3", "4", "valid", "own"}, ""},
        {"a wrong code fails at its last element",
         true, false, {}, {"1", "2", "4", "3"}, {"started", "1", "2", "4", "3", "failed"}, ""},
        {"three elements then a wait fail after the delay",
         true, false, {}, {"1", "2", "3", "wait"}, {"started", "1", "2", "3", "failed"}, ""},
        {"checking on each element matches a short code at once",
         true, true, {{"12", "short"}}, {"1", "2"}, {"started", "1", "2", "valid", "short"}, ""},
        {"checking on each element, a time-out keeps the partial code",
         true, true, {{"34", "short"}}, {"3", "wait", "4"}, {"started", "3", "started", "4", "valid", "short"}, ""},
        {"without start on the first element, elements before the start are ignored",
         false, false, {}, {"1", "2", "start", "1", "2", "3", "4"},
         {"1", "2", "started", "1", "2", "3", "4", "valid", "own"}, ""},
        {"of two elements with one code only the first fires",
         true, false, {{"1234", "twin"}}, {"1", "2", "3", "4"}, {"started", "1", "2", "3", "4", "valid", "own"}, ""},
        {"a start while running fires started again and keeps the code",
         true, false, {}, {"1", "start", "2", "3"}, {"started", "1", "started", "2", "3"}, "123"},
        {"an abort fails and empties the code", true, false, {}, {"1", "abort"}, {"started", "1", "failed"}, ""},
    };
    for (xSCase const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_szName);
        // Gives each case a new scene and sequence. gtest's own SetUp comes before the first call
        // and its TearDown after the last, so the calls stay paired.
        TearDown();
        SetUp();
        AddCode("1234", "own");
        for (auto const& rCode : rCase.m_vExtraCodes)
            AddCode(rCode.first, rCode.second);
        m_pSequence->m_bStartOnFirstElement = rCase.m_bStartOnFirst;
        m_pSequence->m_bCheckOnEachElement = rCase.m_bCheckEach;
        Begin();
        EXPECT_EQ(Enter(rCase.m_vEntries), rCase.m_vFired);
        EXPECT_STREQ(m_pSequence->GetCurrentSequence().Sz(), rCase.m_szLeft);
    }
}

// The state is asked before each frame: 0.25 s are left at first, 0.125 after one frame and 0
// after two, hence true, true, false. Both numbers are exact in binary, so the delay reaches zero
// exactly; steps of 0.1 would bring rounding into it.
TEST_F(xCBasicSequenceGoTest, IsStartedTurnsFalseOnTheUpdateThatReachesZero)
{
    m_pSequence->m_fElementDelay = 0.25f;
    Begin();
    Invoke(*m_pSequence, 0x028BA451u);
    xCVariant oStarted;
    std::vector<bool> vStarted;
    for (unsigned i = 0; i < 3; ++i)
    {
        ASSERT_TRUE(Invoke(*m_pSequence, 0x028BA457u, {}, &oStarted));
        vStarted.push_back(*oStarted.GetPtr<bool>());
        // This test reads the member's result and not the outputs, so the notes are dropped.
        m_vNotes.clear();
        Frame(0.125f);
    }
    EXPECT_EQ(vStarted, (std::vector<bool>{true, true, false}));
}

#ifdef X_ASSERTIONS
TEST_F(xCBasicSequenceGoTest, AnElementOutsideASequenceIsReported)
{
    m_pSequence->m_bStartOnFirstElement = false;
    Begin();
    // Created after Begin, so the capture covers the element call and not the start of the scene.
    xCLogCapture oLog;
    Invoke(*m_pSequence, 0x028BA453u);
    EXPECT_TRUE(oLog.Has("Adding element 3 to a sequence not started. Ignoring."));
}
#endif

// The list goes from 11, 22 to 11, 11, 22 by cloning, gets a new element at the end, and is left
// with 11, 22 and the new one after index 0 is removed. It holds pointers, so rFirst stays good
// while others are added. An element's output must be registered if it was there when the scene
// began or was added or cloned later.
TEST_F(xCBasicSequenceGoTest, EditorListOperationsRegisterOnlyWhileTheSequenceIs)
{
    xCBasicSequenceElement& rFirst = m_pSequence->Ui_AddEntry();
    rFirst.m_sSequence = "11"_xs;
    EXPECT_FALSE(rFirst.m_oSequenceValid.IsGameRegistered()) << "not in a scene yet";
    EXPECT_EQ(rFirst.GetRelayOwner(), static_cast<xIGoPtrOwner*>(m_pSequence));
    m_pSequence->Ui_AddEntry().m_sSequence = "22"_xs;
    Begin();
    EXPECT_TRUE(rFirst.m_oSequenceValid.IsGameRegistered());
    ASSERT_TRUE(m_pSequence->Ui_CloneIndexedEntry(0));
    ASSERT_EQ(m_pSequence->GetElements().GetCount(), 3u);
    xCBasicSequenceElement* const pClone = m_pSequence->GetElements()[1];
    EXPECT_STREQ(pClone->m_sSequence.Sz(), "11") << "right after the copied element";
    EXPECT_TRUE(pClone->m_oSequenceValid.IsGameRegistered());
    EXPECT_EQ(pClone->GetRelayOwner(), static_cast<xIGoPtrOwner*>(m_pSequence));
    xCBasicSequenceElement& rAdded = m_pSequence->Ui_AddEntry();
    EXPECT_TRUE(rAdded.m_oSequenceValid.IsGameRegistered());
    // Takes out the element rFirst refers to, so the reference is not used from here on.
    m_pSequence->Ui_RemoveIndexedEntry(0);
    // Past the end: the call must leave the list as it is, which the count of 3 confirms.
    m_pSequence->Ui_RemoveIndexedEntry(9);
    ASSERT_EQ(m_pSequence->GetElements().GetCount(), 3u);
    EXPECT_STREQ(m_pSequence->GetElements()[1]->m_sSequence.Sz(), "22");
    // With three elements the valid indices are 0 to 2, so 3 is the first to be refused.
    EXPECT_FALSE(m_pSequence->Ui_CloneIndexedEntry(3));
    xCTString<char> sName;
    m_pSequence->GetElements()[1]->BuildShortName(sName);
    EXPECT_STREQ(sName.Sz(), "22");
}

TEST(xBasicSequenceGoStoredTest, RoundTripsAndReloadsReplaceTheElements)
{
    // There is no fixture here to start reflection.
    xStartReflectionForTests();
    xCBasicSequenceGo oSource;
    oSource.m_bStartOnFirstElement = false;
    oSource.m_bCheckOnEachElement = true;
    oSource.m_bRestartDelayOnElement = false;
    oSource.m_fElementDelay = 2.5f;
    oSource.m_uSequenceLength = 3;
    xNote(oSource.m_oSequenceFailed, "failed");
    oSource.Ui_AddEntry().m_sSequence = "12"_xs;
    oSource.Ui_AddEntry().m_sSequence = "431"_xs;
    // Goes on the second element alone, so that its call count after loading shows that calls are
    // stored with the element they belong to.
    xNote(oSource.GetElements()[1]->m_oSequenceValid, "own");
    // A failing ASSERT in the lambda leaves the lambda and not the test. The owner check compares
    // with the loaded sequence, since a copy still relaying to oSource would be wrong.
    xCheckRoundTrips<xCBasicSequenceGo>(oSource, [](xCBasicSequenceGo const& rLoaded) {
        EXPECT_FALSE(rLoaded.m_bStartOnFirstElement);
        EXPECT_TRUE(rLoaded.m_bCheckOnEachElement);
        EXPECT_FALSE(rLoaded.m_bRestartDelayOnElement);
        EXPECT_EQ(rLoaded.m_fElementDelay, 2.5f);
        EXPECT_EQ(rLoaded.m_uSequenceLength, 3u);
        EXPECT_EQ(rLoaded.m_oSequenceFailed.GetGameCallCount(), 1u);
        ASSERT_EQ(rLoaded.GetElements().GetCount(), 2u);
        EXPECT_STREQ(rLoaded.GetElements()[1]->m_sSequence.Sz(), "431");
        EXPECT_EQ(rLoaded.GetElements()[1]->m_oSequenceValid.GetGameCallCount(), 1u);
        EXPECT_EQ(rLoaded.GetElements()[1]->GetRelayOwner(), static_cast<xIGoPtrOwner const*>(&rLoaded));
    });
    // Loading into a sequence that holds elements replaces them (the leak check sees the former ones).
    xCBasicSequenceGo oTarget;
    // Three elements here against two in the source make the outcomes differ: 2 means replaced, 5
    // would mean appended and 3 untouched.
    oTarget.Ui_AddEntry();
    oTarget.Ui_AddEntry();
    oTarget.Ui_AddEntry();
    xCMemoryTextStream oStream;
    ASSERT_TRUE(xISerializable::SaveContentToTextStream(oSource, oStream));
    ASSERT_TRUE(xISerializable::LoadContentFromTextStream(oTarget, oStream));
    EXPECT_EQ(oTarget.GetElements().GetCount(), 2u);
}
