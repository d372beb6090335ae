// The entry of the editor's menus, drop-downs and tree views: a label with
// an optional icon and colours.
#pragma once

#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Values/xColor.h"

class xCResourceRef;
class xCTexture;

class xCUIItem
{
public:
    xCUIItem() = default;

    // An empty path or a null reference removes the icon.
    void SetIcon(xCTStr<char> const& path);
    void SetIcon(xCResourceRef const& reference);

    xCColor m_oBackgroundColor{1.0f, 1.0f, 1.0f, 0.0f};
    xCColor m_oSecondColor{0.0f, 0.0f, 0.0f, 0.0f};
    xCColor m_oThirdColor{1.0f, 1.0f, 1.0f, 1.0f};
    xCTResourcePtr<xCTexture> m_hIcon;
    void* m_pOwnerData = nullptr;
    xCTString<char> m_sLabel;
    xCTString<char> m_sSecondText;
    bool m_bAltTextColor = false;
    bool m_bCategory = false;
    // Shown as the item's tooltip; a disabled item cannot be chosen.
    xCTString<char> m_sHelp;
    bool m_bDisabled = false;
};
