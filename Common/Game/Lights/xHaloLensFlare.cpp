// The halo lens-flare element: settings, stored form and the halo quad.
#include "Common/Game/Lights/xHaloLensFlare.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Lights/xLensQuadBuild.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Volumes/xBox2.h"
#include "Common/Render/Cameras/xCamera.h"
#include "Common/Render/Resources/xRenderTarget.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Shading/xMaterial.h"

#include <cmath>

// Turns a light's emission into one screen-space halo quad, sized and coloured by a settings
// object that loads its own material and texture. The settings are stored by minor version and
// repaired after reading; only then are the resources requested. The runtime takes the loaded
// handles when the settings change, but reads size, colour and ramps afresh at every build. Single
// builds, run builds and direct calls all end in BuildHaloQuad, so a halo comes out the same by
// each path.
xREGISTER_CLASS(xCHaloLensFlareSettings);
xREGISTER_CLASS(xCHaloLensFlareRuntime);

void xCHaloLensFlareSettings::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    // The minor, 3, must agree with the one Serialize assumes when saving; raise both together
    // when a field is appended.
    oClass.Label("Halo lens flare"_xs).Version(1, 3);
    auto& rSize = xMETA_ATTRIBUTE(oClass, 0x07E5EF2Bu, m_fSize);
    rSize.SetUnit(xCUnit::M);
    rSize.Clamp(0.0f, 3.402823e38f);
    auto& rAspect = xMETA_ATTRIBUTE(oClass, 0x07E5EF2Cu, m_fAspectRatio);
    rAspect.SetUnit(xCUnit::Ratio);
    rAspect.SetLabel("Width/height ratio"_xs);
    rAspect.SetHelp("The flare is square with a width/height ratio of 100%"_xs);
    xMETA_ATTRIBUTE(oClass, 0x07E5EF2Du, m_oColor);
    xMETA_ATTRIBUTE(oClass, 0x07E5EF2Eu, m_v3WorldOffset).SetUnit(xCUnit::M);
    xMETA_ATTRIBUTE(oClass, 0x07E5EF2Fu, m_fRotation).SetUnit(xCUnit::Rad);
    xMETA_ATTRIBUTE(oClass, 0x07E9A07Au, m_oIntensityToRadius);
    xMETA_ATTRIBUTE(oClass, 0x0BC285DDu, m_oAngleToRadius);
    auto& rClamp = xMETA_ATTRIBUTE(oClass, 0x08E2B1EDu, m_v2TextureClamp);
    rClamp.SetUnit(xCUnit::Ratio);
    rClamp.SetLabel("Texture clamp"_xs);
}

// Only the references are set here, nothing is loaded. Until Serialize, a reference setter or
// SetLoadedMaterialAndTexture supplies a material, the halo draws nothing.
xCHaloLensFlareSettings::xCHaloLensFlareSettings()
    : m_oMaterialRef("samples"_xs, "Lens1.mat.xt"_xs, xTGetMetaClassOf<xCMaterial>()),
      m_oTextureRef(xTGetMetaClassOf<xCTexture>())
{
    // By default the radius follows the intensity, from 0 up to the full size, while the angle
    // ramp is 1 at both ends and so leaves it alone. Serialize falls back to these same end
    // values.
    _xSetLensRamp(m_oIntensityToRadius, 0.0f, 1.0f);
    _xSetLensRamp(m_oAngleToRadius, 1.0f, 1.0f);
}

xCHaloLensFlareSettings::~xCHaloLensFlareSettings() = default;

bool xCHaloLensFlareSettings::Serialize(xISerializer& serializer)
{
    if (!xILensFlareRsSettings::Serialize(serializer))
        return false;
    bool const bSaving = serializer.IsSaving();
    // Saving writes the full current layout. When loading, the stored minor decides which trailing
    // fields exist: data of minor 1 has the intensity ramp but neither clamp nor angle ramp, and
    // those keep the values they already had.
    xUInt32 const uMinor = bSaving ? 3u : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    // The order of these calls is the stored layout, so a new field goes after the last one behind
    // a higher minor. A failure returns at once, leaving the fields read so far changed and no
    // resources loaded.
    if (!serializer.Serialize(m_fSize, nullptr) || !m_oMaterialRef.Serialize(serializer, nullptr) ||
        !m_oTextureRef.Serialize(serializer, nullptr) || !xSTSerialize<xCColor>::Serialize(serializer, m_oColor, nullptr) ||
        !serializer.Serialize(m_fAspectRatio, nullptr) || !m_v3WorldOffset.Serialize(serializer, nullptr) ||
        !serializer.Serialize(m_fRotation, nullptr))
        return false;
    if (uMinor >= 1 && !m_oIntensityToRadius.Serialize(serializer, nullptr))
        return false;
    if (uMinor >= 2 && !m_v2TextureClamp.Serialize(serializer, nullptr))
        return false;
    if (uMinor >= 3 && !m_oAngleToRadius.Serialize(serializer, nullptr))
        return false;
    if (!bSaving)
    {
        _xCheckLensRamp(m_oIntensityToRadius, 0.0f, 1.0f, "intensity ramp");
        _xCheckLensRamp(m_oAngleToRadius, 1.0f, 1.0f, "angle ramp");
        // Sizes below the editor's minimum, or NaN, draw nothing useful.
        if (!(m_fSize >= 0.0f))
            m_fSize = 0.0f;
        // NaN would spread into the quad's height and from there into its vertices.
        if (std::isnan(m_fAspectRatio))
            m_fAspectRatio = 1.0f;
        // Has to follow the reading of both references, which name what is loaded.
        _LoadResources();
    }
    return true;
}

