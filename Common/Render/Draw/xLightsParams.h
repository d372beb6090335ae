// The lights of one draw: at most four render lights of the layer's
// configuration that reach the draw's world bounds, written into the draw's
// shader variant key (how many, of which kind, which are specular and which
// cast shadows), and, when the draw is drawn, into the light uniforms.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

class xCBox3;
class xCDrawPrimitive;
class xCMaterial;
class xCRenderContext;
class xCRenderLight;
class xCRenderLightConfig;
class xCShaderCompileParam;
class xCShaderParamSet;

class xCLightsParams
{
public:
    static constexpr unsigned c_uMaxLights = 4;
    // The state word: the count in bits 0-28, then three flags.
    static constexpr xUInt32 c_u32CountMask = 0x1FFFFFFFu;
    static constexpr xUInt32 c_u32ShadowsAllowed = 1u << 29;
    static constexpr xUInt32 c_u32Specular = 1u << 30;
    static constexpr xUInt32 c_u32SpotOrDirectional = 1u << 31;
    // The key's lights field beyond the counts 0 to 4.
    static constexpr unsigned c_uTooManyLights = 5;
    static constexpr unsigned c_uNoLights = 6;
    static constexpr unsigned c_uDefaultLights = 7;

    // Every member zero.
    xCLightsParams() = default;
    // Stores the key and the context, clears the slots, keeps the shadows
    // switch and writes the render settings' shadow quality into the key.
    xCLightsParams(xCShaderCompileParam& key, bool shadowsAllowed, xCRenderContext const& context);
    // The same, leaving the slots as they are.
    void Init(xCShaderCompileParam& key, bool shadowsAllowed, xCRenderContext const& context);

    // Selects the draw's lights from the configuration and writes the key's
    // lights field: 0 to 4 lights, 5 more than four reach the draw, 6 the
    // scene has no light, 7 default lights.
    void FindLights(xCRenderLightConfig const& config, xCMaterial const& material, xCDrawPrimitive const& primitive);
    // The same for explicit world bounds.
    void FindLights(xCRenderLightConfig const& config, xCMaterial const& material, xCBox3 const& bounds);
    void SetNoLights();
    void SetDefaultLights();
    // Puts the light into the next slot and writes its kind, its specular
    // flag and its shadow flag into the key; false for a fifth light when
    // the render settings make that fail.
    bool _HandleLightAdd(xCRenderLight const& light, float specular);

    // Fills the set's light uniforms from the chosen lights (adding them to
    // the set when it lacks them) and answers how many lights it wrote;
    // nothing without 1 to 4 lights.
    unsigned ComputeParams(xCShaderParamSet& set, xCMaterial const& material) const;

    // State words first, then the slots' lights by address: -1, 0 or 1.
    static int CompareForBatchSort(xCLightsParams const& a, xCLightsParams const& b);

    // The number of lights in the slots, or the code 6 or 7 after those selections.
    unsigned GetLightCount() const { return m_u32State & c_u32CountMask; }
    xUInt32 GetState() const { return m_u32State; }
    bool AreShadowsAllowed() const { return (m_u32State & c_u32ShadowsAllowed) != 0; }
    xCRenderLight const* GetLight(unsigned slot) const { return slot < c_uMaxLights ? m_apLights[slot] : nullptr; }
    xCShaderCompileParam* GetKey() const { return m_pKey; }
    // The key is written while a variant is selected only; it lives on the selector's stack.
    void DetachKey() { m_pKey = nullptr; }
    xCRenderContext const* GetContext() const { return m_pContext; }

private:
    void _SetLightsField(unsigned code);
    void _SetCode(unsigned code);

    xCShaderCompileParam* m_pKey = nullptr;
    xCRenderContext const* m_pContext = nullptr;
    xCRenderLight const* m_apLights[c_uMaxLights] = {nullptr, nullptr, nullptr, nullptr};
    xUInt32 m_u32State = 0;
};
