// The static matrix object: stored form and rotation.
#include "Common/Game/Objects/xMatrixGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"

// Stores the matrix and then the quaternion after the base data, and writes a new rotation into
// both.
xREGISTER_CLASS(xCMatrixGo);

void xCMatrixGo::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Label("Matrix"_xs).Version(1, 0); }

bool xCMatrixGo::Serialize(xISerializer& serializer)
{
    return xCGameObject::Serialize(serializer) && m_m4Initial.Serialize(serializer, nullptr) &&
           m_qInitialRot.Serialize(serializer, nullptr);
}

void xCMatrixGo::SetInitialRot(xCQuaternion const& rot)
{
    // GetRot answers from the quaternion while GetInitialMatrix hands out the matrix, so changing
    // just one would make them disagree.
    m_qInitialRot = rot;
    m_m4Initial.SetOrientation(rot);
}
