// The advanced lens-flare element: quad parameters with their versioned
// stored form, settings and the sliding quad.
#include "Common/Game/Lights/xAdvancedLensFlare.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Game/Lights/xLensQuadBuild.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Render/Cameras/xCamera.h"
#include "Common/Render/Resources/xRenderTarget.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Shading/xMaterial.h"

#include <cmath>

// Registers and implements a lens flare made of one textured quad. Loading or a reference setter
// fills the quad parameters and their material and texture; the settings object holds these
// parameters and names the runtime class that draws them. When its settings change, the runtime
// takes the loaded material and texture. For a mesh build it computes the light's emission, lets
// the parameters append the quad, then can have the new geometry tested against depth. The
// parameters keep no state between builds, so the quad depends only on the arguments and the
// stored values.
xREGISTER_CLASS(xCAdvancedLensRenderQuadParam);
xREGISTER_CLASS(xCAdvancedLensFlareSettings);
xREGISTER_CLASS(xCAdvancedLensFlareRuntime);

namespace
{
constexpr float c_fPi = 3.14159265358979f;

// Limits a value to low..high. NaN fails both comparisons and would pass through unchanged, so it
// is caught first and replaced by the fallback. Infinities end at the nearer bound.
float ClampOr(float value, float low, float high, float fallback)
{
    if (std::isnan(value))
        return fallback;
    return value < low ? low : (value > high ? high : value);
}

} // namespace

// The ranges set here for the height, the ratio and the two angles are the same as in ClampValues,
// which applies them to loaded data. Change both together.
void xCAdvancedLensRenderQuadParam::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Advanced lens quad"_xs);
    auto& rImage = xMETA_ATTRIBUTE(oClass, 0x0E41D027u, m_fImageRotation);
    rImage.SetUnit(xCUnit::Rad);
    rImage.SetLabel("Image rotation"_xs);
    auto& rOffset = xMETA_ATTRIBUTE(oClass, 0x0E41D028u, m_fRotationOffset);
    rOffset.SetUnit(xCUnit::Rad);
    rOffset.SetLabel("Rotation offset"_xs);
    auto& rDispersal = xMETA_ATTRIBUTE(oClass, 0x0E41D029u, m_fDispersal);
    rDispersal.SetUnit(xCUnit::Ratio);
    rDispersal.SetLabel("Dispersal"_xs);
    auto& rHeight = xMETA_ATTRIBUTE(oClass, 0x0E41D02Au, m_fScreenHalfHeight);
    rHeight.SetUnit(xCUnit::Ratio);
    rHeight.SetLabel("Screen height"_xs);
    rHeight.Clamp(0.0f, 100.0f);
    auto& rRatio = xMETA_ATTRIBUTE(oClass, 0x0E41D02Bu, m_fWidthHeightRatio);
    rRatio.SetUnit(xCUnit::Ratio);
    rRatio.SetLabel("Width/height ratio"_xs);
    rRatio.SetHelp("The flare is square with a width/height ratio of 100%"_xs);
    rRatio.Clamp(0.0f, 100.0f);
    auto& rEmission = xMETA_ATTRIBUTE(oClass, 0x0E41D02Cu, m_fEmissionAngleMax);
    rEmission.SetUnit(xCUnit::Rad);
    rEmission.SetLabel("Emission max"_xs);
    rEmission.Clamp(0.01f, c_fPi);
    xMETA_ATTRIBUTE(oClass, 0x0E41D02Du, m_oEmissionAngleIntensity).SetLabel("Emission ramp"_xs);
    auto& rIncidence = xMETA_ATTRIBUTE(oClass, 0x0E41D02Eu, m_fIncidenceAngleMax);
    rIncidence.SetUnit(xCUnit::Rad);
    rIncidence.SetLabel("Incidence max"_xs);
    rIncidence.Clamp(0.01f, c_fPi);
    xMETA_ATTRIBUTE(oClass, 0x0E41D02Fu, m_oIncidenceAngleIntensity).SetLabel("Incidence ramp"_xs);
    xMETA_ATTRIBUTE(oClass, 0x0E41D030u, m_cColor).SetLabel("Color"_xs);
    auto& rClamp = xMETA_ATTRIBUTE(oClass, 0x0E41D031u, m_v2TextureClamp);
    rClamp.SetUnit(xCUnit::Ratio);
    rClamp.SetLabel("Texture clamp"_xs);
}

