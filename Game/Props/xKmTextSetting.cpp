// The text-setting table, built once from the default font, and the stored
// form of the speaker kind.
#include "Game/Props/xKmTextSetting.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xResourceRefMetaClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Basis/Values/xRegisterEnumClass.h"
#include "Common/Kernel/Application/xGlobalFunction.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Game/App/xKmAppGlobals.h"

#include <climits>

xREGISTER_CLASS(xCKmTextSetting);

namespace
{
constexpr char const* c_szTag = "xKmTextSetting";

// The names, the ids and the colours in _xBuildTable are all indexed by the kind's number, so a
// new kind needs an entry at the same place in each.
char const* const c_aszKindNames[xSKmTextSetting::c_uCount] = {"Hero", "Woman", "Dark", "Off"};
xUInt32 const c_au32KindIds[xSKmTextSetting::c_uCount] = {0x960B, 0x960C, 0x960D, 0x960E};

// The variable exists only so that its initialiser registers the enum before main runs; nothing
// reads it.
[[maybe_unused]] bool const s_bKindEnum =
    xCTRegisterEnumClass<xSKmTextSetting::EType, xSKmTextSetting::c_u32EnumClassId>::_RegisterOnce(
        "xSKmTextSetting::EType"_xs, [](xCEnumMetaClass& meta) {
            meta.SetLabel("KM text setting"_xs);
            for (unsigned i = 0; i < xSKmTextSetting::c_uCount; ++i)
                meta.AddEnumValue(c_au32KindIds[i], int(i), xCTStr<char>(c_aszKindNames[i]),
                                  xCTStr<char>(c_aszKindNames[i]));
        });

xCKmTextSetting* s_pTable = nullptr;

void _xBuildTable()
{
    // Both start-up and Get come through here; whichever is first builds the table and later calls
    // return at once.
    if (s_pTable)
        return;
    xCColor const aColors[xSKmTextSetting::c_uCount] = {
        xCColor(1.0f, 1.0f, 1.0f, 1.0f),
        xCColor(0.75f, 0.75f, 0.75f, 1.0f),
        xCColor(1.0f, 0.0f, 0.0f, 1.0f),
        xCColor(0.0f, 1.0f, 1.0f, 1.0f),
    };
    s_pTable = new xCKmTextSetting[xSKmTextSetting::c_uCount];
    for (unsigned i = 0; i < xSKmTextSetting::c_uCount; ++i)
    {
        s_pTable[i] = xCKmTextSetting(g_oKmTextSettingsDefaultFont.GetReference(), aColors[i]);
        // Set after the assignment above, which replaces the whole element and would clear a
        // handle stored earlier.
        s_pTable[i].m_hFont = g_oKmTextSettingsDefaultFont.GetHandle();
    }
}

xCGlobalFunction s_oInitTermKmTextSettings(&_xInitTermKmTextSettings, 1750u, "Game");
} // namespace

void _xInitTermKmTextSettings(bool start)
{
    if (start)
    {
        _xBuildTable();
        return;
    }
    // References returned by Get end here. The pointer is reset so that a later call builds a new
    // table instead of using freed memory.
    delete[] s_pTable;
    s_pTable = nullptr;
}

xSKmTextSetting::EType xSKmTextSetting::Sanitize(int kind)
{
    // Valid kinds run from 0 to c_uCount - 1; -1 or 4 is logged and becomes Hero, so the result
    // can always index the table.
    if (kind >= 0 && kind < int(c_uCount))
        return EType(kind);
    xLog(xSLogLevel::Warn, c_szTag, "text setting kind %d is out of range: Hero is used", kind);
    return Hero;
}

bool xSTSerialize<xSKmTextSetting::EType>::Serialize(xISerializer& serializer, xSKmTextSetting::EType& value,
                                                       char const* name)
{
    int iValue = int(value);
    if (serializer.IsSaving())
        return _xSaveEnumValue(serializer, iValue, name, 0, int(xSKmTextSetting::c_uCount));
    // The whole int range is accepted so that an unknown stored kind reaches Sanitize and loads as
    // Hero instead of failing the object that holds it. A failed read leaves the value unchanged.
    if (!_xLoadEnumValue(serializer, iValue, name, INT_MIN, INT_MAX))
        return false;
    value = xSKmTextSetting::Sanitize(iValue);
    return true;
}

void xCKmTextSetting::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM text setting"_xs);
    xMETA_ATTRIBUTE(oClass, 0x1CA, m_rrFont);
    xMETA_ATTRIBUTE(oClass, 0x1CB, m_cColor);
}

xCKmTextSetting::xCKmTextSetting() : m_cColor(1.0f, 1.0f, 1.0f, 1.0f) {}

xCKmTextSetting::xCKmTextSetting(xCResourceRef const& font, xCColor const& color) : m_rrFont(font), m_cColor(color) {}

xCKmTextSetting const& xCKmTextSetting::Get(xSKmTextSetting::EType kind)
{
    // Start-up builds the table; a caller before it still gets one.
    _xBuildTable();
    return s_pTable[xSKmTextSetting::Sanitize(int(kind))];
}

// Unlike Get, this does not build the table, so it is null before start-up and after termination.
xCKmTextSetting const* xCKmTextSetting::GetTable() { return s_pTable; }

xCFont* xCKmTextSetting::GetFont() const
{
    // A table entry carries its own handle. A setting built elsewhere with the default font's
    // reference has none and borrows the shared one; any other font without a handle gives null,
    // since nothing is requested here, and callers must allow for that.
    if (!m_hFont.IsNull())
        return static_cast<xCFont*>(m_hFont.Get());
    if (m_rrFont == g_oKmTextSettingsDefaultFont.GetReference())
        return static_cast<xCFont*>(g_oKmTextSettingsDefaultFont.GetHandle().Get());
    return nullptr;
}
