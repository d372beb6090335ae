// The static position-rotation object: stored form and old class name.
#include "Common/Game/Objects/xPosRotGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializationChangeInfo.h"

// Stores the initial position and rotation after the base data, accepts the old spelling of the
// class name and maps local points into the world.
xREGISTER_CLASS(xCPosRotGo);

void xCPosRotGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Static position-rotation"_xs).Version(1, 1);
}

bool xCPosRotGo::Serialize(xISerializer& serializer)
{
    return xCGameObject::Serialize(serializer) && m_v3InitialPos.Serialize(serializer, nullptr) &&
           m_qInitialRot.Serialize(serializer, nullptr);
}

bool xCPosRotGo::OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info)
{
    return xCGameObject::OnLoadingChangedClassHierarchy(info) ||
           info.HandleClassNameChange("xCPosRotGO"_xs, "xCPosRotGo"_xs);
}

xCVec3 xCPosRotGo::TransformInitialPosition(xCVec3 const& local) const
{
    // Rotation comes before translation: at (1, 0, 0), turned 180 degrees about Y, the local point
    // (0, 0, 2) lands at (1, 0, -2).
    return m_v3InitialPos + m_qInitialRot.TransformVector(local);
}
