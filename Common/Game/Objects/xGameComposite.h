// A game atom that holds a list of sub-atoms and passes every life-cycle
// step on to them: itself first when entering (register, start), itself last
// when leaving (unregister, stop). The newest sub-atom is visited first. The
// composite does not own its sub-atoms.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xGameAtom.h"

class xIGameComposite : public xIGameAtom
{
    xMETA_ABSTRACT_CLASS(xIGameComposite, xIGameAtom, 0x0000B173u);

public:
    xIGameComposite() = default;

    void OnGameRegister() override;
    void OnPostGameRegister() override;
    void OnGameUnregister() override;
    void GameStart() override;
    void GameStop() override;
    void GameReinit() override;

    // At the front of the list.
    void AddSubAtom(xIGameAtom& atom);
    // Wherever it is; false, changing nothing, for an atom not in this list.
    bool RemoveSubAtom(xIGameAtom& atom);
    // Every former sub-atom is marked as in no list.
    void RemoveAllSubAtoms();
    xIGameAtom* GetFirstSubAtom() const { return xIGameAtom::_FromNode(m_oSubAtoms.GetFirst()); }

private:
    xCTinyNodeListBase m_oSubAtoms;
};
