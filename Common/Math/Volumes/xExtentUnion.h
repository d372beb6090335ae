// The engine's one description of a zone: a box, a sphere, a vertical
// cylinder or a vertical cone centred on its local origin. Every kind's sizes
// are kept side by side; the kind says which one is in force, and any kind
// other than sphere, cylinder and cone behaves as a box.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Values/xVec3.h"

class xCBox3;
class xCImDrawOpt;
class xCImRenderer;
class xCMatrix4;
class xCRandom;
class xISerializer;

// The kinds of extent and their labels.
struct xSExtent
{
    enum EType : xInt32
    {
        eBox = 0,
        eSphere = 1,
        eCylinder = 2,
        eCone = 3,
        eCount = 4,
    };
    // "Box", "Sphere", "Cylinder", "Cone"; null for any other kind.
    static char const* GetLabel(unsigned kind);
};

class xCExtentUnion
{
    xMETA_CLASS(xCExtentUnion, xCNullClass, 0x0000208A);

public:
    // A box of half extent (1, 1, 1); the other kinds' sizes are zero.
    xCExtentUnion();
    explicit xCExtentUnion(xCVec3 const& halfExtent);
    explicit xCExtentUnion(xFloat radius);
    // A cylinder.
    xCExtentUnion(xFloat radius, xFloat halfHeight);

    void SetBox(xCVec3 const& halfExtent);
    void SetSphere(xFloat radius);
    void SetCylinder(xFloat radius, xFloat halfHeight);
    void SetCone(xFloat halfAngle, xFloat halfHeight);

    xInt32 GetKind() const { return m_iKind; }
    // Changes nothing but the kind.
    void SetKind(xInt32 kind) { m_iKind = kind; }
    xCVec3 const& GetBoxHalfExtent() const { return m_v3BoxHalfExtent; }
    xFloat GetSphereRadius() const { return m_fSphereRadius; }
    xFloat GetCylinderRadius() const { return m_fCylinderRadius; }
    xFloat GetCylinderHalfHeight() const { return m_fCylinderHalfHeight; }
    xFloat GetConeHalfAngle() const { return m_fConeHalfAngle; }
    xFloat GetConeHalfHeight() const { return m_fConeHalfHeight; }

    xFloat GetHalfHeight() const;
    // Box faces are outside; sphere, cylinder and cone surfaces inside.
    xBool ContainsPoint(xCVec3 const& p) const;
    // p in the frame that m places, m taken as orthonormal.
    xBool ContainsPoint(xCVec3 const& p, xCMatrix4 const& m) const;
    // The extent grown by margin (shrunk when negative).
    xBool ContainsPoint(xCVec3 const& p, xFloat margin) const;
    // The nearest point of the extent; a cone leaves out untouched.
    void ClampPoint(xCVec3& out, xCVec3 const& p) const;
    void ClampPoint(xCVec3& out, xCVec3 const& p, xFloat margin) const;
    // Depth of p inside: positive inside, negative outside.
    xFloat ComputePenetration(xCVec3 const& p) const;
    // The same, with n the direction out of the extent through the nearest face.
    xFloat ComputePenetrationAndNormal(xCVec3 const& p, xCVec3& n) const;
    // Segment from-to; cylinders and cones never answer true.
    xBool IntersectsRay(xCVec3 const& from, xCVec3 const& to, xCVec3* hit) const;
    // A cone leaves out untouched and draws nothing.
    void ComputeRandomPoint(xCVec3& out, xCRandom& rnd) const;
    void ComputeRandomPoint(xCVec3& out, xCRandom& rnd, xFloat margin) const;
    void ComputeBounding(xCBox3& b) const;
    void ExtendBounding(xCBox3& b) const;
    // A sphere grows b by the cube around m's translation, ignoring m's
    // rotation and scale.
    void ExtendBounding(xCBox3& b, xCMatrix4 const& m) const;

    // Sizes never become negative; the cone is left as it is.
    void Inflate(xFloat m);
    void Scale(xCVec3 const& s);

    void DebugDraw3d(xCImRenderer const& r, xCMatrix4 const& m, xCImDrawOpt const& opt) const;
    void DebugDraw2d(xCImRenderer const& r, xCMatrix4 const& m, xCImDrawOpt const& opt) const;
    void DebugDraw(xCImRenderer const& r, xCMatrix4 const& m, xCImDrawOpt const& opt, xBool in3d) const;

    // The sizes-are-non-negative flag, the kind and that kind's sizes. A
    // kind unknown to the labels fails the read.
    bool Serialize(xISerializer& serializer, char const* name);

private:
    xCVec3 m_v3BoxHalfExtent;
    xFloat m_fSphereRadius;
    xFloat m_fCylinderRadius;
    xFloat m_fCylinderHalfHeight;
    xFloat m_fConeHalfAngle;
    xFloat m_fConeHalfHeight;
    xInt32 m_iKind;
};
