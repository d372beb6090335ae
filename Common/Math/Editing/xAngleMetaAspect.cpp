// The angle aspect: its arc and the write of the angle.
#include "Common/Math/Editing/xAngleMetaAspect.h"

#include "Common/Math/Volumes/xOArc3.h"

// Turns an angle, a radius, a direction and a centre, each read through its own getter, into an
// arc, and writes a changed angle back through the field behind the angle getter.
xCAngleMetaAspect::xCAngleMetaAspect()
    : m_oAngle(0.0f), m_oRadius(0.0f), m_oDirection(xCVec3(0.0f, 0.0f, 0.0f)), m_oCenter(xCVec3(0.0f, 0.0f, 0.0f))
{
    SetName("Angle"_xs);
}

void xCAngleMetaAspect::SetClass(xCMetaClass* metaClass)
{
    xIAdditionnalMetaAspect::SetClass(metaClass);
}

unsigned xCAngleMetaAspect::GetAdaptersCount(xCVariant const&) const
{
    return 2;
}

bool xCAngleMetaAspect::IsExpressionOfField(xIMetaField const& field) const
{
    return &field == m_oAngle.m_pField || xIAdditionnalMetaAspect::IsExpressionOfField(field);
}

void xCAngleMetaAspect::SetAngle(xCTMetaSubjectGetter<float> const& angle)
{
    m_oAngle = angle;
    if (m_oAngle.m_pField)
        SetName(m_oAngle.m_pField->GetName());
}

void xCAngleMetaAspect::_ComputeArc(xCSubject const& subject, xCOArc3& arc) const
{
    xCVec3 v3Forward = m_oDirection.Evaluate(subject);
    xCVec3 v3Side(1.0f, 0.0f, 0.0f);
    // The limit is on the squared length, so directions shorter than about 0.0017 count as none
    // and fall back to +Z with +X as side. That matches the general case, where +Y × +Z is also
    // +X.
    if (v3Forward.GetSquareNorm() > 3e-6f)
    {
        v3Forward.SelfNormalize();
        // Up × forward; a vertical direction has none, and keeps +X, which is
        // perpendicular to it.
        xCVec3 const v3Cross = xCVec3::UnitY.Cross(v3Forward);
        if (v3Cross.GetSquareNorm() > 3e-6f)
            v3Side = v3Cross.GetNormalized();
    }
    else
        v3Forward = xCVec3(0.0f, 0.0f, 1.0f);
    // Half the angle goes to each side of the direction: an angle of 1.0 gives the limits -0.5 and
    // 0.5.
    float const fAngle = m_oAngle.Evaluate(subject);
    arc = xCOArc3(m_oCenter.Evaluate(subject), v3Forward, v3Side, m_oRadius.Evaluate(subject), -0.5f * fAngle,
                  0.5f * fAngle);
}

void xCAngleMetaAspect::_SetAngle(void* object, float angle) const
{
    // An angle that comes from a function or a constant has no field, so the write is dropped.
    if (!m_oAngle.m_pField || !object)
        return;
    xCVariant oValue;
    oValue.ConstructCopy(angle);
    m_oAngle.m_pField->SetValue(object, oValue, 0xFFFFFFFFu, 0);
}
