// The lens-flare runtime component: its stored form and its helper's place
// in the lens layer while the settings object is resolved.
#include "Common/Game/Lights/xGoCptLensFlareRuntime.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Lights/xLightLensFlareGo.h"

// Follows a pointer to a shared settings object and lends that object's group to the helper, which
// does the showing. When the pointer resolves, _TakeSettings passes the group on; before it is
// lost, the helper is unregistered and the group dropped, since the helper holds only a plain
// pointer into the settings object.
xREGISTER_CLASS(xCGoCptLensFlareRuntime);

void xCGoCptLensFlareRuntime::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Lens flare runtime"_xs).Version(1, 5);
}

xCGoCptLensFlareRuntime::xCGoCptLensFlareRuntime() : m_oSettings(*this, xSGoPtrContext::eDefault) {}

xCGoCptLensFlareRuntime::~xCGoCptLensFlareRuntime() { m_oHelper.Unregister(); }

bool xCGoCptLensFlareRuntime::Serialize(xISerializer& serializer)
{
    if (!xCGoComponent::Serialize(serializer))
        return false;
    bool const bSaving = serializer.IsSaving();
    xUInt16 const uMinor = bSaving ? xUInt16(5) : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (bSaving)
    {
        // The helper holds the live values, so the stored copies are refreshed before writing.
        // Loading goes the other way at the end.
        m_bSavedOccluded = m_oHelper.IsOccluded();
        m_fSavedOcclusionRadius = m_oHelper.GetOcclusionRadius();
    }
    if (!m_oSettings.Serialize(serializer, nullptr))
        return false;
    if (uMinor >= 1 && !serializer.Serialize(m_bStoredFlag, nullptr))
        return false;
    // Minors 2 to 4 carry an extra bool here. It is read and discarded, because skipping it would
    // shift the fields that follow.
    if (!bSaving && uMinor >= 2 && uMinor <= 4)
    {
        bool bDropped = false;
        if (!serializer.Serialize(bDropped, nullptr))
            return false;
    }
    if (uMinor >= 3 && !serializer.Serialize(m_bSavedOccluded, nullptr))
        return false;
    if (uMinor >= 4 && !serializer.Serialize(m_fSavedOcclusionRadius, nullptr))
        return false;
    if (!bSaving)
    {
        m_oHelper.SetOccluded(m_bSavedOccluded);
        m_oHelper.SetOcclusionRadius(m_fSavedOcclusionRadius);
    }
    return true;
}

bool xCGoCptLensFlareRuntime::_ShouldBeInLayer() const
{
    // All three are required: a visible flare still stays out until its settings object is
    // resolved.
    return IsRegistered() && m_oHelper.IsVisible() && m_oSettings.IsResolved();
}

void xCGoCptLensFlareRuntime::OnGameRegister()
{
    xCGoComponent::OnGameRegister();
    m_oHelper._UpdateVisibility();
}

void xCGoCptLensFlareRuntime::OnPostGameRegister()
{
    xCGoComponent::OnPostGameRegister();
    m_oSettings._TryToResolve(xSGoPtrResolvingChangeReason::eOther);
    // Harmless if resolving has already led here through GoPtrResolved: the group is then the same
    // and only the visibility is refreshed.
    _TakeSettings();
}

void xCGoCptLensFlareRuntime::OnGameUnregister()
{
    xCGoComponent::OnGameUnregister();
    m_oHelper.Unregister();
    m_oSettings.Unresolve();
    // The settings object may go with its level: no group is kept past it.
    m_oHelper.SetSettings(nullptr);
}

void xCGoCptLensFlareRuntime::GameStop()
{
    // The queries are withdrawn before the base stops.
    m_oHelper.RemoveQueriesFromRenderModule();
    xCGoComponent::GameStop();
}

void xCGoCptLensFlareRuntime::GoPtrResolved(xSGoPtrResolvingChangeReason::EType reason, xIGoPtr const& pointer)
{
    xCGoComponent::GoPtrResolved(reason, pointer);
    // Before registration the group is not taken; OnPostGameRegister does that. Other pointers are
    // ignored.
    if (&pointer == &m_oSettings && IsRegistered())
        _TakeSettings();
}

void xCGoCptLensFlareRuntime::GoPtrUnresolving(xSGoPtrResolvingChangeReason::EType reason, xIGoPtr const& pointer)
{
    xCGoComponent::GoPtrUnresolving(reason, pointer);
    if (&pointer != &m_oSettings)
        return;
    m_oHelper.Unregister();
    m_oHelper.SetSettings(nullptr);
}

void xCGoCptLensFlareRuntime::_TakeSettings()
{
    xCLensFlareSettingsGo* const pSettings = m_oSettings.GetResolved();
    xCLensFlareSettingsGroup const* const pGroup = pSettings ? &pSettings->m_oSettingsGroup : nullptr;
    // A new group, or null when nothing is resolved, is handed over; the same group only needs its
    // visibility checked.
    if (pGroup != m_oHelper.GetSettings())
        m_oHelper.SetSettings(pGroup);
    else
        m_oHelper._UpdateVisibility();
}

bool xCGoCptLensFlareRuntime::ComputeEmission(xSLensFlareEmissionParam& out) const
{
    xCLensFlareRuntimePool::xTEmissionCallback const& rCallback = m_oHelper.GetPool().GetEmissionCallback();
    // Without a callback the result is false and out is left as it was, so callers must test the
    // result first.
    if (rCallback.IsEmpty())
        return false;
    rCallback(out);
    return true;
}
