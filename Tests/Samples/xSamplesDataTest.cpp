// The localisation, ramp, input and reader test objects: what their stored
// forms keep, the pad buttons' signals and the pad window's life.
#include "Common/Input/xInputKeys.h"
#include "Common/Input/xInputKeyState.h"
#include "Common/Input/xInputModule.h"
#include "Common/Basis/Reflection/xSharedMetaTypes.h"
#include "Common/Game/Logic/xGameCall.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Samples/xColorRampTestGo.h"
#include "Common/Samples/xFloatRampTestGo.h"
#include "Common/Samples/xGoReaderTestGo.h"
#include "Common/Samples/xInputTestGo.h"
#include "Common/Samples/xLocalTestGo.h"
#include "Common/UI/xUIWindow.h"
#include "Tests/Physics/Game/xPhysicsGameTestSupport.h"
#include "Tests/Support/xRecordingImRenderer.h"
#include "Tests/Support/xTestRecordSerializer.h"
#include "Tests/Support/xTestRoundTrip.h"
#include "Tests/Samples/xSamplesScene.h"

#include <gtest/gtest.h>

using xRenderTest::xCRecordingImRenderer;

// The sentence is given an id here but no text is loaded for it, and drawing must then leave the
// recorder empty rather than show the bare id.
TEST(xLocalTestGoTest, NoSentenceDrawsNothingAndTheStoredFormHasNoPosition)
{
    xCLocalTestGo oTest;
    oTest.SetInitialPos(xCVec3(4.0f, 5.0f, 6.0f));
    oTest.m_oSentence.SetId("HELLO"_xs);
    xCRecordingImRenderer oRenderer;
    oTest.DebugDraw(oRenderer, xCDebugDrawInfo());
    EXPECT_TRUE(oRenderer.m_aCalls.empty());
    // A reload keeps the sentence and not the moved position.
    xSTestRoundTrip const oTrip = xTestRoundTrip(oTest);
    ASSERT_TRUE(oTrip.m_bText);
    ASSERT_TRUE(oTrip.m_bBinary);
    for (xISerializable const* pCopy : {oTrip.m_pFromText, oTrip.m_pFromBinary})
    {
        xCLocalTestGo const& rCopy = *static_cast<xCLocalTestGo const*>(pCopy);
        // The object was moved to (4, 5, 6) before saving, so a null position shows that the
        // stored form left it out.
        EXPECT_EQ(rCopy.GetInitialPos(), xCVec3::Null);
        EXPECT_STREQ(rCopy.m_oSentence.GetId().Sz(), "HELLO");
    }
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});
}

TEST(xLocalTestGoTest, AMinorZeroFileDropsItsExtraBool)
{
    xCLocalTestGo oTest;
    // The lambda writes the items that the old and the current form share, from a separate object,
    // so "OLD" can reach oTest only through the load. The token list adds the bool that minor 0
    // also held; the load has to get past it without failing.
    ASSERT_TRUE(xLoadRecordedAsMinor(
        oTest, 0,
        [](xISerializer& saver) {
            xCLocalTestGo oBase;
            oBase.m_oSentence.SetId("OLD"_xs);
            return oBase.xCGameObject::Serialize(saver) && oBase.m_oSentence.Serialize(saver, "");
        },
        {xCTestRecordSerializer::xSToken(xCTestRecordSerializer::eBool, "", 1)}));
    EXPECT_STREQ(oTest.m_oSentence.GetId().Sz(), "OLD");
}

TEST(xRampTestGoTest, TheDefaultsAndThePropertyReachTheSameRamp)
{
    xCColorRampTestGo oColors;
    // The default ramp has two keys, at 0 and at 1. The count matters again below, where a
    // replaced ramp has to drop to one key.
    ASSERT_EQ(oColors.GetRamp().GetKeysCount(), 2u);
    EXPECT_EQ(oColors.GetRamp().GetValueAtKey(0.0f), xColors::DarkBlue);
    EXPECT_EQ(oColors.GetRamp().GetValueAtKey(1.0f), xColors::Orange);
    xCColorRamp oOther;
    oOther.SetOrInsertAt(0.5f, xColors::Red);
    oColors.SetRamp(oOther);
    // One key and not three: SetRamp replaces the whole ramp instead of merging into it. Reading
    // m_oRamp directly also shows that the property and the field are the same ramp.
    ASSERT_EQ(oColors.m_oRamp.GetKeysCount(), 1u);
    EXPECT_EQ(oColors.m_oRamp.EvalAt(0.5f), xColors::Red);

    xCFloatRampTestGo oFloats;
    EXPECT_FLOAT_EQ(oFloats.GetRamp().EvalAt(0.0f), 0.2f);
    EXPECT_FLOAT_EQ(oFloats.GetRamp().EvalAt(1.0f), 0.9f);
    xSTestRoundTrip const oTrip = xTestRoundTrip(oFloats);
    ASSERT_TRUE(oTrip.m_bBinary);
    EXPECT_FLOAT_EQ(static_cast<xCFloatRampTestGo*>(oTrip.m_pFromBinary)->m_oRamp.EvalAt(1.0f), 0.9f);
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});
}

