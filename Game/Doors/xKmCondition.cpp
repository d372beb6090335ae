// The activation condition: its classes, the test in its fixed order, the
// loss rule, the pictogram of the needed item and the stored forms.
#include "Game/Doors/xKmCondition.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Basis/Values/xRegisterEnumClass.h"
#include "Common/Game/Lights/xBaseLightGo.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Game/World/xKmInventoryItemGo.h"

#include <climits>

// Decides whether a hero may use an object and keeps account of the item that such use costs. Test
// reports the first requirement that fails and takes no item; Activate, meant to follow an
// accepted test, applies the loss. They meet in m_bItemLost: under the Once rule it removes the
// item requirement from later tests. Lights and item are seen through resolved pointers, so the
// owner has to pass on its register and unregister calls. Serialize stores what the level sets,
// while m_bItemLost travels separately in xCKmConditionState.
xREGISTER_CLASS(xCKmCondition);
xREGISTER_CLASS(xCKmConditionState);
xREGISTER_CLASS(xCTGoPtr<xCKmInventoryItemGo>);

namespace
{
char const* const c_szTag = "xKmCondition";

struct xSLooseValue
{
    xUInt32 m_u32Id;
    char const* m_szName;
    char const* m_szLabel;
    char const* m_szHelp;
};
// Row order must match the enum, because the loop below registers the row index as the value: row
// 1 is Once with value 1. m_u32Id is a separate identifier and does not give the value.
xSLooseValue const c_aLooseValues[xSKmConditionInventoryItemLoose::c_uCount] = {
    {38400, "Never", "Never", "Inventory item is always needed for activation, but never lost."},
    {38401, "Once", "First activation", "Inventory item is needed and lost on first activation only."},
    {38402, "EachTime", "Each activation", "Inventory item is needed and lost on each activation."},
};

[[maybe_unused]] bool const s_bLooseEnum =
    xCTRegisterEnumClass<xSKmConditionInventoryItemLoose::EType,
                         xSKmConditionInventoryItemLoose::c_u32EnumClassId>::_RegisterOnce(
        "xSKmConditionInventoryItemLoose::EType"_xs, [](xCEnumMetaClass& meta) {
            meta.SetLabel("KM condition inventory item loose"_xs);
            for (unsigned i = 0; i < xSKmConditionInventoryItemLoose::c_uCount; ++i)
                meta.AddEnumValue(c_aLooseValues[i].m_u32Id, int(i), xCTStr<char>(c_aLooseValues[i].m_szName),
                                  xCTStr<char>(c_aLooseValues[i].m_szLabel))
                    .SetHelp(xCTStr<char>(c_aLooseValues[i].m_szHelp));
        });

bool _xSerializeLoose(xISerializer& serializer, xSKmConditionInventoryItemLoose::EType& value)
{
    int iValue = int(value);
    if (serializer.IsSaving())
        return _xSaveEnumValue(serializer, iValue, "", 0, int(xSKmConditionInventoryItemLoose::c_uCount));
    // Loading accepts the full int range, unlike saving, so that a bad number reaches the check
    // below instead of failing the whole load. A stored 7 logs a warning and becomes Once.
    if (!_xLoadEnumValue(serializer, iValue, "", INT_MIN, INT_MAX))
        return false;
    if (iValue < 0 || iValue >= int(xSKmConditionInventoryItemLoose::c_uCount))
    {
        xLog(xSLogLevel::Warn, c_szTag, "condition: item loss rule %d out of range, read as first activation",
             iValue);
        iValue = xSKmConditionInventoryItemLoose::Once;
    }
    value = xSKmConditionInventoryItemLoose::EType(iValue);
    return true;
}
} // namespace

// State.

void xCKmConditionState::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM condition state"_xs);
    xMETA_ATTRIBUTE(oClass, 137255251, m_bItemLost);
}

bool xCKmConditionState::Serialize(xISerializer& serializer, char const*)
{
    xUInt32 uVersion = c_u32Version;
    return serializer.Serialize(uVersion, "") && serializer.Serialize(m_bItemLost, "");
}

// Condition.

