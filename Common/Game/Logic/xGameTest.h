// The game test: a stored yes-or-no question that level data asks at run
// time, held by a game probe; its negate flag inverts the answer. Its object
// references resolve through the owner of its probe.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Game/Framework/xGameCheck.h"
#include "Common/Game/Objects/xGoPtr.h"

class xCGameProbe;
class xCGameReport;
class xIGameAtom;

class xIGameTest : public xISerializable, public xIGoPtrOwnerRelay
{
    xMETA_CLASS(xIGameTest, xISerializable, 0x0000202E);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // The base part, then the negate flag (absent from data of version 1.0).
    bool Serialize(xISerializer& serializer) override;

    virtual void OnGameRegister() {}
    virtual void OnGameUnregister() {}
    virtual void OnPostGameRegister() {}
    virtual void GameCheck(xSGameCheck::EType, xCGameReport&, xIGameAtom const*) {}
    // Another test offered to this one; the base refuses it.
    virtual bool TryUse(xIGameTest&) { return false; }
    virtual void SetProbe(xCGameProbe& probe) { m_pProbe = &probe; }
    // The answer before negation; false when no answer can be given.
    virtual bool _Call(bool& answer) = 0;

    // The raw answer with the negate flag applied (written in every case);
    // false when no answer can be given.
    bool Call(bool& answer);
    // The registered flag of the probe.
    bool IsGameRegistered() const;
    // The probe's owner; none without a probe.
    xIGoPtrOwner* GetActualOwner() const override;

    xCGameProbe* GetProbe() const { return m_pProbe; }

    bool m_bNegate = false;

private:
    xCGameProbe* m_pProbe = nullptr;
};
