// The mesh renderer: registration, stored form, the per-particle transforms
// and overrides, and the merged mesh of plain single-mesh particles.
#include "Common/Effects/Renderers/x3dMeshParticleRenderer.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Serialization/xSerializationChangeInfo.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Effects/Objects/xParticlesEmitter3dObject.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Render/Draw/xDrawPrimitive.h"
#include "Common/Render/Draw/xDrawPrimitiveHandler.h"
#include "Common/Render/Geometry/xGeometry.h"
#include "Common/Render/Geometry/xMesh.h"
#include "Common/Render/Geometry/xMeshBuffer.h"
#include "Common/Render/Geometry/xParticleTank.h"
#include "Common/Render/Scene/x3dGraphNode.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Shading/xMaterialOverride.h"
#include "Common/Render/Shading/xShaderParamSet.h"
#include "Common/Render/Shading/xShaderParamTypes.h"

#include <cmath>

// Draws the meshes of a geometry once per living particle. The settings hold references, loaded
// resources and shader parameter names with their ids; OnSettingsChanged copies the geometry to
// the renderer, while the rest is read from the settings on each Render. Render builds one matrix
// per particle and then takes one of two paths: it bakes all copies into one dynamic mesh buffer,
// or inserts a primitive per particle and mesh, with a material override where colour or user
// flags call for it. Matrices, bounds, overrides and the merged buffer are members, since the
// primitives point at them.
xREGISTER_CLASS(xI3dMeshParticleRendererSettings);
xREGISTER_CLASS(xI3dMeshParticleRenderer);

namespace
{
bool _IsZero(xCVec3 const& v) { return v.m_fX == 0.0f && v.m_fY == 0.0f && v.m_fZ == 0.0f; }

// The source's triangles and vertices through the matrix, as the copy of
// the given index in a mesh sized for all copies.
void _WriteTransformed(xSTriangleMesh& merged, unsigned copy, xSTriangleMesh const& source, xCMatrix4 const& m)
{
    unsigned const uVertices = source.GetNbVertices();
    unsigned const uTriangles = source.GetNbTriangles();
    // Copies lie one after another, so indexes must be shifted by the vertices before them: copy 2
    // of a mesh with 24 vertices starts at 48, and its index 5 becomes 53. The merged mesh must
    // already have room for the copy, as nothing is resized here.
    unsigned const uBase = copy * uVertices;
    xSVertex* const pOut = merged.GrabVertices().GetData() + uBase;
    xSVertex const* const pIn = source.GetVertices().GetData();
    for (unsigned i = 0; i < uVertices; ++i)
    {
        pOut[i] = pIn[i];
        pOut[i].m_v3Position = m.TransformPoint(pIn[i].m_v3Position);
        xCVec3 const v3Normal = m.TransformVector(pIn[i].m_v3Normal);
        float const fSquare = v3Normal.GetSquareNorm();
        // The matrix may scale, so the normal is brought back to length 1. One that is nearly zero
        // is left as it is, since dividing by its length would give infinite or meaningless
        // values.
        pOut[i].m_v3Normal = fSquare > 1e-12f ? v3Normal / std::sqrt(fSquare) : v3Normal;
    }
    xSTriangle* const pTriangles = merged.GrabTriangles().GetData() + copy * uTriangles;
    xSTriangle const* const pSource = source.GetTriangles().GetData();
    for (unsigned i = 0; i < uTriangles; ++i)
        pTriangles[i] = xSTriangle(pSource[i].m_uA + uBase, pSource[i].m_uB + uBase, pSource[i].m_uC + uBase);
}

// The id is reset before the name is looked at, so an empty name leaves the default id. Render
// compares against that default to tell whether a parameter is mapped.
void _SetId(xCGfxId& id, xCTString<char> const& name)
{
    id = xCGfxId();
    if (!name.IsEmpty())
        id.SetName(name);
}
} // namespace

