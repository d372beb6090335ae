// Tap, double-tap and drag recognition on Android motion events.
#include "Common/Input/xAndroidGestureDetector.h"

#include <android/configuration.h>
#include <android/input.h>

#include <cfloat>

namespace
{
// Recognises gestures from one motion event at a time, each detector keeping what it needs between
// calls. The single-tap test stores the touch-down in its caller's record and judges the release
// against it; the double-tap detector uses that test for its first tap, then compares the next
// touch-down with it. Both need a scale set first, since a scale of 0 makes their distance tests
// fail. Drag detection works without the scale, from its own list of held pointers.
constexpr std::int64_t c_i64TapDurationNs = 180000000;
constexpr std::int64_t c_i64DoubleTapDelayNs = 300000000;
constexpr float c_fTapTolerance = 8.0f;
constexpr float c_fDoubleTapTolerance = 100.0f;

int _xActionCode(AInputEvent const* event)
{
    return AMotionEvent_getAction(event) & AMOTION_EVENT_ACTION_MASK;
}

// The index shares the action word with the code: 0x0105 is code 5, a further pointer going down,
// at index 1.
int _xActionIndex(AInputEvent const* event)
{
    return (AMotionEvent_getAction(event) & AMOTION_EVENT_ACTION_POINTER_INDEX_MASK) >>
           AMOTION_EVENT_ACTION_POINTER_INDEX_SHIFT;
}
} // namespace

void xCAndroidGestureDetector::Initialize(AConfiguration* configuration)
{
    _InitializeWithDensity(configuration ? AConfiguration_getDensity(configuration) : 0);
}

void xCAndroidGestureDetector::_InitializeWithDensity(int density)
{
    m_fScale = density > 0 ? 160.0f / float(density) : 0.0f;
}

bool xCAndroidGestureDetector::_SingleTapDetect(AInputEvent const* event, float tolerance, int& pointerId, float& x,
                                                float& y) const
{
    if (AMotionEvent_getPointerCount(event) != 1)
        return false;
    switch (_xActionCode(event))
    {
    case AMOTION_EVENT_ACTION_DOWN:
        pointerId = AMotionEvent_getPointerId(event, 0);
        x = AMotionEvent_getX(event, 0);
        y = AMotionEvent_getY(event, 0);
        return false;
    case AMOTION_EVENT_ACTION_UP:
    {
        // Event times are in nanoseconds, so a press held longer than 180 ms is no tap.
        if (AMotionEvent_getEventTime(event) - AMotionEvent_getDownTime(event) > c_i64TapDurationNs)
            return false;
        // With two fingers down the first may lift before the second; the last release then
        // carries another id than the recorded one and is no tap.
        if (AMotionEvent_getPointerId(event, 0) != pointerId)
            return false;
        float const fDx = AMotionEvent_getX(event, 0) - x;
        float const fDy = AMotionEvent_getY(event, 0) - y;
        return fDx * fDx + fDy * fDy < tolerance * tolerance * m_fScale;
    }
    default:
        return false;
    }
}

int xCAndroidGestureDetector::_FindPointerIndex(AInputEvent const* event, int pointerId)
{
    size_t const uCount = AMotionEvent_getPointerCount(event);
    for (size_t i = 0; i < uCount; ++i)
        if (AMotionEvent_getPointerId(event, i) == pointerId)
            return int(i);
    return -1;
}

xCAndroidSingleTapDetector::xCAndroidSingleTapDetector() : m_fTapX(-FLT_MAX), m_fTapY(-FLT_MAX) {}

bool xCAndroidSingleTapDetector::Detect(AInputEvent const* event)
{
    if (!_SingleTapDetect(event, c_fTapTolerance, m_iPointerId, m_fDownX, m_fDownY))
        return false;
    // Copied only when a tap completes, so the getters keep the last tap while a new touch is
    // under way.
    m_fTapX = m_fDownX;
    m_fTapY = m_fDownY;
    return true;
}

