// The configuration probe: stored form, the read at game start and answers.
#include "Common/Game/Logic/xConfigFileEntryGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Streams/xConfigFile.h"

// Reads one configuration value when the game starts and compares it with an expected text.
// GameStart() is the only place that touches the file; the Sc_ methods work on the stored
// m_sReadValue, so later changes to the file don't show until the next start.
xREGISTER_CLASS(xCConfigFileEntryGo);

void xCConfigFileEntryGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Config file entry"_xs).Version(1, 0).Icon("Editor/Icon/16-file-page.png"_xs);
    xMETA_ATTRIBUTE(oClass, 0x08658A84u, m_sFileName);
    xMETA_ATTRIBUTE(oClass, 0x08658A85u, m_sSection);
    xMETA_ATTRIBUTE(oClass, 0x08658A86u, m_sEntry);
    xMETA_ATTRIBUTE(oClass, 0x08658A87u, m_sExpectedValue);
    xMETA_METHOD(oClass, 0x08658A88u, Sc_HasExpectedValue);
    xMETA_METHOD(oClass, 0x08658A89u, Sc_HasNotExpectedValue);
}

bool xCConfigFileEntryGo::Serialize(xISerializer& serializer)
{
    return xIImmaterialGo::Serialize(serializer) && serializer.Serialize(m_sFileName, "") &&
           serializer.Serialize(m_sSection, "") && serializer.Serialize(m_sEntry, "") &&
           serializer.Serialize(m_sExpectedValue, "");
}

void xCConfigFileEntryGo::BuildShortName(xCTString<char>& name) const
{
    // Both parts are needed for the short name; if either is missing the base class supplies it.
    if (m_sSection.IsEmpty() || m_sEntry.IsEmpty())
    {
        xIImmaterialGo::BuildShortName(name);
        return;
    }
    name = m_sSection;
    name.AddStr("-"_xs);
    name.AddStr(m_sEntry);
}

void xCConfigFileEntryGo::GameStart()
{
    xIImmaterialGo::GameStart();
    // Cleared first, so that each early return below leaves an empty value instead of the one from
    // an earlier start.
    m_sReadValue = xCTStr<char>();
    // With an empty expected value the file isn't opened, and the empty read value then equals it,
    // so Sc_HasExpectedValue() is true. With a non-empty one, a missing file or entry makes it
    // false.
    if (m_sFileName.IsEmpty() || m_sSection.IsEmpty() || m_sExpectedValue.IsEmpty())
        return;
    // The root ends with its separator: the name follows it directly.
    xCTString<char> sPath(g_oArchiveManager.GetRootDirectory());
    sPath.AddStr(m_sFileName);
    xCConfigFile oFile;
    if (!oFile.Open(sPath))
        return;
    // Read into a local, so m_sReadValue changes only when the read succeeds.
    xCTString<char> sValue;
    if (oFile.ReadString(m_sSection.Sz(), m_sEntry.Sz(), sValue))
        m_sReadValue = sValue;
}