void xI3dMeshParticleRendererSettings::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Mesh spawner renderer"_xs).Icon("Editor/Icon/16-rend-mesh.png"_xs).Version(1, 4);
    xMETA_PROPERTY(oClass, 0x04BF6585, UiGetGeoRef, UiSetGeoRef).SetLabel("Geometry"_xs);
    xMETA_PROPERTY(oClass, 0x061309F4, UiGetMatOverrideRef, UiSetMatOverrideRef).SetLabel("Material"_xs);
    xMETA_PROPERTY(oClass, 0x04BF6C70, GetOrientWithSpeed, UiSetOrientWithSpeed).SetLabel("Orient with speed"_xs);
    xMETA_PROPERTY(oClass, 0x061334ED, GetScaleWithSize, UiSetScaleWithSize).SetLabel("Scale with size"_xs);
    oClass.Category("Advanced"_xs);
    auto& rAxis = xMETA_PROPERTY(oClass, 0x061309EB, GetRotationAxis, UiSetRotationAxis);
    rAxis.SetLabel("Interpret rotation as axis"_xs);
    rAxis.SetHelp("(left/up/front)"_xs);
    xMETA_PROPERTY(oClass, 0x0613212E, GetMapColorToShader, UiSetMapColorToShader)
        .SetLabel("Map color to shader (Color)"_xs);
    xMETA_PROPERTY(oClass, 0x0613336E, GetMapLifeToShader, UiSetMapLifeToShader)
        .SetLabel("Map life to shader (Float)"_xs);
    xMETA_PROPERTY(oClass, 0x0613348F, GetMapSizeToShader, UiSetMapSizeToShader)
        .SetLabel("Map size to shader (Float)"_xs);
    // Each element a tri-bool of its own; the stored form keeps its integers.
    xMETA_ATTRIBUTE(oClass, 0x061331E1, m_aShaderUserFlag).SetLabel("Shader user flags"_xs);
    oClass.Category(xCTStr<char>());
}

xI3dMeshParticleRendererSettings::xI3dMeshParticleRendererSettings()
    : m_oGeometryRef(xTGetMetaClassOf<xCGeometry>()), m_oMaterialRef(xTGetMetaClassOf<xCMaterial>())
{
    for (xCTriBool& rFlag : m_aShaderUserFlag)
        rFlag.SetValue(xCTriBool::Default);
}

xI3dMeshParticleRendererSettings::~xI3dMeshParticleRendererSettings() = default;

bool xI3dMeshParticleRendererSettings::Serialize(xISerializer& serializer)
{
    bool const bSaving = serializer.IsSaving();
    // Saving writes the newest layout, so this 4 must move together with the minor in
    // StaticConstructor.
    xUInt32 const uMinor = bSaving ? 4u : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    // True when saving, or when the file is at least as new as the field asked for. A minor 2 file
    // thus gives the axis, the material and the colour name, while flags, life, size and scale
    // keep the values they had. New fields must come after the present ones, under a higher minor.
    auto const From = [&](xUInt32 minor) { return bSaving || uMinor >= minor; };
    if (!xI3dParticleRendererSetting::Serialize(serializer) || !m_oGeometryRef.Serialize(serializer, "") ||
        !serializer.Serialize(m_bOrientWithSpeed, ""))
        return false;
    if (From(1) && (!m_v3RotationAxis.Serialize(serializer, "") || !m_oMaterialRef.Serialize(serializer, "")))
        return false;
    if (From(2) && !serializer.Serialize(m_sColorParam, ""))
        return false;
    if (From(3))
        for (xCTriBool& rFlag : m_aShaderUserFlag)
        {
            int iValue = int(rFlag.GetValue());
            if (!serializer.Serialize(iValue, ""))
                return false;
            // Anything but the two settled values becomes Default, so a stray integer does not
            // turn into an undefined state.
            rFlag.SetValue(iValue == xCTriBool::False || iValue == xCTriBool::True ? xCTriBool::EType(iValue)
                                                                                     : xCTriBool::Default);
        }
    if (From(4) && (!serializer.Serialize(m_sLifeParam, "") || !serializer.Serialize(m_sSizeParam, "") ||
                    !serializer.Serialize(m_bScaleWithSize, "")))
        return false;
    if (!bSaving)
    {
        // One bad component resets the whole axis, and a zero axis means that the rotation angle
        // is not used.
        if (!std::isfinite(m_v3RotationAxis.m_fX) || !std::isfinite(m_v3RotationAxis.m_fY) ||
            !std::isfinite(m_v3RotationAxis.m_fZ))
            m_v3RotationAxis = xCVec3(0.0f, 0.0f, 0.0f);
        _LoadGeometry();
        _LoadMaterial();
        _SetId(m_oColorParamId, m_sColorParam);
        _SetId(m_oLifeParamId, m_sLifeParam);
        _SetId(m_oSizeParamId, m_sSizeParam);
    }
    return true;
}

