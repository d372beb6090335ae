// The typed plugs of graph nodes: six value plugs (float, float2, float3,
// colour as float4, matrix, bool) and two texture plugs without a value.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/Math/Values/xVec3.h"
#include "Common/Render/Graphs/x2dGraphPlug.h"

// Declares the concrete plugs that nodes are built from, all with the same set of overrides, which
// this macro writes into each class. The value plugs get their stored default and its Serialize
// from xCT2dGraphPlug, while the texture plugs derive straight from xI2dGraphPlug. The macro
// leaves the class in its public section, so constructors written after it are public, and its
// last declaration has no semicolon because the line using it supplies one.
#define _x2dGRAPH_PLUG_BODY(xClass)                                                                                  \
public:                                                                                                                \
    static void StaticConstructor(xCMetaClass& meta);                                                                  \
    xCTStr<char> GetTypeName() const override;                                                                         \
    xCTString<char> GetDefaultValueAsString() const override;                                                          \
    xCColor GetColor() const override

class xC2dGraphPlugFloat : public xCT2dGraphPlug<float>
{
    // The meta parent is xI2dGraphPlug, not the direct C++ base: xCT2dGraphPlug declares no meta
    // class and is skipped in the chain.
    xMETA_CLASS(xC2dGraphPlugFloat, xI2dGraphPlug, 0x000016A3);
    _x2dGRAPH_PLUG_BODY(xC2dGraphPlugFloat);
};

class xC2dGraphPlugFloat2 : public xCT2dGraphPlug<xCVec2>
{
    xMETA_CLASS(xC2dGraphPlugFloat2, xI2dGraphPlug, 0x000016A4);
    _x2dGRAPH_PLUG_BODY(xC2dGraphPlugFloat2);
};

class xC2dGraphPlugFloat3 : public xCT2dGraphPlug<xCVec3>
{
    xMETA_CLASS(xC2dGraphPlugFloat3, xI2dGraphPlug, 0x000016A5);
    _x2dGRAPH_PLUG_BODY(xC2dGraphPlugFloat3);
};

class xC2dGraphPlugColor : public xCT2dGraphPlug<xCColor>
{
    xMETA_CLASS(xC2dGraphPlugColor, xI2dGraphPlug, 0x000016A0);
    _x2dGRAPH_PLUG_BODY(xC2dGraphPlugColor);

    // Runs after the member's own initializer and so replaces it; loading a stored plug then
    // overwrites the white.
    xC2dGraphPlugColor() { m_tDefaultValue = xColors::White; }
};

class xC2dGraphPlugMatrix4 : public xCT2dGraphPlug<xCMatrix4>
{
    xMETA_CLASS(xC2dGraphPlugMatrix4, xI2dGraphPlug, 0x0C8ED7B8);
    _x2dGRAPH_PLUG_BODY(xC2dGraphPlugMatrix4);

    // With the identity, an unconnected matrix input leaves what it multiplies unchanged.
    xC2dGraphPlugMatrix4() { m_tDefaultValue = xCMatrix4::Identity; }
};

// The template's initializer makes the default false.
class xC2dGraphPlugBool : public xCT2dGraphPlug<bool>
{
    xMETA_CLASS(xC2dGraphPlugBool, xI2dGraphPlug, 0x0000169F);
    _x2dGRAPH_PLUG_BODY(xC2dGraphPlugBool);
};

// Without a stored default, such a plug saves just the base fields.
class xCShaderGraphPlugTexture : public xI2dGraphPlug
{
    xMETA_CLASS(xCShaderGraphPlugTexture, xI2dGraphPlug, 0x000016A2);
    _x2dGRAPH_PLUG_BODY(xCShaderGraphPlugTexture);
};

class xCShaderGraphPlugCubeMapTexture : public xI2dGraphPlug
{
    xMETA_CLASS(xCShaderGraphPlugCubeMapTexture, xI2dGraphPlug, 0x0CB8FCD3);
    _x2dGRAPH_PLUG_BODY(xCShaderGraphPlugCubeMapTexture);
};

#undef _x2dGRAPH_PLUG_BODY
