// The particle bloc.
#include "Common/Animation/Blocs/xCineBlocParticle.h"

#include "Common/Animation/Cinematics/xCinematic.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Effects/Objects/xParticlesEmitter3dObject.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Render/Scene/x3dRootNode.h"
#include "Common/Render/Scene/xSceneGraph.h"

// The emitter lives from Entering to Exiting: it is created, attached under the scene graph's root
// and filled from the setting, then detached and deleted. The bloc owns the emitter; the node is
// borrowed and remembered for detaching. The destructor runs the same cleanup, which covers a bloc
// destroyed before its exit.
xREGISTER_CLASS(xCCineBlocParticle);

void xCCineBlocParticle::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Particle cinematic bloc"_xs);
    xMETA_ATTRIBUTE(oClass, 0x05C3FE13u, m_oParticleSetting);
    xMETA_ATTRIBUTE(oClass, 0x05C40488u, m_fDuration).SetUnit(xCUnit::S);
}

xCCineBlocParticle::xCCineBlocParticle(xCCineBlocParticle const& other)
    : xICineBloc(other), m_fDuration(other.m_fDuration)
{
    // The copy has not been entered, whatever state the source was in; its emitter and node start
    // null through their initializers.
    m_bActive = false;
    // The setting's groups own their settings: it is copied through its image.
    if (!xISerializable::CopyValues(m_oParticleSetting, other.m_oParticleSetting))
        xLog(xSLogLevel::Error, "xCCineBlocParticle", "the copy could not copy its effect setting");
}

xCCineBlocParticle::~xCCineBlocParticle() { _DestroyEmitter(); }

bool xCCineBlocParticle::Serialize(xISerializer& serializer)
{
    return xICineBloc::Serialize(serializer) &&
           serializer.Serialize(static_cast<xISerializable&>(m_oParticleSetting), "m_oParticleSetting") &&
           serializer.Serialize(m_fDuration, "m_fDuration");
}

void xCCineBlocParticle::_DestroyEmitter()
{
    if (!m_pEmitter)
        return;
    // Detached before the delete so the node does not keep a pointer to a dead object. Both
    // pointers are cleared afterwards, so a second call returns at once.
    if (m_pNode)
        m_pNode->DetachObject(*m_pEmitter);
    delete m_pEmitter;
    m_pEmitter = nullptr;
    m_pNode = nullptr;
}

void xCCineBlocParticle::Entering(xSTime const& time)
{
    xICineBloc::Entering(time);
    xCGameScene* const pScene = m_pCinematic ? m_pCinematic->m_oContext.m_pScene : nullptr;
    // An emitter still alive from an earlier entry is kept; making another would lose the pointer
    // to the first and leak it.
    if (!pScene || m_pEmitter)
        return;
    m_pEmitter = new xCParticlesEmitter3dObject();
    m_pNode = &pScene->GrabSceneGraph().GrabRootNode();
    m_pNode->AttachObject(*m_pEmitter);
    m_oParticleSetting.SynchronizeRuntimePool(m_pEmitter->GrabEffect());
}

void xCCineBlocParticle::Exiting(xSTime const& time)
{
    xICineBloc::Exiting(time);
    _DestroyEmitter();
}
