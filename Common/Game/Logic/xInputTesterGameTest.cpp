// The input game test.
#include "Common/Game/Logic/xInputTesterGameTest.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Input/xInputKeys.h"
#include "Common/Input/xInputModule.h"
#include "Common/Kernel/Diagnostics/xLog.h"

// Answers whether a key, or failing that its alternative, currently shows the chosen event, by
// asking xCInputModule for the key's state. The kind is stored as its position in c_aStoredKinds,
// so the saved number does not depend on the enum's own values. Reordering that table would change
// the meaning of data already saved.
xREGISTER_CLASS(xCInputTesterGameTest);

namespace
{
// The event kinds in their stored order.
constexpr xSInputKeyEventKind::EType c_aStoredKinds[] = {xSInputKeyEventKind::Pressed, xSInputKeyEventKind::JustStroke,
                                                         xSInputKeyEventKind::JustReleased};
} // namespace

void xCInputTesterGameTest::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Test Input"_xs).Version(1, 0).Icon(xIcons::JoyPad);
}

bool xCInputTesterGameTest::_Call(bool& answer)
{
    // Key 0 means none, and the range test keeps a bad number from reaching GetKeyState. m_bNegate
    // is not applied to this answer.
    bool bEvent = m_uKey != 0 && m_uKey < xSInputKey::c_uKeyCount && xCInputModule::GetKeyState(m_uKey).GetEvent(m_eKind);
    if (!bEvent && m_uAltKey != 0 && m_uAltKey < xSInputKey::c_uKeyCount)
        bEvent = xCInputModule::GetKeyState(m_uAltKey).GetEvent(m_eKind);
    answer = bEvent;
    return true;
}

bool xCInputTesterGameTest::Serialize(xISerializer& serializer)
{
    // Finds the kind's position; a kind missing from the table ends at 3.
    xUInt32 u32Kind = 0;
    while (u32Kind < 3 && c_aStoredKinds[u32Kind] != m_eKind)
        ++u32Kind;
    if (!xIGameTest::Serialize(serializer) || !serializer.Serialize(m_uKey, "") || !serializer.Serialize(m_uAltKey, "") ||
        !serializer.Serialize(u32Kind, ""))
        return false;
    if (serializer.IsSaving())
        return true;
    // A loaded number outside the table fails the read and leaves m_eKind as it was, though both
    // keys have already been replaced.
    if (u32Kind >= 3)
    {
        xLog(xSLogLevel::Error, "xInputTesterGameTest", "unknown key event kind %u", unsigned(u32Kind));
        return false;
    }
    m_eKind = c_aStoredKinds[u32Kind];
    return true;
}

void xCInputTesterGameTest::BuildShortName(xCTString<char>& name) const
{
    name = xCTStr<char>();
    if (m_bNegate)
        name.AddStr("NOT "_xs);
    // Brackets appear only with an alternative, so that NOT visibly covers both keys.
    if (m_uAltKey != 0)
        name.AddChar('(');
    name.AddStr(xSInputKey::GetShortLabel(m_uKey));
    if (m_uAltKey != 0)
    {
        name.AddStr(" OR "_xs);
        name.AddStr(xSInputKey::GetShortLabel(m_uAltKey));
        name.AddChar(')');
    }
    name.AddStr(xSInputKeyEventKind::GetLabel(m_eKind));
}
