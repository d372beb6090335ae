// The built-in shader graph nodes: six operation bases that make the common
// plug shapes, and the nodes of one table, each writing one small piece of
// shader code from its plug names.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Render/Graphs/x2dShaderGraphNode.h"

// One operation base: its inputs and outputs, each "name:type" separated by
// commas; the types are "float", "float2", "float3", "float4", "sampler2D".
struct xSShaderGraphNodeShape
{
    // Split at each comma, then at the first colon, with nothing trimmed: a space after a comma
    // would become part of the plug's name. "A:float,B:float" makes A at place 0 and B at place 1,
    // and an empty string makes no plug. A type outside the five is logged and gets no plug, yet
    // its name still counts when arguments are looked up, so the places after it would no longer
    // match the node's plugs.
    char const* m_szInputs;
    // Same syntax as the inputs, but the places are counted from 0 again in the output list.
    // Argument lookup searches the inputs first, so an output that shares its name with an input,
    // the base's included, could not be reached from a format while that input exists. Keep names
    // distinct across both lists.
    char const* m_szOutputs;
};

// One built-in node: the plugs it adds after its base's, and the printf-style
// format of its body, each "%s" filled with the current name of the plug that
// the argument names (a constructed plug name; arguments are separated by
// commas).
struct xSShaderGraphNodeRow
{
    // Made from the class token by the table's expansion in the source file, so the text follows a
    // renamed class by itself.
    char const* m_szClassName;
    // Holds only the node's own plugs. The base constructor runs first, so the base's plugs take
    // the lower places, and WriteBody walks the base shape before this one to count the same way.
    // For xCShaderGraphNodeFloatClamp, A from the base is input 0, inMin is 1 and inMax is 2,
    // while R is output 0. A node made directly on xI2dShaderGraphNode counts with an empty base
    // shape, so its own first plug is at place 0.
    xSShaderGraphNodeShape m_oShape;
    // Never passed to printf: WriteBody looks for "%s" from left to right and copies all other
    // text unchanged, so no other specifier works. An empty format selects another path: Generate
    // writes a three-parameter macro and GenerateInner writes nothing, which fits only a node with
    // two inputs and one output, as xCShaderGraphNodeMultiplyColor has. The two depth formats
    // share their constants and should change together: a depth of 1 gives -1000 / -0.2 = 5000,
    // and 0 gives -1000 / -5000.1, about 0.2.
    char const* m_szFormat;
    // One name per "%s", in the order of the format; a name may repeat, as center does in the
    // rotate node's fifteen. "R,A,inMin,inMax" with "%s = clamp(%s, %s, %s);" writes "R = clamp(A,
    // inMin, inMax);", and if a loaded node calls its first input "speed", A becomes speed. The
    // counts are not checked: a list that is too short fills the remaining places with empty text,
    // and surplus names are ignored. Use the constructed names from the shapes here, without
    // spaces around the commas.
    char const* m_szArguments;
};

// The operation bases: class, id, inputs, outputs.
#define xSHADER_GRAPH_NODE_BASES(X)                                                                                    \
    X(xCShaderGraphNodeFloatOp, 0x0000179F, "A:float", "R:float")                                                      \
    X(xCShaderGraphNodeFloatOp2, 0x000017A1, "A:float,B:float", "R:float")                                             \
    X(xCShaderGraphNodeFloat2Op, 0x000017A2, "A:float2", "R:float2")                                                   \
    X(xCShaderGraphNodeFloat2Op2, 0x000017A3, "A:float2,B:float2", "R:float2")                                         \
    X(xCShaderGraphNodeColorOp, 0x000017A4, "A:float4", "R:float4")                                                    \
    X(xCShaderGraphNodeColorOp2, 0x000017A5, "A:float4,B:float4", "R:float4")

