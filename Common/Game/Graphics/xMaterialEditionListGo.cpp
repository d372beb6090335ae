// The material edition list: registration and stored form.
#include "Common/Game/Graphics/xMaterialEditionListGo.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Values/xRegisterCollectionClass.h"
#include "Common/Game/Framework/xGameObjectEdition.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Game/Logic/xOwnedObjects.h"
#include "Common/Render/Materials/xMaterialEditionListEntry.h"

// Registers a list object whose entries are heap objects it owns: Ui_AddMaterial creates them,
// Serialize stores them after the base game object, and the destructor destroys them. The class is
// filed under render but marked internal, and the constructor turns game updates off.
xREGISTER_CLASS(xCMaterialEditionListGo);

void xCMaterialEditionListGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Material edition list"_xs).Icon(xIcons::Materials);
    xIGameObject::SetMetaClassCategory(meta, xGameObjectMetaClassCategory::Render());
    xIGameObject::SetMetaClassEdition(meta, xCGameObjectEdition::Internal());
    xMETA_ATTRIBUTE(oClass, 0x04DFD381, m_vpMaterials);
}

xCMaterialEditionListGo::xCMaterialEditionListGo() { SetGameUpdatable(false); }

xCMaterialEditionListGo::~xCMaterialEditionListGo() { xDestroyOwnedObjects(m_vpMaterials); }

bool xCMaterialEditionListGo::Serialize(xISerializer& serializer)
{
    // The base part goes first and its failure ends the chain, so the entries are neither read nor
    // written after a failed base.
    return xCGameObject::Serialize(serializer) && xSerializeOwnedObjects(serializer, m_vpMaterials, "", false);
}

bool xCMaterialEditionListGo::Ui_AddMaterial()
{
    m_vpMaterials.AddCopy(new xCMaterialEditionListEntry());
    return true;
}
