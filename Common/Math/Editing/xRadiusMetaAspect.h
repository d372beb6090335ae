// The radius handle: an aspect that shows a float field of an object as a
// radius around a centre, picked at the point the radius reaches along +Z.
#pragma once

#include "Common/Math/Editing/xAdditionnalMetaAspect.h"
#include "Common/Math/Values/xVec3.h"

class xCRadiusMetaAspect : public xIAdditionnalMetaAspect
{
public:
    // No radius field; the centre answers (0, 0, 0).
    xCRadiusMetaAspect();

    // Records the class only.
    void SetClass(xCMetaClass* metaClass) override;
    // True for the radius field, else as the base.
    bool IsExpressionOfField(xIMetaField const& field) const override;

    // A float field of the class.
    void SetRadiusField(xIMetaField const* field) { m_pRadiusField = field; }
    xIMetaField const* GetRadiusField() const { return m_pRadiusField; }
    void SetCenter(xCTMetaSubjectGetter<xCVec3> const& center) { m_oCenter = center; }
    xCTMetaSubjectGetter<xCVec3> const& GetCenter() const { return m_oCenter; }

    // The radius field of the object; 0 without a field or a float value.
    float _GetRadius(void* object) const;
    // Nothing without a field or an object.
    void _SetRadius(void* object, float radius) const;
    // The centre plus (0, 0, radius).
    xCVec3 _GetPickPosition(xCSubject const& subject) const;

private:
    xIMetaField const* m_pRadiusField;
    xCTMetaSubjectGetter<xCVec3> m_oCenter;
};
