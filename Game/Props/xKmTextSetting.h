// The speaker kinds of the game's texts and the font and colour of each.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Render/Text/xFont.h"
#include "Game/App/xKmClassTable.h"

struct xSKmTextSetting
{
    enum EType : int
    {
        Hero = 0,
        Woman = 1,
        Dark = 2,
        Off = 3,
    };
    static constexpr unsigned c_uCount = 4;
    static constexpr xUInt32 c_u32EnumClassId = 0x0000960Au;
    // A kind read from data: one outside the table is logged and taken as Hero.
    static EType Sanitize(int kind);
};

// Stored as a 4-byte enumeration value; a stored kind outside the table
// loads as Hero with a warning (level data is not trusted).
template <>
struct xSTSerialize<xSKmTextSetting::EType>
{
    static bool Serialize(xISerializer& serializer, xSKmTextSetting::EType& value, char const* name);
};

class xCKmTextSetting
{
    xMETA_CLASS(xCKmTextSetting, xCNullClass, xKmClassId("xCKmTextSetting"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    // Empty font, white.
    xCKmTextSetting();
    // Copies the reference and shares the handle.
    xCKmTextSetting(xCKmTextSetting const& other) = default;
    xCKmTextSetting(xCResourceRef const& font, xCColor const& color);
    xCKmTextSetting& operator=(xCKmTextSetting const& other) = default;

    // The table entry of the kind; a kind outside the table gives Hero's
    // entry with a warning.
    static xCKmTextSetting const& Get(xSKmTextSetting::EType kind);
    // The first entry of the table, null before start-up built it.
    static xCKmTextSetting const* GetTable();

    // The loaded font: the setting's own handle, else the default font's
    // while the setting names it.
    xCFont* GetFont() const;

    xCTResourceRef<xCFont> m_rrFont;
    xCColor m_cColor;
    xCTResourcePtr<xIResource> m_hFont;
};

// Builds the table on the first start, frees it at the end.
void _xInitTermKmTextSettings(bool start);
