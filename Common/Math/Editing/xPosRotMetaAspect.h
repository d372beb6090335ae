// The position-and-rotation handle: an aspect that lets the editor pick, drag
// and turn a point of an object given by its position and rotation (local
// values placed in the world by a parent position and rotation). Registered,
// it attaches a pick, a move and a rotate adapter to its class.
#pragma once

#include "Common/Math/Editing/xAdditionnalMetaAspect.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Common/Math/Values/xVec3.h"

class xCOBox3;

class xCPosRotMetaAspect : public xIAdditionnalMetaAspect
{
public:
    // Named "PosRot"; constant position and parent position (0, 0, 0),
    // rotations the identity, half extent (0, 0, 0).
    xCPosRotMetaAspect();

    // Records the class and, for a class, attaches the three adapters.
    void SetClass(xCMetaClass* metaClass) override;
    // True for the fields of the setters, the position and rotation getters
    // and the half-extent getter, else as the base.
    bool IsExpressionOfField(xIMetaField const& field) const override;

    // Position and rotation read and written through the two fields (either
    // may be null), with a constant half extent or one read from a field.
    // Clears the functions and resets the constants; the parent getters stay.
    void SetFromFields(xIMetaField const* position, xIMetaField const* rotation, xCVec3 const& halfExtent);
    void SetFromFields(xIMetaField const* position, xIMetaField const* rotation, xIMetaField const* halfExtent);

    // The handle's pick box in the world; false, box untouched, unless every
    // half-extent component is above 0.
    bool _ComputeWorldBounding(xCSubject const& subject, xCOBox3& box) const;

    xCTMetaSubjectSetter<xCVec3> m_oPositionSetter;
    xCTMetaSubjectSetter<xCQuaternion> m_oRotationSetter;
    xCTMetaSubjectGetter<xCVec3> m_oPosition;
    xCTMetaSubjectGetter<xCQuaternion> m_oRotation;
    xCTMetaSubjectGetter<xCVec3> m_oParentPosition;
    xCTMetaSubjectGetter<xCQuaternion> m_oParentRotation;
    xCTMetaSubjectGetter<xCVec3> m_oHalfExtent;
};
