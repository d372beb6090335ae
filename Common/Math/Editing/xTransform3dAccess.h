// The access interfaces through which a 3-D editor moves, rotates and scales
// a subject, with their default answers and the function- and field-backed
// move implementations.
#pragma once

#include "Common/Basis/Editing/xAccess.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Math/Values/xAxisFreedom.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Common/Math/Values/xVec3.h"

class xIMetaField;

class xITransform3dAccess : public xIAccess
{
    xMETA_ABSTRACT_CLASS(xITransform3dAccess, xIAccess, 0x01D2AF75);
    _xACCESS_SUB_INTERFACE()
    // The axes along which the subject may be transformed; all of them here.
    virtual xCAxisFreedom GetFreedom(xCSubject const& subject) const;
};

class xIMove3dAccess : public xITransform3dAccess
{
    xMETA_ABSTRACT_CLASS(xIMove3dAccess, xITransform3dAccess, 0x001C5256);
    _xACCESS_SUB_INTERFACE()
    static void StaticConstructor(xCMetaClass& meta);

    xCAxisFreedom GetFreedom(xCSubject const& subject) const override;
    // Moves the subject by a world-space displacement.
    virtual void Move(xCSubject const& subject, xCVec3 const& displacement) const = 0;
};

class xIRotate3dAccess : public xITransform3dAccess
{
    xMETA_ABSTRACT_CLASS(xIRotate3dAccess, xITransform3dAccess, 0x001C5254);
    _xACCESS_SUB_INTERFACE()
    static void StaticConstructor(xCMetaClass& meta);

    xCAxisFreedom GetFreedom(xCSubject const& subject) const override;
    // Turns the subject by angle radians about axis through pivot.
    virtual void Rotate(xCSubject const& subject, xCVec3 const& pivot, xCVec3 const& axis, float angle) const = 0;
    // Ignored here.
    virtual void SetOrientation(xCSubject const& subject, xCQuaternion const& orientation) const;
    // The identity here.
    virtual void GetOrientation(xCSubject const& subject, xCQuaternion& orientation) const;
    // X and Y here.
    virtual void GetBestStandardAxis(xCSubject const& subject, xCVec3& first, xCVec3& second) const;
};

class xIScale3dAccess : public xITransform3dAccess
{
    xMETA_ABSTRACT_CLASS(xIScale3dAccess, xITransform3dAccess, 0x001C5255);
    _xACCESS_SUB_INTERFACE()
    static void StaticConstructor(xCMetaClass& meta);

    xCAxisFreedom GetFreedom(xCSubject const& subject) const override;
    // Scales the subject by factors per axis about its own origin.
    virtual void Scale(xCSubject const& subject, xCVec3 const& factors) const = 0;
    virtual bool CanScaleWithPivot(xCSubject const& subject) const;
    // A fatal stop here: a class that can scale with a pivot must override it.
    virtual void ScaleWithPivot(xCSubject const& subject, xCVec3 const& pivot, xCVec3 const& factors) const;
};

// Moves a subject through a stored function (none: does nothing).
class xCFuncMove3dAccess : public xIMove3dAccess
{
    xMETA_CLASS(xCFuncMove3dAccess, xIMove3dAccess, 0x003BFE61);

public:
    using xTMoveFunction = void (*)(xCSubject const& subject, xCVec3 const& displacement);

    explicit xCFuncMove3dAccess(xTMoveFunction function = nullptr) : m_pfMove(function) {}

    void Move(xCSubject const& subject, xCVec3 const& displacement) const override;
    xTMoveFunction GetFunction() const { return m_pfMove; }
    void SetFunction(xTMoveFunction function) { m_pfMove = function; }

private:
    xTMoveFunction m_pfMove;
};

// Moves a subject by adding the displacement to an xCVec3 field that a
// derived class names.
class xCFieldMove3dAccess : public xIMove3dAccess
{
    xMETA_ABSTRACT_CLASS(xCFieldMove3dAccess, xIMove3dAccess, 0x029A9AA0);

public:
    xCAxisFreedom GetFreedom(xCSubject const& subject) const override;
    void Move(xCSubject const& subject, xCVec3 const& displacement) const override;
    // The field holding the position to move.
    virtual xIMetaField const* GetPositionField() const = 0;
};
