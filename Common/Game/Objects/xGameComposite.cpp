// The composite's life cycle over its sub-atoms.
#include "Common/Game/Objects/xGameComposite.h"

#include "Common/Basis/Reflection/xRegisterClass.h"

// Passes life-cycle steps on to the sub-atoms by following the link each atom carries. The next
// link is read only after an atom's call returns, so a step must not take the atom being visited
// out of the list.
xREGISTER_CLASS(xIGameComposite);

void xIGameComposite::OnGameRegister()
{
    xIGameAtom::OnGameRegister();
    for (xIGameAtom* pAtom = GetFirstSubAtom(); pAtom; pAtom = pAtom->GetNextSubAtom())
        pAtom->OnGameRegister();
}

void xIGameComposite::OnPostGameRegister()
{
    // The atom's own version of this step is empty, so only the sub-atoms are called.
    for (xIGameAtom* pAtom = GetFirstSubAtom(); pAtom; pAtom = pAtom->GetNextSubAtom())
        pAtom->OnPostGameRegister();
}

void xIGameComposite::OnGameUnregister()
{
    // The sub-atoms leave while this composite still reports itself registered.
    for (xIGameAtom* pAtom = GetFirstSubAtom(); pAtom; pAtom = pAtom->GetNextSubAtom())
        pAtom->OnGameUnregister();
    xIGameAtom::OnGameUnregister();
}

void xIGameComposite::GameStart()
{
    xIGameAtom::GameStart();
    for (xIGameAtom* pAtom = GetFirstSubAtom(); pAtom; pAtom = pAtom->GetNextSubAtom())
        pAtom->GameStart();
}

void xIGameComposite::GameStop()
{
    for (xIGameAtom* pAtom = GetFirstSubAtom(); pAtom; pAtom = pAtom->GetNextSubAtom())
        pAtom->GameStop();
    xIGameAtom::GameStop();
}

void xIGameComposite::GameReinit()
{
    for (xIGameAtom* pAtom = GetFirstSubAtom(); pAtom; pAtom = pAtom->GetNextSubAtom())
        pAtom->GameReinit();
}

void xIGameComposite::AddSubAtom(xIGameAtom& atom) { m_oSubAtoms.AddFirst(xIGameAtom::_ToNode(atom)); }

bool xIGameComposite::RemoveSubAtom(xIGameAtom& atom) { return m_oSubAtoms.TryRemove(xIGameAtom::_ToNode(atom)); }

void xIGameComposite::RemoveAllSubAtoms() { m_oSubAtoms.RemoveAll(); }
