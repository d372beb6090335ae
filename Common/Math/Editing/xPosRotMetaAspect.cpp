// The position-and-rotation aspect and its pick, move and rotate adapters.
#include "Common/Math/Editing/xPosRotMetaAspect.h"

#include "Common/Basis/Editing/xMetaAdapterImpl.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Math/Values/xAxisFreedom.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Math/Editing/xPick3dAccess.h"
#include "Common/Math/Editing/xTransform3dAccess.h"

#include <cmath>

namespace
{
// a ⊗ b, quaternions stored x, y, z, w.
xCQuaternion HamiltonProduct(xCQuaternion const& a, xCQuaternion const& b) { return a * b; }

// Both parts are written over an identity matrix, so the elements that neither call sets keep
// their identity values.
xCMatrix4 RotationTranslation(xCQuaternion const& rotation, xCVec3 const& translation)
{
    xCMatrix4 m4 = xCMatrix4::Identity;
    m4.SetOrientation(rotation);
    m4.SetTranslation(translation);
    return m4;
}

// The aspect that attached the adapter; null once the adapter is cleared.
xCPosRotMetaAspect const* OwnerOf(xIMetaAdapter const& adapter)
{
    // The cast relies on SetClass, which registers these adapters with a xCPosRotMetaAspect as
    // their aspect. Attaching one of them to another kind of aspect would make it invalid.
    return static_cast<xCPosRotMetaAspect const*>(adapter.GetAspect());
}
} // namespace

// Picks the handle by the box its aspect computes from position, rotation and half extent, not by
// a box of the whole object.
class _xCPosRotMetaAspectPick3dAdapter : public xCTMetaAdapterImpl<xIPick3dAccess, xIPick3dAccess>
{
public:
    // Never "no box": a handle without a pick box is missed.
    int IntersectsRay(xCSubject const& subject, xCVec3 const& start, xCVec3 const& end, float& t) const override
    {
        xCOBox3 oBox(xCMatrix4::Identity, xCBox3());
        // The box is computed first, and the segment is tested only if that succeeded, so t is not
        // touched for a handle without a pick box.
        return _ComputeWorldBounding(subject, oBox) && oBox.IntersectsSegment(start, end, &t) ? c_iHit : c_iMiss;
    }
    using xIPick3dAccess::GetBoundingBox;
    void GetBoundingBox(xCSubject const& subject, xCOBox3& box) const override { _ComputeWorldBounding(subject, box); }

private:
    bool _ComputeWorldBounding(xCSubject const& subject, xCOBox3& box) const
    {
        // Both public methods come through here, so a cleared adapter answers false in one place
        // and leaves the box as it was.
        xCPosRotMetaAspect const* const pOwner = OwnerOf(*this);
        return pOwner && pOwner->_ComputeWorldBounding(subject, box);
    }
};

// Drags the handle by reading the position getter and writing the sum through the position setter.
// The parent position is not needed, since an offset does not change a displacement.
class _xCPosRotMetaAspectMove3dAdapter : public xCTMetaAdapterImpl<xIMove3dAccess, xIMove3dAccess>
{
public:
    xCAxisFreedom GetFreedom(xCSubject const&) const override { return xCAxisFreedom::All; }
    // The displacement is in the world: taken into the parent's frame first.
    void Move(xCSubject const& subject, xCVec3 const& displacement) const override
    {
        xCPosRotMetaAspect const* const pOwner = OwnerOf(*this);
        if (!pOwner)
            return;
        // The position is stored in the parent's frame. If the parent's rotation carries local +Z
        // to world +X, a world drag of (1, 0, 0) has to be added as (0, 0, 1).
        xCQuaternion const qParent = pOwner->m_oParentRotation.Evaluate(subject);
        xCVec3 const v3Position = pOwner->m_oPosition.Evaluate(subject);
        pOwner->m_oPositionSetter.SetValue(subject, v3Position + qParent.InvTransformVector(displacement));
    }
};

// Turns the handle by reading the rotation getter and writing the product through the rotation
// setter. With both on the same field, successive turns accumulate.
class _xCPosRotMetaAspectRotate3dAdapter : public xCTMetaAdapterImpl<xIRotate3dAccess, xIRotate3dAccess>
{
public:
    xCAxisFreedom GetFreedom(xCSubject const&) const override { return xCAxisFreedom::All; }
    // The handle turns about its own position: the pivot is not used, and the
    // axis is taken as given.
    void Rotate(xCSubject const& subject, xCVec3 const&, xCVec3 const& axis, float angle) const override
    {
        xCPosRotMetaAspect const* const pOwner = OwnerOf(*this);
        if (!pOwner)
            return;
        // The quaternion of a turn holds the axis times the sine of half the angle, and the cosine
        // of that half. The angle is in radians and the axis must have unit length, or the result
        // is no pure rotation. A turn of pi about +Y gives about (0, 1, 0, 0).
        float const fSin = std::sin(angle * 0.5f);
        xCQuaternion const qTurn(axis.m_fX * fSin, axis.m_fY * fSin, axis.m_fZ * fSin, std::cos(angle * 0.5f));
        pOwner->m_oRotationSetter.SetValue(subject, HamiltonProduct(qTurn, pOwner->m_oRotation.Evaluate(subject)));
    }
    void GetOrientation(xCSubject const& subject, xCQuaternion& orientation) const override
    {
        xCPosRotMetaAspect const* const pOwner = OwnerOf(*this);
        if (!pOwner)
        {
            xIRotate3dAccess::GetOrientation(subject, orientation);
            return;
        }
        orientation =
            HamiltonProduct(pOwner->m_oRotation.Evaluate(subject), pOwner->m_oParentRotation.Evaluate(subject));
    }
};

