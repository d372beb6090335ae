// An achievement the game declares: its name inside the game, its identifier
// on the platform's achievement service, and what the current achievements
// manager said about it. Completing it goes through that manager.
#pragma once

#include "Common/Kernel/Containers/xNodeList.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Math/Values/xTriBool.h"

class xIAchievementsManager;
class xISerializer;

class xCAchievement : public xCTNodeListNode<xCAchievement, 0u>
{
public:
    xCAchievement() = default;
    // The number and the second identifier are not kept.
    xCAchievement(xCTStr<char> const& name, unsigned number, unsigned secondId, xCTStr<char> const& platformId);
    // Copies manager, name, completion and platform id; the copy is not registered.
    xCAchievement(xCAchievement const& other);
    xCAchievement& operator=(xCAchievement const&) = delete;

    // With the current manager (xCTSingleton<xIAchievementsManager>).
    void Register();
    void Unregister();

    // Completed locally at once; true when the manager completed it (or had).
    bool Complete();
    // As Complete, asking the manager first while the completion is unknown.
    bool TryComplete();
    // The completion, asking the manager while it is unknown.
    xCTriBool IsCompletedInMgr() const;
    // False, completed untouched, when the manager cannot tell.
    bool IsCompletedInMgr(bool& completed) const;
    bool IsCompletedLocally() const;
    void Clear();

    // Version 2: completion, then the completed-locally flag (absent in 1).
    bool Serialize(xISerializer& serializer, char const* name);

    xCTStr<char> GetName() const { return m_sName; }
    xCTStr<char> GetPlatformId() const { return m_sPlatformId; }
    xIAchievementsManager* GetManager() const { return m_pManager; }
    xCTriBool GetCompletion() const { return m_oCompletion; }

    // The manager's side.
    void _SetManager(xIAchievementsManager* manager) { m_pManager = manager; }
    void _SetCompletion(xCTriBool completion) const { m_oCompletion = completion; }

private:
    // Asks the manager while the completion is Default.
    void _ResolveCompletion() const;

    xIAchievementsManager* m_pManager = nullptr;
    xCTString<char> m_sName;
    // Answers are remembered by the const queries too.
    mutable xCTriBool m_oCompletion;
    bool m_bCompletedLocally = false;
    xCTString<char> m_sPlatformId;
};