bool xI3dMeshParticleRendererSettings::OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info)
{
    bool const bChanged = xI3dParticleRendererSetting::OnLoadingChangedClassHierarchy(info);
    // Kept left of the ||, so the rename is handled even when the base has already reported a
    // change.
    return info.HandleClassNameChange("xI3dParticleRendererMeshSettings"_xs, "xI3dMeshParticleRendererSettings"_xs) ||
           bChanged;
}

xIMetaClass* xI3dMeshParticleRendererSettings::GetRuntimeClass() const
{
    return xCTRegisterClass<xI3dMeshParticleRenderer>::MetaClass();
}

void xI3dMeshParticleRendererSettings::_LoadGeometry()
{
    m_pGeometry.Release();
    if (!m_oGeometryRef.IsEmpty())
        _xLoadResourceByType(m_oGeometryRef, *xTGetMetaClassOf<xCGeometry>(), m_pGeometry.GrabBaseHandle(),
                             &xCRscRequest::Default, nullptr);
}

void xI3dMeshParticleRendererSettings::_LoadMaterial()
{
    m_pMaterial.Release();
    if (!m_oMaterialRef.IsEmpty())
        _xLoadResourceByType(m_oMaterialRef, *xTGetMetaClassOf<xCMaterial>(), m_pMaterial.GrabBaseHandle(),
                             &xCRscRequest::DefaultMaterial, nullptr);
}

void xI3dMeshParticleRendererSettings::UiSetGeoRef(xCResourceRef const& reference)
{
    m_oGeometryRef = xCResourceRef(reference.GetArchiveName(), reference.GetPath(), xTGetMetaClassOf<xCGeometry>());
    _LoadGeometry();
    NotifyValueModified();
}

void xI3dMeshParticleRendererSettings::UiSetMatOverrideRef(xCResourceRef const& reference)
{
    m_oMaterialRef = xCResourceRef(reference.GetArchiveName(), reference.GetPath(), xTGetMetaClassOf<xCMaterial>());
    _LoadMaterial();
    NotifyValueModified();
}

void xI3dMeshParticleRendererSettings::UiSetOrientWithSpeed(bool orient)
{
    m_bOrientWithSpeed = orient;
    NotifyValueModified();
}

void xI3dMeshParticleRendererSettings::UiSetScaleWithSize(bool scale)
{
    m_bScaleWithSize = scale;
    NotifyValueModified();
}

void xI3dMeshParticleRendererSettings::UiSetRotationAxis(xCVec3 const& axis)
{
    m_v3RotationAxis = axis;
    NotifyValueModified();
}

void xI3dMeshParticleRendererSettings::UiSetMapColorToShader(xCTString<char> const& name)
{
    m_sColorParam = name;
    // Name and id must change together: the name is what gets stored, the id is what Render uses.
    _SetId(m_oColorParamId, name);
    NotifyValueModified();
}

void xI3dMeshParticleRendererSettings::UiSetMapLifeToShader(xCTString<char> const& name)
{
    m_sLifeParam = name;
    _SetId(m_oLifeParamId, name);
    NotifyValueModified();
}

void xI3dMeshParticleRendererSettings::UiSetMapSizeToShader(xCTString<char> const& name)
{
    m_sSizeParam = name;
    _SetId(m_oSizeParamId, name);
    NotifyValueModified();
}

void xI3dMeshParticleRendererSettings::UiSetShaderUserFlags(xCTriBool const (&flags)[c_uUserFlagCount])
{
    for (unsigned k = 0; k < c_uUserFlagCount; ++k)
        m_aShaderUserFlag[k] = flags[k];
    NotifyValueModified();
}

// Replaces the loaded geometry only: the reference stays, so saving still writes the old one, and
// no change is notified.
void xI3dMeshParticleRendererSettings::SetGeometry(xCTResourcePtr<xCGeometry> const& geometry) { m_pGeometry = geometry; }

