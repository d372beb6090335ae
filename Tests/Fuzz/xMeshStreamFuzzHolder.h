// The main object of the mesh fuzz target's binary files, shared with the
// seed generator: it embeds one mesh.
#pragma once

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Math/Meshes/xTriangleMesh.h"

class xCMeshFuzzHolder : public xISerializable
{
    xMETA_CLASS(xCMeshFuzzHolder, xISerializable, 0x7E5700F1);

public:
    bool Serialize(xISerializer& serializer) override
    {
        return xISerializable::Serialize(serializer) && m_oMesh.Serialize(serializer);
    }
    xSTriangleMesh m_oMesh;
};

xREGISTER_CLASS(xCMeshFuzzHolder);
