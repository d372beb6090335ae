// A game atom that holds no sub-atoms and only knows the atom it belongs to.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xGameAtom.h"

class xIGameLeaf : public xIGameAtom
{
    xMETA_ABSTRACT_CLASS(xIGameLeaf, xIGameAtom, 0x0000B17Eu);

public:
    xIGameLeaf() = default;
    explicit xIGameLeaf(xIGameAtom& parent) : m_pAtomParent(&parent) {}

    xIGameAtom* GetAtomParent() const override { return m_pAtomParent; }
    void OnAtomAttachedToParent(xIGameAtom& parent) override { m_pAtomParent = &parent; }
    void OnAtomDetachedFromParent(xIGameAtom&) override { m_pAtomParent = nullptr; }

private:
    xIGameAtom* m_pAtomParent = nullptr;
};