void xI3dMeshParticleRendererSettings::SetMaterialOverride(xCTResourcePtr<xCMaterial> const& material)
{
    m_pMaterial = material;
}

bool xI3dMeshParticleRendererSettings::AreUserFlagsAllDefault() const
{
    // Asked apart from the flag word, because False and Default both leave a bit at 0: flags all
    // set to False give word 0 but still make Render use overrides.
    for (xCTriBool const& rFlag : m_aShaderUserFlag)
        if (rFlag.GetValue() != xCTriBool::Default)
            return false;
    return true;
}

xUInt32 xI3dMeshParticleRendererSettings::ComputeUserFlagWord() const
{
    // Bit k stands for flag k: True at 0 and 2 gives 1 + 4 = 5.
    xUInt32 uWord = 0;
    for (unsigned k = 0; k < c_uUserFlagCount; ++k)
        if (m_aShaderUserFlag[k].GetValue() == xCTriBool::True)
            uWord |= 1u << k;
    return uWord;
}

xI3dMeshParticleRenderer::xI3dMeshParticleRenderer() = default;

xI3dMeshParticleRenderer::~xI3dMeshParticleRenderer() { ClearAll(); }

void xI3dMeshParticleRenderer::OnSettingsChanged()
{
    xI3dParticleRenderer::OnSettingsChanged();
    // Without settings the present geometry is kept. With them, a geometry given through
    // SetGeometry is replaced by the settings' own.
    if (auto const* const pSetting = static_cast<xI3dMeshParticleRendererSettings const*>(m_pSettings))
        m_pGeometry = pSetting->GetGeometry();
}

void xI3dMeshParticleRenderer::SetGeometry(xCTResourcePtr<xCGeometry> const& geometry) { m_pGeometry = geometry; }

xCMeshBuffer* xI3dMeshParticleRenderer::GetMergedMesh() const { return m_pMergedMesh.Get(); }

void xI3dMeshParticleRenderer::Stop(bool immediate)
{
    if (immediate)
        ClearAll();
}

void xI3dMeshParticleRenderer::ClearAll()
{
    // The parameters come from the overrides' own sets, so these pointers go before the overrides
    // are deleted. Matrices and bounds are left alone; Render resizes them.
    m_vpColorParams.Clear();
    m_vpLifeParams.Clear();
    m_vpSizeParams.Clear();
    for (xCMaterialOverride* pOverride : m_vpOverrides)
        delete pOverride;
    m_vpOverrides.Clear();
    m_pMergedMesh.Release();
}

