// The log game call: registration and stored form.
#include "Common/Game/Logic/xLogGameCall.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Basis/Values/xRegisterEnumClass.h"

// Registers the log call and its level enum, and defines how a call is stored and named. The
// message and level are offered as attributes and saved after the base part. The level travels as
// an int and is converted back to the enum only after a successful read.
xREGISTER_CLASS(xCLogGameCall);

namespace
{
// Initialising this constant runs the registration during static initialisation; its value is not
// read here.
[[maybe_unused]] bool const s_bLogLevelEnum = xCTRegisterEnumClass<xSLogLevel::EType, 2000>::_RegisterOnce(
    "xSLogLevel::EType"_xs, [](xCEnumMetaClass& meta) {
        meta.SetLabel("Log level"_xs);
        char const* const aszNames[] = {"xSLogLevel::Trace", "xSLogLevel::Debug", "xSLogLevel::Info",
                                        "xSLogLevel::Warn",  "xSLogLevel::Error", "xSLogLevel::Fatal"};
        // The table needs a name for every level below c_uCount. Level 3, for example, is added
        // with 2001 + 3 = 2004, the value 3 and the name xSLogLevel::Warn.
        for (unsigned i = 0; i < xSLogLevel::c_uCount; ++i)
            meta.AddEnumValue(2001 + i, int(i), xCTStr<char>(aszNames[i]), xSLogLevel::GetLabel(i));
    });
} // namespace

void xCLogGameCall::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Log"_xs).Version(1, 0).Icon(xIcons::Text);
    xMETA_ATTRIBUTE(oClass, 0x2029, m_sMsg).SetLabel("Message"_xs);
    xMETA_ATTRIBUTE(oClass, 0x202A, m_eLevel).SetLabel("Level"_xs);
}

bool xCLogGameCall::Serialize(xISerializer& serializer)
{
    if (!xIGameCall::Serialize(serializer))
        return false;
    if (!serializer.Serialize(m_sMsg, ""))
        return false;
    // Going through a local int means that a failed level read leaves m_eLevel unchanged, although
    // the message may already be replaced.
    int iLevel = int(m_eLevel);
    if (serializer.IsSaving())
        return _xSaveEnumValue(serializer, iLevel, "", 0, int(xSLogLevel::c_uCount));
    bool const bRead = _xLoadEnumValue(serializer, iLevel, "", 0, int(xSLogLevel::c_uCount));
    if (bRead)
        m_eLevel = xSLogLevel::EType(iLevel);
    return bRead;
}

void xCLogGameCall::BuildShortName(xCTString<char>& name) const
{
    name = xSLogLevel::GetLabel(unsigned(m_eLevel));
    name.AddChar(' ');
    name.AddStr(m_sMsg);
}
