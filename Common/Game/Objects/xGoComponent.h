// A game-object component: one capability (a geometry, a light, a script, a
// physics body...) attached to a game object. The object drives the
// component's life cycle, updates it when it is updatable and resolves its
// object references for it. The update link chains the object's updatable
// components.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xGameAtom.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Containers/xTinyNode.h"
#include "Common/Kernel/Strings/xString.h"

class xCDebugDrawInfo;
class xCGameObject;
class xCGameScene;
class xCImRenderer;
class xCMetaClass;
class xCUIMenuEvent;
class xCVec3;
class xIGame;

class xCGoComponent : public xIGameAtom, public xIGoPtrOwner, public xCTTinyNode<xCGoComponent>
{
    xMETA_CLASS(xCGoComponent, xIGameAtom, 0x003AAD34u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCGoComponent() = default;
    // A copy has the source's name and links but is in none of the owner's
    // lists, and is neither registered nor started.
    xCGoComponent(xCGoComponent const& other);
    xCGoComponent& operator=(xCGoComponent const&) = delete;

    // Data of minor versions 1 and 2 embeds a settings reference, read and dropped.
    bool Serialize(xISerializer& serializer) override;
    bool OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info) override;
    // The name, or the class's label when it has none.
    void BuildShortName(xCTString<char>& name) const override;
    bool IsGameUpdatable() const override { return false; }

    // Object-reference look-ups: the owner object's.
    xCTBuffer<xCGameObject* const> GetSelectableGoList(xCTStr<char> const& context) const override;
    xCGameObject* ResolveGo(xCTStr<char> const& name, xCTStr<char> const& context) const override;
    void GetAvaliableContexts(xIGoPtrOwnerContextLister& lister) const override;
    // Called by the owner's DebugDraw and Draw3dAdapter; draws nothing.
    virtual void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const;
    // Called by the owner after it moved itself; does nothing.
    virtual void OffsetEnginePos(xCVec3 offset);

    xCTString<char> const& GetName() const { return m_sName; }
    void _SetName(xCTStr<char> const& name) { m_sName = name; }
    xIGame* GetGame() const { return m_pGame; }
    xCGameScene* GetScene() const { return m_pScene; }
    xCGameObject* GetOwner() const { return m_pOwner; }
    void _SetLinks(xIGame* game, xCGameScene* scene, xCGameObject* owner);
    // The next component of the owner's updatable list.
    xCGoComponent* GetNextUpdatable() const { return _FromUpdateNode(xCTTinyNode<xCGoComponent>::m_pNext); }
    static xCGoComponent* _FromUpdateNode(xCTinyNodeBase* node) { return xCTTinyNode<xCGoComponent>::_FromNode(node); }
    static xCTinyNodeBase& _ToUpdateNode(xCGoComponent& component) { return xCTTinyNode<xCGoComponent>::_ToNode(component); }
    bool IsInUpdatableList() const { return xCTTinyNode<xCGoComponent>::IsInList(); }

    // Binds the two members to this component and adds them to, or removes
    // them from, the owner's transform callbacks.
    void _RegisterGoTransformChangedCallbacks(void (xCGoComponent::*onInit)(unsigned int),
                                              void (xCGoComponent::*onCur)(unsigned int), bool add);

    void Ui_CopyToClipboard(xCUIMenuEvent&) {}

private:
    xCTString<char> m_sName;
    xIGame* m_pGame = nullptr;
    xCGameScene* m_pScene = nullptr;
    xCGameObject* m_pOwner = nullptr;
};
