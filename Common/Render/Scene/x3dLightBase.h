// The base of the scene graph's lights: a transformable node (its world
// position is the translation of its world matrix) with a colour, its
// intensities and its shadow settings. While its node is in a graph, a
// light is linked in the render cache's list of its kind, newest first;
// view layers harvest those lists every frame.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/Containers/xNodeList.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Values/xTriBool.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"

class xCMetaClass;
class xIMetaField;
class xIRenderLayer;

class xC3dLightBase : public xCBasic3dGraphNode, public xCTNodeListNode<xC3dLightBase>
{
    xMETA_ABSTRACT_CLASS(xC3dLightBase, xCBasic3dGraphNode, 0x0150D7C2u);

public:
    using xCLightLink = xCTNodeListNode<xC3dLightBase>;

    // The shadow override's seven values, without its flag.
    static constexpr unsigned c_uShadowOverrideValues = 7;

    static void StaticConstructor(xCMetaClass& meta);

    xC3dLightBase() = default;
    // Copies every setting; the copy is in no light list.
    xC3dLightBase(xC3dLightBase const& other) = default;
    ~xC3dLightBase() override;

    // True with an empty force render layer name, else only on the layer of that name.
    bool IsActiveOnLayer(xIRenderLayer const& layer) const;
    // The light flag of the node (bit 3): the light lights out of shadow.
    bool IsLightOutOfShadow() const { return HasFlag(eFlagLightOutOfShadow); }
    // In a render cache's light list.
    bool IsInLightList() const { return xCLightLink::IsInList(); }
    // The next light of the list it is in, null after the last.
    xC3dLightBase* GetNextLight() const { return xCLightLink::GetNext(); }

    xCColor m_cColor = xCColor(1.0f, 1.0f, 1.0f, 1.0f);
    float m_fAmbientIntensity = 0.0f;
    float m_fDiffuseIntensity = 1.0f;
    float m_fSpecularExponent = 1.0f;
    float m_fSpecularIntensity = 1.0f;
    float m_fShadowBiasBase = 1e-5f;
    float m_fShadowBiasBoostRatio = 0.0f;
    // Lit by the deferred lights layer, not by the forward passes.
    bool m_bDeferred = false;
    // Already combined by the owner with the render settings' quality level.
    bool m_bCastsShadow = false;
    xCTriBool m_oShadowFaceCull;
    // Spot lights only: 1 and 2 give their own render-light kinds.
    int m_iSpotMode = 0;
    unsigned m_uShadowMapFactor = 1;
    xCTString<char> m_sForceRenderLayerName;
    bool m_bShadowOverrideActive = false;
    xUInt32 m_au32ShadowOverride[c_uShadowOverrideValues] = {0, 0, 0, 0, 0, 0, 0};

protected:
    // A reflected distance of the omni and spot lights: metres, at least 0.
    static void _DeclareDistance(xIMetaField& field, xCTStr<char> const& label);
    // Links the light first in the list, or unlinks it from its list.
    void _LinkInto(xCTNodeList<xC3dLightBase>& list);
    void _Unlink();
};
