// A game atom: anything that takes part in a running game scene (game
// objects, components, the pieces they carry). The scene drives every atom
// through one life cycle: register, post-register, reinitialise, start,
// update, stop, unregister. Every atom is synchronisable. The tiny node links
// the atom into the sub-atom list of the composite that holds it.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSynchronizable.h"
#include "Common/Game/Framework/xGameCheck.h"
#include "Common/Kernel/Containers/xTinyNode.h"

class xCGameReport;
class xCMetaClass;
struct xSTime;

class xIGameAtom : public xISynchronizable, public xCTinyNodeBase
{
    xMETA_ABSTRACT_CLASS(xIGameAtom, xISynchronizable, 0x0000B174u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xIGameAtom() = default;

    // Data of minor version 0 predates synchronisation: only the
    // serialisable part is read.
    bool Serialize(xISerializer& serializer) override;

    virtual xIGameAtom* GetAtomParent() const { return nullptr; }
    virtual void OnAtomAttachedToParent(xIGameAtom&) {}
    virtual void OnAtomDetachedFromParent(xIGameAtom&) {}
    virtual void OnGameRegister();
    virtual void OnPostGameRegister() {}
    virtual void OnGameUnregister() { m_bRegistered = false; }
    virtual void GameCheck(xSGameCheck::EType, xCGameReport&) const {}
    virtual void GameStart() { m_bStarted = true; }
    virtual void GameStop() { m_bStarted = false; }
    virtual void GameReinit() {}
    virtual void GameUpdate(xSTime const&) {}
    virtual bool IsGameUpdatable() const { return false; }

    bool IsRegistered() const { return m_bRegistered; }
    bool IsStarted() const { return m_bStarted; }
    // The next atom of the holding composite's list, null for the last.
    xIGameAtom* GetNextSubAtom() const { return static_cast<xIGameAtom*>(xCTinyNodeBase::m_pNext); }

protected:
    bool m_bRegistered = false;
    bool m_bStarted = false;
};
