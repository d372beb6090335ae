// The visual-effect bases, the settings list with its box, and the pool.
#include "Common/Effects/Vfx/xVisualEffect.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Effects/Effect/xSettingsGroupBox.h"
#include "Common/Math/Volumes/xOBox3.h"

// Holds the sub-effect settings of a visual effect and passes the owner's calls on to the runtimes
// that play them. The pool forwards attach, move, start, stop and draw calls in list order, and
// remembers node and scene so that RuntimeAdd can bring a late runtime into line. The static casts
// rely on the settings list and the pool holding only visual-effect types.
xREGISTER_CLASS(xIVisualEffectSetting);
xREGISTER_CLASS(xIVisualEffect);
xREGISTER_CLASS(xCVisualEffectSettings);

void xIVisualEffectSetting::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 1); }

bool xIVisualEffectSetting::Serialize(xISerializer& serializer)
{
    if (!xIRsSettings::Serialize(serializer))
        return false;
    // Data at minor 0 holds no name: nothing more is read, the load succeeds and m_sName stays as
    // it was.
    bool const bNamed =
        serializer.IsSaving() || serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion() >= 1;
    return !bNamed || serializer.Serialize(m_sName, nullptr);
}

// The base offers only itself; a runtime that contains others overrides this to walk them too.
bool xIVisualEffect::TraverseRuntimes(xIRsRuntimeTraverser& traverser) { return traverser.Traverse(*this); }

void xCVisualEffectSettings::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Visual effect"_xs);
}

xIVisualEffectSetting* xCVisualEffectSettings::GetSetting(unsigned index) const
{
    xCTVector<xIRsSettings*> const& rSettings = GetSettings();
    // With three settings, index 3 gives null, and so does a negative number turned unsigned.
    return index < rSettings.GetCount() ? static_cast<xIVisualEffectSetting*>(rSettings[index]) : nullptr;
}

void xCVisualEffectSettings::DebugDrawAt(xCMatrix4 const& matrix, xCImRenderer& renderer,
                                         xCDebugDrawInfo const& info) const
{
    for (xIRsSettings const* pSettings : GetSettings())
        static_cast<xIVisualEffectSetting const*>(pSettings)->DebugDrawAt(matrix, renderer, info);
}

void xCVisualEffectSettings::ComputeWorldBoxAt(xCMatrix4 const& matrix, xCOBox3& box) const
{
    xComputeSettingsGroupWorldBoxAt<xIVisualEffectSetting>(*this, matrix, box);
}

xIVisualEffect* xCVisualEffectRtPool::GetRuntime(unsigned index) const
{
    xCTVector<xIRsRuntime*> const& rRuntimes = GetRuntimes();
    return index < rRuntimes.GetCount() ? static_cast<xIVisualEffect*>(rRuntimes[index]) : nullptr;
}

namespace
{
// Walks the live list, so the call must not add or remove runtimes of this pool.
template <class F>
void _ForEach(xCTVector<xIRsRuntime*> const& runtimes, F&& call)
{
    for (xIRsRuntime* pRuntime : runtimes)
        call(*static_cast<xIVisualEffect*>(pRuntime));
}
} // namespace

void xCVisualEffectRtPool::Attach(xI3dGraphNode& node)
{
    // A previous node is not left here; an owner that changes nodes calls Detach first, as
    // StartNew does.
    m_pNode = &node;
    _ForEach(GetRuntimes(), [&](xIVisualEffect& runtime) { runtime.Attach(node); });
}

void xCVisualEffectRtPool::Detach()
{
    _ForEach(GetRuntimes(), [](xIVisualEffect& runtime) { runtime.Detach(); });
    // Cleared after the runtimes have left, so a runtime removed later is not detached a second
    // time by RuntimeRemove.
    m_pNode = nullptr;
}

void xCVisualEffectRtPool::SetTransform(xCMatrix4 const& matrix)
{
    // The matrix is not kept: a runtime that joins later has no place until the next call.
    _ForEach(GetRuntimes(), [&](xIVisualEffect& runtime) { runtime.SetTransform(matrix); });
}

void xCVisualEffectRtPool::Start(xSTime const& time)
{
    // Starts everything at once. A scheduled copy's Start does not come here, since its blocs
    // start the sub-effects.
    _ForEach(GetRuntimes(), [&](xIVisualEffect& runtime) { runtime.Start(time); });
}

void xCVisualEffectRtPool::Stop(bool immediate)
{
    _ForEach(GetRuntimes(), [&](xIVisualEffect& runtime) { runtime.Stop(immediate); });
}

void xCVisualEffectRtPool::DebugDraw(xCImRenderer& renderer, xCDebugDrawInfo const& info) const
{
    _ForEach(GetRuntimes(), [&](xIVisualEffect& runtime) { runtime.DebugDraw(renderer, info); });
}

void xCVisualEffectRtPool::SetContextScene(xCGameScene* scene)
{
    m_pScene = scene;
    // Null is passed on as well, which takes the present runtimes out of their scene.
    _ForEach(GetRuntimes(), [&](xIVisualEffect& runtime) { runtime.SetContextScene(scene); });
}

bool xCVisualEffectRtPool::TraverseRuntimes(xIRsRuntimeTraverser& traverser)
{
    // The first false ends the walk and later runtimes are not visited. An empty pool gives true.
    for (xIRsRuntime* pRuntime : GetRuntimes())
        if (!static_cast<xIVisualEffect*>(pRuntime)->TraverseRuntimes(traverser))
            return false;
    return true;
}

void xCVisualEffectRtPool::RuntimeAdd(xIRsRuntime& runtime)
{
    xIVisualEffect& rEffect = static_cast<xIVisualEffect&>(runtime);
    // Without a node the runtime waits for the pool's Attach, which reaches it with the others.
    if (m_pNode)
        rEffect.Attach(*m_pNode);
    if (m_pScene)
        rEffect.SetContextScene(m_pScene);
}

void xCVisualEffectRtPool::RuntimeRemove(xIRsRuntime& runtime)
{
    if (m_pNode)
        static_cast<xIVisualEffect&>(runtime).Detach();
}