// Only the references are set here; nothing is loaded until Serialize reads data or a reference
// setter runs. Limits of pi cut off no angle, since acos never returns more.
xCAdvancedLensRenderQuadParam::xCAdvancedLensRenderQuadParam()
    : m_fEmissionAngleMax(c_fPi), m_fIncidenceAngleMax(c_fPi),
      m_oMaterialRef("samples"_xs, "Lens1.mat.xt"_xs, xTGetMetaClassOf<xCMaterial>()),
      m_oTextureRef(xTGetMetaClassOf<xCTexture>())
{
    _xSetLensRamp(m_oEmissionAngleIntensity, 1.0f, 1.0f);
    _xSetLensRamp(m_oIncidenceAngleIntensity, 1.0f, 1.0f);
}

xCAdvancedLensRenderQuadParam::xCAdvancedLensRenderQuadParam(xCAdvancedLensRenderQuadParam const& other) = default;
xCAdvancedLensRenderQuadParam& xCAdvancedLensRenderQuadParam::operator=(
    xCAdvancedLensRenderQuadParam const& other) = default;
xCAdvancedLensRenderQuadParam::~xCAdvancedLensRenderQuadParam() = default;

xIMetaClass* xCAdvancedLensRenderQuadParam::GetMetaClass() const
{
    return xCTRegisterClass<xCAdvancedLensRenderQuadParam>::MetaClass();
}

// One routine reads and writes, so the order of the calls is the stored layout. Saving starts from
// the current version and so writes the newest form; loading replaces the number with the stored
// one, and the tests below pick the fields that version has. A new field needs a higher version
// and a test of its own, or older data would be read out of step.
bool xCAdvancedLensRenderQuadParam::Serialize(xISerializer& serializer, char const*)
{
    bool const bSaving = serializer.IsSaving();
    xUInt32 u32Version = c_u32Version;
    if (!serializer.Serialize(u32Version, nullptr))
        return false;
    if (u32Version > c_u32Version)
    {
        // The layout of a newer form is unknown: nothing of it can be read.
        xLog(xSLogLevel::Error, "xAdvancedLensFlare", "unknown version %u of an advanced lens quad: defaults kept",
             unsigned(u32Version));
        *this = xCAdvancedLensRenderQuadParam();
        _LoadResources();
        return false;
    }
    if (!m_oMaterialRef.Serialize(serializer, nullptr))
        return false;
    // Version 0 stores no texture reference, so the member keeps the value it had.
    if (u32Version != 0 && !m_oTextureRef.Serialize(serializer, nullptr))
        return false;
    if (!serializer.Serialize(m_fEmissionAngleMax, nullptr) || !m_oEmissionAngleIntensity.Serialize(serializer, nullptr) ||
        !serializer.Serialize(m_fIncidenceAngleMax, nullptr) ||
        !m_oIncidenceAngleIntensity.Serialize(serializer, nullptr) ||
        !xSTSerialize<xCColor>::Serialize(serializer, m_cColor, nullptr))
        return false;
    // Versions 0 and 1 store a width and height pair instead of height and ratio. A pair of 0.3
    // and 0.2 becomes height 0.2 and ratio 1.5; a zero height gives ratio 1 rather than a division
    // by zero.
    if (u32Version < 2)
    {
        xCVec2 v2Size;
        if (!v2Size.Serialize(serializer, nullptr))
            return false;
        m_fScreenHalfHeight = v2Size.m_fY;
        m_fWidthHeightRatio = v2Size.m_fY != 0.0f ? v2Size.m_fX / v2Size.m_fY : 1.0f;
    }
    else if (!serializer.Serialize(m_fScreenHalfHeight, nullptr) || !serializer.Serialize(m_fWidthHeightRatio, nullptr))
        return false;
    if (!serializer.Serialize(m_fImageRotation, nullptr) || !serializer.Serialize(m_fDispersal, nullptr))
        return false;
    // This flag has no member behind it: it is read and dropped, and saved as true. It must stay
    // in the sequence, because the texture clamp and rotation offset follow it.
    if (u32Version >= 3)
    {
        bool bIgnored = true;
        if (!serializer.Serialize(bIgnored, nullptr))
            return false;
    }
    if (u32Version >= 4 && !m_v2TextureClamp.Serialize(serializer, nullptr))
        return false;
    if (u32Version >= 5 && !serializer.Serialize(m_fRotationOffset, nullptr))
        return false;
    // Stored values may be out of range, so they are limited before use, and the resources are
    // fetched for the references just read. Saving changes nothing in the object.
    if (!bSaving)
    {
        ClampValues();
        _LoadResources();
    }
    return true;
}