xCAndroidDoubleTapDetector::xCAndroidDoubleTapDetector()
    : m_fLastTapX(-FLT_MAX), m_fLastTapY(-FLT_MAX), m_fDoubleTapX(-FLT_MAX), m_fDoubleTapY(-FLT_MAX)
{
}

bool xCAndroidDoubleTapDetector::Detect(AInputEvent const* event)
{
    if (AMotionEvent_getPointerCount(event) != 1)
        return false;
    switch (_xActionCode(event))
    {
    case AMOTION_EVENT_ACTION_UP:
        if (_SingleTapDetect(event, c_fTapTolerance, m_iPointerId, m_fDownX, m_fDownY))
        {
            m_bHasTap = true;
            m_i64LastTapTime = AMotionEvent_getEventTime(event);
            m_fLastTapX = m_fDownX;
            m_fLastTapY = m_fDownY;
        }
        return false;
    case AMOTION_EVENT_ACTION_DOWN:
    {
        // Called for its record only: on a touch-down it returns false but stores the new
        // position, which is compared below.
        _SingleTapDetect(event, c_fTapTolerance, m_iPointerId, m_fDownX, m_fDownY);
        // The delay runs from the first tap's release to this touch-down: released at 1.0 s, the
        // second touch may come up to 1.3 s.
        if (!m_bHasTap || AMotionEvent_getEventTime(event) - m_i64LastTapTime > c_i64DoubleTapDelayNs)
            return false;
        float const fDx = m_fDownX - m_fLastTapX;
        float const fDy = m_fDownY - m_fLastTapY;
        if (!(fDx * fDx + fDy * fDy < c_fDoubleTapTolerance * c_fDoubleTapTolerance * m_fScale))
            return false;
        m_fDoubleTapX = m_fDownX;
        m_fDoubleTapY = m_fDownY;
        return true;
    }
    default:
        return false;
    }
}

int xCAndroidDragDetector::Detect(AInputEvent const* event)
{
    switch (_xActionCode(event))
    {
    case AMOTION_EVENT_ACTION_DOWN:
        // This stays the touch-down position; moves do not update it, so GetPointer tells where
        // the finger landed.
        m_vPointers.AddCopy({AMotionEvent_getX(event, 0), AMotionEvent_getY(event, 0), AMotionEvent_getPointerId(event, 0)});
        return eStart;
    case AMOTION_EVENT_ACTION_POINTER_DOWN:
    {
        int const iIndex = _xActionIndex(event);
        m_vPointers.AddCopy({AMotionEvent_getX(event, iIndex), AMotionEvent_getY(event, iIndex),
                             AMotionEvent_getPointerId(event, iIndex)});
        return eNothing;
    }
    case AMOTION_EVENT_ACTION_MOVE:
        return AMotionEvent_getPointerCount(event) == 1 ? eMove : eNothing;
    case AMOTION_EVENT_ACTION_UP:
        // The list can already be empty here, after ClearPointers.
        if (!m_vPointers.IsEmpty())
            m_vPointers.RemoveLast();
        return eEnd;
    case AMOTION_EVENT_ACTION_POINTER_UP:
    {
        int const iId = AMotionEvent_getPointerId(event, _xActionIndex(event));
        unsigned j = 0;
        while (j < m_vPointers.GetCount() && m_vPointers[j].m_iId != iId)
            ++j;
        if (j < m_vPointers.GetCount())
            m_vPointers.Remove(j);
        // The event still counts the lifting pointer, so 2 means one finger stays down. With ids 0
        // and 1 held and 0 lifting, j is 0 and the drag restarts from finger 1, now first in the
        // list.
        return j < 2 && AMotionEvent_getPointerCount(event) == 2 ? eStart : eNothing;
    }
    default:
        return eNothing;
    }
}

bool xCAndroidDragDetector::GetPointer(float& x, float& y) const
{
    if (m_vPointers.IsEmpty())
        return false;
    x = m_vPointers[0].m_fX;
    y = m_vPointers[0].m_fY;
    return true;
}