TEST(xGoReaderTestGoTest, AReaderKeepsTheValueTypeOfItsFile)
{
    xCGoReaderTestGo oTest;
    EXPECT_EQ(oTest.m_oReader.GetExpectedType(), xTGetValueMetaTypeOf<float>());
    // A new object starts with a float reader, so the copies can report int only if the type
    // itself was stored and read back.
    oTest.m_oReader.Initialize(oTest, *xTGetValueMetaTypeOf<int>());
    oTest.m_oReader.SetMemberId(0x1234u);
    xSTestRoundTrip const oTrip = xTestRoundTrip(oTest);
    ASSERT_TRUE(oTrip.m_bText);
    ASSERT_TRUE(oTrip.m_bBinary);
    for (xISerializable const* pCopy : {oTrip.m_pFromText, oTrip.m_pFromBinary})
    {
        xCGoReaderTestGo const& rCopy = *static_cast<xCGoReaderTestGo const*>(pCopy);
        EXPECT_EQ(rCopy.m_oReader.GetExpectedType(), xTGetValueMetaTypeOf<int>());
        EXPECT_EQ(rCopy.m_oReader.GetMemberId(), 0x1234u);
    }
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});
}

namespace
{
// Adds to a counter it does not own, so the counter must outlive the call. xSInputScene keeps to
// this by deleting its calls in its destructor, before its array of counts goes.
class xCCountingCall : public xIGameCall
{
public:
    explicit xCCountingCall(int& count) : m_pCount(&count) {}
    void Call() override { ++*m_pCount; }

private:
    int* m_pCount;
};

// Pad buttons have consecutive key codes, so button n is KEY_PadButton0 + n. The state returned
// lives in the input module and is shared by all the tests here, which is why xSInputScene puts
// the buttons up again when it ends.
xCInputKeyState& PadKey(unsigned button) { return xCInputModule::GetKeyState(xSInputKey::KEY_PadButton0 + button); }

// A scene holding one input test whose four signals count their firings.
struct xSInputScene
{
    explicit xSInputScene(bool playOnly)
    {
        // Set before the object is added to the scene, because the window's visibility already
        // depends on the flag at that point.
        m_pTest->_Ui_SetDisplayOnPlayOnly(playOnly);
        for (unsigned i = 0; i < xCInputTestGo::c_uButtonCount; ++i)
            m_pTest->GrabButtonSignal(i).AddCall(*new xCCountingCall(m_aiCounts[i]), false);
    }
    ~xSInputScene()
    {
        // Takes the first call off until the list is empty, since each removal shortens it;
        // _RemoveCall returns the call, which is deleted here. The body of this destructor runs
        // before m_oScene is destroyed, so the test object can still be reached.
        for (unsigned i = 0; i < xCInputTestGo::c_uButtonCount; ++i)
            while (!m_pTest->GrabButtonSignal(i).GetCalls().IsEmpty())
                delete m_pTest->GrabButtonSignal(i)._RemoveCall(0);
        for (unsigned i = 0; i < xCInputTestGo::c_uButtonCount; ++i)
        {
            // The key states outlive this scene. Without this a button left down by one test would
            // still be held at the start of the next, and pressing it would not count as a new
            // strike.
            PadKey(i).Update(xSTime(), false);
            PadKey(i).Update(xSTime());
        }
    }
    // One frame with the buttons' states already updated.
    void Frame(std::initializer_list<bool> down)
    {
        // The nth entry is for button n. Buttons past the end of the list are not updated and keep
        // their state: {true, true} leaves buttons 2 and 3 alone. The updates come before the
        // scene's frame so that the test object sees them in that same frame.
        unsigned i = 0;
        for (bool bDown : down)
            PadKey(i++).Update(m_oScene.m_oTime, bDown);
        m_oScene.Frame(1.0f / 30.0f);
    }

