// The command-line probe: looks one argument up at game start and answers
// whether it is there and whether its value is the expected one.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xImmaterialGo.h"
#include "Common/Kernel/Strings/xString.h"

class xCCommandLineArgGo : public xIImmaterialGo
{
    xMETA_CLASS(xCCommandLineArgGo, xIImmaterialGo, 0x08658A7Cu);

public:
    static void StaticConstructor(xCMetaClass& meta);

    static constexpr xCTStr<char> c_sNotFound = "<not found>"_xs;

    bool Serialize(xISerializer& serializer) override;
    // "<name>=<expected value>"; the game object's own without a name.
    void BuildShortName(xCTString<char>& name) const override;
    // Without a command line (none made, or empty) the argument is not found.
    void GameStart() override;

    bool Sc_IsInCommandLine() const { return !m_sFoundValue.Equals(c_sNotFound); }
    bool Sc_IsNotInCommandLine() const { return m_sFoundValue.Equals(c_sNotFound); }
    bool Sc_HasExpectedValue() const { return !m_sArgName.IsEmpty() && m_sFoundValue.Equals(m_sArgExpectedValue); }
    bool Sc_HasNotExpectedValue() const { return m_sArgName.IsEmpty() || !m_sFoundValue.Equals(m_sArgExpectedValue); }

    xCTString<char> const& GetFoundValue() const { return m_sFoundValue; }

    xCTString<char> m_sArgName;
    xCTString<char> m_sArgExpectedValue;

private:
    xCTString<char> m_sFoundValue;
};