// The nodes: class, id, base, own inputs, own outputs, format, arguments.
// Literals are written as floats ("2.0", "5000.0") and pow takes a vector
// exponent, so that every format reads the same values.
#define xSHADER_GRAPH_NODE_TABLE(X)                                                                                    \
    X(xCShaderGraphNodeFloatConstant, 0x000016C6, xCShaderGraphNodeFloatOp, "", "", "%s = %s;", "R,A")                 \
    X(xCShaderGraphNodeFloatClamp, 0x000016C8, xCShaderGraphNodeFloatOp, "inMin:float,inMax:float", "",                \
      "%s = clamp(%s, %s, %s);\n", "R,A,inMin,inMax")                                                                  \
    X(xCShaderGraphNodeFloatZBuff, 0x000016C9, xCShaderGraphNodeFloatOp, "", "",                                       \
      "%s = (-2.0*5000.0*0.1 / (%s * (5000.0-0.1) - (5000.0+0.1)));\n", "R,A")                                         \
    X(xCShaderGraphNodeSinFloat, 0x000016E7, xCShaderGraphNodeFloatOp, "inFreq:float,inMin:float,inMax:float", "",     \
      "%s = %s + (%s-%s) * sin(%s * %s);\n", "R,inMin,inMax,inMin,A,inFreq")                                           \
    X(xCShaderGraphNodeIfFloatLower, 0x05137C82, xCShaderGraphNodeFloatOp,                                             \
      "inTestVal:float,inIfLower:float,inIfUpper:float", "", "%s = (%s < %s) ? %s : %s;\n",                            \
      "R,A,inTestVal,inIfLower,inIfUpper")                                                                             \
    X(xCShaderGraphNodeMultiplyFloat, 0x000016E8, xCShaderGraphNodeFloatOp2, "", "", "%s = %s * %s;\n", "R,A,B")       \
    X(xCShaderGraphNodeAddFloat, 0x000016EE, xCShaderGraphNodeFloatOp2, "", "", "%s = %s + %s;\n", "R,A,B")            \
    X(xCShaderGraphNodeSubFloat, 0x000016F0, xCShaderGraphNodeFloatOp2, "", "", "%s = %s - %s;\n", "R,A,B")            \
    X(xCShaderGraphNodeMultiplyFloat2, 0x000016E9, xCShaderGraphNodeFloat2Op2, "", "", "%s = %s * %s;\n", "R,A,B")     \
    X(xCShaderGraphNodeAddFloat2, 0x000016ED, xCShaderGraphNodeFloat2Op2, "", "", "%s = %s + %s;\n", "R,A,B")          \
    X(xCShaderGraphNodeRotateFloat2, 0x000016EA, xCShaderGraphNodeFloat2Op, "angle:float,center:float2", "",           \
      "%s = float2(%s.x + cos(%s) * (%s.x-%s.x) - sin(%s) * (%s.y-%s.y) , "                                            \
      "%s.y + sin(%s) * (%s.x-%s.x) + cos(%s) * (%s.y-%s.y));\n",                                                      \
      "R,center,angle,A,center,angle,A,center,center,angle,A,center,angle,A,center")                                   \
    X(xCShaderGraphNodeZoomFloat2, 0x000016EC, xCShaderGraphNodeFloat2Op, "factor:float,center:float2", "",            \
      "%s = float2(%s.x + (%s.x-%s.x) * %s, %s.y + (%s.y-%s.y) * %s);\n",                                              \
      "R,center,A,center,factor,center,A,center,factor")                                                               \
    X(xCShaderGraphNodeContrast, 0x000016CB, xCShaderGraphNodeColorOp, "inPower:float", "",                            \
      "%s = pow(%s, float4(%s, %s, %s, %s));\n", "R,A,inPower,inPower,inPower,inPower")                                \
    X(xCShaderGraphNodeBlackWhite, 0x000016CD, xCShaderGraphNodeColorOp, "inBias:float", "",                           \
      "%s = length(%s.xyz)>(%s) ? float4(1,1,1,1) : float4(0,0,0,1);\n", "R,A,inBias")                                 \
    X(xCShaderGraphNodeMultiplyColor, 0x000016F1, xCShaderGraphNodeColorOp2, "", "", "", "")                           \
    X(xCShaderGraphNodeAddColor, 0x000016F4, xCShaderGraphNodeColorOp2, "amount:float", "", "%s = %s + %s * %s;\n",    \
      "R,A,B,amount")                                                                                                  \
    X(xCShaderGraphNodeMixColor, 0x000016F2, xCShaderGraphNodeColorOp2, "amount:float", "",                            \
      "%s = lerp(%s, %s, %s);\n", "R,A,B,amount")                                                                      \
    X(xCShaderGraphNodeTexPixel, 0x000016D2, xI2dShaderGraphNode, "inTexture:sampler2D,inUVs:float2", "outClr:float4", \
      "%s = tex2D(%s, %s);\n", "outClr,inTexture,inUVs")                                                               \
    X(xCShaderGraphNodeZTexPixel, 0x000016D3, xI2dShaderGraphNode,                                                     \
      "inZBuff:sampler2D,inUVs:float2,inUvOffset:float2", "outClr:float",                                              \
      "%s = (-2.0*5000.0*0.1 / (tex2D(%s, %s + %s).x * (5000.0-0.1) - (5000.0+0.1)));\n",                              \
      "outClr,inZBuff,inUVs,inUvOffset")                                                                               \
    X(xCShaderGraphNodeSphericalUv, 0x051D1571, xI2dShaderGraphNode, "WorldPos:float3,WorldNormal:float3", "R:float2", \
      "float3 u = normalize(viewPos - %s.xyz);float3 n = normalize( %s );\n"                                           \
      "float3 r = reflect( u, n );float m = 2.0 * sqrt( r.x*r.x + r.y*r.y + (r.z+1.0)*(r.z+1.0) );\n"                  \
      "%s.x = r.x/m + 0.5;\n%s.y = r.y/m + 0.5;\n",                                                                    \
      "WorldPos,WorldNormal,R,R")                                                                                      \
    X(xCShaderGraphNodeColor_RGBA, 0x000016E2, xI2dShaderGraphNode, "Clr:float4", "R:float,G:float,B:float,A:float",   \
      "%s = %s.x;\n%s = %s.y;\n%s = %s.z;\n%s = %s.w;\n", "R,Clr,G,Clr,B,Clr,A,Clr")                                   \
    X(xCShaderGraphNodeRGBA_Color, 0x000016E3, xI2dShaderGraphNode, "R:float,G:float,B:float,A:float", "Clr:float4",   \
      "%s = float4(%s, %s, %s, %s);\n", "Clr,R,G,B,A")                                                                 \
    X(xCShaderGraphNodeFloat3_XYZ, 0x000016DF, xI2dShaderGraphNode, "In:float3", "X:float,Y:float,Z:float",            \
      "%s = %s.x;\n%s = %s.y;\n%s = %s.z;\n", "X,In,Y,In,Z,In")                                                        \
    X(xCShaderGraphNodeXYZ_Float3, 0x000016E4, xI2dShaderGraphNode, "X:float,Y:float,Z:float", "Out:float3",           \
      "%s = float3(%s, %s, %s);\n", "Out,X,Y,Z")                                                                       \
    X(xCShaderGraphNodeFloat2_XY, 0x000016E0, xI2dShaderGraphNode, "In:float2", "X:float,Y:float",                     \
      "%s = %s.x;\n%s = %s.y;\n", "X,In,Y,In")                                                                         \
    X(xCShaderGraphNodeXY_Float2, 0x000016E5, xI2dShaderGraphNode, "X:float,Y:float", "Out:float2",                    \
      "%s = float2(%s, %s);\n", "Out,X,Y")

