// The rotation type: game-object, bone and camera rotations, animation keys.
// Four floats, the vector part x, y, z and then the scalar part w; a rotation
// is a unit quaternion, and its matrix is the one xCMatrix4::SetOrientation builds.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Values/xInvSqRoot.h"
#include "Common/Math/Values/xMathTextForm.h"
#include "Common/Math/Values/xVec3.h"

class xCMetaClass;
class xISerializer;

class xCMatrix4;

class xCQuaternion
{
    xMETA_CLASS(xCQuaternion, xCNullClass, 0x0150FB20);

public:
    // Declares the reflected members.
    static void StaticConstructor(xCMetaClass& meta);

    static constexpr xUInt c_uClassId = c_u32MetaClassId;

    static const xCQuaternion Identity;

    constexpr xCQuaternion() : m_fX(0.0f), m_fY(0.0f), m_fZ(0.0f), m_fW(1.0f) {}
    constexpr xCQuaternion(xFloat x, xFloat y, xFloat z, xFloat w) : m_fX(x), m_fY(y), m_fZ(z), m_fW(w) {}

    void Set(xFloat x, xFloat y, xFloat z, xFloat w)
    {
        m_fX = x;
        m_fY = y;
        m_fZ = z;
        m_fW = w;
    }

    // Euler angles in radians: about X, then Y, then Z, as xCMatrix4::SetRotation.
    void SetFromEuler(xCVec3 const& angles);
    xCVec3 ComputeEuler() const;
    // ComputeEuler with each angle wrapped into [-pi, pi), as the editor shows it.
    xCVec3 Ui_ComputeEuler() const;
    // From the 3 × 3 part; normalised.
    void SetFromMatrix(xCMatrix4 const& m);
    // The rotation whose at axis points along at and whose up axis is the
    // closest to up; both must be non-zero.
    static xCQuaternion FromAtAndUp(xCVec3 const& at, xCVec3 const& up);

    // The rows of the rotation matrix.
    xCVec3 ComputeRight() const;
    xCVec3 ComputeUp() const;
    xCVec3 ComputeAt() const;
    void ComputeBase(xCVec3& right, xCVec3& up, xCVec3& at) const;
    // v rotated: v.x right + v.y up + v.z at.
    xCVec3 TransformVector(xCVec3 const& v) const;
    // v rotated back: (v · right, v · up, v · at).
    xCVec3 InvTransformVector(xCVec3 const& v) const;

    // The heading of the at axis in the ground plane, from +Z towards +X.
    xFloat ComputeAtXZAngle() const;
    // 2 acos of the clamped four-component dot product, in [0, 2 pi]; q and
    // -q are 2 pi apart.
    xFloat ComputeAngleWith(xCQuaternion const& q) const;

    // From a (t = 0) to b (t = 1) along the shorter arc; a or b may be this.
    void Slerp(xCQuaternion const& a, xCQuaternion const& b, xFloat t);
    // The shortest rotation turning the direction of from into that of to; a
    // half turn about halfTurnAxis when they are opposite; the identity when
    // they are the same or one is zero.
    void SetRotationFromTo(xCVec3 const& from, xCVec3 const& to, xCVec3 const& halfTurnAxis);

    xFloat Dot(xCQuaternion const& q) const { return m_fX * q.m_fX + m_fY * q.m_fY + m_fZ * q.m_fZ + m_fW * q.m_fW; }
    // Unchanged when the squared length is exactly 1; asserts a non-zero length.
    void SelfNormalize();

    constexpr xCQuaternion operator-() const { return xCQuaternion(-m_fX, -m_fY, -m_fZ, -m_fW); }
    constexpr xBool operator==(xCQuaternion const& q) const
    {
        return m_fX == q.m_fX && m_fY == q.m_fY && m_fZ == q.m_fZ && m_fW == q.m_fW;
    }
    constexpr xBool operator!=(xCQuaternion const& q) const { return !(*this == q); }
    // The Hamilton product this ⊗ q: q's rotation applied first.
    constexpr xCQuaternion operator*(xCQuaternion const& q) const
    {
        return xCQuaternion(m_fW * q.m_fX + m_fX * q.m_fW + m_fY * q.m_fZ - m_fZ * q.m_fY,
                            m_fW * q.m_fY - m_fX * q.m_fZ + m_fY * q.m_fW + m_fZ * q.m_fX,
                            m_fW * q.m_fZ + m_fX * q.m_fY - m_fY * q.m_fX + m_fZ * q.m_fW,
                            m_fW * q.m_fW - m_fX * q.m_fX - m_fY * q.m_fY - m_fZ * q.m_fZ);
    }

    // x, y, z, w, unnamed; the name is not used. False at the first that fails.
    bool Serialize(xISerializer& serializer, char const* name);

    xFloat m_fX;
    xFloat m_fY;
    xFloat m_fZ;
    xFloat m_fW;
};

inline constexpr xCQuaternion xCQuaternion::Identity{0.0f, 0.0f, 0.0f, 1.0f};

inline xCVec3 xCQuaternion::ComputeRight() const
{
    return xCVec3(1.0f - 2.0f * (m_fY * m_fY + m_fZ * m_fZ), 2.0f * (m_fX * m_fY + m_fZ * m_fW),
                  2.0f * (m_fX * m_fZ - m_fY * m_fW));
}

inline xCVec3 xCQuaternion::ComputeUp() const
{
    return xCVec3(2.0f * (m_fX * m_fY - m_fZ * m_fW), 1.0f - 2.0f * (m_fX * m_fX + m_fZ * m_fZ),
                  2.0f * (m_fY * m_fZ + m_fX * m_fW));
}

inline xCVec3 xCQuaternion::ComputeAt() const
{
    return xCVec3(2.0f * (m_fX * m_fZ + m_fY * m_fW), 2.0f * (m_fY * m_fZ - m_fX * m_fW),
                  1.0f - 2.0f * (m_fX * m_fX + m_fY * m_fY));
}

inline xCVec3 xCQuaternion::TransformVector(xCVec3 const& v) const
{
    return ComputeRight() * v.m_fX + ComputeUp() * v.m_fY + ComputeAt() * v.m_fZ;
}

inline xCVec3 xCQuaternion::InvTransformVector(xCVec3 const& v) const
{
    return xCVec3(v.Dot(ComputeRight()), v.Dot(ComputeUp()), v.Dot(ComputeAt()));
}

inline void xCQuaternion::SelfNormalize()
{
    xFloat const n = Dot(*this);
    if (n == 1.0f)
        return;
    xFloat const k = xInvSqRoot(n);
    Set(m_fX * k, m_fY * k, m_fZ * k, m_fW * k);
}

// Appends the Euler angles of ComputeEuler in the 3-D vector's text form.
template <class TChar>
struct xSTStringFormat<xCQuaternion, TChar>
{
    static void Format(xCQuaternion const& q, xCTString<TChar>& out, xITypeFormatParam& param);
};
