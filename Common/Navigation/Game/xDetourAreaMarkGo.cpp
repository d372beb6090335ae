// The area-mark object and its saved state.
#include "Common/Navigation/Game/xDetourAreaMarkGo.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Navigation/Game/xDetourGame.h"

// A placed object passes apply requests from level logic to its embedded mark component and
// remembers which variant, plain or inverted, was asked for last. The script methods write no
// polygons themselves: the component does that at its next update. The saved state holds only the
// remembered choice, and loading asks for a new apply only when it is inverted.
xREGISTER_CLASS(xCBasicDetourAreaMarkGoState);
xREGISTER_CLASS(xCBasicDetourAreaMarkGo);

void xCBasicDetourAreaMarkGoState::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Basic Detour Area Mark state"_xs).Version(1, 1);
}

bool xCBasicDetourAreaMarkGoState::Serialize(xISerializer& serializer)
{
    return xISerializable::Serialize(serializer) && serializer.Serialize(m_bInverted, "m_bInverted");
}

void xCBasicDetourAreaMarkGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Basic detour area mark"_xs).Version(1, c_uMinor).Icon(xIcons::PathFinding);
    xDetourSetGoMetaClassCategory(meta);
    // The mark of classes offering script methods.
    meta.SetItemFlags(xSMetaItemFlag::eSecond, true);
    xMETA_METHOD(oClass, 0xD0D8070u, Sc_ApplyFlags);
    xMETA_METHOD(oClass, 0xD0D8071u, Sc_ApplyInvertedFlags);
    xMETA_METHOD(oClass, 0xD0D8072u, Sc_ToggleFlags);
}

xCBasicDetourAreaMarkGo::xCBasicDetourAreaMarkGo()
{
    // The component hooks the transform callbacks at registration only if this is already set.
    m_oAreaMarkCpt.m_bFollowGoTransform = true;
    for (bool& rSwitch : m_oAreaMarkCpt.m_abEditorSwitches)
        rSwitch = true;
    AddExistingComponent(m_oAreaMarkCpt, xCTStr<char>());
}

bool xCBasicDetourAreaMarkGo::Serialize(xISerializer& serializer)
{
    bool const bSaving = serializer.IsSaving();
    // Saving tests against the current minor and loading against the stored one, so the same
    // conditions below serve both directions.
    xUInt16 const m = bSaving ? c_uMinor : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!xCPosRotGo::Serialize(serializer) || !serializer.Serialize(m_oAreaMarkCpt, "m_oAreaMarkCpt"))
        return false;
    if (m >= 3 && !serializer.Serialize(m_bFollowRotate, "m_bFollowRotate"))
        return false;
    // Minor 1 streams hold one more box here; it is read and thrown away so that the stream
    // position stays right.
    if (!bSaving && m == 1)
    {
        xCBox3 oDropped;
        return oDropped.Serialize(serializer, nullptr);
    }
    return true;
}

void xCBasicDetourAreaMarkGo::OnGameRegister()
{
    xCPosRotGo::OnGameRegister();
    // The component does not serialize its own rotate setting, so the object's saved one is handed
    // over here. False is not passed on.
    if (m_bFollowRotate)
        m_oAreaMarkCpt.SetFollowGoRotate(true);
}

void xCBasicDetourAreaMarkGo::GetWorldOBox(xCOBox3& box) const
{
    // The box stays in local space and the matrix carries the placement, taken from the initial
    // transform until the object has started.
    box.m_b3Box = m_oAreaMarkCpt.m_b3LocalBounds;
    box.m_m4Transform = xCMatrix4::Identity;
    box.m_m4Transform.SetOrientation(IsStarted() ? GetRot() : GetInitialRot());
    box.m_m4Transform.SetTranslation(IsStarted() ? GetPos() : GetInitialPos());
}

xIMetaType const* xCBasicDetourAreaMarkGo::GetGoStateType() const
{
    return xCTRegisterClass<xCBasicDetourAreaMarkGoState>::MetaClass();
}

void xCBasicDetourAreaMarkGo::SaveGoState(xIGoState& state) const
{
    if (auto* const pState = dynamic_cast<xCBasicDetourAreaMarkGoState*>(&state))
        pState->m_bInverted = m_bInverted;
}

void xCBasicDetourAreaMarkGo::LoadGoState(xIGoState const& state)
{
    auto const* const pState = dynamic_cast<xCBasicDetourAreaMarkGoState const*>(&state);
    if (!pState)
        return;
    m_bInverted = pState->m_bInverted;
    if (m_bInverted)
        m_oAreaMarkCpt.ApplyAreaInvertedFlagsInBounds();
}

void xCBasicDetourAreaMarkGo::Sc_ApplyFlags()
{
    m_bInverted = false;
    m_oAreaMarkCpt.ApplyAreaFlagsInBounds();
}

void xCBasicDetourAreaMarkGo::Sc_ApplyInvertedFlags()
{
    m_bInverted = true;
    m_oAreaMarkCpt.ApplyAreaInvertedFlagsInBounds();
}

void xCBasicDetourAreaMarkGo::Sc_ToggleFlags()
{
    m_bInverted = !m_bInverted;
    // The component keeps just the latest request, so two toggles before its next update end in
    // one apply of the variant that was current before them.
    m_bInverted ? m_oAreaMarkCpt.ApplyAreaInvertedFlagsInBounds() : m_oAreaMarkCpt.ApplyAreaFlagsInBounds();
}