// Adds the plugs of the shape, inputs then outputs, after those the node has.
void _xAddShaderGraphNodePlugs(xI2dGraphNode& node, xSShaderGraphNodeShape const& shape);

// Makes one base class per row. Its constructor adds the shape's plugs before the constructor of a
// derived node adds its own, which is what fixes the places that argument lookup relies on. The
// shape must stay a public static member named c_oShape: the source file detects it by that name,
// and without it the base would be taken to have no plugs, so A or R in an argument list would be
// written literally even after a rename.
#define _xSHADER_GRAPH_NODE_BASE_CLASS(xClass, u32Id, szInputs, szOutputs)                                             \
    class xClass : public xI2dShaderGraphNode                                                                          \
    {                                                                                                                  \
        xMETA_CLASS(xClass, xI2dShaderGraphNode, u32Id);                                                               \
                                                                                                                       \
    public:                                                                                                            \
        static constexpr xSShaderGraphNodeShape c_oShape = {szInputs, szOutputs};                                      \
        xClass() { _xAddShaderGraphNodePlugs(*this, c_oShape); }                                                       \
    };
// Expanded before the node table because the node classes derive from these and need them
// complete. No semicolon follows, since each expansion ends with its own. The source file expands
// the same list again to register each class, so a new row yields both the class and its
// registration; a change to the columns must be made in both macros that take them.
xSHADER_GRAPH_NODE_BASES(_xSHADER_GRAPH_NODE_BASE_CLASS)
#undef _xSHADER_GRAPH_NODE_BASE_CLASS

#define _xSHADER_GRAPH_NODE_CLASS(xClass, u32Id, xBase, szInputs, szOutputs, szFormat, szArguments)                    \
    class xClass : public xBase                                                                                        \
    {                                                                                                                  \
        xMETA_CLASS(xClass, xBase, u32Id);                                                                             \
                                                                                                                       \
    public:                                                                                                            \
        static xSShaderGraphNodeRow const c_oRow;                                                                      \
        xClass();                                                                                                      \
        void Generate(xC2dGraphOutput& output) const override;                                                         \
        void GenerateInner(xC2dGraphOutput& output) const override;                                                    \
    };
xSHADER_GRAPH_NODE_TABLE(_xSHADER_GRAPH_NODE_CLASS)
#undef _xSHADER_GRAPH_NODE_CLASS
