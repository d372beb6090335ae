// A render pass: one group of draws inside a view layer, drawn with one set
// of render states. xIRenderPass is the root of every pass kind.
#pragma once

#include "Common/Kernel/Strings/xString.h"
#include "Common/Render/Draw/xRenderContext.h"
#include "Common/Render/Draw/xRenderStates.h"

class xCDrawPrimitive;
class xCMaterial;
class xCViewRenderLayer;

class xIRenderPass
{
public:
    virtual ~xIRenderPass() = default;
};

class xCRenderPass : public xIRenderPass
{
public:
    xCRenderPass() = default;
    explicit xCRenderPass(xCTStr<char> const& name) : m_sName(name) {}
    xCRenderPass(xCRenderPass const&) = delete;
    xCRenderPass& operator=(xCRenderPass const&) = delete;

    // Whether the pass takes the primitive when offered it; the base takes none.
    virtual bool CanAddObject(xCDrawPrimitive const&) const { return false; }
    // A given override material replaces the primitive's own.
    virtual void AddObject(xCDrawPrimitive const& primitive, xCMaterial const* overrideMaterial) = 0;
    // Whether the pass surely draws nothing this frame; the base cannot tell.
    virtual bool IsEmpty() const { return false; }
    // The base applies the render states.
    virtual void Render();
    virtual void PostRender() {}
    void _Render()
    {
        Render();
        PostRender();
    }

    // The owning layer refreshes it every frame.
    xCRenderContext const& GetContext() const { return m_oContext; }
    xCRenderContext& GrabContext() { return m_oContext; }
    void SetContext(xCRenderContext const& context) { m_oContext = context; }

    void SetName(xCTStr<char> const& name) { m_sName = name; }
    xCTString<char> const& GetName() const { return m_sName; }
    // The render states back to their defaults.
    void Reset() { m_oStates.Reset(); }

    xCRenderStates const& GetStates() const { return m_oStates; }
    xCRenderStates& GrabStates() { return m_oStates; }

    // An exclusive auto pass that receives a primitive ends its offer to
    // the later auto passes.
    bool IsExclusive() const { return m_bExclusive; }
    void SetExclusive(bool exclusive) { m_bExclusive = exclusive; }

    // The view layer the pass belongs to, null until it is added to one.
    xCViewRenderLayer* GetLayer() const { return m_pLayer; }
    void _SetLayer(xCViewRenderLayer* layer) { m_pLayer = layer; }

private:
    xCRenderContext m_oContext;
    xCViewRenderLayer* m_pLayer = nullptr;
    xCRenderStates m_oStates;
    xCTString<char> m_sName;
    bool m_bExclusive = true;
};