void xCHaloLensFlareSettings::BuildShortName(xCTString<char>& name) const { name = m_oTextureRef.GetFileName(); }

xIMetaClass* xCHaloLensFlareSettings::GetRuntimeClass() const
{
    return xCTRegisterClass<xCHaloLensFlareRuntime>::MetaClass();
}

// The reference is rebuilt with the material class, whatever class the caller's reference carried.
void xCHaloLensFlareSettings::SetMaterialRef(xCResourceRef const& reference)
{
    m_oMaterialRef = xCResourceRef(reference.GetArchiveName(), reference.GetPath(), xTGetMetaClassOf<xCMaterial>());
    // Loading skips an empty reference, so without this release clearing the reference would leave
    // the old material in use.
    m_pMaterial.Release();
    _LoadResources();
    // Comes last so that whoever reacts to the change finds the new handle.
    NotifyValueModified();
}

void xCHaloLensFlareSettings::SetTextureRef(xCResourceRef const& reference)
{
    m_oTextureRef = xCResourceRef(reference.GetArchiveName(), reference.GetPath(), xTGetMetaClassOf<xCTexture>());
    m_pTexture.Release();
    _LoadResources();
    NotifyValueModified();
}

// The references are neither changed nor consulted, so saving still writes them, and a later call
// of a reference setter loads from them again over these handles.
void xCHaloLensFlareSettings::SetLoadedMaterialAndTexture(xCTResourcePtr<xCMaterial> const& material,
                                                          xCTResourcePtr<xCTexture> const& texture)
{
    m_pMaterial = material;
    m_pTexture = texture;
    NotifyValueModified();
}

void xCHaloLensFlareSettings::_LoadResources()
{
    _xLoadLensMaterialAndTexture(m_oMaterialRef, m_oTextureRef, m_pMaterial, m_pTexture);
}

namespace
{
// The halo of settings for these parameters, with the camera's directions
// given. Inlined into the run builder, whose loop it is.
[[gnu::always_inline]] inline void BuildHaloQuad(xCHaloLensFlareSettings const& settings, xSLensFlareEmissionParam const& param,
                          xSTriangleMesh& mesh, xCMatrix4 const& viewProj, xCCamera const& camera,
                          xCVec3 const& v3Forward, xCVec3 const& v3Left, float aspect,
                          xCTResourcePtr<xCRenderTarget> const& depth, bool depthTest,
                          xILensFlareRsRuntime const& occlusion)
{
    xCColor const& rColor = settings.m_oColor;
    // The intensity scales alpha without a clamp, whereas GetDynamicSize clamps it to 1: raising
    // it from 1 to 2 doubles the alpha but leaves the radius as it was.
    float const fAlpha = rColor.m_fA * param.m_fIntensity;
    if (settings.GetMaterial().IsNull() || !(param.m_fIntensity > 0.0f) || fAlpha == 0.0f ||
        rColor.m_fR + rColor.m_fG + rColor.m_fB == 0.0f)
        return;
    // The emission direction is compared with the view direction: a source shining straight at the
    // camera gives -1 and x = 1, a dot of -0.25 gives x = 0.25, and a source pointing sideways or
    // away gives 0. Limiting at -1 absorbs rounding in the dot product.
    float const fFacing = v3Forward.Dot(param.m_v3Direction);
    float const x = fFacing >= 0.0f ? 0.0f : (fFacing <= -1.0f ? 1.0f : -fFacing);
    float const r = settings.GetDynamicSize(param.m_fIntensity, x);
    if (!(r > 0.0f))
        return;
    xCVec3 const v3Source = param.m_v3Position + settings.m_v3WorldOffset;
    xCVec3 const c = viewProj.TransformPointH(v3Source);
    // Written as a negated comparison so that a NaN depth is rejected too.
    if (!(c.m_fZ <= 1.0f))
        return;
    // A second point, one radius to the camera's left, is projected to turn the world radius into
    // a screen half-width. With s = 0.1, an aspect of 1.5 and a ratio of 1, hx is 0.1 and hy is
    // 0.15.
    xCVec3 const e = viewProj.TransformPointH(v3Source + v3Left * r);
    float const s = std::sqrt((c - e).GetSquareNorm());
    float const hx = s;
    float const hy = s * aspect * settings.m_fAspectRatio;
    if (!_xIsLensQuadOnScreen(c.m_fX, c.m_fY, hx, hy))
        return;
    // The depth read comes after the cheaper rejections. It samples only the offset source point,
    // so the halo is drawn whole or not at all.
    if (depthTest && xIsLensDepthOcclusionEnabled() && !depth.IsNull() &&
        occlusion._IsPointOccluded(v3Source, viewProj, camera, depth))
        return;
    _xAddLensQuad(mesh, c.m_fX, c.m_fY, hx, hy, settings.m_v2TextureClamp, settings.m_fRotation,
                  xCColor(rColor.m_fR, rColor.m_fG, rColor.m_fB, fAlpha));
}
} // namespace

