// The options of one immediate-mode drawing: texture, face culling, depth,
// blending, alpha test, outline, colour, line width and the transform applied
// to the primitive.
#pragma once

#include "Common/Basis/Resources/xResource.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Values/xMatrix4.h"

class xCTexture;

class xCImDrawOpt
{
public:
    enum ECullMode
    {
        eCullNone = 0,
        eCullFront = 1,
        eCullBack = 2
    };

    static const xCImDrawOpt DefaultValues;

    xCImDrawOpt() = default;
    explicit xCImDrawOpt(xCColor const& color) : m_oColor(color) {}
    xCImDrawOpt(xCImDrawOpt const& other) { *this = other; }
    xCImDrawOpt(xCImDrawOpt const& other, xCColor const& color) : xCImDrawOpt(other) { m_oColor = color; }

    xCImDrawOpt& operator=(xCImDrawOpt const& other)
    {
        SetTexture(other.m_pTexture);
        m_iCullMode = other.m_iCullMode;
        m_bDepthWrite = other.m_bDepthWrite;
        m_bDepthTest = other.m_bDepthTest;
        m_bBlend = other.m_bBlend;
        m_bAlphaTest = other.m_bAlphaTest;
        m_bWireframe = other.m_bWireframe;
        m_bAdditive = other.m_bAdditive;
        m_oColor = other.m_oColor;
        m_fLineWidth = other.m_fLineWidth;
        m_m4Transform = other.m_m4Transform;
        return *this;
    }

    // Held as a handle of the resource base, so this header needs no texture class.
    void SetTexture(xCTResourcePtr<xCTexture> const& texture)
    {
        m_pTexture.GrabBaseHandle() = reinterpret_cast<xCTResourcePtr<xIResource> const&>(texture);
    }

    xCTResourcePtr<xCTexture> m_pTexture;
    int m_iCullMode = eCullNone;
    bool m_bDepthWrite = true;
    // Less or equal.
    bool m_bDepthTest = true;
    // Source alpha, one minus source alpha.
    bool m_bBlend = false;
    // Transparent texels are discarded.
    bool m_bAlphaTest = false;
    // Shapes as outlines.
    bool m_bWireframe = true;
    // Source alpha, one; wins over m_bBlend.
    bool m_bAdditive = false;
    xCColor m_oColor = xColors::White;
    // In pixels.
    float m_fLineWidth = 1.0f;
    xCMatrix4 m_m4Transform;
};

inline const xCImDrawOpt xCImDrawOpt::DefaultValues{};
