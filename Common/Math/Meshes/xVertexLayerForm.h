// The stored form shared by the 2-D and 3-D vector layers: before the
// layer's minor version 1 a plain vector; then a format byte, followed by
// the plain vector or, for the 16-bit linear format, a count and the
// auto-calibrated quantised block.
#pragma once

#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Math/Meshes/xMeshVectorForm.h"

template <class TQuantizer, class TVec, class TFormat>
bool _xSerializeLinearQuantizableLayer(xISerializer& serializer, xUInt32 classId, xCTVector<TVec>& data,
                                       TFormat& format, TFormat linear16)
{
    auto const fnElement = [](xISerializer& s, TVec& v, char const*) { return xSerializeMeshValue(s, v); };
    if (!serializer.IsSaving() && serializer.GetLoadedClassInfo(classId).GetMinorVersion() == 0)
        return xSerializeVectorWith(serializer, data, fnElement);
    unsigned char uFormat = static_cast<unsigned char>(format);
    if (!serializer.Serialize(uFormat, nullptr))
        return false;
    format = TFormat(uFormat);
    if (format != linear16)
        return xSerializeVectorWith(serializer, data, fnElement);
    unsigned int uCount = data.GetCount();
    if (!serializer.Serialize(uCount, nullptr) || uCount > c_uMeshVectorMaxCount)
        return false;
    data.SetLength(uCount, true);
    return TQuantizer::template SerializeQuantizedAutoCalibrated<unsigned short>(
        serializer, xCTBuffer<TVec>(data.GetData(), uCount));
}
