// The stored arrangement of docks and their tabs: one record per dock
// (identifier, floating flag, render-window rectangle) with one record per
// tab (the class of its window type and the window's identifier).
#pragma once

#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Math/Values/xIntRect.h"

class xCUiDockLayoutTab : public xISerializable
{
    xMETA_CLASS(xCUiDockLayoutTab, xISerializable, 0x05ADB961);

public:
    bool Serialize(xISerializer& serializer) override;

    // Empty when the window had no type.
    xCTString<char> m_sClassName;
    xCTString<char> m_sWindowId;
};

class xCUiDockLayoutDock : public xISerializable
{
    xMETA_CLASS(xCUiDockLayoutDock, xISerializable, 0x05ADB962);

public:
    static constexpr char const* c_szFloatingPrefix = "FLT~";

    bool Serialize(xISerializer& serializer) override;
    bool IsFloating() const;

    xCTString<char> m_sIdentifier;
    // The dock owned a render window; the rectangle is its outer screen
    // position and pixel size, zero otherwise.
    bool m_bFloating = false;
    xCIntRect m_oWindowRect{0, 0, 0, 0};
    xCTVector<xCUiDockLayoutTab> m_voTabs;
};

class xCUiDockLayout : public xISerializable
{
    xMETA_CLASS(xCUiDockLayout, xISerializable, 0x05ADB963);

public:
    bool Serialize(xISerializer& serializer) override;

    xCTVector<xCUiDockLayoutDock> m_voDocks;
};
