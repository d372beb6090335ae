// What the mesh family's lists are stored with: the engine's generic vector
// form (xSerializeVectorWith) and the element functions of the vector types.
#pragma once

#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/Math/Values/xVec3.h"
#include "Common/Math/Values/xVec4.h"


// Longer lists are refused when read.
inline constexpr unsigned c_uMeshVectorMaxCount = c_uSerializeMaxVectorCount;

// The vector types as their floats in order, unnamed.
inline bool xSerializeMeshValue(xISerializer& serializer, xCVec2& v)
{
    return serializer.Serialize(v.m_fX, nullptr) && serializer.Serialize(v.m_fY, nullptr);
}
inline bool xSerializeMeshValue(xISerializer& serializer, xCVec3& v)
{
    return serializer.Serialize(v.m_fX, nullptr) && serializer.Serialize(v.m_fY, nullptr) &&
           serializer.Serialize(v.m_fZ, nullptr);
}
inline bool xSerializeMeshValue(xISerializer& serializer, xCVec4& v)
{
    return serializer.Serialize(v.m_fX, nullptr) && serializer.Serialize(v.m_fY, nullptr) &&
           serializer.Serialize(v.m_fZ, nullptr) && serializer.Serialize(v.m_fW, nullptr);
}
inline bool xSerializeMeshValue(xISerializer& serializer, xCColor& c)
{
    return serializer.Serialize(c.m_fR, nullptr) && serializer.Serialize(c.m_fG, nullptr) &&
           serializer.Serialize(c.m_fB, nullptr) && serializer.Serialize(c.m_fA, nullptr);
}
