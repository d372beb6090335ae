// The 4 × 4 transform of the whole system: object, bone and camera
// transforms, view and projection matrices. Points are row vectors (p × M);
// rows 0-2 are the right, up and at axes and row 3 the translation.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Values/xAxis3d.h"
#include "Common/Math/Values/xBaseProperty.h"
#include "Common/Math/Values/xMathTextForm.h"
#include "Common/Math/Values/xVec3.h"

class xCMetaClass;
class xISerializer;

class xCMatrix2;
class xCQuaternion;

class xCMatrix4
{
    xMETA_CLASS(xCMatrix4, xCNullClass, 0x0066E2BA);

public:
    // Declares the reflected members.
    static void StaticConstructor(xCMetaClass& meta);

    static constexpr xUInt c_uClassId = c_u32MetaClassId;

    static const xCMatrix4 Identity;

    constexpr xCMatrix4() : xCMatrix4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1) {}
    // Row by row.
    constexpr xCMatrix4(xFloat m00, xFloat m01, xFloat m02, xFloat m03, xFloat m10, xFloat m11, xFloat m12, xFloat m13,
                        xFloat m20, xFloat m21, xFloat m22, xFloat m23, xFloat m30, xFloat m31, xFloat m32, xFloat m33)
        : m_aafM{{m00, m01, m02, m03}, {m10, m11, m12, m13}, {m20, m21, m22, m23}, {m30, m31, m32, m33}}
    {
    }

    // The first three entries of a row (0 right, 1 up, 2 at, 3 translation).
    xCVec3 GetRow(xUInt r) const { return xCVec3(m_aafM[r][0], m_aafM[r][1], m_aafM[r][2]); }
    void SetRow(xUInt r, xCVec3 const& v)
    {
        m_aafM[r][0] = v.m_fX;
        m_aafM[r][1] = v.m_fY;
        m_aafM[r][2] = v.m_fZ;
    }
    xCVec3 GetRight() const { return GetRow(0); }
    xCVec3 GetUp() const { return GetRow(1); }
    xCVec3 GetAt() const { return GetRow(2); }
    xCVec3 GetTranslation() const { return GetRow(3); }
    void SetTranslation(xCVec3 const& v) { SetRow(3, v); }

    void Copy(xCMatrix4 const& m) { *this = m; }
    void CopyAligned16(xCMatrix4 const& m) { *this = m; }

    // this = b first, then a (this = b × a); this may be a or b.
    void Mul(xCMatrix4 const& a, xCMatrix4 const& b);
    void MulAligned16(xCMatrix4 const& a, xCMatrix4 const& b) { Mul(a, b); }
    // out = other followed by this matrix, as affine transforms (column 3 of
    // out is (0, 0, 0, 1) whatever the inputs hold).
    void TransformMatrix(xCMatrix4 const& other, xCMatrix4& out) const;
    // The rotation q followed by this matrix, without its scale.
    xCQuaternion TransformRotation(xCQuaternion const& q) const;

    // p × M with the translation, no division by w.
    xCVec3 TransformPoint(xCVec3 const& p) const;
    // v × the 3 × 3 part.
    xCVec3 TransformVector(xCVec3 const& v) const;
    // (p, 1) × M divided by its w; a zero w gives infinities or NaN.
    xCVec3 TransformPointH(xCVec3 const& p) const;
    // (v, 0) × M divided by its w.
    xCVec3 TransformVectorH(xCVec3 const& v) const;
    // The array forms, element by element in order; in and out may be the same array.
    void TransformPoints(xCVec3 const* in, xCVec3* out, xUInt count) const;
    void TransformVectors(xCVec3 const* in, xCVec3* out, xUInt count) const;
    void TransformPointsH(xCVec3 const* in, xCVec3* out, xUInt count) const;
    void TransformVectorsH(xCVec3 const* in, xCVec3* out, xUInt count) const;

    // Inverse transforms without an inverse, for an orthonormal 3 × 3 part.
    xCVec3 OrthoNormInvTransformPoint(xCVec3 const& p) const;
    xCVec3 OrthoNormInvTransformVector(xCVec3 const& v) const;
    void OrthoNormInvTransformPoints(xCVec3 const* in, xCVec3* out, xUInt count) const;
    void OrthoNormInvTransformVectors(xCVec3 const* in, xCVec3* out, xUInt count) const;
    // The same for orthogonal rows of any non-zero length.
    xCVec3 OrthoInvTransformPoint(xCVec3 const& p) const;
    xCVec3 OrthoInvTransformVector(xCVec3 const& v) const;
    void OrthoInvTransformPoints(xCVec3 const* in, xCVec3* out, xUInt count) const;
    void OrthoInvTransformVectors(xCVec3 const* in, xCVec3* out, xUInt count) const;
    template <xSBaseProperty::EType P>
    xCVec3 InvTransformPointT(xCVec3 const& p) const
    {
        static_assert(P == xSBaseProperty::Orthogonal || P == xSBaseProperty::Orthonormal,
                      "an inverse transform needs orthogonal axes");
        if constexpr (P == xSBaseProperty::Orthonormal)
            return OrthoNormInvTransformPoint(p);
        else
            return OrthoInvTransformPoint(p);
    }
    xCQuaternion OrthoNormInvTransformRotation(xCQuaternion const& q) const;
    xCQuaternion OrthoInvTransformRotation(xCQuaternion const& q) const;

    xFloat GetDeterminent() const;
    xFloat GetDeterminent3x3() const;
    // |determinant| > 1e-7.
    xBool CanBeInverted() const;
    // this = adjugate(m) × (1 / det), det supplied by the caller; no check.
    void Invert(xCMatrix4 const& m, xFloat det);
    // A singular m gives infinities or NaN.
    void Invert(xCMatrix4 const& m);
    // Inverts when |det| > 1e-7; otherwise returns false and leaves this as it was.
    xBool TryInvert(xCMatrix4 const& m);
    // The 3 × 3 part becomes the inverse transpose of m's (the transform of
    // normals), or m's own when |det3x3| <= 1e-7; the translation becomes 0
    // and column 3 (0, 0, 0, 1).
    void InvertTranspose3x3(xCMatrix4 const& m);

    // Builders of the 3 × 3 part: translation and column 3 are left unchanged.
    // q is taken as unit length.
    void SetOrientation(xCQuaternion const& q);
    // Rows 0, 1, 2 scaled by scale.x, .y, .z.
    void SetOrientation(xCQuaternion const& q, xCVec3 const& scale);
    // The quarter turn about a signed axis.
    void SetOrientation(xAxis3d::EType axis);
    // Euler angles in radians: about X, then Y, then Z (Rx × Ry × Rz).
    void SetRotation(xCVec3 const& angles);
    // The same about the point centre; this one also sets the translation.
    void SetRotation(xCVec3 const& angles, xCVec3 const& centre);
    // The transpose of SetRotation's part.
    void SetInverseRotation(xCVec3 const& angles);
    // Rows: normalise(bestUp × at), at × that, at. at must be a unit vector
    // not parallel to bestUp.
    void SetRotationFromAtBestUp(xCVec3 const& at, xCVec3 const& bestUp);
    // The 2-D affine transform in the XY plane; writes all 16 entries.
    void Set(xCMatrix2 const& m);
    // The six off-diagonal entries of the 3 × 3 part are exactly 0.
    xBool IsRotationIdentity() const;

    // A quarter turn of the frame about its own signed axis; a value outside
    // the six axes acts as Right.
    void Rotate(xAxis3d::EType axis);
    // The 3 × 3 part followed by the Euler rotation; translation unchanged.
    void Rotate(xCVec3 const& angles);
    // translation += v × the 3 × 3 part: a move along the matrix's own axes.
    void LocalTranslate(xCVec3 const& v);
    // this = other moved by v along other's own axes.
    void ComputeLocalTranslation(xCMatrix4 const& other, xCVec3 const& v);

    // Projection and view builders; each writes all 16 entries.
    // zeroToOne: depth range 0 to 1, else -1 to 1.
    void PerspectiveRH(xFloat fovY, xFloat aspect, xFloat zNear, xFloat zFar, xBool zeroToOne);
    // Centred, depth range 0 to 1.
    void OrthographicRH(xFloat width, xFloat height, xFloat zNear, xFloat zFar);
    // Depth range -1 to 1. Mind the order: left, top, right, bottom.
    void OrthographicRH(xFloat left, xFloat top, xFloat right, xFloat bottom, xFloat zNear, xFloat zFar);
    // World to view of a camera looking along its -Z; falls back to the unit
    // Z (X) axis when eye is on target (up is parallel to the view direction).
    void LookAtRH(xCVec3 const& eye, xCVec3 const& target, xCVec3 const& up);

    // t exactly 0 copies a and exactly 1 copies b; otherwise the rotations
    // are slerped and the translations blended, and any scale is lost.
    void Slerp(xCMatrix4 const& a, xCMatrix4 const& b, xFloat t);

    // Exact comparison of the 16 entries.
    xBool operator==(xCMatrix4 const& m) const;
    xBool operator!=(xCMatrix4 const& m) const { return !(*this == m); }

    // m_aafM[row][column].
    // The 16 floats in storage order, each named "value[]"; the name is not
    // used. False at the first that fails.
    bool Serialize(xISerializer& serializer, char const* name);

    xFloat m_aafM[4][4];

