// The engine's generic vector form for the mesh family's lists, whose
// elements are serialised by functions of their own (floats of the vector
// types, the mesh records, validated layer pointers).
#pragma once

#include "Common/Basis/xSerialize.h"
#include "Common/Basis/xSerializer.h"
#include "Common/Kernel/xString.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Kernel/xColor.h"
#include "Common/Kernel/xVector.h"
#include "Common/Math/xVec2.h"
#include "Common/Math/xVec3.h"
#include "Common/Math/xVec4.h"


// Longer lists are refused when read.
inline constexpr unsigned c_uMeshVectorMaxCount = c_uSerializeMaxVectorCount;

// The generic vector form with an element function of the caller's:
// element(serializer, T&, name) serialises one element. Elements are named
// "Vector[i]" when saved, as the generic form names them.
template <class T, class TElement>
bool xSerializeMeshVector(xISerializer& serializer, xCTVector<T>& vector, TElement&& element)
{
    serializer.AddDebug("typeof(_xCVector)");
    if (serializer.IsSaving())
    {
        unsigned int uCount = vector.GetCount();
        if (!serializer.Serialize(uCount, "Vector.Length"))
            return false;
        _xSSerializeElementName oName;
        for (unsigned i = 0; i < uCount; ++i)
            if (!element(serializer, vector[i], _xFormatSerializeElementName(oName, "Vector", i)))
                return false;
        return true;
    }
    vector.Clear();
    unsigned uCount = 0;
    bool bTrailer = false;
    if (!_xLoadSerializedVectorCount(serializer, uCount, bTrailer))
        return false;
    vector.SetLength(uCount, true);
    for (unsigned i = 0; i < uCount; ++i)
        if (!element(serializer, vector[i], ""))
            return false;
    if (bTrailer)
        _xLoadSerializedVectorTrailer(serializer);
    return true;
}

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
