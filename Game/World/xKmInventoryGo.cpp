// The inventory: its class, stored form, the scene's one inventory, the
// items' registry and the saved counts.
#include "Game/World/xKmInventoryGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Scheduling/xScheduler.h"
#include "Common/Render/Text/xFont.h"
#include "Game/World/xKmHudInventoryWnd.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/Props/xKmGameCategory.h"

// Keeps the inventory in step with the running items and turns their counts into a saved state and
// back. On registration the object makes itself known to the scene and creates the three pictogram
// windows; from GameStart on, a scheduled step updates the display. Items register themselves when
// they start, and each gets one entry in three vectors that share an index. Saving copies one
// state per item and loading matches those states by name, so items have to be registered before a
// load can reach them.
xREGISTER_CLASS(xCKmInventoryGo);
xREGISTER_CLASS(xCGoStateKmInventory);

namespace
{
// Goes up with each field that Serialize gains; StaticConstructor declares the same number, so
// stored data can be told apart on loading.
constexpr xUInt16 c_uMinor = 5;
} // namespace

void xCKmInventoryGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM inventory"_xs).Icon("Editor/Icon/icon_km_inventory.png"_xs).Version(1, c_uMinor);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::KMoor());
    xMETA_ATTRIBUTE(oClass, 118782006, m_fIconSizeX);
    xMETA_ATTRIBUTE(oClass, 118782015, m_fIconMarginX);
    xMETA_ATTRIBUTE(oClass, 118789877, m_fBounceSpeed);
    xMETA_ATTRIBUTE(oClass, 118789879, m_fBounceIntensity);
    xMETA_ATTRIBUTE(oClass, 146419888, m_bUseBlackBgUnderFont);
    xMETA_ATTRIBUTE(oClass, 146419899, m_fCountTextHeightRatio);
    xMETA_ATTRIBUTE(oClass, 118789880, m_oFont);
    xMETA_ATTRIBUTE(oClass, 107878522, m_oHudSanityMoveIntensity).SetLabel("HUD noise intensity"_xs);
    xMETA_ATTRIBUTE(oClass, 107878523, m_oHudSanityMoveFrequency).SetLabel("HUD noise frequency"_xs);
}

xCKmInventoryGo::xCKmInventoryGo() : m_oStep(c_iStepPriority, "Call schedule step"_xs)
{
    // The step calls back into this object through a plain pointer, so it must leave the scheduler
    // before the object goes; GameStop and the destructor both see to that.
    m_oStep.SetCall(xCCallScheduleStep::xCCall(this, &xCKmInventoryGo::_UpdateDisplay));
}

xCKmInventoryGo::~xCKmInventoryGo()
{
    if (m_bStepAdded && m_oStep.GetScheduler())
        m_oStep.GetScheduler()->RemoveStep(m_oStep);
    for (xCKmHudInventoryWnd*& rWnd : m_vpIconWnds)
        _DestroyWnd(rWnd);
    for (xCKmHudInventoryWnd*& rWnd : m_vpChangeWnds)
        _DestroyWnd(rWnd);
    _DestroyWnd(m_oAction.m_pWnd);
    _DestroyWnd(m_oBack.m_pWnd);
    _DestroyWnd(m_oAction3d.m_pWnd);
}

bool xCKmInventoryGo::Serialize(xISerializer& serializer)
{
    // Saving uses the current minor and so writes every field; loading reads just what the data's
    // minor had. Data of minor 2 gives the icon sizes, the HUD movement and the bounce values,
    // while font, background and text ratio keep their defaults, 0.33 for the ratio. The order is
    // the stored layout, so a new field belongs at the end behind a new minor.
    xUInt32 const uMinor =
        serializer.IsSaving() ? xUInt32(c_uMinor) : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!xCGameObject::Serialize(serializer) || !serializer.Serialize(m_fIconSizeX, "") ||
        !serializer.Serialize(m_fIconMarginX, ""))
        return false;
    if (uMinor >= 1 && (!m_oHudSanityMoveIntensity.Serialize(serializer, "") ||
                        !m_oHudSanityMoveFrequency.Serialize(serializer, "")))
        return false;
    if (uMinor >= 2 && (!serializer.Serialize(m_fBounceSpeed, "") || !serializer.Serialize(m_fBounceIntensity, "")))
        return false;
    if (uMinor >= 3 && !m_oFont.Serialize(serializer, ""))
        return false;
    if (uMinor >= 4 && !serializer.Serialize(m_bUseBlackBgUnderFont, ""))
        return false;
    return uMinor < 5 || serializer.Serialize(m_fCountTextHeightRatio, "");
}

void xCKmInventoryGo::OnGameRegister()
{
    xCGameObject::OnGameRegister();
    // The first inventory of a scene stays its inventory.
    if (auto* const pScene = dynamic_cast<xCKmGameScene*>(GetScene()))
        pScene->SetInventory(this);
    // The font has to be requested before the windows are made, because _CreateWnd reads m_hFont
    // and takes the default font when it is null.
    if (!m_oFont.IsEmpty())
        m_hFont = xCFont::Request(m_oFont, xCRscRequest::Default);
    m_oAction.m_pWnd = _CreateWnd(xCTResourcePtr<xCTexture>(), true);
    m_oBack.m_pWnd = _CreateWnd(xCTResourcePtr<xCTexture>(), true);
    m_oAction3d.m_pWnd = _CreateWnd(xCTResourcePtr<xCTexture>(), true);
}

void xCKmInventoryGo::OnGameUnregister()
{
    _DestroyWnd(m_oAction.m_pWnd);
    _DestroyWnd(m_oBack.m_pWnd);
    _DestroyWnd(m_oAction3d.m_pWnd);
    m_hFont.Release();
    if (auto* const pScene = dynamic_cast<xCKmGameScene*>(GetScene()))
        pScene->SetInventory(nullptr);
    xCGameObject::OnGameUnregister();
}