bool xI3dMeshParticleRenderer::Render(xIDrawPrimitiveHandler& handler, xI3dGraphNode& node,
                                      xCParticlesEmitter3dObject& object)
{
    auto const* const pSetting = static_cast<xI3dMeshParticleRendererSettings const*>(m_pSettings);
    xCParticleTank const& rTank = object.GetTank();
    xCGeometry const* const pGeometry = m_pGeometry.Get();
    if (!pSetting || rTank.m_uLivingCount == 0 || !pGeometry || pGeometry->GetMeshCount() == 0)
        return false;
    unsigned const n = rTank.m_uLivingCount;
    unsigned const m = pGeometry->GetMeshCount();
    // Both lists get their full size before the first insertion, as primitives point into them and
    // growth during the loop could move the elements. Bounds take one entry per particle and mesh.
    while (m_vMatrices.GetCount() < n)
        m_vMatrices.Add() = xCMatrix4();
    while (m_vMatrices.GetCount() > n)
        m_vMatrices.Remove(m_vMatrices.GetCount() - 1);
    while (m_vBounds.GetCount() < n * m)
        m_vBounds.Add();
    while (m_vBounds.GetCount() > n * m)
        m_vBounds.Remove(m_vBounds.GetCount() - 1);

    bool const bAllDefault = pSetting->AreUserFlagsAllDefault();
    bool const bColor = !(pSetting->m_oColorParamId == xCGfxId());
    bool const bLife = !(pSetting->m_oLifeParamId == xCGfxId());
    bool const bSize = !(pSetting->m_oSizeParamId == xCGfxId());
    // Merged copies share one primitive and so one look; a colour parameter or a set user flag
    // needs an override per particle and rules merging out. Fifty particles of a plain single-mesh
    // geometry make one primitive and not fifty.
    bool const bMerged = n >= 2 && m == 1 && !bColor && bAllDefault;
    xCMeshBuffer* pMerged = nullptr;
    if (bMerged)
    {
        if (m_pMergedMesh.IsNull())
            m_pMergedMesh = xCMeshBuffer::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
        pMerged = m_pMergedMesh.Get();
        xCMesh const* const pOnly = pGeometry->GetMeshes()[0].Get();
        xCMeshBuffer const* const pSource = pOnly ? pOnly->GetMeshBuffer().Get() : nullptr;
        // Without a source or target buffer pMerged ends null, and the particle loop then writes
        // and draws nothing.
        if (pMerged && pSource)
        {
            pMerged->Lock();
            // Sized once for every particle and refilled in place: the
            // storage of the last frame serves again.
            xSTriangleMesh& rMerged = pMerged->GrabTriMesh();
            rMerged.SetVertexCount(n * pSource->GetTriMesh().GetNbVertices());
            rMerged.SetTriangleCount(n * pSource->GetTriMesh().GetNbTriangles());
        }
        else
            pMerged = nullptr;
        m_oMergedBounds = xCBox3::Inverted;
    }
    bool const bOverrides = bColor || !bAllDefault;
    // Overrides left over from an earlier frame are dropped once neither a colour parameter nor a
    // set flag calls for them.
    if (!bOverrides)
    {
        m_vpColorParams.Clear();
        m_vpLifeParams.Clear();
        m_vpSizeParams.Clear();
        for (xCMaterialOverride* pOverride : m_vpOverrides)
            delete pOverride;
        m_vpOverrides.Clear();
    }
    else
        while (m_vpOverrides.GetCount() < n)
        {
            // The four lists grow in step, so index i means the same particle in all of them; a
            // parameter that is not mapped gets a null entry to hold its place. They are not
            // trimmed when fewer particles live: after 10 and then 4, the first four are used.
            auto* const pOverride = new xCMaterialOverride();
            m_vpColorParams.AddCopy(bColor ? pOverride->m_oPxParams.AddParamVec4(pSetting->m_oColorParamId) : nullptr);
            m_vpLifeParams.AddCopy(bLife ? pOverride->m_oPxParams.AddParamFloat(pSetting->m_oLifeParamId) : nullptr);
            m_vpSizeParams.AddCopy(bSize ? pOverride->m_oPxParams.AddParamFloat(pSetting->m_oSizeParamId) : nullptr);
            if (!bAllDefault)
                pOverride->m_u32UserFeature = pSetting->ComputeUserFlagWord();
            m_vpOverrides.AddCopy(pOverride);
        }

    bool const bLocal = object.GetUseLocalTransform();
    // Local particles are carried to the world by the node; others are already there, and the
    // identity leaves them in place.
    xCMatrix4 const m4Base = bLocal ? node.GetWorldMatrix() : xCMatrix4();
    xCVec3 const& v3Axis = pSetting->GetRotationAxis();
    bool const bAxis = !_IsZero(v3Axis);
    xCMaterial* const pOverrideMaterial = pSetting->GetMaterial().Get();

    xCDrawPrimitive oPrimitive;
    oPrimitive.m_pLightConfig = handler.GetLightConfig();
    auto const FillFlags = [&](xCMaterial& material) {
        oPrimitive.m_pMaterial = &material;
        oPrimitive.m_bCastsShadows =
            node.HasFlag(xI3dGraphNode::eFlagCastsShadow) &&
            material.GetCastsShadows().GetOrDefault(material.GetAlphaMode() == xCMaterial::AlphaMode::Opaque);
        oPrimitive.m_bReceivesShadows =
            material.GetReceivesShadow().ApplyAnd(node.HasFlag(xI3dGraphNode::eFlagReceivesShadow), true);
        oPrimitive.m_bUnlit = material.m_bSelfIlluminated;
    };
    auto const MaterialOf = [&](xCMesh const& mesh) -> xCMaterial* {
        // The override material wins over the mesh's own, and the handler's error material stands
        // in for a mesh with none. Both users of the result check it for null.
        if (pOverrideMaterial)
            return pOverrideMaterial;
        xCMaterial* const pOwn = mesh.GetMaterial().Get();
        return pOwn ? pOwn : handler.GetErrorMaterial();
    };

    bool bInserted = false;
    xCParticleTankSprite const* const pParticles = rTank.GetParticles();
    for (unsigned i = 0; i < n; ++i)
    {
        xCParticleTankSprite const& r = pParticles[i];
        xCMatrix4& rMatrix = m_vMatrices[i];
        xCVec3 const p = m4Base.TransformPoint(r.m_v3Pos);
        xCMatrix4 oTurn;
        // Axis times angle makes the rotation: axis (0, 1, 0) with angle 0.5 passes (0, 0.5, 0).
        // Without axis or angle the turn stays identity.
        if (bAxis && r.m_fRotAngle != 0.0f)
            oTurn.SetRotation(v3Axis * r.m_fRotAngle);
        // The square 3e-6 is a speed of about 0.0017. Slower particles have no dependable
        // direction, so they fall through to the other branches instead of being normalised.
        if (pSetting->GetOrientWithSpeed() && r.m_v3Speed.GetSquareNorm() > 3e-6f)
        {
            xCVec3 const v3At = m4Base.TransformVector(r.m_v3Speed).GetNormalized();
            float const fFlat = v3At.m_fX * v3At.m_fX + v3At.m_fZ * v3At.m_fZ;
            // Right is the level vector at right angles to the flight: a heading of (1, 0, 0)
            // gives right (0, 0, -1) and, by the cross product, up (0, 1, 0). A flight straight up
            // or down has no level part, so fFlat is near 0 and the fixed right avoids the
            // division.
            xCVec3 const v3Right = fFlat > 3e-6f ? xCVec3(v3At.m_fZ, 0.0f, -v3At.m_fX) / std::sqrt(fFlat)
                                                 : xCVec3(1.0f, 0.0f, 0.0f);
            rMatrix = xCMatrix4();
            rMatrix.SetRow(0, v3Right);
            rMatrix.SetRow(1, v3At.Cross(v3Right));
            rMatrix.SetRow(2, v3At);
            if (bAxis && r.m_fRotAngle != 0.0f)
            {
                // Mul writes into rMatrix, so the operand is read from a copy.
                xCMatrix4 const m4Oriented = rMatrix;
                rMatrix.Mul(m4Oriented, oTurn);
            }
        }
        else if (bAxis)
        {
            if (r.m_fRotAngle == 0.0f)
                rMatrix = xCMatrix4();
            else if (bLocal)
                rMatrix.Mul(m4Base, oTurn);
            else
                rMatrix = oTurn;
        }
        else
        {
            rMatrix = xCMatrix4();
            if (!_IsZero(r.m_v3Axis0) && !_IsZero(r.m_v3Axis1))
            {
                // The signs keep the frame right-handed: row 0 cross row 1 points along row 2.
                // Axis0 (0, 1, 0) with Axis1 (-1, 0, 0) gives the identity. With either axis zero
                // the frame would collapse, hence the base rows below.
                rMatrix.SetRow(0, xCVec3(0.0f, 0.0f, 0.0f) - r.m_v3Axis1);
                rMatrix.SetRow(1, r.m_v3Axis0);
                rMatrix.SetRow(2, r.m_v3Axis0.Cross(r.m_v3Axis1));
            }
            else
            {
                rMatrix.SetRow(0, m4Base.GetRow(0));
                rMatrix.SetRow(1, m4Base.GetRow(1));
                rMatrix.SetRow(2, m4Base.GetRow(2));
            }
        }
        // Set after the branches, since they rebuild the whole matrix, and a product with m4Base
        // can carry the node's translation instead of the particle's.
        rMatrix.SetTranslation(p);
        // Only the three axis rows are scaled, so the mesh grows about the particle's position:
        // half width 2 doubles it.
        if (pSetting->GetScaleWithSize())
            for (xUInt k = 0; k < 3; ++k)
                rMatrix.SetRow(k, rMatrix.GetRow(k) * r.m_v2HalfSize.m_fX);
        oPrimitive.m_pMaterialOverride = nullptr;
        if (bOverrides)
        {
            oPrimitive.m_pMaterialOverride = m_vpOverrides[i];
            if (xCVec4ShaderParam* const pColor = m_vpColorParams[i])
                pColor->SetValueColor(r.m_cColor);
            // The shader gets life as a share of the lifetime: 1.5 of 6 gives 0.25.
            if (xCFloatShaderParam* const pLife = m_vpLifeParams[i])
                pLife->SetValue(r.m_fLife / r.m_fLifeTime);
            if (xCFloatShaderParam* const pSize = m_vpSizeParams[i])
                pSize->SetValue(r.m_v2HalfSize.m_fX);
        }
        for (unsigned k = 0; k < m; ++k)
        {
            xCMesh const* const pMesh = pGeometry->GetMeshes()[k].Get();
            xCMeshBuffer* const pBuffer = pMesh ? pMesh->GetMeshBuffer().Get() : nullptr;
            if (!pBuffer)
                continue;
            xCBox3 const& rMeshBox = pBuffer->GetBBox();
            if (bMerged)
            {
                if (!pMerged)
                    continue;
                m_oMergedBounds.Extend(rMatrix, rMeshBox);
                _WriteTransformed(pMerged->GrabTriMesh(), i, pBuffer->GetTriMesh(), rMatrix);
                continue;
            }
            xCMaterial* const pMaterial = MaterialOf(*pMesh);
            if (!pMaterial)
                continue;
            // One box per particle and mesh: with 3 meshes, mesh 1 of particle 2 takes entry 2 * 3
            // + 1 = 7. A single shared box would leave earlier primitives pointing at later
            // bounds.
            xCBox3& rBounds = m_vBounds[i * m + k];
            rBounds.Transform(rMatrix, rMeshBox.m_v3Min, rMeshBox.m_v3Max);
            FillFlags(*pMaterial);
            oPrimitive.m_pMeshBuffer = pBuffer;
            oPrimitive.m_pWorldMatrix = &rMatrix;
            oPrimitive.m_pWorldBounds = &rBounds;
            // The call stands left of the ||, so insertion goes on after the first success.
            bInserted = handler.InsertPrimitive(oPrimitive) || bInserted;
        }
    }
    if (bMerged && pMerged)
    {
        pMerged->InvalidateAllLockFlags();
        // The box is held fixed over the Unlock, the buffer's earlier choice is put back, and the
        // bounds gathered in the loop are set as its box.
        bool const bWasFixed = pMerged->IsBoxFixed();
        pMerged->SetBoxFixed(true);
        pMerged->Unlock();
        pMerged->SetBoxFixed(bWasFixed);
        pMerged->SetBBox(m_oMergedBounds);
        xCMesh const* const pFirst = pGeometry->GetMeshes()[0].Get();
        xCMaterial* const pMaterial = pFirst ? MaterialOf(*pFirst) : nullptr;
        if (pMaterial)
        {
            // The vertices already lie in the world, so the matrix must change nothing. It is
            // static because the primitive holds its address.
            static xCMatrix4 const s_m4Identity;
            FillFlags(*pMaterial);
            oPrimitive.m_pMaterialOverride = nullptr;
            oPrimitive.m_pMeshBuffer = pMerged;
            oPrimitive.m_pWorldMatrix = &s_m4Identity;
            oPrimitive.m_pWorldBounds = &m_oMergedBounds;
            bInserted = handler.InsertPrimitive(oPrimitive) || bInserted;
        }
    }
    return bInserted;
}

xC3dMeshParticleRendererGeomTraverser::xC3dMeshParticleRendererGeomTraverser(xCTResourcePtr<xCGeometry> const& geometry)
    : m_pGeometry(geometry)
{
}

xC3dMeshParticleRendererGeomTraverser::~xC3dMeshParticleRendererGeomTraverser() = default;

bool xC3dMeshParticleRendererGeomTraverser::Traverse(xIRsRuntime& runtime)
{
    // The id is compared exactly, so a runtime with another id is passed over, even one derived
    // from the mesh renderer. The settings are not touched: the next OnSettingsChanged with
    // settings present puts their geometry back.
    if (runtime.GetClassId() == xI3dMeshParticleRenderer::c_u32MetaClassId)
        static_cast<xI3dMeshParticleRenderer&>(runtime).SetGeometry(m_pGeometry);
    return true;
}