// The function's address also marks the class: _BuildRun compares it to find where a run of halos
// ends.
xCHaloLensFlareRuntime::xCHaloLensFlareRuntime() { _SetBuildRun(&xCHaloLensFlareRuntime::_BuildRun); }

void xCHaloLensFlareRuntime::OnSettingsChanged()
{
    if (auto const* const pSettings = static_cast<xCHaloLensFlareSettings const*>(m_pSettings))
        _TakeMaterialAndTexture(pSettings->GetMaterial(), pSettings->GetTexture());
}

void xCHaloLensFlareRuntime::BuildMesh(xSTriangleMesh& mesh, xCMatrix4 const& viewProj, xCCamera const& camera,
                                       float aspect, xCTResourcePtr<xCRenderTarget> const& depth, bool depthTest) const
{
    auto const* const pSettings = static_cast<xCHaloLensFlareSettings const*>(m_pSettings);
    if (!pSettings)
        return;
    xSLensFlareEmissionParam oParam;
    _ComputeEmission(oParam);
    BuildHalo(*pSettings, oParam, mesh, viewProj, camera, aspect, depth, depthTest, *this);
}

// The first quad must be a halo, as its cast is unchecked; later ones are admitted by their run
// builder. For halo, halo, other, it builds two and returns the third, from which the caller goes
// on; at the end of the list it returns null.
xILensRenderQuad const* xCHaloLensFlareRuntime::_BuildRun(xILensRenderQuad const& first, xSTriangleMesh& mesh,
                                                          xCMatrix4 const& viewProj, xCCamera const& camera,
                                                          float aspect, xCTResourcePtr<xCRenderTarget> const& depth,
                                                          bool depthTest)
{
    // The camera does not move within a batch: its directions are read once.
    xSLensCameraAxes const& rAxes = _xLensCameraAxes(camera);
    xCVec3 const v3Forward = rAxes.m_v3Forward;
    xCVec3 const v3Left = rAxes.m_v3Left;
    xILensRenderQuad const* pQuad = &first;
    do
    {
        auto const& rHalo = static_cast<xCHaloLensFlareRuntime const&>(*pQuad);
        // A halo without settings is skipped, but the run continues past it.
        if (auto const* const pSettings = static_cast<xCHaloLensFlareSettings const*>(rHalo.m_pSettings))
        {
            xSLensFlareEmissionParam oParam;
            _xComputeLensEmission(rHalo.GetPool(), oParam);
            BuildHaloQuad(*pSettings, oParam, mesh, viewProj, camera, v3Forward, v3Left, aspect, depth, depthTest,
                          rHalo);
        }
        pQuad = pQuad->GetNext();
    } while (pQuad && pQuad->_GetBuildRun() == &xCHaloLensFlareRuntime::_BuildRun);
    return pQuad;
}

// Emission and occlusion tester come from the caller, so a halo can be drawn without being a
// runtime of its own.
void xCHaloLensFlareRuntime::BuildHalo(xCHaloLensFlareSettings const& settings, xSLensFlareEmissionParam const& param,
                                       xSTriangleMesh& mesh, xCMatrix4 const& viewProj, xCCamera const& camera,
                                       float aspect, xCTResourcePtr<xCRenderTarget> const& depth, bool depthTest,
                                       xILensFlareRsRuntime const& occlusion)
{
    xSLensCameraAxes const& rAxes = _xLensCameraAxes(camera);
    BuildHaloQuad(settings, param, mesh, viewProj, camera, rAxes.m_v3Forward, rAxes.m_v3Left, aspect, depth,
                  depthTest, occlusion);
}
