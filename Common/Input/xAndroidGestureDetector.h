// Gesture detectors working on raw Android motion events: single tap, double
// tap and drag, with distance thresholds scaled by the display density.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Kernel/Containers/xVector.h"

#include <cstdint>

struct AInputEvent;
struct AConfiguration;

class xCAndroidGestureDetector
{
public:
    // 160 / density; a density of 0 leaves the detector uninitialised.
    void Initialize(AConfiguration* configuration);
    void _InitializeWithDensity(int density);
    bool IsInitialized() const { return m_fScale != 0.0f; }
    float GetScale() const { return m_fScale; }

    // The single-tap test with a caller-given tolerance and record.
    bool _SingleTapDetect(AInputEvent const* event, float tolerance, int& pointerId, float& x, float& y) const;
    // The index of the pointer with the id in the event, -1 when absent.
    static int _FindPointerIndex(AInputEvent const* event, int pointerId);

protected:
    float m_fScale = 0.0f;
};

class xCAndroidSingleTapDetector : public xCAndroidGestureDetector
{
public:
    xCAndroidSingleTapDetector();
    // True on the release that completes a tap; the tap position is the touch-down's.
    bool Detect(AInputEvent const* event);
    float GetTapX() const { return m_fTapX; }
    float GetTapY() const { return m_fTapY; }

private:
    int m_iPointerId = -1;
    float m_fDownX = 0.0f;
    float m_fDownY = 0.0f;
    float m_fTapX;
    float m_fTapY;
};

class xCAndroidDoubleTapDetector : public xCAndroidGestureDetector
{
public:
    xCAndroidDoubleTapDetector();
    // True on the touch-down that completes a double tap.
    bool Detect(AInputEvent const* event);
    float GetDoubleTapX() const { return m_fDoubleTapX; }
    float GetDoubleTapY() const { return m_fDoubleTapY; }

private:
    int m_iPointerId = -1;
    float m_fDownX = 0.0f;
    float m_fDownY = 0.0f;
    bool m_bHasTap = false;
    std::int64_t m_i64LastTapTime = 0;
    float m_fLastTapX;
    float m_fLastTapY;
    float m_fDoubleTapX;
    float m_fDoubleTapY;
};

class xCAndroidDragDetector : public xCAndroidGestureDetector
{
public:
    enum EResult
    {
        eNothing = 0,
        eStart = 1,
        eMove = 2,
        eEnd = 3
    };
    struct xSPointer
    {
        float m_fX;
        float m_fY;
        int m_iId;
    };

    // eStart when a drag starts or restarts, eMove, eEnd, else eNothing.
    int Detect(AInputEvent const* event);
    // False when no pointer is held, else the first pointer's position.
    bool GetPointer(float& x, float& y) const;
    void ClearPointers() { m_vPointers.SetLength(0, true); }
    unsigned GetPointerCount() const { return m_vPointers.GetCount(); }

private:
    xCTVector<xSPointer> m_vPointers;
};
