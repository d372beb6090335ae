// The visual-effect settings object and the visual-effect instance.
#include "Common/Effects/Game/xVFxGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaMethod.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Render/Scene/xSceneGraph.h"

// Ties placed effect instances to shared settings objects. A settings object keeps the description
// and a pool of copies that lives from registration to unregistration; an instance points to such
// an object and owns a single runtime effect, which it synchronises from those settings at game
// start. The instance's graph node stores its current placement in either mode: with the own-node
// flag the effect hangs on that node, otherwise it hangs on the scene root and is sent a matrix at
// each move. Registration attaches the effect, game start resets and may play it, game stop and
// unregistration stop it at once.
xREGISTER_CLASS(xCVFxSettingsGo);
xREGISTER_CLASS(xCVFxGo);

namespace
{
// Written as the class version and used by Serialize when saving, so a new stored field needs this
// raised and a matching check there.
constexpr xUInt32 c_uCurrentMinor = 2;
} // namespace

// ---------------------------------------------------------------------------
// Settings object

void xCVFxSettingsGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("VFX Settings"_xs).Version(1, 0);
    meta.SetItemFlags(xSMetaItemFlag::eSecond, true);
    xMETA_ATTRIBUTE(oClass, 0x07AEF776, m_oVfxSettings).SetLabel("Effect"_xs);
}

xCVFxSettingsGo::~xCVFxSettingsGo() { m_oPool.Teardown(); }

bool xCVFxSettingsGo::Serialize(xISerializer& serializer)
{
    return xCGameObject::Serialize(serializer) &&
           serializer.Serialize(static_cast<xISerializable&>(m_oVfxSettings), "m_oVfxSettings");
}

void xCVFxSettingsGo::OnGameRegister()
{
    xIImmaterialGo::OnGameRegister();
    if (xCGameScene* const pScene = GetScene())
        m_oPool.Setup(m_oVfxSettings, pScene->GrabSceneGraph().GrabRootNode(), GetLevel(), pScene);
    m_oVfxSettings.GameRegister();
}

void xCVFxSettingsGo::OnGameUnregister()
{
    xIImmaterialGo::OnGameUnregister();
    // The copies go before the blocs' data is unloaded, so none is left running on data that is
    // gone.
    m_oPool.Teardown();
    m_oVfxSettings.GameUnregister();
}

void xCVFxSettingsGo::SetupAttachSynchroniseVfx(xCScheduledVfx& vfx, xCGameLevel* level) const
{
    xCGameScene* const pScene = GetScene();
    vfx.SetContext(level, pScene);
    // The context is set before the synchronisation, and the effect joins the graph only once it
    // is filled. Without a scene it is still synchronised but stays unattached.
    SynchroniseVfx(vfx);
    if (pScene)
        vfx.Attach(pScene->GrabSceneGraph().GrabRootNode());
}

// ---------------------------------------------------------------------------
// Instance

void xCVFxGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("VFX Instance"_xs).Icon("Editor/Icon/icon_vfx_instance.png"_xs).Version(1, c_uCurrentMinor);
    meta.SetItemFlags(xSMetaItemFlag::eSecond, true);
    xMETA_ATTRIBUTE(oClass, 0x0E41DB2F, m_pSettings).SetLabel("Settings"_xs);
    xMETA_ATTRIBUTE(oClass, 0x0E41DB30, m_bPlayOnStart).SetLabel("Play on start"_xs);
    xMETA_METHOD(oClass, 0x02A8BE2E, Sc_Start).SetLabel("Start"_xs);
    xMETA_METHOD(oClass, 0x02A8BE2F, Sc_Stop).SetLabel("Stop"_xs);
    xMETA_METHOD(oClass, 0x07023A6C, Sc_StopImmediate).SetLabel("Stop and kills effect immediately"_xs);
}

xCVFxGo::xCVFxGo() : m_pSettings(*this, xSGoPtrContext::eDefault) {}

xCVFxGo::~xCVFxGo()
{
    // The node would destroy the particle objects still on it: they belong to the runtimes.
    m_oVfx.GrabPool().Detach();
    m_oNode.DetachFromParent();
}

bool xCVFxGo::Serialize(xISerializer& serializer)
{
    if (!xCPosRotGo::Serialize(serializer) || !m_pSettings.Serialize(serializer, "m_pSettings"))
        return false;
    // Saving writes the current layout; loading follows the stored minor. Minor 0 reads neither
    // flag, minor 1 reads only play-on-start, minor 2 reads both. A flag that is not read keeps
    // its value, which on a new object is false for play-on-start and true for own-node.
    xUInt32 const uMinor =
        serializer.IsSaving() ? c_uCurrentMinor : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (uMinor >= 1 && !serializer.Serialize(m_bPlayOnStart, "m_bPlayOnStart"))
        return false;
    return uMinor < 2 || serializer.Serialize(m_bOwnNode, "m_bOwnNode");
}

// Reads the node, not the initial placement, so it gives the current position and rotation even
// when the node is not in the scene graph.
xCMatrix4 xCVFxGo::_BuildMatrix() const
{
    xCMatrix4 m4 = xCMatrix4::Identity;
    m4.SetOrientation(m_oNode.GetRotation());
    m4.SetTranslation(m_oNode.GetTranslation());
    return m4;
}

