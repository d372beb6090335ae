// What a 3-D object inserts its draw primitives into: the scene-graph
// parser of a view layer, or any other collector. The handler also gives
// the light configuration and the error material the primitives carry.
#pragma once

class xCDrawPrimitive;
class xCMaterial;
class xCRenderLightConfig;

class xIDrawPrimitiveHandler
{
public:
    virtual ~xIDrawPrimitiveHandler() = default;

    // Whether a pass took the primitive.
    bool InsertPrimitive(xCDrawPrimitive const& primitive) { return _InsertPrimitive(primitive); }

    virtual bool _InsertPrimitive(xCDrawPrimitive const& primitive) = 0;
    // The lights the primitives are lit from; never null.
    virtual xCRenderLightConfig const* GetLightConfig() const = 0;
    // Drawn in place of a material whose variant failed; may be null.
    virtual xCMaterial* GetErrorMaterial() const = 0;
};