void xCKmInventoryGo::GameStart()
{
    xCGameObject::GameStart();
    // The flag keeps a second start without a stop from adding the step twice.
    if (GetScene() && !m_bStepAdded)
    {
        GetScene()->GrabScheduler().AddStep(m_oStep);
        m_bStepAdded = true;
    }
    m_fShowTimer = 0.0f;
    m_bFirstShow = true;
}

void xCKmInventoryGo::GameStop()
{
    if (m_bStepAdded && m_oStep.GetScheduler())
        m_oStep.GetScheduler()->RemoveStep(m_oStep);
    m_bStepAdded = false;
    xCGameObject::GameStop();
}

void xCKmInventoryGo::RegisterItem(xCKmInventoryItemGo& item)
{
    if (IsItemRegistered(item))
        return;
    m_vpItems.AddCopy(&item);
    xCTResourcePtr<xCTexture> hIcon;
    if (!item.m_rrIcon.IsEmpty())
        hIcon = xCTexture::Request(item.m_rrIcon, xCTexture::RqUiStretch);
    // Both pointers are added even when they are null, as happens without a desktop, so an item's
    // index stays valid in all three vectors. The change window shows the same picture but is not
    // given the scene.
    m_vpIconWnds.AddCopy(_CreateWnd(hIcon, true));
    m_vpChangeWnds.AddCopy(_CreateWnd(hIcon, false));
}

void xCKmInventoryGo::UnregisterItem(xCKmInventoryItemGo& item)
{
    int const iIndex = _FindItem(item);
    if (iIndex < 0)
        return;
    unsigned const i = unsigned(iIndex);
    // The windows go first, while the index still finds them; then the same index leaves all three
    // vectors together.
    _DestroyWnd(m_vpIconWnds[i]);
    _DestroyWnd(m_vpChangeWnds[i]);
    m_vpItems.Remove(i);
    m_vpIconWnds.Remove(i);
    m_vpChangeWnds.Remove(i);
}

// Compares addresses, not names, so two items of the same name are separate entries. The result
// also indexes the two window vectors, and is -1 for an item that is not registered.
int xCKmInventoryGo::_FindItem(xCKmInventoryItemGo const& item) const
{
    for (unsigned i = 0; i < m_vpItems.GetCount(); ++i)
        if (m_vpItems[i] == &item)
            return int(i);
    return -1;
}

bool xCKmInventoryGo::IsItemRegistered(xCKmInventoryItemGo const& item) const { return _FindItem(item) >= 0; }

unsigned xCKmInventoryGo::GetHighestFoundOrder() const
{
    unsigned uHighest = 0;
    for (unsigned i = 0; i < m_vpItems.GetCount(); ++i)
    {
        unsigned const uOrder = m_vpItems[i]->GetFoundOrder();
        // An item not yet found holds c_uNone, which is a mark and not a rank. With orders 2,
        // c_uNone and 5 the result is 5, and Sc_GainOne gives the next new item 6.
        if (uOrder != xCKmInventoryItemGo::c_uNone && uOrder > uHighest)
            uHighest = uOrder;
    }
    return uHighest;
}

void xCKmInventoryGo::HackGetAllItems()
{
    for (unsigned i = 0; i < m_vpItems.GetCount(); ++i)
        m_vpItems[i]->GainCount(1);
}

void xCKmInventoryGo::HackLooseAllItems()
{
    for (unsigned i = 0; i < m_vpItems.GetCount(); ++i)
        m_vpItems[i]->LooseCount(1);
}

// SaveGoState and LoadGoState cast to this type and leave at once when given another.
xIMetaType const* xCKmInventoryGo::GetGoStateType() const { return xCTRegisterClass<xCGoStateKmInventory>::MetaClass(); }

void xCKmInventoryGo::SaveGoState(xIGoState& state) const
{
    auto* const pState = dynamic_cast<xCGoStateKmInventory*>(&state);
    if (!pState)
        return;
    pState->m_vItems.Clear();
    for (unsigned i = 0; i < m_vpItems.GetCount(); ++i)
        m_vpItems[i]->SaveGoState(pState->m_vItems.Add());
}

void xCKmInventoryGo::LoadGoState(xIGoState const& state)
{
    auto const* const pState = dynamic_cast<xCGoStateKmInventory const*>(&state);
    if (!pState)
        return;
    // An entry naming no registered item is ignored.
    for (unsigned uEntry = 0; uEntry < pState->m_vItems.GetCount(); ++uEntry)
    {
        xCGoStateKmInventoryItem const& rEntry = pState->m_vItems[uEntry];
        // The first registered item of that name takes the entry. Items the state does not mention
        // keep their present counts.
        for (unsigned i = 0; i < m_vpItems.GetCount(); ++i)
            if (m_vpItems[i]->GetGoName() == rEntry.m_sName)
            {
                m_vpItems[i]->LoadGoState(rEntry);
                break;
            }
    }
    m_fShowTimer = 0.0f;
    m_bFirstShow = true;
}

void xCGoStateKmInventory::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM Inventory state"_xs).Version(1, 0);
}

bool xCGoStateKmInventory::Serialize(xISerializer& serializer)
{
    return xISerializable::Serialize(serializer) &&
           xSerializeVectorWith(serializer, m_vItems,
                                [](xISerializer& rSerializer, xCGoStateKmInventoryItem& rItem, char const* name) {
                                    // The entry is handed over as an xISerializable, so its layout
                                    // is the entry class's own affair.
                                    return rSerializer.Serialize(static_cast<xISerializable&>(rItem), name);
                                });
}
