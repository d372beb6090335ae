// The particle settings groups: registration, drawing and the emitters' box.
#include "Common/Render/Effects/Effect/xParticleSettingsGroups.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Math/Volumes/xOBox3.h"

// Registers the three groups of particle settings, gives them their editor labels and icons, and
// forwards debug drawing to every setting in a group. The emitters group also works out one world
// box for all its emitters.
xREGISTER_CLASS(xCParticleEmittersSettings);
xREGISTER_CLASS(xCParticleModifiersSettings);
xREGISTER_CLASS(xCParticleRenderersSettings);

namespace
{
template <class TSetting>
void _DebugDrawAll(xIRsSettingsGroup const& group, xCMatrix4 const& matrix, xCImRenderer& renderer,
                   xCDebugDrawInfo const& info)
{
    // The cast is unchecked, so each group may hold only settings of the type its DebugDrawAt
    // names.
    for (xIRsSettings const* pSettings : group.GetSettings())
        static_cast<TSetting const*>(pSettings)->DebugDrawAt(matrix, renderer, info);
}

bool _IsAllZero(xCBox3 const& box)
{
    return box.m_v3Min.m_fX == 0.0f && box.m_v3Min.m_fY == 0.0f && box.m_v3Min.m_fZ == 0.0f &&
           box.m_v3Max.m_fX == 0.0f && box.m_v3Max.m_fY == 0.0f && box.m_v3Max.m_fZ == 0.0f;
}
} // namespace

void xCParticleEmittersSettings::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Emitters"_xs).Icon("Editor/Icon/16-emit-part.png"_xs);
}

void xCParticleModifiersSettings::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Effectors"_xs).Icon("Editor/Icon/16-mod-part.png"_xs);
}

void xCParticleRenderersSettings::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Renderers"_xs).Icon("Editor/Icon/16-rend-part.png"_xs);
}

void xCParticleEmittersSettings::DebugDrawAt(xCMatrix4 const& matrix, xCImRenderer& renderer,
                                             xCDebugDrawInfo const& info) const
{
    _DebugDrawAll<xI3dParticleEmitterSetting>(*this, matrix, renderer, info);
}

void xCParticleModifiersSettings::DebugDrawAt(xCMatrix4 const& matrix, xCImRenderer& renderer,
                                              xCDebugDrawInfo const& info) const
{
    _DebugDrawAll<xI3dParticleEffectorSetting>(*this, matrix, renderer, info);
}

void xCParticleRenderersSettings::DebugDrawAt(xCMatrix4 const& matrix, xCImRenderer& renderer,
                                              xCDebugDrawInfo const& info) const
{
    _DebugDrawAll<xI3dParticleRendererSetting>(*this, matrix, renderer, info);
}

void xCParticleEmittersSettings::ComputeWorldBoxAt(xCMatrix4 const& matrix, xCOBox3& box) const
{
    xCTVector<xIRsSettings*> const& rSettings = GetSettings();
    // A single emitter writes its box straight to the output, which keeps its orientation. Several
    // emitters are merged into an axis-aligned box, which can be larger.
    if (rSettings.GetCount() == 1)
    {
        static_cast<xI3dParticleEmitterSetting const*>(rSettings[0])->ComputeWorldBoxAt(matrix, box);
        return;
    }
    // Starts inverted so that the first Extend takes over that emitter's box. A group without
    // emitters returns this inverted box.
    xCBox3 oUnion = xCBox3::Inverted;
    for (xIRsSettings const* pSettings : rSettings)
    {
        // Gives the emitter a defined box to start from, in case it writes none.
        xCOBox3 oBox(xCMatrix4::Identity, xCBox3::Null);
        static_cast<xI3dParticleEmitterSetting const*>(pSettings)->ComputeWorldBoxAt(matrix, oBox);
        xCBox3 oWorld;
        oBox.ComputeWorldBox(oWorld);
        // An all-zero union counts as no box yet and is replaced. If the union is all zero and the
        // next box runs from 2 to 3 on each axis, the result is 2 to 3, not 0 to 3.
        if (_IsAllZero(oUnion))
            oUnion = oWorld;
        else
            oUnion.Extend(oWorld);
    }
    // The union is already in world space, hence the identity matrix.
    box = xCOBox3(xCMatrix4::Identity, oUnion);
}
