// The camera: its matrices, projections, frustum, roll and directions, and
// the fog and clear settings records.
#include "Common/Render/Cameras/xCamera.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Math/Drawing/xImDrawOpt.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Volumes/xFrustum.h"
#include "Common/Math/Volumes/xScreenProjection.h"
#include "Common/Math/Volumes/xViewProjection.h"

#include <cmath>

// Turns eye, target, required up and lens fields into matrices, projections and direction vectors,
// and registers the fog and clear settings a camera carries. The view matrix comes either from the
// forced matrix or from inverting the camera-to-world matrix built out of eye, target and up.
// View-projection, frustum and the two inverse projections all build on that view matrix, so
// forced mode reaches each of them. The direction queries read eye, target and up directly and
// take no notice of forced mode.
xREGISTER_CLASS(xCFogSettings);
xREGISTER_CLASS(xCClearSettings);
xREGISTER_CLASS(xCCamera);

namespace
{
// Below this squared length a direction is taken for none.
constexpr float c_fMinSqDirection = 3e-6f;
// Below this squared length a vector is not normalised at all.
constexpr float c_fMinSqNormalize = 1e-12f;
// Floor for the distance SetLookAt stores, so that it is not zero when eye and target coincide.
constexpr float c_fMinDistance = 1e-7f;
constexpr float c_fDegToRad = 0.017453292f;
} // namespace

void xCFogSettings::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    xMETA_ATTRIBUTE(oClass, 42236184, m_bEnabled).SetLabel("Enabled"_xs);
    auto& rNear = xMETA_ATTRIBUTE(oClass, 42236185, m_fNear);
    rNear.SetLabel("Near"_xs);
    rNear.SetUnit(xCUnit::M);
    auto& rFar = xMETA_ATTRIBUTE(oClass, 42236186, m_fFar);
    rFar.SetLabel("Far"_xs);
    rFar.SetUnit(xCUnit::M);
    xMETA_ATTRIBUTE(oClass, 42236187, m_cColor).SetLabel("Color"_xs);
}

bool xCFogSettings::Serialize(xISerializer& serializer, char const*)
{
    // The version read lands in a local and is dropped, but it has to be read to reach the colour
    // behind it.
    unsigned int uVersion = 0;
    return serializer.Serialize(uVersion, "version") && xSTSerialize<xCColor>::Serialize(serializer, m_cColor, "color") &&
           serializer.Serialize(m_fNear, "near") && serializer.Serialize(m_fFar, "far") &&
           serializer.Serialize(m_bEnabled, "enabled");
}

void xCClearSettings::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    xMETA_ATTRIBUTE(oClass, 71758549, m_cClearColor).SetLabel("Color"_xs);
}

xCCamera::xCCamera() : m_vLookAt(0.0f, 0.0f, 0.0f), m_vPos(10.0f, 10.0f, 10.0f), m_vRequiredUp(0.0f, 1.0f, 0.0f) {}

xIMetaClass* xCCamera::GetMetaClass() const
{
    return xCTRegisterClass<xCCamera>::MetaClass();
}

xUInt32 xCCamera::GetClassId() const
{
    return c_u32MetaClassId;
}

void xCCamera::SetPos(xCVec3 const& position)
{
    // The stored target distance is not recomputed here; SetLookAt does that when asked to.
    m_vPos = position;
    m_bForced = false;
}

void xCCamera::SetLookAt(xCVec3 const& lookAt, bool updateDistance)
{
    m_vLookAt = lookAt;
    m_bForced = false;
    if (!updateDistance)
        return;
    float const fDistance = (m_vPos - m_vLookAt).GetNorm();
    m_fTargetDistance = fDistance > c_fMinDistance ? fDistance : c_fMinDistance;
}

void xCCamera::SetRequiredUp(xCVec3 const& up)
{
    m_vRequiredUp = up;
    m_bForced = false;
}

void xCCamera::SetForcedMatrix(xCMatrix4 const& viewMatrix)
{
    // Eye, target and up keep their values, so GetPos and GetAtDir still report those and not the
    // forced view.
    m_oForcedMatrix = viewMatrix;
    m_bForced = true;
}

