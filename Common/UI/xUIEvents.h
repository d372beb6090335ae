// The records windows receive: margins, attach flags, the pointer buttons of
// one frame, the running drag and the event records handed to callbacks and
// handlers. Each event starts with its target window.
#pragma once

#include "Common/Basis/Reflection/xTypedPtr.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Input/xInputKeys.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Values/xInt2.h"
#include "Common/Math/Values/xIntRect.h"

class xCTexture;
class xCUIWindow;
class xCUiDrawer;

// Left, top, right and bottom, in pixels.
class xCUIMargin
{
public:
    xCUIMargin() = default;
    constexpr xCUIMargin(xInt32 left, xInt32 top, xInt32 right, xInt32 bottom) :
        m_i32Left(left), m_i32Top(top), m_i32Right(right), m_i32Bottom(bottom)
    {
    }
    bool operator==(xCUIMargin const&) const = default;

    xInt32 m_i32Left = 0;
    xInt32 m_i32Top = 0;
    xInt32 m_i32Right = 0;
    xInt32 m_i32Bottom = 0;
};

// Pointer arithmetic saturated at the integer limits, so a position near them
// does not wrap around while it is carried into a child.
inline xInt32 xUISaturate(long long value)
{
    return value > 0x7FFFFFFFLL ? xInt32(0x7FFFFFFF) : value < -0x80000000LL ? xInt32(-0x7FFFFFFF - 1) : xInt32(value);
}
// The wrapped result is only kept when nothing overflowed; the walk runs
// these for every window it enters.
inline xInt32 xUISubtractSaturated(xInt32 a, xInt32 b)
{
    xInt32 iResult;
    if (__builtin_sub_overflow(a, b, &iResult))
        return b < 0 ? xInt32(0x7FFFFFFF) : xInt32(-0x7FFFFFFF - 1);
    return iResult;
}
inline xInt32 xUIAddSaturated(xInt32 a, xInt32 b)
{
    xInt32 iResult;
    if (__builtin_add_overflow(a, b, &iResult))
        return a > 0 ? xInt32(0x7FFFFFFF) : xInt32(-0x7FFFFFFF - 1);
    return iResult;
}
inline xCInt2 xUISubtract(xCInt2 const& a, xCInt2 const& b)
{
    return xCInt2(xUISubtractSaturated(a.m_iX, b.m_iX), xUISubtractSaturated(a.m_iY, b.m_iY));
}
inline xCInt2 xUIAdd(xCInt2 const& a, xCInt2 const& b)
{
    return xCInt2(xUIAddSaturated(a.m_iX, b.m_iX), xUIAddSaturated(a.m_iY, b.m_iY));
}

struct xSUIWindowAttach
{
    enum EType : unsigned
    {
        None = 0,
        Top = 1,
        Bottom = 2,
        Left = 4,
        Right = 8,
        TopBottom = 3,
        LeftRight = 12,
        All = 15
    };
};

class xCUISingleMouseBtnStatus
{
public:
    bool m_bDown = false;
    bool m_bPressed = false;
    bool m_bReleased = false;
    bool m_bDoubleClick = false;
};

class xCUIMouseBtnStatus
{
public:
    enum EButton
    {
        Left,
        Right,
        Middle,
        Back,
        Forward,
        Count
    };
    xCUISingleMouseBtnStatus m_aButtons[Count];
    xInt32 m_iWheel = 0;
};

// The running drag: it runs while the object list is not empty.
class xCUiDragData
{
public:
    bool IsRunning() const { return !m_voObjects.IsEmpty(); }
    // Ends the drag; the hint text stays.
    void Reset();

    xCTVector<xCTypedPtr> m_voObjects;
    xCTResourcePtr<xCTexture> m_hIcon;
    xCTString<char> m_sText;
    xCTString<char> m_sHintText;
    xInt32 m_i32Mode = 2;
};

class xCUIEventBase
{
public:
    explicit xCUIEventBase(xCUIWindow* window) : m_pWindow(window) {}

    xCUIWindow* m_pWindow;
};

class xCUIEvent : public xCUIEventBase
{
public:
    explicit xCUIEvent(xCUIWindow* window) : xCUIEventBase(window) {}
    // The window's screen position plus the event's position.
    xCInt2 CalcMouseScreenPos() const;

    xCInt2 m_i2Position;
    xCUIMouseBtnStatus m_oButtons;
};

class xCUISizeEvent : public xCUIEventBase
{
public:
    xCUISizeEvent(xCUIWindow* window, xCIntRect const& previous) : xCUIEventBase(window), m_oPrevious(previous) {}

    xCIntRect m_oPrevious;
};

class xCUIVisibleEvent : public xCUIEventBase
{
public:
    xCUIVisibleEvent(xCUIWindow* window, bool visible) : xCUIEventBase(window), m_bVisible(visible) {}

    bool m_bCancel = false;
    bool m_bVisible;
};

class xCUIValueEvent : public xCUIEventBase
{
public:
    xCUIValueEvent(xCUIWindow* window, bool final) : xCUIEventBase(window), m_bFinal(final) {}

    bool m_bFinal;
};

class xCUIFocusEvent : public xCUIEventBase
{
public:
    xCUIFocusEvent(xCUIWindow* window, xCUIWindow* other, bool gained) :
        xCUIEventBase(window), m_pOther(other), m_bGained(gained)
    {
    }

    xCUIWindow* m_pOther;
    bool m_bGained;
};

class xCUIToolTipEvent : public xCUIEventBase
{
public:
    explicit xCUIToolTipEvent(xCUIWindow* window) : xCUIEventBase(window) {}

    bool m_bHandled = false;
    bool m_bRequest = true;
    xCUIWindow* m_pToolTip = nullptr;
};

class xCUIKeyEvent : public xCUIEventBase
{
public:
    xCUIKeyEvent(xCUIWindow* window, xSInputKey::EType key, bool up) : xCUIEventBase(window), m_eKey(key), m_bUp(up) {}

    bool m_bHandled = false;
    unsigned m_uCodePoint = 0;
    xSInputKey::EType m_eKey;
    char m_cChar = 0;
    bool m_bUp;
    bool m_bStop = false;
};

class xCUIPaintEvent : public xCUIEventBase
{
public:
    xCUIPaintEvent(xCUIWindow* window, xCUiDrawer* drawer) : xCUIEventBase(window), m_pDrawer(drawer) {}

    xCUiDrawer* m_pDrawer;
};

class xCUIDragEvent : public xCUIEventBase
{
public:
    explicit xCUIDragEvent(xCUIWindow* window) : xCUIEventBase(window) {}

    xCInt2 m_i2Position;
    xCUiDragData* m_pDragData = nullptr;
    bool m_bAccept = false;
    bool m_bDropped = false;
    bool m_bBegin = false;
    xCTString<char> m_sHintText;
};
