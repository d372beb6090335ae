// The angle handle: an aspect that shows an angle of an object as an arc
// centred on a direction, for the editor to read and change.
#pragma once

#include "Common/Math/Editing/xAdditionnalMetaAspect.h"
#include "Common/Math/Values/xVec3.h"

class xCOArc3;

class xCAngleMetaAspect : public xIAdditionnalMetaAspect
{
public:
    // Named "Angle"; every getter answers 0.
    xCAngleMetaAspect();

    // Records the class only.
    void SetClass(xCMetaClass* metaClass) override;
    // Two for every value.
    unsigned GetAdaptersCount(xCVariant const& value) const override;
    // True for the angle getter's field, else as the base.
    bool IsExpressionOfField(xIMetaField const& field) const override;
    using xIMetaAspect::GetAdapterChildren;

    // Copies the getter; one reading a field renames the aspect after it.
    void SetAngle(xCTMetaSubjectGetter<float> const& angle);
    void SetRadius(xCTMetaSubjectGetter<float> const& radius) { m_oRadius = radius; }
    void SetDirection(xCTMetaSubjectGetter<xCVec3> const& direction) { m_oDirection = direction; }
    void SetCenter(xCTMetaSubjectGetter<xCVec3> const& center) { m_oCenter = center; }
    xCTMetaSubjectGetter<float> const& GetAngle() const { return m_oAngle; }
    xCTMetaSubjectGetter<float> const& GetRadius() const { return m_oRadius; }
    xCTMetaSubjectGetter<xCVec3> const& GetDirection() const { return m_oDirection; }
    xCTMetaSubjectGetter<xCVec3> const& GetCenter() const { return m_oCenter; }

    // The arc of the subject's angle: centred on its direction, spanning the
    // angle in total.
    void _ComputeArc(xCSubject const& subject, xCOArc3& arc) const;
    // Writes the angle through the angle getter's field; nothing without a
    // field or an object.
    void _SetAngle(void* object, float angle) const;

private:
    xCTMetaSubjectGetter<float> m_oAngle;
    xCTMetaSubjectGetter<float> m_oRadius;
    xCTMetaSubjectGetter<xCVec3> m_oDirection;
    xCTMetaSubjectGetter<xCVec3> m_oCenter;
};
