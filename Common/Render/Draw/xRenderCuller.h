// Cullers: what a view layer and its parser ask whether a box, a cone or a
// sphere is certainly not visible. The frustum culler is every view layer's
// own; the plane-sets culler adds sets that hide what lies inside them; the
// sphere and cone cullers keep only what meets their shape.
#pragma once

#include "Common/Kernel/Application/xCall.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Math/Values/xVec3.h"
#include "Common/Math/Volumes/xPlaneSet.h"

class xCBox3;
class xCFrustum;
class xCMatrix4;

class xIRenderCuller
{
public:
    virtual ~xIRenderCuller() = default;

    virtual void Setup(xCMatrix4 const& view, xCFrustum const& frustum, xCVec3 const& eye, float nearDistance,
                       float farDistance) = 0;
    // True when the shape is certainly not visible.
    virtual bool IsBoxCulled(xCBox3 const& box) const = 0;
    virtual bool IsConeCulled(xCVec3 const& apex, xCVec3 const& direction, float length, float angle) const = 0;
    virtual bool IsSphereCulled(xCVec3 const& centre, float radius) const = 0;
};

// Culls what lies outside the frustum's planes.
class xCFrustumRenderCuller : public xIRenderCuller
{
public:
    void Setup(xCMatrix4 const& view, xCFrustum const& frustum, xCVec3 const& eye, float nearDistance,
               float farDistance) override;
    void SetPlanes(xCPlaneSet const& planes) { m_oPlanes = planes; }
    bool IsBoxCulled(xCBox3 const& box) const override;
    bool IsConeCulled(xCVec3 const& apex, xCVec3 const& direction, float length, float angle) const override;
    bool IsSphereCulled(xCVec3 const& centre, float radius) const override;

private:
    xCPlaneSet m_oPlanes;
};

// What a culler is set up with for one view.
struct xCRenderCullerSetupParam
{
    xCMatrix4 const& m_m4View;
    xCFrustum const& m_oFrustum;
    xCVec3 const& m_v3Eye;
    float m_fNear;
    float m_fFar;
};

// Culls what lies outside the frustum or inside any further plane set; the
// callback fills the further sets at every set-up. The sets' storage is kept
// from one set-up to the next.
class xCPlanesetsRenderCuller : public xIRenderCuller
{
public:
    using xTFillCall = xCTCall1<xCRenderCullerSetupParam const&>;

    xCPlanesetsRenderCuller() = default;
    xCPlanesetsRenderCuller(xCPlanesetsRenderCuller const&) = delete;
    xCPlanesetsRenderCuller& operator=(xCPlanesetsRenderCuller const&) = delete;
    ~xCPlanesetsRenderCuller() override;

    void Setup(xCMatrix4 const& view, xCFrustum const& frustum, xCVec3 const& eye, float nearDistance,
               float farDistance) override;
    bool IsBoxCulled(xCBox3 const& box) const override;
    bool IsConeCulled(xCVec3 const& apex, xCVec3 const& direction, float length, float angle) const override;
    bool IsSphereCulled(xCVec3 const& centre, float radius) const override;

    void SetFillCall(xTFillCall const& call) { m_oFill = call; }
    // A new empty set after the others, owned by the culler.
    xCPlaneSet& AddPlaneSet();
    // Removes set i; the later ones move down.
    void RemovePlaneSet(unsigned index);
    // Empties the list; the sets' storage is kept for the next set-up.
    void ClearPlaneSets() { m_uSetCount = 0; }
    unsigned GetPlaneSetCount() const { return m_uSetCount; }
    xCPlaneSet const& GetPlaneSet(unsigned index) const { return *m_vpSets[index]; }
    xCPlaneSet const& GetFrustumPlanes() const { return m_oFrustum; }

private:
    xCPlaneSet m_oFrustum;
    // The first m_uSetCount are in use; the others wait to be reused.
    xCTVector<xCPlaneSet*> m_vpSets;
    unsigned m_uSetCount = 0;
    xTFillCall m_oFill;
};

// Keeps what meets a sphere its owner sets.
class xCSphereRenderCuller : public xIRenderCuller
{
public:
    void Setup(xCMatrix4 const&, xCFrustum const&, xCVec3 const&, float, float) override {}
    bool IsBoxCulled(xCBox3 const& box) const override;
    bool IsConeCulled(xCVec3 const& apex, xCVec3 const& direction, float length, float angle) const override;
    bool IsSphereCulled(xCVec3 const& centre, float radius) const override;

    void SetSphere(xCVec3 const& centre, float radius)
    {
        m_v3Centre = centre;
        m_fRadius = radius;
    }

private:
    xCVec3 m_v3Centre;
    float m_fRadius = 0.0f;
};

// Keeps what meets a cone its owner sets; a cone is never culled.
class xCConeRenderCuller : public xIRenderCuller
{
public:
    void Setup(xCMatrix4 const&, xCFrustum const&, xCVec3 const&, float, float) override {}
    bool IsBoxCulled(xCBox3 const& box) const override;
    bool IsConeCulled(xCVec3 const&, xCVec3 const&, float, float) const override { return false; }
    bool IsSphereCulled(xCVec3 const& centre, float radius) const override;

    void SetCone(xCVec3 const& apex, xCVec3 const& direction, float length, float angle)
    {
        m_v3Apex = apex;
        m_v3Direction = direction;
        m_fLength = length;
        m_fAngle = angle;
    }

private:
    xCVec3 m_v3Apex;
    xCVec3 m_v3Direction;
    float m_fLength = 0.0f;
    float m_fAngle = 0.0f;
};
