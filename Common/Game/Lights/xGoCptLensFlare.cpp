// The lens-flare component: its stored form and its place in a lens layer.
#include "Common/Game/Lights/xGoCptLensFlare.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Game/Objects/xGameObject.h"

// Keeps the runtime pool in the assigned layer exactly while the flare is visible. Visibility
// changes, registration and game start and stop go through _UpdateVisibility, which compares the
// wanted state with the pool's own layer; SetLayer moves the pool itself.
xREGISTER_CLASS(xCGoCptLensFlare);

void xCGoCptLensFlare::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Lens flare component"_xs).Version(1, 4);
}

xCGoCptLensFlare::~xCGoCptLensFlare()
{
    // SetVisible does nothing if the flare was already hidden, so the pool is also removed
    // explicitly, before the members are destroyed.
    SetVisible(false);
    m_pLayer = nullptr;
    m_oPool.RemoveFromLayer();
}

bool xCGoCptLensFlare::Serialize(xISerializer& serializer)
{
    if (!xCGoComponent::Serialize(serializer))
        return false;
    bool const bSaving = serializer.IsSaving();
    xUInt32 const uMinor = bSaving ? 4u : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (bSaving || uMinor >= 1)
    {
        if (!serializer.Serialize(static_cast<xISerializable&>(m_oSettingsGroup), nullptr))
            return false;
        // Loading replaces the settings, so the pool is matched to them again. Minor 0 has no
        // group and leaves the pool alone.
        if (!bSaving)
            m_oSettingsGroup.SynchronizeRuntimePool(m_oPool);
    }
    if ((bSaving || uMinor >= 2) && !serializer.Serialize(m_bStoredFlag, nullptr))
        return false;
    if ((bSaving || uMinor >= 3) && !serializer.Serialize(m_bOccluded, nullptr))
        return false;
    return !(bSaving || uMinor >= 4) || serializer.Serialize(m_fOcclusionRadius, nullptr);
}

void xCGoCptLensFlare::OnGameRegister()
{
    xCGoComponent::OnGameRegister();
    _UpdateVisibility();
}

void xCGoCptLensFlare::GameCheck(xSGameCheck::EType type, xCGameReport& report) const
{
    xCGoComponent::GameCheck(type, report);
    if (!m_pLayer)
        report.AddEntry(xSGameReportLevel::eWarning, "No lens flare layer assigned"_xs, 0,
                        static_cast<xIGameAtom const*>(this));
}

void xCGoCptLensFlare::ComputePositionAndDirectionFromGo(xCVec3& position, xCVec3& direction) const
{
    xCGameObject const* const pOwner = GetOwner();
    // Without an owner both outputs stay untouched, so the caller must give them values
    // beforehand.
    if (!pOwner)
        return;
    position = pOwner->GetPos();
    direction = pOwner->GetRot().ComputeAt();
}

void xCGoCptLensFlare::GameStart()
{
    xCGoComponent::GameStart();
    _UpdateVisibility();
}

void xCGoCptLensFlare::GameStop()
{
    xCGoComponent::GameStop();
    _UpdateVisibility();
}

void xCGoCptLensFlare::SetVisible(bool visible)
{
    if (visible == m_bVisible)
        return;
    m_bVisible = visible;
    _UpdateVisibility();
}

void xCGoCptLensFlare::SetLayer(xCLensRenderLayer* layer)
{
    if (layer == m_pLayer)
        return;
    // The pool leaves the old layer before the pointer changes. A null layer leaves it out; a
    // hidden flare only records the layer, and SetVisible(true) adds the pool later.
    if (m_bVisible)
    {
        m_oPool.RemoveFromLayer();
        m_pLayer = layer;
        if (layer)
            _AddPoolToLayer();
    }
    m_pLayer = layer;
}

void xCGoCptLensFlare::_AddPoolToLayer()
{
    // Synchronized before adding, so the layer receives a pool that matches the current settings.
    // The depth-test flag is passed along at this moment.
    m_oSettingsGroup.SynchronizeRuntimePool(m_oPool);
    m_oPool.AddToLayer(*m_pLayer, m_bOccluded);
}

void xCGoCptLensFlare::_UpdateVisibility()
{
    if (!m_pLayer)
        return;
    // Acts only on a mismatch, so repeated calls neither add the pool twice nor remove it twice.
    if (m_bVisible && !m_oPool.GetLayer())
        _AddPoolToLayer();
    else if (!m_bVisible && m_oPool.GetLayer())
        m_oPool.RemoveFromLayer();
}
