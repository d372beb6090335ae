// The material edition list: a game object a level holds to edit materials
// in place. Each entry binds a definition to a loaded material; the object
// does not update and draws nothing.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Kernel/Containers/xVector.h"

class xCMaterialEditionListEntry;

class xCMaterialEditionListGo : public xCGameObject
{
    xMETA_CLASS(xCMaterialEditionListGo, xCGameObject, 0x04DFD312);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCMaterialEditionListGo();
    // Owns entries that embed definitions: never copied.
    xCMaterialEditionListGo(xCMaterialEditionListGo const&) = delete;
    xCMaterialEditionListGo& operator=(xCMaterialEditionListGo const&) = delete;
    ~xCMaterialEditionListGo() override;

    // The game object, then the entries (each its reference only).
    bool Serialize(xISerializer& serializer) override;

    // Appends an unbound entry.
    bool Ui_AddMaterial();

    // Owned.
    xCTVector<xCMaterialEditionListEntry*> m_vpMaterials;
};