// The lower bound of 0.01 on both angles also protects BuildMesh, which divides by them.
void xCAdvancedLensRenderQuadParam::ClampValues()
{
    m_fScreenHalfHeight = ClampOr(m_fScreenHalfHeight, 0.0f, 100.0f, 0.2f);
    m_fWidthHeightRatio = ClampOr(m_fWidthHeightRatio, 0.0f, 100.0f, 1.0f);
    m_fEmissionAngleMax = ClampOr(m_fEmissionAngleMax, 0.01f, c_fPi, c_fPi);
    m_fIncidenceAngleMax = ClampOr(m_fIncidenceAngleMax, 0.01f, c_fPi, c_fPi);
    _xCheckLensRamp(m_oEmissionAngleIntensity, 1.0f, 1.0f, "emission ramp");
    _xCheckLensRamp(m_oIncidenceAngleIntensity, 1.0f, 1.0f, "incidence ramp");
}

void xCAdvancedLensRenderQuadParam::SetMaterialRef(xCResourceRef const& reference)
{
    // The reference is rebuilt with the material class, whatever class the given one carried. The
    // old material is released before loading, so it is not held under the new reference.
    m_oMaterialRef = xCResourceRef(reference.GetArchiveName(), reference.GetPath(), xTGetMetaClassOf<xCMaterial>());
    m_pMaterial.Release();
    _LoadResources();
}

void xCAdvancedLensRenderQuadParam::SetTextureRef(xCResourceRef const& reference)
{
    m_oTextureRef = xCResourceRef(reference.GetArchiveName(), reference.GetPath(), xTGetMetaClassOf<xCTexture>());
    m_pTexture.Release();
    _LoadResources();
}

// Takes resources that are already loaded and leaves the references alone, so saving still writes
// the old references and a later reference change runs the load over both pointers again.
void xCAdvancedLensRenderQuadParam::SetLoadedMaterialAndTexture(xCTResourcePtr<xCMaterial> const& material,
                                                                xCTResourcePtr<xCTexture> const& texture)
{
    m_pMaterial = material;
    m_pTexture = texture;
}

void xCAdvancedLensRenderQuadParam::_LoadResources()
{
    _xLoadLensMaterialAndTexture(m_oMaterialRef, m_oTextureRef, m_pMaterial, m_pTexture);
}

