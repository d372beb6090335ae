// A render layer: one step of a render pipeline, with its name, its pipeline,
// its size ratio to the view and the output flag that makes the pipeline
// render it even when no other layer reads it. The node links the layer into
// its pipeline's render order.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Containers/xNodeList.h"
#include "Common/Kernel/Strings/xString.h"

class xCRenderPipeline;
class xIMetaClass;

class xIRenderLayer : public xCTNodeListNode<xIRenderLayer>
{
    xMETA_ABSTRACT_CLASS(xIRenderLayer, xCNullClass, 0x048278CBu);

public:
    xIRenderLayer() = default;
    // A copy takes nothing from its source.
    xIRenderLayer(xIRenderLayer const&) : xIRenderLayer() {}
    xIRenderLayer& operator=(xIRenderLayer const&) = delete;
    // Leaves the render order it is still in.
    virtual ~xIRenderLayer();

    // The meta class registered for the layer's dynamic type, and its id.
    virtual xIMetaClass* GetMetaClass() const;
    virtual xUInt32 GetClassId() const;

    // Lowers the levels of the layers this one reads below its own; the
    // levels are parallel to the pipeline's layers.
    virtual void ComputeOrdering(xCTBuffer<xIRenderLayer* const> const& layers, xCTBuffer<xUInt32> const& levels) const;
    virtual void _SetPipeline(xCRenderPipeline* pipeline) { m_pPipeline = pipeline; }
    virtual void AddedToPipeline() {}
    virtual void RemovingFromToPipeline() {}

    void SetName(xCTStr<char> const& name) { m_sName = name; }
    xCTString<char> const& GetName() const { return m_sName; }
    xCRenderPipeline* GetPipeline() const { return m_pPipeline; }

    bool IsOutput() const { return m_bOutput; }
    void SetOutput(bool output) { m_bOutput = output; }

    // When positive, the layer's target follows the view's size times this.
    float GetSizeRatio() const { return m_fSizeRatio; }
    void SetSizeRatio(float ratio) { m_fSizeRatio = ratio; }
    bool GetRoundUp() const { return m_bRoundUp; }
    void SetRoundUp(bool roundUp) { m_bRoundUp = roundUp; }

    void* GetUserData() const { return m_pUserData; }
    void SetUserData(void* userData) { m_pUserData = userData; }

private:
    float m_fSizeRatio = 0.0f;
    bool m_bRoundUp = false;
    bool m_bOutput = false;
    xCRenderPipeline* m_pPipeline = nullptr;
    void* m_pUserData = nullptr;
    xCTString<char> m_sName;
};