float xCCamera::GetBestFarUsingFog() const
{
    // With fog on at its default far of 400 and the camera's far at 5000, this gives 400.
    return m_oFog.m_bEnabled && m_oFog.m_fFar < m_fFar ? m_oFog.m_fFar : m_fFar;
}

void xCCamera::ComputeInvertedViewMatrix(xCMatrix4& out) const
{
    // The steps below fill in only parts of the matrix. When eye and target coincide, the rotation
    // stays identity and just the translation is set.
    out = xCMatrix4::Identity;
    if (m_bForced)
    {
        out.TryInvert(m_oForcedMatrix);
        return;
    }
    if (m_vLookAt != m_vPos)
    {
        // Points from target to eye, because the camera looks along its negative Z. For an eye at
        // (0, 0, 10), a target at the origin and +Y up, back is +Z, right is +X and the recomputed
        // up is +Y.
        xCVec3 const vBack = (m_vPos - m_vLookAt).GetNormalizedOr(c_fMinSqDirection, xCVec3::UnitZ);
        xCVec3 const vRight = m_vRequiredUp.Cross(vBack);
        // An up vector parallel to the view keeps the identity rotation.
        if (vRight.GetSquareNorm() > c_fMinSqDirection)
        {
            xCVec3 const vRow0 = vRight.GetNormalized();
            out.SetRow(0, vRow0);
            // Up is derived again from back and right, so the three rows stay perpendicular even
            // when the required up leans towards the view.
            out.SetRow(1, vBack.Cross(vRow0).GetNormalized());
            out.SetRow(2, vBack);
        }
    }
    out.SetTranslation(m_vPos);
}

void xCCamera::ComputeViewMatrix(xCMatrix4& out) const
{
    if (m_bForced)
    {
        out = m_oForcedMatrix;
        return;
    }
    xCMatrix4 oCameraToWorld;
    ComputeInvertedViewMatrix(oCameraToWorld);
    out = xCMatrix4::Identity;
    out.TryInvert(oCameraToWorld);
}

float xCCamera::_GetAspect(xCUInt2 const& viewportSize) const
{
    if (m_fAspectRatio != 0.0f)
        return m_fAspectRatio;
    // The sizes become floats before dividing; an integer division would turn 1920 / 1080 into 1.
    return float(viewportSize.m_uX) / float(viewportSize.m_uY);
}

void xCCamera::_ComputeProjection(xCUInt2 const& viewportSize, float farDistance, xCMatrix4& out) const
{
    float const fAspect = _GetAspect(viewportSize);
    // The orthographic width follows from the height: aspect 2 and height 50 show an area 100
    // wide.
    if (m_bOrthographic)
        out.OrthographicRH(fAspect * m_fOrthographicHeight, m_fOrthographicHeight, m_fNear, farDistance);
    else
        out.PerspectiveRH(m_fHeightFov * c_fDegToRad, fAspect, m_fNear, farDistance, false);
}

void xCCamera::ComputeProjectionMatrix(xCUInt2 const& viewportSize, xCMatrix4& out, bool clipFarToFog, bool) const
{
    float fFar = m_fFar;
    if (clipFarToFog && m_oFog.m_bEnabled && m_oFog.m_fFar < fFar)
        fFar = m_oFog.m_fFar;
    _ComputeProjection(viewportSize, fFar, out);
}

void xCCamera::ComputeViewProjectionMatrix(xCUInt2 const& viewportSize, xCMatrix4& out, bool, bool) const
{
    xCMatrix4 oView, oProjection;
    ComputeViewMatrix(oView);
    _ComputeProjection(viewportSize, m_fFar, oProjection);
    // The right-hand operand acts first, so a point is taken to camera space and then projected.
    // Swapping the two would break each user of this matrix.
    out.Mul(oProjection, oView);
}

void xCCamera::ComputeFrustum(xCFrustum& out, xCUInt2 const& viewportSize) const
{
    xCMatrix4 oViewProjection;
    ComputeViewProjectionMatrix(viewportSize, oViewProjection);
    // The planes come from the combined matrix, so they lie in world space, and the far one stays
    // at the camera's far distance even with fog on.
    out.ComputePlanesFromMatrix(oViewProjection);
}