// Appends at most one quad, and returns early with the mesh untouched whenever the flare cannot
// show. The unnamed flag is ignored here; the runtime does the depth test after this call.
void xCAdvancedLensRenderQuadParam::BuildMesh(xSTriangleMesh& mesh, xCMatrix4 const& viewProj, xCCamera const& camera,
                                              float aspect, xSLensFlareEmissionParam const& param, bool) const
{
    xCVec3 const f = _xComputeLensForward(camera);
    float const fAlpha = m_cColor.m_fA * param.m_fIntensity;
    if (fAlpha == 0.0f || m_cColor.m_fR + m_cColor.m_fG + m_cColor.m_fB == 0.0f)
        return;
    xCVec3 v = camera.GetPos() - param.m_v3Position;
    float const fSquare = v.GetSquareNorm();
    // Too close to the light there is no usable direction to normalize. The negated test also
    // turns away NaN.
    if (!(fSquare > 3e-6f))
        return;
    v = v * (1.0f / std::sqrt(fSquare));
    // Rounding can push the dot product of unit vectors just past 1, where acos gives NaN. The
    // angle is 0 with the camera straight along the light's direction and pi directly behind it.
    float const fCos = ClampOr(v.Dot(param.m_v3Direction), -1.0f, 1.0f, 1.0f);
    float const ae = std::acos(fCos);
    if (ae > m_fEmissionAngleMax)
        return;
    // The ramp is read at the fraction of the limit: an angle of 0.5 with a limit of 2 reads it at
    // 0.25.
    float const ke = m_oEmissionAngleIntensity.EvalAt(ae / m_fEmissionAngleMax);
    float const fView = f.Dot(v);
    // v runs from the light to the camera, so looking straight at the light gives fView -1. The
    // sign is flipped to make that angle 0, and the ends are limited to keep acos defined.
    float const t = fView >= 1.0f ? -1.0f : (fView <= -1.0f ? 1.0f : -fView);
    float const ai = std::acos(t);
    if (ai > m_fIncidenceAngleMax)
        return;
    float const ki = m_oIncidenceAngleIntensity.EvalAt(ai / m_fIncidenceAngleMax);
    xCVec3 const c = viewProj.TransformPointH(param.m_v3Position);
    if (!(c.m_fZ <= 1.0f))
        return;
    // The ramps scale the size of the quad, not its opacity: alpha takes only the emission
    // intensity, which therefore affects both.
    float const k = ki * ke * param.m_fIntensity;
    float x = c.m_fX;
    float y = c.m_fY;
    if (m_fRotationOffset != 0.0f)
    {
        float const fC = std::cos(m_fRotationOffset);
        float const fS = std::sin(m_fRotationOffset);
        // Turns the position about the screen centre; with a quarter turn (0.5, 0) becomes (0,
        // 0.5). The new x waits in fX because y still needs the old one.
        float const fX = x * fC - y * fS;
        y = x * fS + y * fC;
        x = fX;
    }
    // Slides the quad along the line through the screen centre: 1 leaves it on the light, 0 puts
    // it at the centre, and -0.5 moves x from 0.6 to -0.3, on the opposite side.
    x *= m_fDispersal;
    y *= m_fDispersal;
    float const h = k * m_fScreenHalfHeight;
    // Dividing by the aspect keeps ratio 1 square on a wide screen: h 0.1 with aspect 2 gives w
    // 0.05.
    float const w = h * m_fWidthHeightRatio / aspect;
    // Tested on the final position, since the quad can be visible while the light itself is off
    // screen, and the reverse.
    if (!_xIsLensQuadOnScreen(x, y, w, h))
        return;
    _xAddLensQuad(mesh, x, y, w, h, m_v2TextureClamp, m_fImageRotation,
                  xCColor(m_cColor.m_fR, m_cColor.m_fG, m_cColor.m_fB, fAlpha));
}

void xCAdvancedLensFlareSettings::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Advanced lens flare"_xs);
    xMETA_ATTRIBUTE(oClass, 0x00001A62u, m_oParam).SetLabel("Lens quad parameters"_xs);
}

bool xCAdvancedLensFlareSettings::Serialize(xISerializer& serializer)
{
    return xILensFlareRsSettings::Serialize(serializer) && m_oParam.Serialize(serializer, nullptr);
}

void xCAdvancedLensFlareSettings::BuildShortName(xCTString<char>& name) const
{
    name = m_oParam.GetTextureRef().GetFileName();
}

xIMetaClass* xCAdvancedLensFlareSettings::GetRuntimeClass() const
{
    return xCTRegisterClass<xCAdvancedLensFlareRuntime>::MetaClass();
}

// The cast relies on the settings being of the class whose GetRuntimeClass names this runtime.
// Without settings, the resources taken earlier stay.
void xCAdvancedLensFlareRuntime::OnSettingsChanged()
{
    if (auto const* const pSettings = static_cast<xCAdvancedLensFlareSettings const*>(m_pSettings))
        _TakeMaterialAndTexture(pSettings->m_oParam.GetMaterial(), pSettings->m_oParam.GetTexture());
}

void xCAdvancedLensFlareRuntime::BuildMesh(xSTriangleMesh& mesh, xCMatrix4 const& viewProj, xCCamera const& camera,
                                           float aspect, xCTResourcePtr<xCRenderTarget> const& depth,
                                           bool depthTest) const
{
    auto const* const pSettings = static_cast<xCAdvancedLensFlareSettings const*>(m_pSettings);
    if (!pSettings)
        return;
    xSLensFlareEmissionParam oParam;
    _ComputeEmission(oParam);
    if (!(oParam.m_fIntensity > 0.0f))
        return;
    // The mesh may already hold other geometry. The counts taken before the append mark where this
    // flare's part begins, so they must be read before BuildMesh and passed on to the occlusion
    // check.
    unsigned const uVertices = mesh.GetNbVertices();
    unsigned const uTriangles = mesh.GetNbTriangles();
    pSettings->m_oParam.BuildMesh(mesh, viewProj, camera, aspect, oParam, depthTest);
    if (depthTest && xIsLensDepthOcclusionEnabled())
        _CheckOcclusionOnMesh(oParam, mesh, viewProj, camera, depth, uVertices, uTriangles);
}
