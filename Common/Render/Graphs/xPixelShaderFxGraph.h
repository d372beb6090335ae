// The graph of a material's pixel shader: its inputs are what the shader
// receives (vertex values, matrices, material parameters, textures), its
// outputs the surface values the template's code uses. A shader source file
// ("*.px.xt") holds one under the object name "ShaderGraph"; Generate fills
// the template of the output's format with the graph's code.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Render/Graphs/x2dGraph.h"

class xCShaderParamSet;

class xCPixelShaderFxGraph : public xC2dGraph
{
    xMETA_CLASS(xCPixelShaderFxGraph, xC2dGraph, 0x000016C5);

public:
    // The minor version every saved graph records as its generator version.
    static constexpr xUInt16 c_uCurrentMinor = 4;

    static void StaticConstructor(xCMetaClass& meta);

    xCPixelShaderFxGraph() = default;

    // The graph, the generator version from minor 1 on (saved as the current
    // minor), the reserved list from minor 4 on.
    bool Serialize(xISerializer& serializer) override;
    // The template "_px_generate_template<format>" of archive "shaders",
    // filled with the graph's code and declarations; an empty text when the
    // template is missing or the graph writes nothing (a cycle).
    void Generate(xC2dGraphOutput& output) const override;
    void OnPlugOrderModified() override { _FixOutputOrder(); }

    // A new output (input) plug of class T named name, or null, with a
    // message, when one of that name exists.
    template <class T>
    T* _Ui_AddOutput(xCTStr<char> const& name);
    template <class T>
    T* _Ui_AddInput(xCTStr<char> const& name);
    // The nine canonical outputs first, in their order; the others after.
    void _FixOutputOrder();

    void UiAddDiffuseColorOutput();
    void UiAddNormalColorOutput();
    void UiAddEmissiveColorOutput();
    void UiAddSpecColorOutput();
    void UiAddSpecExponentOutput();
    void UiAddAlphaOutput();
    void UiAddMrt2Output();
    void UiAddMrt3Output();
    void UiAddMrt4Output();
    void UiAddGlobalMatInput();
    void UiAddLocalPosInput();
    void UiAddUvInput();
    void UiAddUv2Input();
    void UiBlind0Input();
    void UiAddWorldPosInput();
    void UiAddNormalInput();
    void UiAddTangentInput();
    void UiAddVxColorInput();
    void UiAddScreenSizeInput();
    void UiAddInvViewProjInput();
    void UiAddViewProjInput();

    // An input per parameter of the set (an existing one of its name, else a
    // new one of the parameter class's plug class), each given the comment.
    void AddInputPlugsFromParamSet(xCShaderParamSet const& params, xCTStr<char> const& comment);
    // Clears the nodes and loads the object "ShaderGraph" of the text file;
    // false, without nodes, when the file does not open or does not load.
    bool LoadFromFile(xCTStr<char> const& path);
    // Saves the graph as the object "ShaderGraph" of a text file.
    bool SaveToFile(xCTStr<char> const& path);

    // The recorded version, the current minor when none was.
    unsigned GetGeneratorVersion() const;
    bool IsTangentInputConnected() const;
    bool IsBinormalInputConnected() const;
    bool IsVertexColorInputConnected() const;

    // 0 when the file recorded none.
    xUInt16 m_uGeneratorVersion = 0;
    // Loaded and saved unchanged.
    xCTVector<unsigned int> m_vuReserved;

private:
    // A new plug of the list named name, or null when one of that name is
    // there (shown and logged).
    xI2dGraphPlug* _Ui_AddPlug(bool input, xCTStr<char> const& name, xI2dGraphPlug* (*create)());
    // A canonical output with its default (red, or 1 for the floats), then
    // the canonical order again.
    void _AddColorOutput(char const* name);
    void _AddFloatOutput(char const* name);
    bool _IsInputConnected(char const* name) const;
};

template <class T>
T* xCPixelShaderFxGraph::_Ui_AddOutput(xCTStr<char> const& name)
{
    return static_cast<T*>(_Ui_AddPlug(false, name, [] { return static_cast<xI2dGraphPlug*>(new T()); }));
}

template <class T>
T* xCPixelShaderFxGraph::_Ui_AddInput(xCTStr<char> const& name)
{
    return static_cast<T*>(_Ui_AddPlug(true, name, [] { return static_cast<xI2dGraphPlug*>(new T()); }));
}
