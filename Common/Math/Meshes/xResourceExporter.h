// The base of resource exporters: classes that write engine data (meshes with
// their transforms and materials) out as resource files for the editor.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Math/Values/xMatrix4.h"

class xSTriangleMesh;

class xIResourceExporter : public xISerializable
{
    xMETA_ABSTRACT_CLASS(xIResourceExporter, xISerializable, 0x01E66808);

public:
    // One node handed to an exporter; the mesh belongs to the node's user.
    struct xSExportNode
    {
        xCTString<char> m_sName;
        xSTriangleMesh* m_pTriangleMesh = nullptr;
        xCMatrix4 m_mTransform;
        xCTString<char> m_sMaterialName;
        xCTString<char> m_sTextureName;
        bool m_bFlag = false;
    };
};
