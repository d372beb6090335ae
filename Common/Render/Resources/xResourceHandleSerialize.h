// The stored form of a render resource handle: its resource reference.
#pragma once

#include "Common/Basis/Resources/xLibrary.h"
#include "Common/Basis/Resources/xResource.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Basis/Serialization/xSerializer.h"

// Saving writes the resource's reference (an empty one for a null handle);
// loading requests a non-empty reference from the library with the default
// request, and an empty one leaves the handle as it was.
template <class T>
bool xSerializeResourceHandle(xISerializer& serializer, xCTResourcePtr<T>& handle, xCTLibrary<T>& library,
                              char const* name)
{
    if (serializer.IsSaving())
    {
        xCResourceRef oRef = handle.IsNull() ? xCResourceRef() : handle->ComputeResourceRef();
        return oRef.Serialize(serializer, name);
    }
    xCResourceRef oRef;
    if (!oRef.Serialize(serializer, name))
        return false;
    if (!oRef.IsEmpty())
    {
        xCTResourcePtr<T> pLoaded;
        library._RequestResource(oRef, xCRscRequest::Default, pLoaded.GrabBaseHandle(), nullptr);
        handle = pLoaded;
    }
    return true;
}