    xSSamplesScene m_oScene;
    xCInputTestGo* m_pTest = new xCInputTestGo();
    int m_aiCounts[xCInputTestGo::c_uButtonCount] = {};
};
} // namespace

TEST(xInputTestGoTest, AStrikeFiresOnceAndAnEatenOneNever)
{
    xSInputScene oInput(true);
    oInput.m_oScene.Add({oInput.m_pTest});
    oInput.m_oScene.Start();
    // Button 0 struck and held three frames; button 1 struck but eaten by another consumer.
    PadKey(1).Update(oInput.m_oScene.m_oTime, true);
    // Marked after the update that strikes it and before the scene runs. Frame() cannot be used
    // for this first frame, as it updates the keys and runs the scene with no gap between them.
    PadKey(1).SetEatenThisFrame();
    PadKey(0).Update(oInput.m_oScene.m_oTime, true);
    oInput.m_oScene.Frame(1.0f / 30.0f);
    EXPECT_EQ(oInput.m_aiCounts[0], 1);
    // Both buttons are still down, which is a hold and not a new strike: button 0 stays at one
    // firing, and button 1 must not fire late once the frame in which it was eaten has passed.
    oInput.Frame({true, true});
    oInput.Frame({true, true, true});
    EXPECT_EQ(oInput.m_aiCounts[0], 1);
    EXPECT_EQ(oInput.m_aiCounts[1], 0);
    // Button 2 struck in the third frame fires then.
    EXPECT_EQ(oInput.m_aiCounts[2], 1);
    EXPECT_EQ(oInput.m_aiCounts[3], 0);
}

TEST(xInputTestGoTest, ThePadWindowShowsAtRegistrationOrOnlyWhilePlaying)
{
    {
        // The block ends the first scene, with its window and signals, before the second one is
        // built.
        xSInputScene oAlways(false);
        // With the flag off the window is visible even before the object joins a scene, and it
        // stays so through registration, start and stop.
        EXPECT_TRUE(oAlways.m_pTest->_IsWindowVisible());
        oAlways.m_oScene.Add({oAlways.m_pTest});
        EXPECT_TRUE(oAlways.m_pTest->_IsWindowVisible());
        oAlways.m_oScene.Start();
        oAlways.m_oScene.Stop();
        EXPECT_TRUE(oAlways.m_pTest->_IsWindowVisible());
        ASSERT_NE(oAlways.m_pTest->_GetWindow(), nullptr);
        EXPECT_EQ(oAlways.m_pTest->_GetWindow()->GetSize().m_iX, 640);
        EXPECT_EQ(oAlways.m_pTest->_GetWindow()->GetSize().m_iY, 600);
    }
    xSInputScene oPlaying(true);
    // With the flag on the window follows play alone: hidden when built and when added, shown by
    // Start, hidden again by Stop.
    EXPECT_FALSE(oPlaying.m_pTest->_IsWindowVisible());
    oPlaying.m_oScene.Add({oPlaying.m_pTest});
    EXPECT_FALSE(oPlaying.m_pTest->_IsWindowVisible());
    oPlaying.m_oScene.Start();
    EXPECT_TRUE(oPlaying.m_pTest->_IsWindowVisible());
    oPlaying.m_oScene.Stop();
    EXPECT_FALSE(oPlaying.m_pTest->_IsWindowVisible());
    // True while no window is shown changes only the flag.
    oPlaying.m_pTest->_Ui_SetDisplayOnPlayOnly(true);
    EXPECT_FALSE(oPlaying.m_pTest->_IsWindowVisible());
    EXPECT_TRUE(oPlaying.m_pTest->_Ui_GetDisplayOnPlayOnly());
}

TEST(xInputTestGoTest, TheStoredFormKeepsTheDisplayFlagFromMinorOne)
{
    xCInputTestGo oTest;
    oTest._Ui_SetDisplayOnPlayOnly(true);
    oTest.m_bDrawLabels = true;
    xSTestRoundTrip const oTrip = xTestRoundTrip(oTest);
    // Only the binary copy is compared; the text copy is made by the same call and just has to be
    // destroyed with it.
    ASSERT_TRUE(oTrip.m_bBinary);
    xCInputTestGo const& rCopy = *static_cast<xCInputTestGo const*>(oTrip.m_pFromBinary);
    EXPECT_TRUE(rCopy._Ui_GetDisplayOnPlayOnly());
    EXPECT_TRUE(rCopy.m_bDrawLabels);
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});
}
