// The camera every view is drawn from: eye, target, required up, field of
// view, clipping distances, fog and clear settings, an optional forced view
// matrix and an orthographic mode. Matrices use row vectors; the camera looks
// along the negative Z axis of its camera-to-world matrix. Nothing is cached:
// each query computes from the fields.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Values/xUInt2.h"
#include "Common/Math/Values/xVec3.h"

class xCDebugDrawInfo;
class xCFrustum;
class xCImRenderer;
class xCMetaClass;
class xCScreenProjection;
class xCViewProjection;
class xIMetaClass;
class xISerializer;

// Distance fog of a view (metres).
class xCFogSettings
{
    xMETA_CLASS(xCFogSettings, xCNullClass, 0x00001691);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // A version (written as 0, ignored when read), colour, near, far,
    // enabled; false at the first part that fails.
    bool Serialize(xISerializer& serializer, char const* name);

    xCColor m_cColor = xColors::White;
    float m_fNear = 200.0f;
    float m_fFar = 400.0f;
    bool m_bEnabled = false;
};

// The clear colour carried with a camera; no camera operation reads it.
class xCClearSettings
{
    xMETA_CLASS(xCClearSettings, xCNullClass, 0x0446F184);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCColor m_cClearColor{0.0f, 0.0f, 0.0f, 0.0f};
};

class xCCamera
{
    xMETA_CLASS(xCCamera, xCNullClass, 0x0000168F);

public:
    xCCamera();
    xCCamera(xCCamera const&) = default;
    xCCamera& operator=(xCCamera const&) = default;
    virtual xIMetaClass* GetMetaClass() const;
    virtual xUInt32 GetClassId() const;
    virtual ~xCCamera() = default;

    // Each setter of eye, target or up leaves forced mode.
    void SetPos(xCVec3 const& position);
    // With updateDistance the distance becomes |position - target|, at least 1e-7.
    void SetLookAt(xCVec3 const& lookAt, bool updateDistance);
    void SetRequiredUp(xCVec3 const& up);
    // The view matrix to use in place of eye, target and up.
    void SetForcedMatrix(xCMatrix4 const& viewMatrix);
    void SetHeightFovInDegree(float fov) { m_fHeightFov = fov; }
    void SetNear(float nearDistance) { m_fNear = nearDistance; }
    void SetFar(float farDistance) { m_fFar = farDistance; }
    void SetOrthographic(bool orthographic) { m_bOrthographic = orthographic; }
    void SetOrthographicHeight(float height) { m_fOrthographicHeight = height; }
    // Width / height; 0 takes it from the viewport.
    void SetAspectRatio(float aspect) { m_fAspectRatio = aspect; }
    void UpdateClipPlanesParameters() {}

    xCVec3 const& GetPos() const { return m_vPos; }
    xCVec3 const& GetLookAt() const { return m_vLookAt; }
    xCVec3 const& GetRequiredUp() const { return m_vRequiredUp; }
    float GetTargetDistance() const { return m_fTargetDistance; }
    // For views blended from two cameras, whose distance is the blend of theirs.
    void SetTargetDistance(float distance) { m_fTargetDistance = distance; }
    float GetHeightFovInDegree() const { return m_fHeightFov; }
    float GetNear() const { return m_fNear; }
    float GetFar() const { return m_fFar; }
    bool IsForced() const { return m_bForced; }
    xCMatrix4 const& GetForcedMatrix() const { return m_oForcedMatrix; }
    bool IsOrthographic() const { return m_bOrthographic; }
    float GetOrthographicHeight() const { return m_fOrthographicHeight; }
    float GetAspectRatio() const { return m_fAspectRatio; }
    xCFogSettings const& GetFogSettings() const { return m_oFog; }
    xCFogSettings& GrabFogSettings() { return m_oFog; }
    xCClearSettings const& GetClearSettings() const { return m_oClear; }
    xCClearSettings& GrabClearSettings() { return m_oClear; }

    // The far distance, or the fog's when fog is on and nearer.
    float GetBestFarUsingFog() const;

    // Camera to world.
    void ComputeInvertedViewMatrix(xCMatrix4& out) const;
    // World to camera.
    void ComputeViewMatrix(xCMatrix4& out) const;
    // Perspective depth maps to -1..1, orthographic depth to 0..1. With
    // clipFarToFog the fog's far distance limits the far plane when fog is on.
    void ComputeProjectionMatrix(xCUInt2 const& viewportSize, xCMatrix4& out, bool clipFarToFog = false,
                                 bool unused = true) const;
    // View, then projection; the far plane is never clipped to the fog here.
    void ComputeViewProjectionMatrix(xCUInt2 const& viewportSize, xCMatrix4& out, bool unused1 = false,
                                     bool unused2 = false) const;
    void ComputeFrustum(xCFrustum& out, xCUInt2 const& viewportSize) const;
    // The inverted view-projection; false when it cannot be inverted.
    bool ComputeViewProjection(xCViewProjection& out, xCUInt2 const& viewportSize, bool unused = false) const;
    // The same with 1 / the viewport size; on failure out is left alone.
    bool ComputeScreenProjection(xCScreenProjection& out, xCUInt2 const& viewportSize, bool unused = false) const;

    // The up vector that rolls the view from eye to target by angle radians
    // (positive tilts it towards the view's right); 0 gives +Y exactly.
    static xCVec3 ComputeRollUp(float angle, xCVec3 const& eye, xCVec3 const& target);
    // up rolled by angle around forward (not necessarily unit length): the
    // view's left axis is up × forward, or +X when forward is too short.
    static xCVec3 RollUpAround(float angle, xCVec3 const& forward, xCVec3 const& up);

    // The unit view direction, +Z when eye and target (nearly) meet.
    xCVec3 GetAtDir() const;
    // The view and left directions in the horizontal plane; a view straight
    // up or down falls back to +Z ahead and the left of that.
    xCVec3 GetAtDirFlat() const;
    // up × the view direction, normalised; +X when they are parallel.
    xCVec3 GetLeftDir() const;
    xCVec3 GetLeftDirFlat() const;

    // Yellow arrows ahead and to the target, then the view volume.
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const;

private:
    float _GetAspect(xCUInt2 const& viewportSize) const;
    void _ComputeProjection(xCUInt2 const& viewportSize, float farDistance, xCMatrix4& out) const;

    xCVec3 m_vLookAt;
    xCVec3 m_vPos;
    xCVec3 m_vRequiredUp;
    float m_fTargetDistance = 1.0f;
    float m_fHeightFov = 70.0f;
    float m_fNear = 0.1f;
    float m_fFar = 5000.0f;
    xCFogSettings m_oFog;
    xCClearSettings m_oClear;
    xCMatrix4 m_oForcedMatrix;
    bool m_bForced = false;
    bool m_bOrthographic = false;
    float m_fOrthographicHeight = 50.0f;
    float m_fAspectRatio = 0.0f;
};