private:
    void _SetRows3x3(xCVec3 const& r0, xCVec3 const& r1, xCVec3 const& r2);
    void _SetAll(xFloat const (&m)[4][4]);
};

inline constexpr xCMatrix4 xCMatrix4::Identity{};

// Rows as four lanes: each lane's sum keeps the order of the scalar sums, so
// the results are theirs; lane 3 carries column 3 (the w of the H forms).
typedef xFloat _xTMatrixRow __attribute__((vector_size(16)));

inline _xTMatrixRow _xLoadMatrixRow(xFloat const (&row)[4])
{
    _xTMatrixRow v;
    __builtin_memcpy(&v, row, sizeof(v));
    return v;
}

// (v, 0) × M in four lanes.
inline _xTMatrixRow _xTransformRows(xFloat const (&m)[4][4], xCVec3 const& v)
{
    return v.m_fX * _xLoadMatrixRow(m[0]) + v.m_fY * _xLoadMatrixRow(m[1]) + v.m_fZ * _xLoadMatrixRow(m[2]);
}

inline xCVec3 xCMatrix4::TransformPoint(xCVec3 const& p) const
{
    _xTMatrixRow const r = _xTransformRows(m_aafM, p) + _xLoadMatrixRow(m_aafM[3]);
    return xCVec3(r[0], r[1], r[2]);
}

