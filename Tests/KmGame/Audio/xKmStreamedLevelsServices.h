// The running scene's object services with other levels' objects answered
// from a map of level short name to objects, installed for its lifetime.
#pragma once

#include "Common/Game/Objects/xGoSceneServices.h"
#include "Common/Game/Objects/xGameObject.h"

#include <map>
#include <string>
#include <vector>

// The running scene's services, with streamed levels answered from a map of
// short name to objects; the scene's own come back when it goes.
class xCStreamedLevelsServices : public xIGoSceneServices
{
public:
    xCStreamedLevelsServices() : m_pBase(Get()) { Install(this); }
    ~xCStreamedLevelsServices() override { Install(m_pBase); }

    xCGameObject* ResolveSceneGo(xCGameScene const& scene, xCTStr<char> const& name) const override
    {
        return m_pBase->ResolveSceneGo(scene, name);
    }
    xCTBuffer<xCGameObject* const> GetSceneGameObjects(xCGameScene const& scene) const override
    {
        return m_pBase->GetSceneGameObjects(scene);
    }
    xCGameObject* ResolveOtherCtxGo(xCGameScene const&, xCTStr<char> const& name,
                                    xCTStr<char> const& context) const override
    {
        auto const it = m_oLevels.find(std::string(context.Sz(), context.GetLength()));
        if (it != m_oLevels.end())
            for (xCGameObject* pObject : it->second)
                if (pObject->GetGoName().Equals(name))
                    return pObject;
        return nullptr;
    }
    xCTBuffer<xCGameObject* const> GetOtherCtxGameObjects(xCGameScene const& scene,
                                                          xCTStr<char> const& context) const override
    {
        return m_pBase->GetOtherCtxGameObjects(scene, context);
    }
    void GetAvaliableContexts(xCGameScene const& scene, xIGoPtrOwnerContextLister& lister) const override
    {
        m_pBase->GetAvaliableContexts(scene, lister);
    }
    bool GetLevelName(xCGameScene const& scene, xCGameLevel const& level, xCTString<char>& name) const override
    {
        return m_pBase->GetLevelName(scene, level, name);
    }
    xCTBuffer<xCMonoStateStoreGo* const> GetMonoStateStores(xCGameScene const& scene) const override
    {
        return m_pBase->GetMonoStateStores(scene);
    }
    float GetStepDelta(xCGameScene const& scene) const override { return m_pBase->GetStepDelta(scene); }

    xIGoSceneServices const* m_pBase;
    std::map<std::string, std::vector<xCGameObject*>> m_oLevels;
};
