// A draw-primitive handler for tests: keeps a copy of every primitive it is
// given, with no lights and no error material.
#pragma once

#include "Common/Render/Draw/xDrawPrimitive.h"
#include "Common/Render/Draw/xDrawPrimitiveHandler.h"

#include <vector>

class xCRecordingPrimitiveHandler : public xIDrawPrimitiveHandler
{
public:
    bool _InsertPrimitive(xCDrawPrimitive const& primitive) override
    {
        m_vPrimitives.push_back(primitive);
        return true;
    }
    xCRenderLightConfig const* GetLightConfig() const override { return nullptr; }
    xCMaterial* GetErrorMaterial() const override { return nullptr; }

    std::vector<xCDrawPrimitive> m_vPrimitives;
};