void xCKmCondition::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM condition"_xs).Icon("Editor/Icon/icon_question_32.png"_xs);
    xMETA_ATTRIBUTE(oClass, 126452668, m_bResolvesOnLoading);
    xMETA_ATTRIBUTE(oClass, 126452778, m_bNeedsHandLight);
    xMETA_ATTRIBUTE(oClass, 126452779, m_pLightToCheck1);
    xMETA_ATTRIBUTE(oClass, 126452783, m_pLightToCheck2);
    xMETA_ATTRIBUTE(oClass, 126452781, m_pInventoryItemCondition).SetLabel("Inventory item"_xs);
    xMETA_ATTRIBUTE(oClass, 126452782, m_eInventoryItemLoose).SetLabel("Inventory item loose"_xs);
    xMETA_ATTRIBUTE(oClass, 126452780, m_oProbe);
}

xCKmCondition::xCKmCondition() = default;

xCKmCondition::xCKmCondition(xIGoPtrOwner& owner, bool needsHandLight, bool resolvesOnLoading)
    : m_pLightToCheck1(owner, xSGoPtrContext::eLevel), m_pLightToCheck2(owner, xSGoPtrContext::eLevel),
      m_pInventoryItemCondition(owner, xSGoPtrContext::eLevel), m_oProbe(owner), m_bNeedsHandLight(needsHandLight),
      m_bResolvesOnLoading(resolvesOnLoading)
{
}

xCKmInventoryItemGo* xCKmCondition::_ResolvedItem() const { return m_pInventoryItemCondition.GetResolved(); }

// Stops at the first failure, so with both light and item missing the answer is LightMissing. A
// null hero counts as one without a lit hand light.
xSKmCondition::EType xCKmCondition::Test(xCKmHeroGo const* hero, bool) const
{
    // 1. Light: the lit hand light answers before any placed light is looked at.
    bool const bHandLight = m_bNeedsHandLight && hero && hero->HasHandLightActive();
    if (!bHandLight)
    {
        xCBaseLightGo const* const pLight1 = m_pLightToCheck1.GetResolved();
        xCBaseLightGo const* const pLight2 = m_pLightToCheck2.GetResolved();
        // With no placed light resolved, this fails just when the hand light is required, so a
        // condition that asks for no light passes. A light that is named but not resolved counts
        // as absent here. With at least one resolved, a single visible light is enough, whatever
        // the other is.
        if (!pLight1 && !pLight2)
        {
            if (m_bNeedsHandLight)
                return xSKmCondition::LightMissing;
        }
        else if (!(pLight1 && pLight1->IsVisible()) && !(pLight2 && pLight2->IsVisible()))
            return xSKmCondition::LightMissing;
    }
    // 2. The item, unless already used up for good.
    if (NeedsInventoryItemForActivation())
    {
        // A named item that has not resolved is treated as not held, because
        // NeedsInventoryItemForActivation looks at whether the pointer is set, not at whether it
        // resolved.
        xCKmInventoryItemGo const* const pItem = _ResolvedItem();
        if (!pItem || pItem->GetCurrentCount() == 0)
            return xSKmCondition::ItemMissing;
    }
    // 3. The probe; a probe without a test answers true.
    return const_cast<xCGameProbe&>(m_oProbe).Ask(true) ? xSKmCondition::Satisfied : xSKmCondition::ProbeFailed;
}

// Does not repeat the test or look at the count, so callers test first. Under Once the first call
// takes one item and sets m_bItemLost, and a second call returns before LooseOne. The rule Never
// ends in the default branch and takes nothing.
void xCKmCondition::Activate()
{
    xCKmInventoryItemGo* const pItem = _ResolvedItem();
    if (!pItem)
        return;
    switch (m_eInventoryItemLoose)
    {
    case xSKmConditionInventoryItemLoose::Once:
        if (m_bItemLost)
            return;
        break;
    case xSKmConditionInventoryItemLoose::EachTime:
        break;
    default:
        return;
    }
    pItem->LooseOne();
    m_bItemLost = true;
}

bool xCKmCondition::NeedsInventoryItemForActivation() const
{
    return m_pInventoryItemCondition.IsNotEmpty() &&
           !(m_eInventoryItemLoose == xSKmConditionInventoryItemLoose::Once && m_bItemLost);
}

