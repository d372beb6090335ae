// The record of one sphere-physics contact, as handed to each of the two
// objects that touch.
#pragma once

#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Values/xVec3.h"

class xIPhysicalObject;

class xCCollisionInfo
{
public:
    // Unit direction from the contact towards the receiving object.
    xCVec3 m_v3Normal{0.0f, 0.0f, 0.0f};
    // The other object's record holds the negated vector.
    xCVec3 m_v3Penetration{0.0f, 0.0f, 0.0f};
    xCVec3 m_v3ContactPoint{0.0f, 0.0f, 0.0f};
    // The step time of the test.
    xSTime m_oTime;
    // The object receiving the record.
    xIPhysicalObject* m_pObject = nullptr;
    xIPhysicalObject* m_pOther = nullptr;
};
