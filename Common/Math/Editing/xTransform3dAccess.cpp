// The default answers of the transform access interfaces and the move
// implementations.
#include "Common/Math/Editing/xTransform3dAccess.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaField.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Values/xSubject.h"
#include "Common/Basis/Values/xVariant.h"
#include "Common/Kernel/Diagnostics/xAndroidInterrupt.h"

// Supplies the answers a transform access falls back on when an implementation overrides nothing:
// all axes free, identity orientation, no scaling about a pivot. The move, rotate and scale
// interfaces also set the label and icon of their meta class in StaticConstructor. Two move
// implementations complete them, one calling a stored function and one adding the displacement to
// a position field.
xREGISTER_CLASS(xITransform3dAccess);
xREGISTER_CLASS(xIMove3dAccess);
xREGISTER_CLASS(xIRotate3dAccess);
xREGISTER_CLASS(xIScale3dAccess);
xREGISTER_CLASS(xCFuncMove3dAccess);
xREGISTER_CLASS(xCFieldMove3dAccess);

xCAxisFreedom xITransform3dAccess::GetFreedom(xCSubject const&) const { return xCAxisFreedom::All; }

void xIMove3dAccess::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Move"_xs).Icon(xIcons::ToolMove);
}
xCAxisFreedom xIMove3dAccess::GetFreedom(xCSubject const& subject) const
{
    return xITransform3dAccess::GetFreedom(subject);
}

void xIRotate3dAccess::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Rotate"_xs).Icon(xIcons::ToolRotate);
}
xCAxisFreedom xIRotate3dAccess::GetFreedom(xCSubject const& subject) const
{
    return xITransform3dAccess::GetFreedom(subject);
}
// Does nothing by default, so an implementation that keeps an orientation must override this
// together with GetOrientation, which otherwise answers the identity.
void xIRotate3dAccess::SetOrientation(xCSubject const&, xCQuaternion const&) const {}
void xIRotate3dAccess::GetOrientation(xCSubject const&, xCQuaternion& orientation) const
{
    orientation = xCQuaternion::Identity;
}
void xIRotate3dAccess::GetBestStandardAxis(xCSubject const&, xCVec3& first, xCVec3& second) const
{
    first = xCVec3::UnitX;
    second = xCVec3::UnitY;
}

void xIScale3dAccess::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Scale"_xs).Icon(xIcons::ToolScale);
}
xCAxisFreedom xIScale3dAccess::GetFreedom(xCSubject const& subject) const
{
    return xITransform3dAccess::GetFreedom(subject);
}
// Goes with ScaleWithPivot: a class that answers true here must override that method as well,
// because its default runs into xFATAL_STOP. Callers have to ask first.
bool xIScale3dAccess::CanScaleWithPivot(xCSubject const&) const { return false; }
void xIScale3dAccess::ScaleWithPivot(xCSubject const&, xCVec3 const&, xCVec3 const&) const
{
    xFATAL_STOP();
}

void xCFuncMove3dAccess::Move(xCSubject const& subject, xCVec3 const& displacement) const
{
    // Without a function the move is silently ignored.
    if (m_pfMove)
        m_pfMove(subject, displacement);
}

xCAxisFreedom xCFieldMove3dAccess::GetFreedom(xCSubject const& subject) const
{
    return xIMove3dAccess::GetFreedom(subject);
}
void xCFieldMove3dAccess::Move(xCSubject const& subject, xCVec3 const& displacement) const
{
    xIMetaField const* pField = GetPositionField();
    // A derived class without a field has nothing to move.
    if (!pField)
        return;
    void* pObject = subject.GetSubjectValue().GetData();
    xCVariant oValue;
    // The variant starts as a vector, the type that is read back from it below.
    oValue.ConstructCopy(xCVec3(0.0f, 0.0f, 0.0f));
    pField->_GetValue(pObject, oValue, 0xFFFFFFFFu, 0);
    xCVec3 const* pPosition = oValue.GetPtr<xCVec3>();
    if (!pPosition)
        return;
    // The sum gets its own variant because pPosition points into oValue. The displacement is added
    // as given, with no change of frame: (1, 2, 3) moved by (0, 0, 2) is written as (1, 2, 5).
    xCVariant oSum;
    oSum.ConstructCopy(*pPosition + displacement);
    pField->SetValue(pObject, oSum, 0xFFFFFFFFu, 0);
}
