// The particle settings groups: registration, drawing and the emitters' box.
#include "Common/Effects/Effect/xParticleSettingsGroups.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Effects/Effect/xSettingsGroupBox.h"
#include "Common/Math/Volumes/xOBox3.h"

// Registers the three groups of a particle effect and passes drawing and box queries on to the
// settings inside them. The groups share one drawing loop and differ only in the setting type they
// name for it. Only the emitter group answers for a world box.
xREGISTER_CLASS(xCParticleEmittersSettings);
xREGISTER_CLASS(xCParticleModifiersSettings);
xREGISTER_CLASS(xCParticleRenderersSettings);

namespace
{
// DebugDrawAt is called through TSetting, because the group hands out plain xIRsSettings pointers.
// The cast is unchecked, so TSetting must be a type that every setting of the group really has. An
// empty group draws nothing.
template <class TSetting>
void _DebugDrawAll(xIRsSettingsGroup const& group, xCMatrix4 const& matrix, xCImRenderer& renderer,
                   xCDebugDrawInfo const& info)
{
    for (xIRsSettings const* pSettings : group.GetSettings())
        static_cast<TSetting const*>(pSettings)->DebugDrawAt(matrix, renderer, info);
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
    // A second emitter can loosen the box by more than its own volume, since each box is first
    // turned into an axis-aligned one. A unit cube rotated by 45 degrees about one axis becomes
    // about 1.41 wide along the other two.
    xComputeSettingsGroupWorldBoxAt<xI3dParticleEmitterSetting>(*this, matrix, box);
}
