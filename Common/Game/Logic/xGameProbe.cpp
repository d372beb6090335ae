// The game probe: ownership and stored form of its test.
#include "Common/Game/Logic/xGameProbe.h"

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Logic/xGameTest.h"
#include "Common/Game/Logic/xGoDelegate.h"
#include "Common/Kernel/Diagnostics/xLog.h"

// Owns one test and passes registration, checks and questions on to it. SetTest, Clone and
// Serialize each empty the probe through Clear before it takes a new test, so the old one is
// destroyed and not lost. The test learns of its probe in OnGameRegister, and through the probe it
// reaches the owner and the registered flag.
xREGISTER_CLASS(xCGameProbe);

void xCGameProbe::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Game probe"_xs).Version(1, 1).Icon("Editor/Icon/icon_probe_32.png"_xs);
}

xCGameProbe::~xCGameProbe() { Clear(); }

bool xCGameProbe::Ask(bool expected)
{
    if (!m_pTest)
        return true;
    bool bRaw = false;
    if (!m_pTest->_Call(bRaw))
        return false;
    // A raw answer of true with the negate flag set counts as false, so Ask(false) returns true
    // and Ask(true) returns false.
    return (bRaw != m_pTest->m_bNegate) == expected;
}

bool xCGameProbe::Call(bool& answer)
{
    // Without an answer the caller's value is left as it was.
    bool bAnswer = false;
    if (!m_pTest || !m_pTest->Call(bAnswer))
        return false;
    answer = bAnswer;
    return true;
}

void xCGameProbe::Clone(xCGameProbe const& other)
{
    // Clone and SetTest neither register the new test nor tell it of this probe; OnGameRegister
    // does both, so the test should be in place before that.
    Clear();
    xISerializable* pCopy = nullptr;
    if (other.m_pTest && xISerializable::CloneObject(*other.m_pTest, pCopy))
        m_pTest = static_cast<xIGameTest*>(pCopy);
}

void xCGameProbe::OnGameRegister()
{
    m_bRegistered = true;
    if (!m_pTest)
        return;
    // Done before the test registers, so that it can already reach the owner; a probe set earlier
    // is kept.
    if (!m_pTest->GetProbe())
        m_pTest->SetProbe(*this);
    m_pTest->OnGameRegister();
}

void xCGameProbe::OnPostGameRegister()
{
    if (m_pTest)
        m_pTest->OnPostGameRegister();
}

void xCGameProbe::OnGameUnregister()
{
    if (m_pTest)
        m_pTest->OnGameUnregister();
    // Cleared last, so the test still counts as registered while it unregisters.
    m_bRegistered = false;
}

void xCGameProbe::GameCheck(xSGameCheck::EType kind, xCGameReport& report, xIGameAtom const* source)
{
    if (m_pTest)
        m_pTest->GameCheck(kind, report, source);
}

void xCGameProbe::BuildShortName(xCTString<char>& name) const
{
    if (m_pTest)
        m_pTest->BuildShortName(name);
    else
        name = "None"_xs;
}

void xCGameProbe::SetTest(xIGameTest* test)
{
    Clear();
    m_pTest = test;
}

void xCGameProbe::Clear()
{
    xIGameTest* const pTest = m_pTest;
    // Emptied before the test is destroyed, so code that runs during the destruction finds no test
    // here.
    m_pTest = nullptr;
    if (!pTest)
        return;
    if (xIMetaClass* const pClass = pTest->GetMetaClass())
        pClass->DestroyObject(pTest);
    else
        delete pTest;
}

bool xCGameProbe::Serialize(xISerializer& serializer)
{
    if (!xISerializable::Serialize(serializer))
        return false;
    if (!serializer.IsSaving() && serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion() == 0)
    {
        // The old form held a method reference in place of a test: read and dropped.
        Clear();
        xCGoDelegate oOld;
        return oOld.Serialize(serializer, "");
    }
    if (!serializer.IsSaving())
        Clear();
    // The load goes into a local pointer: m_pTest stays null until the object has passed both
    // checks below.
    xISerializable* pObject = m_pTest;
    if (!serializer.Serialize(pObject, "Test"))
        return false;
    if (serializer.IsSaving())
        return true;
    // A stored null passes both checks, and the probe loads empty without an error.
    xIGameTest* const pTest = dynamic_cast<xIGameTest*>(pObject);
    if (pObject && !pTest)
    {
        // Not kept, so the failed load frees it with what else it made.
        xLog(xSLogLevel::Error, "xGameProbe", "The test of a game probe is not a game test");
        return false;
    }
    // The object being read, or a test another probe owns, is not this one's.
    if (pTest && !serializer.TakeLoadedObject(*pTest))
    {
        xLog(xSLogLevel::Error, "xGameProbe", "The test of a game probe belongs to another object");
        return false;
    }
    m_pTest = pTest;
    return true;
}
