// The command-line probe: stored form, look-up and answers.
#include "Common/Game/Logic/xCommandLineArgGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Application/xCommandLine.h"

// Takes one snapshot of a command-line argument and lets the script methods compare against it.
// GameStart() fills m_sFoundValue, which the four Sc_ methods read without looking at the command
// line again, so their answers count only after the start.
xREGISTER_CLASS(xCCommandLineArgGo);

void xCCommandLineArgGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Command line argument"_xs).Version(1, 0).Icon("Editor/Icon/16-file-page.png"_xs);
    xMETA_ATTRIBUTE(oClass, 0x08658A7Du, m_sArgName);
    xMETA_ATTRIBUTE(oClass, 0x08658A7Eu, m_sArgExpectedValue);
    xMETA_METHOD(oClass, 0x08658A7Fu, Sc_IsInCommandLine);
    xMETA_METHOD(oClass, 0x08658A82u, Sc_IsNotInCommandLine);
    xMETA_METHOD(oClass, 0x08658A80u, Sc_HasExpectedValue);
    xMETA_METHOD(oClass, 0x08658A81u, Sc_HasNotExpectedValue);
}

bool xCCommandLineArgGo::Serialize(xISerializer& serializer)
{
    return xIImmaterialGo::Serialize(serializer) && serializer.Serialize(m_sArgName, "") &&
           serializer.Serialize(m_sArgExpectedValue, "");
}

void xCCommandLineArgGo::BuildShortName(xCTString<char>& name) const
{
    // Without an argument name there is nothing to show before the equals sign, so the base class
    // names the object.
    if (m_sArgName.IsEmpty())
    {
        xIImmaterialGo::BuildShortName(name);
        return;
    }
    name = m_sArgName;
    name.AddStr("="_xs);
    if (!m_sArgExpectedValue.IsEmpty())
        name.AddStr(m_sArgExpectedValue);
}

void xCCommandLineArgGo::GameStart()
{
    xIImmaterialGo::GameStart();
    xCCommandLine const* const pCommandLine = xCCommandLine::GetInstance();
    char const* const szValue = pCommandLine ? pCommandLine->FindValue(m_sArgName) : nullptr;
    // Null means not found and is stored as the marker text. An empty but non-null value is stored
    // as empty, so the argument still counts as present and matches an empty expected value.
    m_sFoundValue = szValue ? xCTStr<char>(szValue) : c_sNotFound;
}
