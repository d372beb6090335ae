// The sender information built from a game object.
#include "Common/Game/Logic/xGameCallSignalInfo.h"

#include "Common/Game/Objects/xGameObject.h"

// Captures game, scene and position from the sender when built; only the level is looked up later,
// at each request.
xCGameCallSignalInfo::xCGameCallSignalInfo(xCGameObject const& sender) : xCGameCallSignalInfo(sender, sender.GetPos())
{
}

// The const is cast away because GetSender hands out a mutable object.
xCGameCallSignalInfo::xCGameCallSignalInfo(xCGameObject const& sender, xCVec3 const& position)
    : m_pGame(sender.GetGame()), m_pScene(sender.GetScene()), m_pSender(const_cast<xCGameObject*>(&sender)),
      m_v3Position(position)
{
}

xCGameLevel* xCGameCallSignalInfo::GetSenderLevel() const { return m_pSender ? m_pSender->GetLevel() : nullptr; }
