// A placed 3-D poly-line for trying the line's editor adapters.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xPosRotGo.h"
#include "Common/Math/PolyLines/xLine3d.h"

class xCLine3dTestGo : public xCPosRotGo
{
    xMETA_CLASS(xCLine3dTestGo, xCPosRotGo, 0x000003B8u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // The line starts as a circle of 10 points of radius 1.
    xCLine3dTestGo();
    xCLine3dTestGo(xCLine3dTestGo const&) = delete;
    xCLine3dTestGo& operator=(xCLine3dTestGo const&) = delete;

    bool Serialize(xISerializer& serializer) override;

    xCLine3d m_oWorldLine;
};
