// The 3-D icon component: one textured particle that never ages, on a
// hidden node of its own, as a marker its owner places and shows.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Game/Objects/xGoComponent.h"
#include "Common/Math/Values/xVec3.h"

class xCBasic3dGraphNode;
class xCColor;
class xCPartHolder3dObject;
class xCTexture;

class xCGoCpt3dIcon : public xCGoComponent
{
    xMETA_CLASS(xCGoCpt3dIcon, xCGoComponent, 0x008E4EE1);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCGoCpt3dIcon() = default;
    xCGoCpt3dIcon(xCGoCpt3dIcon const& other);
    xCGoCpt3dIcon& operator=(xCGoCpt3dIcon const&) = delete;
    ~xCGoCpt3dIcon() override;

    void OnGameRegister() override;
    void OnGameUnregister() override;

    xCResourceRef const& UIGetTextureRef() const { return m_rrTexture; }
    void UISetTextureRef(xCResourceRef const& reference) { m_rrTexture = reference; }
    xCVec3 const& GetPosOffset() const { return m_v3PosOffset; }
    void SetPosOffset(xCVec3 const& offset) { m_v3PosOffset = offset; }

    void SetTranslation(xCVec3 const& translation);
    void SetColor(xCColor const& color);
    void SetVisible(bool visible);

    xCPartHolder3dObject* GetHolder() const { return m_pHolder; }
    xCBasic3dGraphNode* GetNode() const { return m_pNode; }

private:
    void _Destroy();

    xCTResourceRef<xCTexture> m_rrTexture;
    xCVec3 m_v3PosOffset{0.0f, 0.0f, 0.0f};
    xCBasic3dGraphNode* m_pNode = nullptr;
    // Owned by the node once attached.
    xCPartHolder3dObject* m_pHolder = nullptr;
    unsigned m_uParticle = 0;
};
