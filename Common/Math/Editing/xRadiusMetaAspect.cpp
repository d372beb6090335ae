// The radius aspect: reading, writing and picking the radius.
#include "Common/Math/Editing/xRadiusMetaAspect.h"

// Reads and writes a radius through one float field of the object, which is null until
// SetRadiusField is called, and derives the pick point from it.
xCRadiusMetaAspect::xCRadiusMetaAspect() : m_pRadiusField(nullptr), m_oCenter(xCVec3(0.0f, 0.0f, 0.0f)) {}

void xCRadiusMetaAspect::SetClass(xCMetaClass* metaClass)
{
    xIAdditionnalMetaAspect::SetClass(metaClass);
}

bool xCRadiusMetaAspect::IsExpressionOfField(xIMetaField const& field) const
{
    return &field == m_pRadiusField || xIAdditionnalMetaAspect::IsExpressionOfField(field);
}

float xCRadiusMetaAspect::_GetRadius(void* object) const
{
    float fRadius = 0.0f;
    // A failed read leaves fRadius untouched, so the 0 above becomes the answer.
    if (m_pRadiusField)
        xCTMetaSubjectGetter<float>::ReadField(*m_pRadiusField, object, fRadius);
    return fRadius;
}

void xCRadiusMetaAspect::_SetRadius(void* object, float radius) const
{
    if (!m_pRadiusField || !object)
        return;
    xCVariant oValue;
    oValue.ConstructCopy(radius);
    m_pRadiusField->SetValue(object, oValue, 0xFFFFFFFFu, 0);
}

xCVec3 xCRadiusMetaAspect::_GetPickPosition(xCSubject const& subject) const
{
    // A centre of (1, 2, 3) with radius 2 gives (1, 2, 5); without an object the radius is 0 and
    // the point is the centre.
    return m_oCenter.Evaluate(subject) + xCVec3(0.0f, 0.0f, _GetRadius(subject.GetSubjectValue().GetData()));
}