xCPosRotMetaAspect::xCPosRotMetaAspect()
    : m_oPosition(xCVec3(0.0f, 0.0f, 0.0f)), m_oRotation(xCQuaternion::Identity),
      m_oParentPosition(xCVec3(0.0f, 0.0f, 0.0f)), m_oParentRotation(xCQuaternion::Identity),
      m_oHalfExtent(xCVec3(0.0f, 0.0f, 0.0f))
{
    SetName("PosRot"_xs);
}

void xCPosRotMetaAspect::SetClass(xCMetaClass* metaClass)
{
    // The class is recorded even when it is null, but only a real class gets adapters. Each such
    // call creates three new ones and hands them this aspect, which OwnerOf reads back on every
    // later pick or drag.
    xIAdditionnalMetaAspect::SetClass(metaClass);
    if (!metaClass)
        return;
    metaClass->AddMetaAdapter(*new _xCPosRotMetaAspectPick3dAdapter(), this, GetNewDynamicId(), "PosRotPick3d"_xs);
    metaClass->AddMetaAdapter(*new _xCPosRotMetaAspectMove3dAdapter(), this, GetNewDynamicId(), "PosRotMove3d"_xs);
    metaClass->AddMetaAdapter(*new _xCPosRotMetaAspectRotate3dAdapter(), this, GetNewDynamicId(), "PosRotRotate3d"_xs);
}

bool xCPosRotMetaAspect::IsExpressionOfField(xIMetaField const& field) const
{
    // The address of a reference is not null, so getters and setters without a field never match.
    // Fields behind the two parent getters are not compared; they count only if added as
    // expression fields.
    xIMetaField const* const pField = &field;
    if (pField == m_oPositionSetter.m_pField || pField == m_oRotationSetter.m_pField ||
        pField == m_oPosition.m_pField || pField == m_oRotation.m_pField || pField == m_oHalfExtent.m_pField)
        return true;
    return xIAdditionnalMetaAspect::IsExpressionOfField(field);
}

void xCPosRotMetaAspect::SetFromFields(xIMetaField const* position, xIMetaField const* rotation,
                                       xCVec3 const& halfExtent)
{
    // The cast selects the field overload. It must run before the constant is set, because it
    // resets the half extent to zero; with a null field the getter then answers the constant.
    SetFromFields(position, rotation, static_cast<xIMetaField const*>(nullptr));
    m_oHalfExtent.m_oConstant = halfExtent;
}

void xCPosRotMetaAspect::SetFromFields(xIMetaField const* position, xIMetaField const* rotation,
                                       xIMetaField const* halfExtent)
{
    // A function takes precedence over a field in setters and getters alike, so it must be cleared
    // for the field to be used. Replacing each getter whole does this and also resets the
    // constant, which is the answer when the field yields no value.
    m_oPositionSetter.m_pfSet = nullptr;
    m_oPositionSetter.m_pField = position;
    m_oRotationSetter.m_pfSet = nullptr;
    m_oRotationSetter.m_pField = rotation;
    m_oPosition = xCTMetaSubjectGetter<xCVec3>(xCVec3(0.0f, 0.0f, 0.0f));
    m_oPosition.m_pField = position;
    m_oRotation = xCTMetaSubjectGetter<xCQuaternion>(xCQuaternion::Identity);
    m_oRotation.m_pField = rotation;
    m_oHalfExtent = xCTMetaSubjectGetter<xCVec3>(xCVec3(0.0f, 0.0f, 0.0f));
    m_oHalfExtent.m_pField = halfExtent;
}

bool xCPosRotMetaAspect::_ComputeWorldBounding(xCSubject const& subject, xCOBox3& box) const
{
    xCVec3 const v3Half = m_oHalfExtent.Evaluate(subject);
    // Written as a negated "all above 0" so that a NaN component fails too. A half extent of (1,
    // 0, 1) therefore gives no pick box.
    if (!(v3Half.m_fX > 0.0f && v3Half.m_fY > 0.0f && v3Half.m_fZ > 0.0f))
        return false;
    xCMatrix4 const m4Local = RotationTranslation(m_oRotation.Evaluate(subject), m_oPosition.Evaluate(subject));
    xCMatrix4 const m4Parent =
        RotationTranslation(m_oParentRotation.Evaluate(subject), m_oParentPosition.Evaluate(subject));
    // Position and rotation are relative to the parent, so both transforms are combined to reach
    // the world. The box itself stays in the handle's frame, centred on it: a half extent of (1,
    // 2, 3) spans (-1, -2, -3) to (1, 2, 3).
    box.m_m4Transform.Mul(m4Parent, m4Local);
    box.m_b3Box = xCBox3(-v3Half, v3Half);
    return true;
}