inline xCVec3 xCMatrix4::TransformVector(xCVec3 const& v) const
{
    _xTMatrixRow const r = _xTransformRows(m_aafM, v);
    return xCVec3(r[0], r[1], r[2]);
}

inline xCVec3 xCMatrix4::TransformPointH(xCVec3 const& p) const
{
    _xTMatrixRow const r = _xTransformRows(m_aafM, p) + _xLoadMatrixRow(m_aafM[3]);
    _xTMatrixRow const q = r / r[3];
    return xCVec3(q[0], q[1], q[2]);
}

inline xCVec3 xCMatrix4::TransformVectorH(xCVec3 const& v) const
{
    _xTMatrixRow const r = _xTransformRows(m_aafM, v);
    _xTMatrixRow const q = r / r[3];
    return xCVec3(q[0], q[1], q[2]);
}

inline xCVec3 xCMatrix4::OrthoNormInvTransformPoint(xCVec3 const& p) const
{
    return OrthoNormInvTransformVector(p - GetTranslation());
}

inline xCVec3 xCMatrix4::OrthoNormInvTransformVector(xCVec3 const& v) const
{
    return xCVec3(v.Dot(GetRow(0)), v.Dot(GetRow(1)), v.Dot(GetRow(2)));
}

inline xCVec3 xCMatrix4::OrthoInvTransformPoint(xCVec3 const& p) const
{
    return OrthoInvTransformVector(p - GetTranslation());
}

inline xCVec3 xCMatrix4::OrthoInvTransformVector(xCVec3 const& v) const
{
    xCVec3 const r0 = GetRow(0), r1 = GetRow(1), r2 = GetRow(2);
    return xCVec3(v.Dot(r0) / r0.GetSquareNorm(), v.Dot(r1) / r1.GetSquareNorm(), v.Dot(r2) / r2.GetSquareNorm());
}

// The inverse of rotating by the unit quaternion rotation and then moving by
// position: (p - position) turned back by the rotation.
xCVec3 xInvTransformPoint(xCVec3 const& p, xCVec3 const& position, xCQuaternion const& rotation);

// The product is inline: it runs per object and bone.
inline void xCMatrix4::Mul(xCMatrix4 const& a, xCMatrix4 const& b)
{
    // All 16 entries of b and the rows of a are read before anything is
    // written, so this may be a or b, and the compiler need not reload b
    // after each stored row.
    _xTMatrixRow const a0 = _xLoadMatrixRow(a.m_aafM[0]);
    _xTMatrixRow const a1 = _xLoadMatrixRow(a.m_aafM[1]);
    _xTMatrixRow const a2 = _xLoadMatrixRow(a.m_aafM[2]);
    _xTMatrixRow const a3 = _xLoadMatrixRow(a.m_aafM[3]);
    xFloat const(&rB)[4][4] = b.m_aafM;
    xFloat const b00 = rB[0][0], b01 = rB[0][1], b02 = rB[0][2], b03 = rB[0][3];
    xFloat const b10 = rB[1][0], b11 = rB[1][1], b12 = rB[1][2], b13 = rB[1][3];
    xFloat const b20 = rB[2][0], b21 = rB[2][1], b22 = rB[2][2], b23 = rB[2][3];
    xFloat const b30 = rB[3][0], b31 = rB[3][1], b32 = rB[3][2], b33 = rB[3][3];
    _xTMatrixRow const r0 = b00 * a0 + b01 * a1 + b02 * a2 + b03 * a3;
    _xTMatrixRow const r1 = b10 * a0 + b11 * a1 + b12 * a2 + b13 * a3;
    _xTMatrixRow const r2 = b20 * a0 + b21 * a1 + b22 * a2 + b23 * a3;
    _xTMatrixRow const r3 = b30 * a0 + b31 * a1 + b32 * a2 + b33 * a3;
    __builtin_memcpy(m_aafM[0], &r0, sizeof(r0));
    __builtin_memcpy(m_aafM[1], &r1, sizeof(r1));
    __builtin_memcpy(m_aafM[2], &r2, sizeof(r2));
    __builtin_memcpy(m_aafM[3], &r3, sizeof(r3));
}

// Appends "[" then the right, up and at rows and the translation in the 3-D
// vector's text form, separated by "|", then "]"; column 3 is not shown.
template <class TChar>
struct xSTStringFormat<xCMatrix4, TChar>
{
    static void Format(xCMatrix4 const& m, xCTString<TChar>& out, xITypeFormatParam& param);
};
