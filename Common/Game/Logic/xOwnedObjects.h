// Vectors of owned serialisable objects that logic and save classes hold:
// their stored form (the owner takes what it read, whole or in part) and
// their destruction through the objects' classes.
#pragma once

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Containers/xVector.h"

template <class T>
void xDestroyOwnedObject(T* object)
{
    if (!object)
        return;
    if (xIMetaClass* const pClass = object->GetMetaClass())
        pClass->DestroyObject(object);
    else
        delete object;
}

template <class T>
void xDestroyOwnedObjects(xCTVector<T*>& vector)
{
    // Last first, so that an object never outlives one made after it.
    for (unsigned i = vector.GetCount(); i-- > 0;)
        xDestroyOwnedObject(vector[i]);
    vector.Clear();
}

// Loading destroys the former content first. Without keepNulls a null
// element (damaged data, or slots a cut read did not reach) is dropped.
template <class T>
bool xSerializeOwnedObjects(xISerializer& serializer, xCTVector<T*>& vector, char const* name, bool keepNulls)
{
    if (serializer.IsSaving())
        return xSTSerialize<xCTVector<T*>>::Serialize(serializer, vector, name);
    xDestroyOwnedObjects(vector);
    bool const bRead = xSTSerialize<xCTVector<T*>>::Serialize(serializer, vector, name);
    if (!keepNulls)
        xRemoveNullObjects(vector);
    return xTakeLoadedObjects(serializer, vector) && bRead;
}
