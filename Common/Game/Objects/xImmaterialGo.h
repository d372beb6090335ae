// The base of game objects that have no place in the world (managers,
// settings objects, signals): hidden, not pickable and not drawn by default,
// with an empty world box and no axis the editor may move or rotate.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xGameObject.h"

class xIImmaterialGo : public xCGameObject
{
    xMETA_ABSTRACT_CLASS(xIImmaterialGo, xCGameObject, 0x0053BFEFu);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xIImmaterialGo();

    bool OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info) override;
    // Minimum above maximum on every axis; the transform is left.
    void GetWorldOBox(xCOBox3& box) const override;
    xCAxisFreedom GetPosFreedom() const override { return xCAxisFreedom::None; }
    xCAxisFreedom GetRotFreedom() const override { return xCAxisFreedom::None; }
};
