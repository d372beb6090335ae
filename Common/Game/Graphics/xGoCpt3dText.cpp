// The 3-D text component: building and unbuilding its geometry, placing it,
// the sentence reloads, the pre-start check and its stored form.
#include "Common/Game/Graphics/xGoCpt3dText.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Render/Geometry/xManualMesh.h"
#include "Common/Render/Module/xRenderModule.h"
#include "Common/Render/Scene/xSceneGraph.h"
#include "Common/Render/Shading/xGfxId.h"
#include "Common/Render/Shading/xShaderParamTypes.h"

// Turns a string into a mesh of glyphs and hangs it in the scene. Build picks the text, font and
// material, fills the dynamic mesh and attaches the node; Unbuild undoes this but leaves the spare
// resources for the next Build. A change of text or a sentence reload runs that pair, while
// unregistration and destruction also drop the spares. m_bBuilt guards the pair, and owners call
// SetMatrix after a build to place the result.
xREGISTER_CLASS(xCGoCpt3dText);

namespace
{
constexpr xUInt16 c_uCurrentMinor = 3;
constexpr float c_fHalfBox = 0.25f;
// Position, normal, UVs, colour and indices.
constexpr xUInt32 c_u32AllStreams = 31;

xCGfxId const& _GetDiffuseId()
{
    static xCGfxId const s_oId("u_diffuse");
    return s_oId;
}
} // namespace

void xCGoCpt3dText::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Version(1, c_uCurrentMinor).Icon(xIcons::Text);
}

xCGoCpt3dText::xCGoCpt3dText() = default;

xCGoCpt3dText::~xCGoCpt3dText()
{
    // The node would destroy the drawable, which is a member.
    Unbuild();
    // Comes after Unbuild, which has by then taken the geometry off the drawable.
    _ReleaseSpares();
}

bool xCGoCpt3dText::Serialize(xISerializer& serializer)
{
    if (!xCGoComponent::Serialize(serializer))
        return false;
    // Fields were appended with each minor, so the checks below run in stored order. A minor 1
    // file, for example, gives text, size, colour, font and material, and leaves the sentence and
    // offset as they were.
    xUInt16 const uMinor =
        serializer.IsSaving() ? c_uCurrentMinor : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!serializer.Serialize(m_sText, nullptr) || !serializer.Serialize(m_fSize, nullptr) ||
        !xSTSerialize<xCColor>::Serialize(serializer, m_cColor, nullptr) || !m_rrFont.Serialize(serializer, nullptr))
        return false;
    if (uMinor >= 1 && !m_rrMaterial.Serialize(serializer, nullptr))
        return false;
    if (uMinor >= 2 && !m_oSentence.Serialize(serializer, nullptr))
        return false;
    return uMinor < 3 || m_v3Offset.Serialize(serializer, nullptr);
}

void xCGoCpt3dText::OnGameRegister()
{
    xCGoComponent::OnGameRegister();
    // Build reads the sentence through GetText, so the sentence is registered first.
    m_oSentence.OnGameRegister(xCRscRequest::Default);
    m_oSentence.SetReloadCall(xCLocalSentence::xTReloadCall(this, &xCGoCpt3dText::SentenceReloaded));
    Build();
}

void xCGoCpt3dText::OnGameUnregister()
{
    xCGoComponent::OnGameUnregister();
    Unbuild();
    _ReleaseSpares();
    // The call is bound to this object, so it is cleared before the sentence itself is
    // unregistered.
    m_oSentence.SetReloadCall(xCLocalSentence::xTReloadCall());
    m_oSentence.OnGameUnregister();
}

xCTStr<char> xCGoCpt3dText::GetText() const
{
    // A reference alone is not enough: with an invalid index the plain text is used.
    if (m_oSentence.GetReference().IsEmpty() || m_oSentence.GetIndex() == xCLocalSentence::c_uInvalidIndex)
        return m_sText;
    return m_oSentence.GetSentence();
}

void xCGoCpt3dText::UpdateText(xCTStr<char> const& text)
{
    m_sText = text;
    if (m_bBuilt)
    {
        Unbuild();
        Build();
    }
}

