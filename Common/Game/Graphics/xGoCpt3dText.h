// The 3-D text component: one line of plain or localised text shown as a
// mesh in the scene. Registered, it builds a private dynamic geometry of the
// font's glyph quads with its material and hangs it on its own matrix node
// under the scene graph's root; owners place it with SetMatrix.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xLocalText.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Game/Objects/xGoComponent.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Values/xVec3.h"
#include "Common/Render/Geometry/xGeometry.h"
#include "Common/Render/Geometry/xMesh.h"
#include "Common/Render/Geometry/xMeshBuffer.h"
#include "Common/Render/Scene/xGraphic3dObject.h"
#include "Common/Render/Scene/xMatrix3dGraphNode.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Text/xFont.h"

class xCBox3;
class xCOBox3;
class xCTextureShaderParam;

class alignas(16) xCGoCpt3dText : public xCGoComponent
{
    xMETA_CLASS(xCGoCpt3dText, xCGoComponent, 0x064544C6u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCGoCpt3dText();
    ~xCGoCpt3dText() override;

    // The component, the text, size, colour and font; the material (minor 1),
    // the sentence (minor 2), the offset (minor 3).
    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnGameUnregister() override;
    void GameCheck(xSGameCheck::EType kind, xCGameReport& report) const override;

    // The sentence's text when one is set, else the plain text.
    xCTStr<char> GetText() const;
    // Stores the text; a built text is built again.
    void UpdateText(xCTStr<char> const& text);
    // Scales the text to its size and centres it on the matrix's point, then
    // shifts it by the offset; nothing unless built.
    void SetMatrix(xCMatrix4 const& matrix);
    // Kept until the text is built.
    void SetVisible(bool visible);
    // Built: the drawable's box; otherwise a 0.5-wide box around the owner.
    void GetWorldBox(xCBox3& box) const;
    void GetWorldOBox(xCOBox3& box) const;

    void Build();
    void Unbuild();
    void SentenceReloaded(xCLocalSentence& sentence);

    bool IsBuilt() const { return m_bBuilt; }
    xCMatrix3dGraphNode const& GetNode() const { return m_oNode; }
    xCGraphic3dObject const& GetGraphicObject() const { return m_oGraphicObject; }
    xCTResourcePtr<xCMaterial> const& GetMaterial() const { return m_pMaterial; }
    xCTResourcePtr<xCMeshBuffer> const& GetMeshBuffer() const { return m_pMeshBuffer; }

    xCColor m_cColor = xColors::White;
    xCTResourceRef<xCFont> m_rrFont;
    float m_fSize = 1.0f;
    xCTResourceRef<xCMaterial> m_rrMaterial;
    xCVec3 m_v3Offset = xCVec3::Null;
    xCTString<char> m_sText;
    xCLocalSentence m_oSentence;

private:
    void _BoxAroundOwner(xCVec3& min, xCVec3& max) const;
    void _ReleaseSpares();

    xCTResourcePtr<xCMeshBuffer> m_pMeshBuffer;
    xCTResourcePtr<xCMesh> m_pMesh;
    xCTResourcePtr<xCGeometry> m_pGeometry;
    xCTResourcePtr<xCMaterial> m_pMaterial;
    bool m_bBuilt = false;
    bool m_bVisible = true;
    // The boxes bring the node and bounds up to date.
    mutable xCGraphic3dObject m_oGraphicObject;
    mutable xCMatrix3dGraphNode m_oNode;
    // The loaded font, or the render module's default while built.
    xCTResourcePtr<xCFont> m_pFont;
    xCTResourcePtr<xCMaterial> m_pLoadedMaterial;
    // The dynamic resources of the last build, taken again by the next one
    // until unregistration; the generated material with its diffuse slot.
    xCTResourcePtr<xCMeshBuffer> m_pSpareMeshBuffer;
    xCTResourcePtr<xCMesh> m_pSpareMesh;
    xCTResourcePtr<xCGeometry> m_pSpareGeometry;
    xCTResourcePtr<xCMaterial> m_pSpareMaterial;
    xCTextureShaderParam* m_pSpareDiffuse = nullptr;
};
