// Screen devices (a display's name and its pixel rectangle on the desktop)
// and the screen resolutions desktop option screens list. This platform
// enumerates neither.
#pragma once

#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Math/Values/xInt2.h"
#include "Common/Math/Values/xIntRect.h"
#include "Common/Math/Values/xUInt2.h"

// A display mode: its pixel size and two further values that are only stored.
class xCScreenResolution
{
public:
    xCScreenResolution() = default;
    explicit xCScreenResolution(xCUInt2 const& size) : m_oSize(size) {}

    xCUInt2 m_oSize;
    xUInt32 m_uValue1 = 0;
    xUInt32 m_uValue2 = 0;
};

class xCScreenDevice
{
public:
    explicit xCScreenDevice(xCTStr<char> const& name = xCTStr<char>());
    // Releases the three texts.
    ~xCScreenDevice() = default;

    // Strictly inside on every side: the left and top edge pixels are out.
    bool ContainsPixelPosition(xCInt2 const& position) const;
    // Both the top-left and the bottom-right corner strictly inside.
    bool ContainsPixelRect(xCIntRect const& rect) const;
    static bool AnyContainsPixelPosition(xCTVector<xCScreenDevice> const& devices, xCInt2 const& position);
    static bool AnyContainsPixelRect(xCTVector<xCScreenDevice> const& devices, xCIntRect const& rect);
    // Leaves the list as it is.
    static void Enum(xCTVector<xCScreenDevice>& devices, bool flag);
    // Adds nothing; sorts the list by height, then width, largest first.
    void EnumAvailableResolutions(xCTVector<xCScreenResolution>& resolutions, bool flag, unsigned value,
                                  xCUInt2 const& size) const;

    xCTString<char> const& GetName() const { return m_sName; }
    void SetPixelRect(xInt32 left, xInt32 top, xInt32 width, xInt32 height);

private:
    [[maybe_unused]] bool m_bFlag1 = false;
    [[maybe_unused]] bool m_bFlag2 = false;
    [[maybe_unused]] float m_fScale = 1.0f;
    xCTString<char> m_sName;
    xCTString<char> m_sText2;
    xCTString<char> m_sText3;
    [[maybe_unused]] xUInt32 m_uValue1 = 0;
    [[maybe_unused]] xUInt32 m_uValue2 = 0;
    xInt32 m_iLeft = 0;
    xInt32 m_iTop = 0;
    xInt32 m_iWidth = 0;
    xInt32 m_iHeight = 0;
};
