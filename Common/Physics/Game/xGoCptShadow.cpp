// The shadow component: its ray-cast agent and the placement on the ground.
#include "Common/Physics/Game/xGoCptShadow.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Engine/xGame.h"
#include "Common/Physics/xPhysicEngine.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"

// Keeps a shadow node on the ground with one downward ray per change. SetCasterPos and SetVisible
// only mark the shadow dirty; GameUpdate does the cast and moves, shows or hides the node. The
// ray-cast agent belongs to the component from registration until it is unregistered or destroyed.
xREGISTER_CLASS(xCGoCptShadow);

void xCGoCptShadow::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Label("Shadow component"_xs); }

// The agent is left null, because two components holding one agent would both destroy it.
xCGoCptShadow::xCGoCptShadow(xCGoCptShadow const& other)
    : xCGoCptGeometry(other), m_fSize(other.m_fSize), m_v3CasterPos(other.m_v3CasterPos),
      m_v3LastCasterPos(other.m_v3LastCasterPos), m_bDirty(other.m_bDirty)
{
}

xCGoCptShadow::~xCGoCptShadow()
{
    if (m_pRayCastAgent)
        if (xCPhysicEngine* const pEngine = m_pRayCastAgent->m_pEngine)
            pEngine->DestroyRayCastAgent(*m_pRayCastAgent);
}

xCPhysicEngine* xCGoCptShadow::_GetEngine() const { return GetGame() ? GetGame()->_GetPhysicEngine() : nullptr; }

void xCGoCptShadow::OnGameRegister()
{
    xCGoCptGeometry::OnGameRegister();
    // A game without the sphere physics leaves the shadow where it is.
    if (xCPhysicEngine* const pEngine = _GetEngine())
        m_pRayCastAgent = pEngine->CreateRayCastAgent();
    // Makes the first update cast even if the caster never moves.
    m_bDirty = true;
}

void xCGoCptShadow::OnGameUnregister()
{
    if (m_pRayCastAgent)
    {
        if (xCPhysicEngine* const pEngine = m_pRayCastAgent->m_pEngine)
            pEngine->DestroyRayCastAgent(*m_pRayCastAgent);
        // Keeps the destructor from destroying the agent a second time.
        m_pRayCastAgent = nullptr;
    }
    m_bHiddenByMiss = false;
    xCGoCptGeometry::OnGameUnregister();
}

void xCGoCptShadow::SetCasterPos(xCVec3 const& pos)
{
    m_v3CasterPos = pos;
    if (pos == m_v3LastCasterPos)
        return;
    m_bDirty = true;
    m_v3LastCasterPos = pos;
}

void xCGoCptShadow::SetVisible(bool visible)
{
    // Must be tested before the base call changes the visibility.
    if (visible && !IsVisible())
        m_bDirty = true;
    xCGoCptGeometry::SetVisible(visible);
    // The base call may have shown the node, but after a miss it stays hidden until a ray hits.
    if (visible && m_bHiddenByMiss && GetNode())
        GetNode()->SetVisible(false);
}

void xCGoCptShadow::GameUpdate(xSTime const&)
{
    xCBasic3dGraphNode* const pNode = GetNode();
    // An early return leaves m_bDirty set, so the cast is only put off.
    if (!IsVisible() || !pNode || !m_bDirty || !m_pRayCastAgent)
        return;
    float fFraction = 0.0f;
    xCVec3 const vEnd = m_v3CasterPos + xCVec3(0.0f, -c_fRayLength, 0.0f);
    if (m_pRayCastAgent->RayCast(m_v3CasterPos, vEnd, &fFraction))
    {
        float const fScale = 2.0f * m_fSize;
        pNode->SetScale(xCVec3(fScale, fScale, fScale));
        pNode->SetWorldTransformDirty();
        // With the caster at height 10 and a hit at fraction 0.1, the node goes to 10 - 100 * 0.1
        // + 0.05 = 0.05.
        pNode->SetTranslation(xCVec3(m_v3CasterPos.m_fX, m_v3CasterPos.m_fY - c_fRayLength * fFraction + c_fAboveGround,
                                     m_v3CasterPos.m_fZ));
        if (m_bHiddenByMiss)
        {
            m_bHiddenByMiss = false;
            pNode->SetVisible(true);
        }
    }
    else if (!m_bHiddenByMiss)
    {
        pNode->SetVisible(false);
        m_bHiddenByMiss = true;
    }
    m_bDirty = false;
}
