// A game scene with one level holding the objects under test, started, and
// stepped frame by frame.
#pragma once

#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Time/xTime.h"

#include <initializer_list>
#include <memory>

struct xSSamplesScene
{
    ~xSSamplesScene()
    {
        if (m_bStarted)
            m_pScene->GameStop();
        if (m_bAdded)
            m_pScene->RemoveLevel(m_oLevel);
    }
    // The level takes the objects.
    void Add(std::initializer_list<xCGameObject*> objects)
    {
        for (xCGameObject* pObject : objects)
            m_oLevel.AddGameObject(*pObject);
        m_pScene->AddLevel(m_oLevel, true);
        m_bAdded = true;
    }
    void Start()
    {
        m_pScene->GameStart();
        m_bStarted = true;
    }
    void Stop()
    {
        m_pScene->GameStop();
        m_bStarted = false;
    }
    void Frame(float dt)
    {
        m_oTime.Increment(dt);
        m_pScene->_GameUpdate(m_oTime);
    }

    std::unique_ptr<xCGameScene> m_pScene = std::make_unique<xCGameScene>();
    xCGameLevel m_oLevel;
    xSTime m_oTime;
    bool m_bAdded = false;
    bool m_bStarted = false;
};
