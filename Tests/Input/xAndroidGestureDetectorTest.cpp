// Tap, double-tap and drag detection on host-made motion events.
#include "Common/Input/xAndroidGestureDetector.h"
#include "xHost/xHostAndroid.h"

#include <gtest/gtest.h>

#include <android/input.h>

#include <initializer_list>
#include <vector>

namespace
{
// CreateMotionEvent is given nanoseconds, the unit of Android event times; the tests count in
// milliseconds and convert with this.
constexpr long long c_llMs = 1000000;

// Feeds one event to a detector and frees it.
template <class D>
auto _Feed(D& detector, int action, std::initializer_list<xHost::xSHostPointer> pointers, long long timeMs = 0,
           long long downMs = 0)
{
    // The vector turns the braced list into the pointer and count that CreateMotionEvent takes, so
    // the length of the list is the pointer count of the event.
    std::vector<xHost::xSHostPointer> const v(pointers);
    AInputEvent* const pEvent =
        xHost::CreateMotionEvent(action, v.data(), unsigned(v.size()), timeMs * c_llMs, downMs * c_llMs);
    // The result is kept by value, so the event can be destroyed before the return. The deduced
    // type lets one helper serve the tap detectors, tested as true or false, and the drag
    // detector, tested as a number.
    auto const result = detector.Detect(pEvent);
    xHost::DestroyInputEvent(pEvent);
    return result;
}
} // namespace

TEST(xAndroidGestureDetector, ScaleFromDensity)
{
    xCAndroidSingleTapDetector oTap;
    EXPECT_FALSE(oTap.IsInitialized());
    oTap._InitializeWithDensity(320);
    // 160 dpi is Android's baseline density, so the scale is 160 / 320 = 0.5.
    EXPECT_EQ(oTap.GetScale(), 0.5f);
    // A density of 0 takes an already initialized detector back to uninitialized.
    oTap._InitializeWithDensity(0);
    EXPECT_FALSE(oTap.IsInitialized());
}

TEST(xAndroidGestureDetector, SingleTapNeedsShortCloseRelease)
{
    // The first row sits just inside both limits, 180 ms and 5.6 px. Each later row breaks one
    // condition alone: distance, time, then pointer id.
    struct
    {
        float m_fUpX;
        long long m_llUpMs;
        int m_iUpId;
        bool m_bTap;
    } const aCases[] = {
        {105.6f, 180, 1, true},   // 5.6 px: 31.4 px^2, below 32 at 320 dpi
        {105.7f, 100, 1, false},  // 32.5 px^2
        {100.0f, 181, 1, false},  // held too long
        {100.0f, 100, 2, false},  // another finger
    };
    for (auto const& c : aCases)
    {
        // A new detector for each row keeps the touch stored by one row out of the next.
        xCAndroidSingleTapDetector oTap;
        oTap._InitializeWithDensity(320);
        EXPECT_FALSE(_Feed(oTap, AMOTION_EVENT_ACTION_DOWN, {{1, 100.0f, 50.0f}}, 1000, 1000));
        // The time held is the release minus the press, for the first row 1180 - 1000 = 180 ms.
        EXPECT_EQ(_Feed(oTap, AMOTION_EVENT_ACTION_UP, {{c.m_iUpId, c.m_fUpX, 50.0f}}, 1000 + c.m_llUpMs, 1000), c.m_bTap)
            << c.m_fUpX << " " << c.m_llUpMs;
        if (c.m_bTap)
        {
            // The tap is reported where the finger went down, 100, and not where it was lifted,
            // 105.6.
            EXPECT_EQ(oTap.GetTapX(), 100.0f);
            EXPECT_EQ(oTap.GetTapY(), 50.0f);
        }
    }
}

TEST(xAndroidGestureDetector, MultiPointerEventsNeverTap)
{
    xCAndroidSingleTapDetector oTap;
    xCAndroidDoubleTapDetector oDouble;
    oTap._InitializeWithDensity(160);
    oDouble._InitializeWithDensity(160);
    // Time and place would suit both detectors: each release follows 5 ms after its press at the
    // same spot, and the second round starts 5 ms after the first release. The second pointer is
    // what rules the taps out.
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_FALSE(_Feed(oTap, AMOTION_EVENT_ACTION_DOWN, {{1, 0, 0}, {2, 5, 5}}, 10 * i, 0));
        EXPECT_FALSE(_Feed(oTap, AMOTION_EVENT_ACTION_UP, {{1, 0, 0}, {2, 5, 5}}, 10 * i + 5, 0));
        EXPECT_FALSE(_Feed(oDouble, AMOTION_EVENT_ACTION_DOWN, {{1, 0, 0}, {2, 5, 5}}, 10 * i, 0));
        EXPECT_FALSE(_Feed(oDouble, AMOTION_EVENT_ACTION_UP, {{1, 0, 0}, {2, 5, 5}}, 10 * i + 5, 0));
    }
}