// Mirrors the switch in Activate without changing anything, so a new loss rule has to be added to
// both. Unlike NeedsInventoryItemForActivation it wants a resolved item, since an unresolved one
// cannot be taken.
bool xCKmCondition::MustLooseInventoryItemIfActivated() const
{
    if (!_ResolvedItem())
        return false;
    return m_eInventoryItemLoose == xSKmConditionInventoryItemLoose::EachTime ||
           (m_eInventoryItemLoose == xSKmConditionInventoryItemLoose::Once && !m_bItemLost);
}

// The result points into the item object and is good for as long as that item lives. An item whose
// chosen icon is empty gives null as well, so null does not prove that no item is needed.
xCResourceRef const* xCKmCondition::GetInventoryPicture() const
{
    if (!NeedsInventoryItemForActivation())
        return nullptr;
    xCKmInventoryItemGo const* const pItem = _ResolvedItem();
    if (!pItem)
        return nullptr;
    xCResourceRef const& rIcon = pItem->GetCurrentCount() != 0 ? pItem->m_rrIcon : pItem->m_rrEmptyIcon;
    return rIcon.IsEmpty() ? nullptr : &rIcon;
}

// The condition gets no life cycle calls of its own: the owner forwards this and the next two
// methods, as the door does.
void xCKmCondition::OnGameRegister()
{
    m_pLightToCheck1._TryToResolve(xSGoPtrResolvingChangeReason::eOther);
    m_pLightToCheck2._TryToResolve(xSGoPtrResolvingChangeReason::eOther);
    m_pInventoryItemCondition._TryToResolve(xSGoPtrResolvingChangeReason::eOther);
    m_oProbe.OnGameRegister();
}

void xCKmCondition::OnPostGameRegister()
{
    m_pLightToCheck1.SceneChanged();
    m_pLightToCheck2.SceneChanged();
    m_pInventoryItemCondition.SceneChanged();
    m_oProbe.OnPostGameRegister();
}

void xCKmCondition::OnGameUnregister()
{
    m_pLightToCheck1.Unresolve();
    m_pLightToCheck2.Unresolve();
    m_pInventoryItemCondition.Unresolve();
    m_oProbe.OnGameUnregister();
}

void xCKmCondition::GameCheck(xSGameCheck::EType kind, xCGameReport& report, xIGameAtom const* atom) const
{
    // Missing targets are reported before the start, and just for conditions that expect to
    // resolve on loading. The probe below is checked for every kind.
    if (kind == xSGameCheck::ePreStart && m_bResolvesOnLoading)
    {
        xWarnIfGoPtrNotFound(report, m_pLightToCheck1, "Unknown light check 1"_xs, 0, atom);
        xWarnIfGoPtrNotFound(report, m_pLightToCheck2, "Unknown light check 2"_xs, 0, atom);
        xWarnIfGoPtrNotFound(report, m_pInventoryItemCondition, "Inventory item"_xs, 0, atom);
    }
    const_cast<xCGameProbe&>(m_oProbe).GameCheck(kind, report, atom);
}

// The stored order follows the versions, not the declarations, so a new field goes at the end
// under a new version. Version 1 data holds the hand light flag, the first light and the probe;
// the rest keeps its present value.
bool xCKmCondition::Serialize(xISerializer& serializer, char const*)
{
    xUInt32 uVersion = c_u32Version;
    if (!serializer.Serialize(uVersion, ""))
        return false;
    if (uVersion > c_u32Version)
    {
        xLog(xSLogLevel::Warn, c_szTag, "condition of version %u read as version %u", unsigned(uVersion),
             unsigned(c_u32Version));
        uVersion = c_u32Version;
    }
    if (!serializer.Serialize(m_bNeedsHandLight, "") || !m_pLightToCheck1.Serialize(serializer, ""))
        return false;
    if (uVersion >= 1 && !serializer.Serialize(static_cast<xISerializable&>(m_oProbe), ""))
        return false;
    if (uVersion >= 2 && (!m_pLightToCheck2.Serialize(serializer, "") ||
                          !m_pInventoryItemCondition.Serialize(serializer, "") ||
                          !_xSerializeLoose(serializer, m_eInventoryItemLoose)))
        return false;
    return uVersion < 3 || serializer.Serialize(m_bResolvesOnLoading, "");
}