void xCGoCpt3dText::Build()
{
    xCTStr<char> const sText = GetText();
    // The material and font are requested before the early return, so a component with an empty
    // text holds them too.
    if (!m_rrMaterial.IsEmpty())
        m_pLoadedMaterial = xCMaterial::Request(m_rrMaterial, xCRscRequest::DefaultMaterial);
    if (!m_rrFont.IsEmpty())
        m_pFont = xCFont::Request(m_rrFont, xCRscRequest::Default);
    // Returning when already built keeps the node from being attached twice; callers that want new
    // content call Unbuild first.
    if (sText.IsEmpty() || m_bBuilt)
        return;
    // Reached when no font is named or its request gave none.
    if (m_pFont.IsNull())
    {
        xIRenderModule* const pModule = xIRenderModule::GetInstance();
        if (pModule)
            m_pFont = pModule->GetDefaultFont();
    }
    xCGameScene* const pScene = GetScene();
    if (m_pFont.IsNull() || !pScene)
        return;

    // The buffer, mesh and geometry of an earlier build are taken again.
    bool const bFresh = m_pSpareGeometry.IsNull();
    // The three spares are requested and released together, so an empty geometry handle stands for
    // all of them.
    if (bFresh)
    {
        m_pSpareMeshBuffer = xCMeshBuffer::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
        m_pSpareMesh = xCMesh::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
        m_pSpareGeometry = xCGeometry::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
    }
    m_pMeshBuffer = m_pSpareMeshBuffer;
    m_pMesh = m_pSpareMesh;
    m_pGeometry = m_pSpareGeometry;
    // The named material wins, then the generated one of an earlier build, and a new one is
    // generated when neither exists.
    m_pMaterial = m_pLoadedMaterial;
    if (m_pMaterial.IsNull() && !m_pSpareMaterial.IsNull())
    {
        m_pMaterial = m_pSpareMaterial;
        // The font may have changed since.
        if (m_pSpareDiffuse && !(m_pSpareDiffuse->GetValue() == m_pFont->GetTexture()))
        {
            xCRscLocker oLock(*m_pMaterial);
            m_pSpareDiffuse->SetValue(m_pFont->GetTexture());
        }
    }
    else if (m_pMaterial.IsNull())
    {
        m_pMaterial = xCMaterial::Request(c_rrDynamicResourceRef, xCRscRequest::DefaultMaterial);
        // Kept as a spare so that a rebuild does not generate another material; m_pSpareDiffuse
        // points into it and is valid as long as this handle is held.
        m_pSpareMaterial = m_pMaterial;
        xCRscLocker oLock(*m_pMaterial);
        m_pMaterial->SetAlphaMode(xCMaterial::AlphaMode::Blend);
        m_pMaterial->SetShaderName("u_DiffuseVxColor"_xs);
        m_pMaterial->m_bSelfIlluminated = true;
        m_pSpareDiffuse = m_pMaterial->GrabParams().AddParamTexture(_GetDiffuseId());
        if (m_pSpareDiffuse)
            m_pSpareDiffuse->SetValue(m_pFont->GetTexture());
    }
    // The glyphs are written between the lock and the unlock, and the mesh and geometry are
    // updated afterwards from the finished buffer.
    m_pMeshBuffer->Lock();
    m_pMeshBuffer->InvalidateAllLockFlags();
    m_pMeshBuffer->SetStreamMask(c_u32AllStreams);
    m_pFont->BuildMesh(m_pMeshBuffer->GrabTriMesh(), sText,
                       xCFontDrawSettings(m_cColor, 1.0f, -1.0f, xSFontCharacterFallback::eDegrade, nullptr));
    xUnlockMeshBufferWithBox(*m_pMeshBuffer);
    {
        xCRscLocker oLock(*m_pMesh);
        m_pMesh->SetMeshBuffer(m_pMeshBuffer);
        m_pMesh->SetMaterialResource(m_pMaterial);
    }
    {
        xCRscLocker oLock(*m_pGeometry);
        // A reused geometry already holds this mesh, and adding it again would list it twice. Its
        // box still has to follow the new glyphs, since SetMatrix centres by it.
        if (bFresh)
            m_pGeometry->_AddMesh(m_pMesh);
        else
            m_pGeometry->RecomputeBBox();
    }
    // The node hangs under the scene root and not under the owner, so the owner has to pass its
    // placement on through SetMatrix.
    pScene->GrabSceneGraph().GrabRootNode().AttachChild(m_oNode);
    m_oNode.AttachObject(m_oGraphicObject);
    m_oGraphicObject.SetGeometry(m_pGeometry);
    // Hidden before it was built: it stays hidden.
    m_oNode.SetVisible(m_bVisible);
    // Set last, so the early returns above leave the component unbuilt.
    m_bBuilt = true;
}

void xCGoCpt3dText::Unbuild()
{
    if (!m_bBuilt)
        return;
    // The drawable lets go of the geometry and leaves the node before the handles are released.
    // The spares still hold the dynamic resources, while the font is requested again by the next
    // Build.
    m_oGraphicObject.RemoveGeometry();
    m_oNode.DetachObject(m_oGraphicObject);
    m_oNode.DetachFromParent();
    m_pGeometry.Release();
    m_pMesh.Release();
    m_pMeshBuffer.Release();
    m_pMaterial.Release();
    m_pFont.Release();
    m_bBuilt = false;
}

