// Animatics groups: owned alternates with a default and a current weight
// each, of which one is drawn at random every time the group plays; groups
// lent to a set by an outside owner (external groups, with the id the set
// gave them); and probability sets, weight lists attached to a group.
#pragma once

#include "Common/Animation/Animatics/xAnimatic.h"
#include "Common/Kernel/Application/xCall.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Containers/xIteration.h"
#include "Common/Kernel/Containers/xVector.h"

class xCAnimaticsGroupProbabilities;
class xCAnimaticsSet;
class xCGameLevel;
class xCGameScene;

class xCAnimaticsGroup : public xISerializable
{
    xMETA_CLASS(xCAnimaticsGroup, xISerializable, 0x0681AF8Cu);

public:
    static void StaticConstructor(xCMetaClass& meta);

    using xTCinematicCall = xCTCall1<xCCinematic&, xIteration::EType>;

    static constexpr float c_fDefaultBlendIn = 0.2f;

    xCAnimaticsGroup() = default;
    // Alternates copied (CopyAlternates, default request), name and blend-in.
    xCAnimaticsGroup(xCAnimaticsGroup const& other);
    xCAnimaticsGroup& operator=(xCAnimaticsGroup const& other);
    ~xCAnimaticsGroup() override;

    void CopyAnimaticsGroup(xCAnimaticsGroup const& other, xCRscRequest const& request);
    // New alternates of weight 1 with the source's references, cinematics,
    // speeds, revert flags and probabilities; loaded when this group is.
    void CopyAlternates(xCAnimaticsGroup const& other, xCRscRequest const& request);

    void Load(xCRscRequest const& request);
    void Unload();
    bool IsLoaded() const { return m_bLoaded; }
    // Marks the group loaded or not, without touching the alternates (the set loads them itself).
    void _SetLoaded(bool loaded) { m_bLoaded = loaded; }

    // Weights 1; loaded at once when the group is.
    xCAlternateAnimatic* AddAlternate();
    // Inserted after alternate i with its weights; null for an index out of range.
    xCAlternateAnimatic* CloneAlternate(unsigned i);
    void RemoveAlternate(unsigned i);
    void _ClearAlternates();

    int GetAlternateIndex(xCAlternateAnimatic const& alternate) const;
    bool Contains(xCAlternateAnimatic const& alternate) const { return GetAlternateIndex(alternate) >= 0; }
    bool ContainsCinematic(xCCinematic const& cinematic) const { return FindAnimaticFromCinematic(cinematic) != nullptr; }
    xCAlternateAnimatic* FindAnimaticFromCinematic(xCCinematic const& cinematic) const;
    xCAlternateAnimatic* FindAnimaticFromAnimation(xCAnimation const& animation) const;
    xCAlternateAnimatic* FindAnimaticFromAnimation(xCResourceRef const& reference) const;
    // True as soon as a call answers stop.
    bool IterateCinematics(xTCinematicCall const& call) const;

    void SetAllCinematicsContext(xCGameScene* scene, xCGameLevel* level);
    void SetAllCinematicsContext(xCTBuffer<xCCinematic*> const& siblings);

    void SetBlendInDuration(float duration) { m_fBlendInDuration = duration; }
    float GetBlendInDuration() const { return m_fBlendInDuration; }
    // Entries out of range are ignored.
    void SetDefaultProbability(unsigned i, float probability);
    void SetCurrentProbability(unsigned i, float probability);
    void SetCurrentProbabilities(xCTBuffer<float const> const& probabilities);
    void ResetProbabilitiesToDefault() { m_vfCurrentProbabilities = m_vfDefaultProbabilities; }

    // The weighted choice over the current weights; null and -1 without alternates.
    xCAlternateAnimatic* GetRandomAlternate() const;
    int GetRandomAlternateIndex() const;

    unsigned GetAlternateCount() const { return m_vpAlternates.GetCount(); }
    xCAlternateAnimatic* GetAlternate(unsigned i) const { return m_vpAlternates[i]; }

    // The base; name; alternates; blend-in; default weights when m ≠ 0.
    bool Serialize(xISerializer& serializer) override;
    void BuildShortName(xCTString<char>& name) const override { name = m_sName; }
    // Groups of minor 0 take their default weights from the alternates, read by then.
    bool GetHasPostLoad() const override { return true; }
    void OnPostLoad(xISerializerPostLoad& postLoad) override;

    xCTString<char> m_sName;
    float m_fBlendInDuration = c_fDefaultBlendIn;
    xCTVector<xCAlternateAnimatic*> m_vpAlternates;
    xCTVector<float> m_vfDefaultProbabilities;
    xCTVector<float> m_vfCurrentProbabilities;
    xCTVector<xCAnimaticsGroupProbabilities*> m_vpProbabilities;
    xCAnimaticsSet* m_pSet = nullptr;

private:
    static void _LoadAlternate(xCAlternateAnimatic& alternate, xCRscRequest const& request);
    static void _CopyAlternateContent(xCAlternateAnimatic& target, xCAlternateAnimatic const& source);

    bool m_bLoaded = false;
    bool m_bWeightsFromAlternates = false;
};

// The weighted choice over n weights with one draw r (taken only when n > 1):
// the index, or -1 for n = 0. Missing weights count as 0.
int _xChooseWeightedIndex(xCTBuffer<float const> const& weights, unsigned count);

class xCExternalAnimaticsGroup : public xCAnimaticsGroup
{
    xMETA_CLASS(xCExternalAnimaticsGroup, xCAnimaticsGroup, 0x0D27CA53u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCExternalAnimaticsGroup() = default;
    explicit xCExternalAnimaticsGroup(xCTStr<char> const& name) { m_sName = name; }
    // The copy is not lent to any set.
    xCExternalAnimaticsGroup(xCExternalAnimaticsGroup const& other) : xCAnimaticsGroup(other) {}
    // The id stays.
    xCExternalAnimaticsGroup& operator=(xCExternalAnimaticsGroup const& other)
    {
        xCAnimaticsGroup::operator=(other);
        return *this;
    }

    // A plain group of version 1.0 or 1.1 reads as an external group of version 1.0.
    bool OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info) override;

    // -1 while not lent.
    int m_iId = -1;
};

class xCAnimaticsGroupProbabilities : public xISerializable
{
    xMETA_CLASS(xCAnimaticsGroupProbabilities, xISerializable, 0x07883D1Au);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCAnimaticsGroupProbabilities() = default;
    xCAnimaticsGroupProbabilities(xCAnimaticsGroupProbabilities const&) = delete;
    xCAnimaticsGroupProbabilities& operator=(xCAnimaticsGroupProbabilities const&) = delete;

    // Attaches and takes the group's default weights.
    void Initialize(xCAnimaticsGroup& group);
    void Attach(xCAnimaticsGroup& group);
    void Detach();
    // The group's current weights become the values.
    void Apply() const;
    float GetValuesSum() const;
    // value i over the sum; 1 / count when the sum is below 1e-7.
    float GetValueProbability(unsigned i) const;

    // The base; values; references.
    bool Serialize(xISerializer& serializer) override;

    xCAnimaticsGroup* m_pGroup = nullptr;
    xCTVector<float> m_vfValues;
    xCTVector<xCResourceRef> m_vrrReferences;
};

// Gives every cinematic of a group a scene and a level (for owners of groups
// that lend them).
struct _xSAnimaticsCineSetup
{
    xIteration::EType Call(xCCinematic& cinematic);

    xCGameScene* m_pScene = nullptr;
    xCGameLevel* m_pLevel = nullptr;
};
