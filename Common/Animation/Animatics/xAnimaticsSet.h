// The animatics set: a character's own animatics groups, numbered from 0, and
// the groups outside owners lend it for a while, known by ids from -2
// downwards (never reused). It loads its own groups and keeps the cinematics
// of every alternate supplied with one context: scene, level, the list of all
// its cinematics and itself as the receiver of their named events.
#pragma once

#include "Common/Animation/Animatics/xAnimaticsGroup.h"
#include "Common/Game/Objects/xGameNamedEvent.h"

class xCMatrix4;

class xCAnimaticsSet : public xISerializable, public xIGameNamedEventReceiver
{
    xMETA_CLASS(xCAnimaticsSet, xISerializable, 0x0681AF8Du);

public:
    static void StaticConstructor(xCMetaClass& meta);

    using xTNamedEventCall = xCTCall1<xCGameNamedEvent const&>;

    static constexpr int c_iNoGroup = -1;
    static constexpr int c_iFirstExternalId = -2;

    xCAnimaticsSet() = default;
    xCAnimaticsSet(xCAnimaticsSet const&) = delete;
    xCAnimaticsSet& operator=(xCAnimaticsSet const&) = delete;
    ~xCAnimaticsSet() override;

    // New groups have one alternate and are neither loaded nor listed.
    void SetInternalGroupsCount(unsigned count);
    xCAnimaticsGroup* AddInternalGroup() { return InsertInternalGroup(m_vpInternalGroups.GetCount()); }
    // Null for an index past the end.
    xCAnimaticsGroup* InsertInternalGroup(unsigned index);
    void RemoveInternalGroup(unsigned index);
    void RemoveInternalGroup(xCAnimaticsGroup& group);

    // index ≥ 0 as a signed value: an internal group; negative: a lent id; null when none.
    xCAnimaticsGroup* GetGroup(unsigned index) const;
    xCAnimaticsGroup* GetInternalGroup(unsigned index) const;
    xCAnimaticsGroup* GetExternalGroup(unsigned id) const;
    bool HasExternalGroup(unsigned id) const { return GetExternalGroup(id) != nullptr; }
    // The internal index, else the lent id, else -1.
    int GetGroupId(xCAnimaticsGroup const& group) const;
    unsigned GetInternalGroupsCount() const { return m_vpInternalGroups.GetCount(); }
    unsigned GetExternalGroupsCount() const { return m_vpExternalGroups.GetCount(); }

    // The new id; the context goes to every alternate.
    int AddExternalGroup(xCAnimaticsGroup& group);
    // Nothing for a group the set does not hold.
    void RemoveExternalGroup(xCAnimaticsGroup& group);

    // The group index is written only when a group holds the alternate.
    bool Contains(xCAlternateAnimatic const& alternate, unsigned* index) const;
    bool Contains(xCAlternateAnimatic const& alternate, int* index) const
    {
        return Contains(alternate, reinterpret_cast<unsigned*>(index));
    }
    xCAnimaticsGroup* FindGroup(xCAlternateAnimatic const& alternate) const;
    xCAlternateAnimatic* FindAnimatic(xCAnimation const& animation) const;
    xCAlternateAnimatic* FindAnimaticFromAnimation(xCResourceRef const& reference) const;
    xCAlternateAnimatic* FindAnimaticFromCinematic(xCCinematic const& cinematic) const;
    bool IterateInternalCinematics(xCAnimaticsGroup::xTCinematicCall const& call) const;

    bool IsCinematicContextSet() const { return m_pScene != nullptr; }
    // Handed to the alternates only while loaded.
    void SetCinematicContext(xCGameScene* scene, xCGameLevel* level);
    void UpdateCinematicContext(xCMatrix4 const& transform);
    void ClearCinematicContext();

    void Load(xCRscRequest const& request);
    void Unload();
    bool IsLoaded() const { return m_bLoaded; }

    // To the owner's call, when one is set.
    void OnGameNamedEvent(xCGameNamedEvent const& event) override;

    // The base; the internal groups.
    bool Serialize(xISerializer& serializer) override;
    bool GetHasPostLoad() const override { return true; }
    void OnPostLoad(xISerializerPostLoad& postLoad) override;

    xCTVector<xCCinematic*> const& GetContextCinematics() const { return m_vpContextCinematics; }
    xCGameScene* GetScene() const { return m_pScene; }
    xCGameLevel* GetLevel() const { return m_pLevel; }

    xCTVector<xCAnimaticsGroup*> m_vpInternalGroups;
    xCTVector<xCAnimaticsGroup*> m_vpExternalGroups;
    xCTVector<int> m_viExternalGroupIds;
    int m_iNextExternalGroupId = c_iFirstExternalId;
    xTNamedEventCall m_oNamedEventCall;

private:
    xCAnimaticsGroup* _NewGroup();
    void _DestroyGroup(xCAnimaticsGroup& group);
    void _ClearGroups();
    void _SetAllCinematicContexts();
    void _SetCinematicContext(xCAnimaticsGroup& group);
    void _BuildContextCinematics();
    void _ClearContextCinematics();

    bool m_bLoaded = false;
    xCTVector<xCCinematic*> m_vpContextCinematics;
    xCGameScene* m_pScene = nullptr;
    xCGameLevel* m_pLevel = nullptr;
};
