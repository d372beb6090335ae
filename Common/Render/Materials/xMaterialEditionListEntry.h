// One entry of a material edition list: a material file and a definition
// bound to the loaded material, so that editing the definition changes the
// material the level draws. Only the reference is stored; the definition is
// rebuilt from the material on every load.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Render/Materials/xMaterialDef.h"

class xCMaterial;

class xCMaterialEditionListEntry : public xISerializable
{
    xMETA_CLASS(xCMaterialEditionListEntry, xISerializable, 0x04DFD3EE);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCMaterialEditionListEntry();
    // Embeds a definition: never copied.
    xCMaterialEditionListEntry(xCMaterialEditionListEntry const&) = delete;
    xCMaterialEditionListEntry& operator=(xCMaterialEditionListEntry const&) = delete;
    ~xCMaterialEditionListEntry() override;

    // The reference; a non-empty one loaded binds the definition.
    bool Serialize(xISerializer& serializer) override;
    // The reference's path inside its archive.
    void BuildShortName(xCTString<char>& name) const override;

    xCTResourceRef<xCMaterial> const& GetMaterialRef() const { return m_oMaterialRef; }
    // Releases the former material, then loads the new one and binds the
    // definition to it; an empty reference leaves the definition as it is.
    void SetMaterialRef(xCTResourceRef<xCMaterial> const& reference);
    // The embedded definition, so that an editor shows its fields here.
    xISerializable* GetMaterial() const { return const_cast<xCMaterialDef*>(&m_oDefinition); }
    void SetMaterial(xISerializable*) {}
    // Saves the edited material to its file; answers false whatever happened.
    bool Ui_Save();

    xCMaterialDef& GrabDefinition() { return m_oDefinition; }
    xCTResourcePtr<xCMaterial> const& GetMaterialHandle() const { return m_pMaterial; }

private:
    void _Bind();

    xCTResourceRef<xCMaterial> m_oMaterialRef;
    xCTResourcePtr<xCMaterial> m_pMaterial;
    xCMaterialDef m_oDefinition;
};
