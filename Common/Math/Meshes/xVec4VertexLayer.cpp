// The 4-D vector layer: class facts and serialised form.
#include "Common/Math/Meshes/xVec4VertexLayer.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Math/Meshes/xMeshVectorForm.h"

// Registers the 4-D vertex layer and stores its name followed by its vectors.
xREGISTER_CLASS(xCVec4VertexLayer);

bool xCVec4VertexLayer::Serialize(xISerializer& serializer)
{
    // No format byte precedes the vectors, so loading needs no check of the class version.
    return xIVertexLayer::Serialize(serializer) &&
           xSerializeVectorWith(serializer, m_vData,
                                [](xISerializer& s, xCVec4& v, char const*) { return xSerializeMeshValue(s, v); });
}
