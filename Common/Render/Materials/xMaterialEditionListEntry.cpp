// The material edition list entry: registration, binding to the material
// and the stored reference.
#include "Common/Render/Materials/xMaterialEditionListEntry.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Resources/xResourceRefMetaClass.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Render/Shading/xMaterial.h"

// Ties a stored material reference to a loaded material and to an embedded definition that edits
// it. Loading and SetMaterialRef follow the same path: release the old handle, take the new
// reference, then let _Bind load the material and show it in the definition. Saving an entry
// writes the reference alone.
xREGISTER_CLASS(xCMaterialEditionListEntry);

void xCMaterialEditionListEntry::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Material entry"_xs).Icon(xIcons::Material);
    xMETA_PROPERTY(oClass, 0x04DFD381, GetMaterialRef, SetMaterialRef).SetLabel("Material entry"_xs);
    // Assigning this property changes nothing, because SetMaterial has an empty body; edits go to
    // the embedded definition that GetMaterial returns.
    xMETA_PROPERTY(oClass, 0x04DFD559, GetMaterial, SetMaterial).SetLabel("Material"_xs);
}

xCMaterialEditionListEntry::xCMaterialEditionListEntry()
{
    // Set once here, because SetMaterialRef later passes on only the archive name and path.
    m_oMaterialRef.SetResourceClass(xTGetMetaClassOf<xCMaterial>());
}

// Runs before the members are destroyed, so this handle is let go while the definition still
// exists.
xCMaterialEditionListEntry::~xCMaterialEditionListEntry() { m_pMaterial.Release(); }

bool xCMaterialEditionListEntry::Serialize(xISerializer& serializer)
{
    if (!xISerializable::Serialize(serializer))
        return false;
    if (!serializer.IsSaving())
        m_pMaterial.Release();
    if (!m_oMaterialRef.Serialize(serializer, ""))
        return false;
    if (!serializer.IsSaving())
        _Bind();
    return true;
}

void xCMaterialEditionListEntry::BuildShortName(xCTString<char>& name) const { name = m_oMaterialRef.GetPath(); }

void xCMaterialEditionListEntry::SetMaterialRef(xCTResourceRef<xCMaterial> const& reference)
{
    m_pMaterial.Release();
    m_oMaterialRef.Set(reference.GetArchiveName(), reference.GetPath());
    _Bind();
}

void xCMaterialEditionListEntry::_Bind()
{
    // Both callers have released the handle by now, so an empty reference leaves it null.
    if (m_oMaterialRef.IsEmpty())
        return;
    _xLoadResourceByType(m_oMaterialRef, *xTGetMetaClassOf<xCMaterial>(), m_pMaterial.GrabBaseHandle(),
                         &xCRscRequest::DefaultMaterial, nullptr);
    m_oDefinition.SetDisplayedMaterial(m_pMaterial);
}

bool xCMaterialEditionListEntry::Ui_Save()
{
    m_oDefinition.SaveMaterialToDisk(m_oMaterialRef);
    return false;
}