bool xCCamera::ComputeViewProjection(xCViewProjection& out, xCUInt2 const& viewportSize, bool) const
{
    xCMatrix4 oViewProjection;
    ComputeViewProjectionMatrix(viewportSize, oViewProjection);
    return out.m_oInvViewProjection.TryInvert(oViewProjection);
}

bool xCCamera::ComputeScreenProjection(xCScreenProjection& out, xCUInt2 const& viewportSize, bool) const
{
    xCMatrix4 oViewProjection, oInverse;
    ComputeViewProjectionMatrix(viewportSize, oViewProjection);
    // Inverts into a local, so that a failure returns before anything in out is written.
    if (!oInverse.TryInvert(oViewProjection))
        return false;
    out.m_oInvViewProjection = oInverse;
    out.m_fInvWidth = 1.0f / float(viewportSize.m_uX);
    out.m_fInvHeight = 1.0f / float(viewportSize.m_uY);
    return true;
}

xCVec3 xCCamera::RollUpAround(float angle, xCVec3 const& forward, xCVec3 const& up)
{
    // Looking along up, or with no direction at all, the frame falls back to
    // +X on the left and +Y above rather than normalising a zero vector.
    xCVec3 vLeft = xCVec3::UnitX;
    if (forward.GetSquareNorm() > c_fMinSqDirection)
        vLeft = up.Cross(forward).GetNormalizedOr(c_fMinSqNormalize, xCVec3::UnitX);
    xCVec3 const vUp = forward.Cross(vLeft).GetNormalizedOr(c_fMinSqNormalize, xCVec3::UnitY);
    // For forward +Z and up +Y, left is +X. An angle of 90 degrees then gives -X, the view's
    // right. Both axes are unit length and perpendicular, so the result needs no normalising.
    return vUp * std::cos(angle) - vLeft * std::sin(angle);
}

xCVec3 xCCamera::ComputeRollUp(float angle, xCVec3 const& eye, xCVec3 const& target)
{
    // Gives +Y even for a tilted view, whereas a non-zero angle yields a vector perpendicular to
    // the view.
    if (angle == 0.0f)
        return xCVec3::UnitY;
    return RollUpAround(angle, target - eye, xCVec3::UnitY);
}

xCVec3 xCCamera::GetAtDir() const
{
    xCVec3 const vAt = m_vLookAt - m_vPos;
    // The limit applies to the squared length, so it stands for a distance of about 0.0003.
    return vAt.GetSquareNorm() < 1e-7f ? xCVec3::UnitZ : vAt.GetNormalized();
}

xCVec3 xCCamera::GetAtDirFlat() const
{
    xCVec3 vAt = GetAtDir();
    vAt.m_fY = 0.0f;
    return vAt.GetNormalizedOr(c_fMinSqNormalize, xCVec3::UnitZ);
}

xCVec3 xCCamera::GetLeftDir() const
{
    return m_vRequiredUp.Cross(GetAtDir()).GetNormalizedOr(c_fMinSqNormalize, xCVec3::UnitX);
}

xCVec3 xCCamera::GetLeftDirFlat() const
{
    xCVec3 vLeft = GetLeftDir();
    vLeft.m_fY = 0.0f;
    // The flattened vector vanishes when left is vertical, as with a required up of +X and a view
    // along +Z.
    if (vLeft.GetSquareNorm() > c_fMinSqNormalize)
        return vLeft.GetNormalized();
    // Left of the flat view direction with +Y up.
    xCVec3 const vAt = GetAtDirFlat();
    // This is +Y × the flat direction written out: +Z ahead gives +X. It is already unit length,
    // since the flat direction is.
    return xCVec3(vAt.m_fZ, 0.0f, -vAt.m_fX);
}

void xCCamera::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const&) const
{
    xCImDrawOpt const oOpt(xCImDrawOpt::DefaultValues, xColors::Yellow);
    xCVec3 const vAt = GetAtDir();
    renderer.DrawArrow(m_vPos, m_vPos + vAt, 0.3f, oOpt);
    renderer.DrawArrow(m_vPos, m_vLookAt, 0.3f, oOpt);
    renderer.DrawFrustum(xSImDrawFrustum(m_vPos, vAt, m_fHeightFov * c_fDegToRad, 0.0f, m_fNear, m_fFar),
                         xCImDrawOpt::DefaultValues);
}
