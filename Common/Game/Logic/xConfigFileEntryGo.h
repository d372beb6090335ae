// The configuration probe: reads one entry of an ini file under the resource
// root at game start and answers whether it holds the expected value.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xImmaterialGo.h"
#include "Common/Kernel/Strings/xString.h"

class xCConfigFileEntryGo : public xIImmaterialGo
{
    xMETA_CLASS(xCConfigFileEntryGo, xIImmaterialGo, 0x08658A83u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;
    // "<section>-<entry>"; the game object's own without both.
    void BuildShortName(xCTString<char>& name) const override;
    // Reads the entry once; the file is not opened without a name, a section
    // and an expected value.
    void GameStart() override;

    bool Sc_HasExpectedValue() const { return m_sReadValue.Equals(m_sExpectedValue); }
    bool Sc_HasNotExpectedValue() const { return !m_sReadValue.Equals(m_sExpectedValue); }

    xCTString<char> const& GetReadValue() const { return m_sReadValue; }

    xCTString<char> m_sFileName;
    // May list alternatives separated by "|".
    xCTString<char> m_sSection;
    xCTString<char> m_sEntry;
    xCTString<char> m_sExpectedValue;

private:
    xCTString<char> m_sReadValue;
};