TEST(xAndroidGestureDetector, DoubleTapWithinTimeAndDistance)
{
    struct
    {
        // Counted from the release of the first tap at 1050 ms, so 250 puts the second press at
        // 1300.
        long long m_llDelayMs;
        float m_fDistance;
        bool m_bDouble;
    } const aCases[] = {{250, 90.0f, true}, {350, 90.0f, false}, {250, 110.0f, false}, {300, 0.0f, true}};
    for (auto const& c : aCases)
    {
        xCAndroidDoubleTapDetector oDouble;
        oDouble._InitializeWithDensity(160);
        EXPECT_FALSE(_Feed(oDouble, AMOTION_EVENT_ACTION_DOWN, {{0, 200.0f, 200.0f}}, 1000, 1000));
        EXPECT_FALSE(_Feed(oDouble, AMOTION_EVENT_ACTION_UP, {{0, 200.0f, 200.0f}}, 1050, 1000));
        long long const llDown = 1050 + c.m_llDelayMs;
        // A double tap is reported on the second press, without waiting for its release.
        EXPECT_EQ(_Feed(oDouble, AMOTION_EVENT_ACTION_DOWN, {{0, 200.0f + c.m_fDistance, 200.0f}}, llDown, llDown),
                  c.m_bDouble)
            << c.m_llDelayMs << " " << c.m_fDistance;
        if (c.m_bDouble)
        {
            // The position is that of the second press, 200 + 90 = 290 in the first row.
            EXPECT_EQ(oDouble.GetDoubleTapX(), 200.0f + c.m_fDistance);
        }
    }
}

TEST(xAndroidGestureDetector, FirstTouchNeverDoubleTapsAndTripleTapGivesTwo)
{
    xCAndroidDoubleTapDetector oDouble;
    oDouble._InitializeWithDensity(160);
    // Time 0 at the origin is the hardest first touch: it would match a zeroed record of an
    // earlier tap, so the detector has to know that there was none.
    EXPECT_FALSE(_Feed(oDouble, AMOTION_EVENT_ACTION_DOWN, {{0, 0.0f, 0.0f}}, 0, 0));
    int iDoubles = 0;
    // The press at 0 was sent above, so the first round sends its release alone. The presses at
    // 100 and 200 each come 50 ms after a release, and both count: the second tap ends one pair
    // and starts the next.
    for (long long llT : {0LL, 100LL, 200LL})
    {
        if (llT != 0)
            iDoubles += _Feed(oDouble, AMOTION_EVENT_ACTION_DOWN, {{0, 0.0f, 0.0f}}, llT, llT) ? 1 : 0;
        _Feed(oDouble, AMOTION_EVENT_ACTION_UP, {{0, 0.0f, 0.0f}}, llT + 50, llT);
    }
    EXPECT_EQ(iDoubles, 2);
}

TEST(xAndroidGestureDetector, DragSequence)
{
    xCAndroidDragDetector oDrag;
    float fX = 0.0f;
    float fY = 0.0f;
    EXPECT_FALSE(oDrag.GetPointer(fX, fY));
    // As expected below, 1 marks the start of a drag, 2 a move, 3 the end and 0 nothing to act on.
    EXPECT_EQ(_Feed(oDrag, AMOTION_EVENT_ACTION_DOWN, {{3, 10.0f, 20.0f}}), 1);
    EXPECT_EQ(_Feed(oDrag, AMOTION_EVENT_ACTION_MOVE, {{3, 12.0f, 20.0f}}), 2);
    EXPECT_EQ(_Feed(oDrag, AMOTION_EVENT_ACTION_MOVE, {{3, 14.0f, 20.0f}}), 2);
    // The bits from 8 upwards hold the index of the pointer that changed, here 1, the finger with
    // id 5. A second finger suspends the drag, so the move after it gives 0 as well.
    EXPECT_EQ(_Feed(oDrag, AMOTION_EVENT_ACTION_POINTER_DOWN | (1 << 8), {{3, 14.0f, 20.0f}, {5, 90.0f, 90.0f}}), 0);
    EXPECT_EQ(_Feed(oDrag, AMOTION_EVENT_ACTION_MOVE, {{3, 15.0f, 20.0f}, {5, 91.0f, 90.0f}}), 0);
    EXPECT_EQ(oDrag.GetPointerCount(), 2u);
    // A pointer-up event still lists the finger that leaves. The count drops to 1 afterwards, and
    // the drag starts again with finger 3.
    EXPECT_EQ(_Feed(oDrag, AMOTION_EVENT_ACTION_POINTER_UP | (1 << 8), {{3, 15.0f, 20.0f}, {5, 91.0f, 90.0f}}), 1);
    EXPECT_EQ(oDrag.GetPointerCount(), 1u);
    ASSERT_TRUE(oDrag.GetPointer(fX, fY));
    // This is the x of the first press, not the 15 of the latest events.
    EXPECT_EQ(fX, 10.0f);
    EXPECT_EQ(_Feed(oDrag, AMOTION_EVENT_ACTION_UP, {{3, 15.0f, 20.0f}}), 3);
    EXPECT_FALSE(oDrag.GetPointer(fX, fY));
    // A release is reported as an end even when no pointer is held any more.
    EXPECT_EQ(_Feed(oDrag, AMOTION_EVENT_ACTION_UP, {{3, 15.0f, 20.0f}}), 3);
    EXPECT_EQ(_Feed(oDrag, AMOTION_EVENT_ACTION_CANCEL, {{3, 15.0f, 20.0f}}), 0);
}
