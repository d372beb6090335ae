// The component's registration, stored form and look-ups through its owner.
#include "Common/Game/Objects/xGoComponent.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializationChangeInfo.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Game/Objects/xGoSettingsRef.h"

// Gives components their shared base behaviour: a name, links to game, scene and owner, and
// loading that still accepts older data. The links arrive through _SetLinks, and the look-ups and
// callback registration then go straight to the owner. Until an owner is linked, look-ups answer
// with an empty list or null and registration does nothing.
xREGISTER_CLASS(xCGoComponent);

void xCGoComponent::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Component"_xs).Version(1, 3).Icon(xIcons::Component);
}

// The two helper bases are built afresh, since a copied list node would carry the source's
// neighbours while the list itself knows nothing of the copy.
xCGoComponent::xCGoComponent(xCGoComponent const& other)
    : xIGameAtom(other)
    , xIGoPtrOwner()
    , xCTTinyNode<xCGoComponent>()
    , m_sName(other.m_sName)
    , m_pGame(other.m_pGame)
    , m_pScene(other.m_pScene)
    , m_pOwner(other.m_pOwner)
{
}

bool xCGoComponent::Serialize(xISerializer& serializer)
{
    if (!xIGameAtom::Serialize(serializer))
        return false;
    if (serializer.IsSaving())
        return true;
    xUInt16 const uMinor = serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (uMinor != 1 && uMinor != 2)
        return true;
    // The read only moves the stream past the embedded reference, so that a derived class finds
    // its own fields at the right place.
    xCGoSettingsRef oDropped(*this);
    return serializer.Serialize(static_cast<xISerializable&>(oDropped), nullptr);
}

bool xCGoComponent::OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info)
{
    if (xIGameAtom::OnLoadingChangedClassHierarchy(info))
        return true;
    // Accepts a record naming xISerializable by renaming it to the present base and counting one
    // more skip. Any other name is left untouched and reported as unhandled.
    if (!(info.m_rsRecordedName == "xISerializable"_xs))
        return false;
    info.m_rsRecordedName = "xIGameAtom"_xs;
    ++info.m_riSkipCount;
    return true;
}

void xCGoComponent::BuildShortName(xCTString<char>& name) const
{
    if (!m_sName.IsEmpty())
    {
        name = m_sName;
        return;
    }
    xIMetaClass const* const pMeta = GetMetaClass();
    name = pMeta ? pMeta->GetLabel() : xCTStr<char>();
}

xCTBuffer<xCGameObject* const> xCGoComponent::GetSelectableGoList(xCTStr<char> const& context) const
{
    return m_pOwner ? m_pOwner->GetSelectableGoList(context) : xCTBuffer<xCGameObject* const>();
}

xCGameObject* xCGoComponent::ResolveGo(xCTStr<char> const& name, xCTStr<char> const& context) const
{
    return m_pOwner ? m_pOwner->ResolveGo(name, context) : nullptr;
}

void xCGoComponent::GetAvaliableContexts(xIGoPtrOwnerContextLister& lister) const
{
    if (m_pOwner)
        m_pOwner->GetAvaliableContexts(lister);
}

void xCGoComponent::DebugDraw(xCImRenderer const&, xCDebugDrawInfo const&) const {}

void xCGoComponent::OffsetEnginePos(xCVec3) {}

void xCGoComponent::_SetLinks(xIGame* game, xCGameScene* scene, xCGameObject* owner)
{
    m_pGame = game;
    m_pScene = scene;
    m_pOwner = owner;
}

void xCGoComponent::_RegisterGoTransformChangedCallbacks(void (xCGoComponent::*onInit)(unsigned int),
                                                         void (xCGoComponent::*onCur)(unsigned int), bool add)
{
    // Removal goes to the owner linked at that moment, so it has to happen before _SetLinks
    // changes the owner.
    if (!m_pOwner)
        return;
    m_pOwner->RegisterTransformChangedCallbacks(xCTCall1<unsigned int>(this, onInit),
                                                xCTCall1<unsigned int>(this, onCur), add);
}
