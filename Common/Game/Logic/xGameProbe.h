// The game probe: the member through which logic objects and calls own and
// ask one game test.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Game/Framework/xGameCheck.h"

class xCGameReport;
class xIGameAtom;
class xIGameTest;
class xIGoPtrOwner;

class xCGameProbe : public xISerializable
{
    xMETA_CLASS(xCGameProbe, xISerializable, 0x0000201B);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCGameProbe() = default;
    explicit xCGameProbe(xIGoPtrOwner& owner) : m_pOwner(&owner) {}
    xCGameProbe(xCGameProbe const&) = delete;
    xCGameProbe& operator=(xCGameProbe const&) = delete;
    // Destroys the test.
    ~xCGameProbe() override;

    // The base part, then the test as an owned object pointer. Data of
    // version 1.0 held a method reference, read and dropped: the probe loads empty.
    bool Serialize(xISerializer& serializer) override;

    // True without a test; else whether the negated answer equals expected
    // (false when the test gives no answer).
    bool Ask(bool expected);
    // The test's negated answer; false, answer untouched, without one.
    bool Call(bool& answer);
    void OnGameRegister();
    void OnPostGameRegister();
    void OnGameUnregister();
    void GameCheck(xSGameCheck::EType kind, xCGameReport& report, xIGameAtom const* source);
    // "None" without a test, else the test's short name.
    void BuildShortName(xCTString<char>& name) const override;
    // Destroys the test; the probe is empty.
    void Clear();
    // Destroys the own test, then holds a copy of the other's.
    void Clone(xCGameProbe const& other);
    // Destroys the own test, then owns the one given (null: none), as a
    // level built in code gives it.
    void SetTest(xIGameTest* test);

    xIGameTest* GetTest() const { return m_pTest; }
    xIGoPtrOwner* GetOwner() const { return m_pOwner; }
    bool IsGameRegistered() const { return m_bRegistered; }

private:
    xIGoPtrOwner* m_pOwner = nullptr;
    xIGameTest* m_pTest = nullptr;
    bool m_bRegistered = false;
};