void xCGoCpt3dText::_ReleaseSpares()
{
    m_pSpareGeometry.Release();
    m_pSpareMesh.Release();
    m_pSpareMeshBuffer.Release();
    m_pSpareMaterial.Release();
    // This raw pointer leads into the spare material, so it must not outlive the handle released
    // above.
    m_pSpareDiffuse = nullptr;
}

void xCGoCpt3dText::SentenceReloaded(xCLocalSentence&)
{
    if (!m_bBuilt)
        return;
    Unbuild();
    Build();
}

void xCGoCpt3dText::SetMatrix(xCMatrix4 const& matrix)
{
    // The line height is a divisor below, so zero has to be turned away.
    if (!m_bBuilt || m_pFont.IsNull() || m_pFont->GetLineHeight() == 0)
        return;
    // A size of 1 with a line height of 32 gives a scale of 0.03125, so a mesh 64 wide and 32 high
    // becomes 2 by 1.
    float const fScale = m_fSize / float(m_pFont->GetLineHeight());
    xCMatrix4 oLocal = matrix;
    xCVec3 const vRight = matrix.GetRow(0) * fScale;
    xCVec3 const vUp = matrix.GetRow(1) * fScale;
    oLocal.SetRow(0, vRight);
    oLocal.SetRow(1, vUp);
    oLocal.SetRow(2, matrix.GetRow(2) * fScale);
    xCBox3 const& rBox = m_oGraphicObject.GetLocalBounds();
    float const fWidth = rBox.m_v3Max.m_fX - rBox.m_v3Min.m_fX;
    float const fHeight = rBox.m_v3Max.m_fY - rBox.m_v3Min.m_fY;
    // The mesh runs right and down from its origin, so it moves half its width left and half its
    // height up: 1 and 0.5 for the 2 by 1 text. The offset is added as it is, without the matrix's
    // rotation or scale. The shift depends on the current bounds, so a rebuilt text is centred
    // again at the next SetMatrix.
    oLocal.SetTranslation(m_v3Offset + matrix.GetTranslation() - vRight * (fWidth * 0.5f) + vUp * (fHeight * 0.5f));
    m_oNode.SetLocalMatrix(oLocal);
}

void xCGoCpt3dText::SetVisible(bool visible)
{
    // Remembered even when unbuilt, because Build applies it to the node.
    m_bVisible = visible;
    if (m_bBuilt)
        m_oNode.SetVisible(visible);
}

void xCGoCpt3dText::_BoxAroundOwner(xCVec3& min, xCVec3& max) const
{
    // For an owner at (10, 0, 5) the box runs from (9.75, -0.25, 4.75) to (10.25, 0.25, 5.25);
    // without an owner it surrounds xCVec3::Null.
    xCVec3 const vPos = GetOwner() ? GetOwner()->GetPos() : xCVec3::Null;
    xCVec3 const vHalf(c_fHalfBox, c_fHalfBox, c_fHalfBox);
    min = vPos - vHalf;
    max = vPos + vHalf;
}

void xCGoCpt3dText::GetWorldBox(xCBox3& box) const
{
    if (m_bBuilt)
    {
        // The node goes first, because the drawable's world bounds depend on the node's world
        // matrix.
        m_oNode.ForceUpdateWorldTransformRec();
        m_oGraphicObject.UpdateWorldBounds(true);
        box = m_oGraphicObject.GetWorldBounds();
        return;
    }
    _BoxAroundOwner(box.m_v3Min, box.m_v3Max);
}

void xCGoCpt3dText::GetWorldOBox(xCOBox3& box) const
{
    if (m_bBuilt)
    {
        m_oNode.ForceUpdateWorldTransformRec();
        box.m_m4Transform = m_oNode.GetWorldMatrix();
        // The box stays in the mesh's own space, and the transform above carries the scale and
        // rotation.
        box.m_b3Box = m_oGraphicObject.GetLocalBounds();
        return;
    }
    _BoxAroundOwner(box.m_b3Box.m_v3Min, box.m_b3Box.m_v3Max);
}

void xCGoCpt3dText::GameCheck(xSGameCheck::EType kind, xCGameReport& report) const
{
    xCGoComponent::GameCheck(kind, report);
    if (kind != xSGameCheck::ePreStart)
        return;
    xCTString<char> sError;
    // True means the sentence has nothing to report; otherwise sError holds the reason quoted in
    // the warning.
    if (m_oSentence.GameCheck(sError))
        return;
    xCTString<char> sName;
    m_oSentence.BuildShortName(sName);
    xCTString<char> sText;
    xStringBlindFormat(sText, "Text {0} error : {1}", sName, sError);
    report.AddEntry(xSGameReportLevel::eWarning, sText, 0, static_cast<xIGameAtom const*>(GetOwner()));
}