// Puts the node back at its initial placement, at registration and at each game start, so moves
// made during a game do not carry over to the next.
void xCVFxGo::_CopyInitialPlacement()
{
    m_oNode.SetTranslation(m_v3InitialPos);
    m_oNode.SetRotation(m_qInitialRot);
}

void xCVFxGo::_TransformChanged()
{
    // An effect on the own node follows it through the graph; one on the scene root has no moving
    // parent and needs the matrix.
    if (!m_bOwnNode)
        m_oVfx.SetTransform(_BuildMatrix());
}

void xCVFxGo::OnGameRegister()
{
    xCPosRotGo::OnGameRegister();
    m_pSettings._TryToResolve();
    _CopyInitialPlacement();
    xCGameScene* const pScene = GetScene();
    if (pScene)
    {
        xI3dGraphNode& rRoot = pScene->GrabSceneGraph().GrabRootNode();
        if (m_bOwnNode)
        {
            // The flag is read here to choose the parent. Changing it later through SetOwnNode
            // does not attach the effect elsewhere until the next registration.
            rRoot.AttachChild(m_oNode);
            m_oVfx.Attach(m_oNode);
        }
        else
        {
            m_oVfx.Attach(rRoot);
            m_oVfx.SetTransform(_BuildMatrix());
        }
    }
    m_oVfx.SetContext(GetLevel(), pScene);
}

void xCVFxGo::OnPostGameRegister()
{
    xCPosRotGo::OnPostGameRegister();
    m_pSettings.SceneChanged();
}

void xCVFxGo::GameStart()
{
    xCPosRotGo::GameStart();
    _CopyInitialPlacement();
    // The placement and the settings reach the effect before it can start, so the first play
    // already uses both. Without settings the synchronisation is skipped, but play-on-start still
    // applies.
    _TransformChanged();
    if (xCVFxSettingsGo const* const pSettings = m_pSettings.Get())
        pSettings->SynchroniseVfx(m_oVfx);
    if (m_bPlayOnStart)
        StartFx();
}

void xCVFxGo::GameStop()
{
    xCPosRotGo::GameStop();
    m_oVfx.Stop(true);
}

void xCVFxGo::OnGameUnregister()
{
    xCPosRotGo::OnGameUnregister();
    m_oVfx.Stop(true);
    // The effect is stopped and taken off the node before its data is unloaded and the node leaves
    // the graph. The settings pointer is released last and is resolved again at the next
    // registration.
    m_oVfx.GrabPool().Detach();
    m_oVfx.GrabCinematic().UnloadBlocsData();
    m_oNode.DetachFromParent();
    m_pSettings.Unresolve();
}

void xCVFxGo::OnGameNamedEvent(xCGameNamedEvent const& event) { m_oVfx.SendNamedEvent(event); }

void xCVFxGo::StartFx()
{
    // Starts with a default-constructed time, not the scene's game time.
    xSTime const oTime;
    m_oVfx.Start(oTime);
}

void xCVFxGo::SetInitialPos(xCVec3 const& pos)
{
    xCPosRotGo::SetInitialPos(pos);
    // The current placement follows the initial one, so an edit shows at once instead of at the
    // next game start.
    SetPos(pos);
}

void xCVFxGo::SetInitialRot(xCQuaternion const& rot)
{
    xCPosRotGo::SetInitialRot(rot);
    SetRot(rot);
}

void xCVFxGo::SetPos(xCVec3 const& pos)
{
    m_oNode.SetTranslation(pos);
    _TransformChanged();
}

void xCVFxGo::SetRot(xCQuaternion const& rot)
{
    m_oNode.SetRotation(rot);
    _TransformChanged();
}

void xCVFxGo::SetVisible(bool visible)
{
    xCPosRotGo::SetVisible(visible);
    // Without the flag the node is not in the scene graph and carries no effect, so showing or
    // hiding it would change nothing.
    if (m_bOwnNode)
        m_oNode.SetVisible(visible);
}

void xCVFxGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    // Takes the pointer only as already resolved, so drawing does not trigger a lookup. The
    // description is drawn, not the running effect.
    xCVFxSettingsGo const* const pSettings = m_pSettings.GetResolved();
    if (!pSettings)
        return;
    xCMatrix4 m4 = xCMatrix4::Identity;
    m4.SetOrientation(m_qInitialRot);
    m4.SetTranslation(m_v3InitialPos);
    pSettings->m_oVfxSettings.DebugDrawAt(m4, const_cast<xCImRenderer&>(renderer), info);
}

void xCVFxGo::GetWorldOBox(xCOBox3& box) const
{
    xCVFxSettingsGo const* const pSettings = m_pSettings.GetResolved();
    // The box is left untouched here, so the caller must give it a meaningful value beforehand.
    if (!pSettings)
        return;
    xCMatrix4 m4 = xCMatrix4::Identity;
    m4.SetOrientation(m_qInitialRot);
    m4.SetTranslation(m_v3InitialPos);
    pSettings->m_oVfxSettings.ComputeWorldBoxAt(m4, box);
}

void xCVFxGo::BuildShortName(xCTString<char>& name) const
{
    if (m_pSettings.IsEmpty())
    {
        xCPosRotGo::BuildShortName(name);
        return;
    }
    // Settings named Smoke give the short name VFXi-Smoke.
    name = "VFXi-"_xs;
    name.AddStr(m_pSettings.GetTargetName());
}
