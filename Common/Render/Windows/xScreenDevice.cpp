// Screen devices: their pixel rectangle tests, the resolution order and the
// screen-information start-up function.
#include "Common/Render/Windows/xScreenDevice.h"

#include "Common/Kernel/Application/xGlobalFunction.h"

#include <algorithm>

namespace
{
// Nothing to feed on this platform.
void _xRegisterScreenInfoFeed(bool) {}

xCGlobalFunction s_oRegisterScreenInfoFeed(&_xRegisterScreenInfoFeed, 9999, nullptr);
} // namespace

xCScreenDevice::xCScreenDevice(xCTStr<char> const& name) : m_sName(name) {}

// Stores the values unchecked. Since both edges are exclusive, a width or height below 2 gives a
// rectangle that contains no position, which is also the state before the first call.
void xCScreenDevice::SetPixelRect(xInt32 left, xInt32 top, xInt32 width, xInt32 height)
{
    m_iLeft = left;
    m_iTop = top;
    m_iWidth = width;
    m_iHeight = height;
}

bool xCScreenDevice::ContainsPixelPosition(xCInt2 const& position) const
{
    // 64-bit sums: a far-off rectangle must not wrap.
    xInt64 const iRight = xInt64(m_iLeft) + m_iWidth;
    xInt64 const iBottom = xInt64(m_iTop) + m_iHeight;
    // With left 0 and width 1920, x passes from 1 to 1919; 0 and 1920 fail.
    return m_iLeft < position.m_iX && position.m_iX < iRight && m_iTop < position.m_iY && position.m_iY < iBottom;
}

bool xCScreenDevice::ContainsPixelRect(xCIntRect const& rect) const
{
    // The corner is position plus size, one past the last pixel. On a 1920 by 1080 device at the
    // origin, a rectangle at (1, 1) may be 1918 wide (right edge 1919) but not 1919 (right edge
    // 1920).
    xInt64 const iRight = xInt64(rect.m_i2TopLeft.m_iX) + rect.m_i2Size.m_iX;
    xInt64 const iBottom = xInt64(rect.m_i2TopLeft.m_iY) + rect.m_i2Size.m_iY;
    if (!ContainsPixelPosition(rect.m_i2TopLeft))
        return false;
    // Compared here in 64 bits rather than narrowed into an xCInt2 for ContainsPixelPosition. The
    // left and top tests matter only for a negative size, which puts this corner before the
    // top-left one.
    return m_iLeft < iRight && iRight < xInt64(m_iLeft) + m_iWidth && m_iTop < iBottom &&
           iBottom < xInt64(m_iTop) + m_iHeight;
}

bool xCScreenDevice::AnyContainsPixelPosition(xCTVector<xCScreenDevice> const& devices, xCInt2 const& position)
{
    for (xCScreenDevice const& rDevice : devices)
        if (rDevice.ContainsPixelPosition(position))
            return true;
    return false;
}

// One device must hold the whole rectangle: one that spans two adjacent devices gives false, as
// does an empty list.
bool xCScreenDevice::AnyContainsPixelRect(xCTVector<xCScreenDevice> const& devices, xCIntRect const& rect)
{
    for (xCScreenDevice const& rDevice : devices)
        if (rDevice.ContainsPixelRect(rect))
            return true;
    return false;
}

void xCScreenDevice::Enum(xCTVector<xCScreenDevice>&, bool) {}

void xCScreenDevice::EnumAvailableResolutions(xCTVector<xCScreenResolution>& resolutions, bool, unsigned,
                                              xCUInt2 const&) const
{
    // Gives 1920x1080, 1280x1080, 2560x720: height decides before width. Equal sizes compare false
    // both ways, as std::sort requires, and their relative order is unspecified.
    std::sort(resolutions.begin(), resolutions.end(), [](xCScreenResolution const& a, xCScreenResolution const& b) {
        if (a.m_oSize.m_uY != b.m_oSize.m_uY)
            return a.m_oSize.m_uY > b.m_oSize.m_uY;
        return a.m_oSize.m_uX > b.m_oSize.m_uX;
    });
}
