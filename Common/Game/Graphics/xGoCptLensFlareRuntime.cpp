// The lens-flare runtime component: its stored form and emission.
#include "Common/Game/Graphics/xGoCptLensFlareRuntime.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"

// Stores a flare's settings pointer, flags and radius, and ties the pointer's resolving to the
// component's time in the game: registering tries to resolve it, post-registering reports the
// scene change, unregistering unresolves it. Emission is separate, asked of the callback on
// demand.
xREGISTER_CLASS(xCGoCptLensFlareRuntime);

void xCGoCptLensFlareRuntime::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Lens flare runtime"_xs).Version(1, 5);
}

xCGoCptLensFlareRuntime::xCGoCptLensFlareRuntime() : m_oSettings(*this, xSGoPtrContext::eDefault) {}

bool xCGoCptLensFlareRuntime::Serialize(xISerializer& serializer)
{
    if (!xCGoComponent::Serialize(serializer))
        return false;
    bool const bSaving = serializer.IsSaving();
    // Saving uses 5, the minor version registered above, so the two must change together.
    xUInt16 const uMinor = bSaving ? xUInt16(5) : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!m_oSettings.Serialize(serializer, nullptr))
        return false;
    if (uMinor >= 1 && !serializer.Serialize(m_bStoredFlag, nullptr))
        return false;
    // Minors 2 to 4 hold an extra bool here, read only to keep the stream aligned: minor 4 goes
    // flag, dropped bool, occluded, radius; minor 5 goes from flag straight to occluded.
    if (!bSaving && uMinor >= 2 && uMinor <= 4)
    {
        bool bDropped = false;
        if (!serializer.Serialize(bDropped, nullptr))
            return false;
    }
    if (uMinor >= 3 && !serializer.Serialize(m_bOccluded, nullptr))
        return false;
    if (uMinor >= 4 && !serializer.Serialize(m_fOcclusionRadius, nullptr))
        return false;
    return true;
}

void xCGoCptLensFlareRuntime::OnGameRegister()
{
    xCGoComponent::OnGameRegister();
    m_oSettings._TryToResolve();
}

void xCGoCptLensFlareRuntime::OnPostGameRegister()
{
    xCGoComponent::OnPostGameRegister();
    m_oSettings.SceneChanged();
}

void xCGoCptLensFlareRuntime::OnGameUnregister()
{
    m_oSettings.Unresolve();
    xCGoComponent::OnGameUnregister();
}

bool xCGoCptLensFlareRuntime::ComputeEmission(xSLensFlareEmissionParam& out) const
{
    // Without a callback, out stays as the caller passed it.
    if (m_oEmission.IsEmpty())
        return false;
    m_oEmission(out);
    return true;
}
