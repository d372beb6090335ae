// The game's sound categories and mixes: a category object stands for one
// event category of a level and ramps its volume each frame toward the
// winning applied mix; a mix is a prioritised list of per-category settings
// that scripts, blocs and menus apply and unapply (counted).
#pragma once

#include "Common/Audio/FMod/xFModEventCategory.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Game/Objects/xImmaterialGo.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Game/App/xKmClassTable.h"

class xCKmFModEventMixGo;
class xCKmFModEventMixCategory;
class xCRecSubject;

class xCKmFModEventCategoryGo : public xIImmaterialGo
{
    xMETA_CLASS(xCKmFModEventCategoryGo, xIImmaterialGo, xKmClassId("xCKmFModEventCategoryGo"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr int c_iStepPriority = -180;
    static constexpr unsigned c_uStepId = 0;

    xCKmFModEventCategoryGo();
    ~xCKmFModEventCategoryGo() override;
    xCKmFModEventCategoryGo(xCKmFModEventCategoryGo const&) = delete;
    xCKmFModEventCategoryGo& operator=(xCKmFModEventCategoryGo const&) = delete;

    // The object, the category's name; from minor 1 the editor flag, from
    // minor 2 the two speeds, from minor 3 the initial volume.
    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnPostGameRegister() override;
    // Every mix that targets the object leaves first, wherever it applies.
    void OnGameUnregister() override;
    void GameStart() override;
    void GameStop() override;

    void Sc_StopAllEvents();

    void AddSetup(xCKmFModEventMixCategory const& setup) { m_vpSetups.AddCopy(&setup); }
    void RemoveSetup(xCKmFModEventMixCategory const& setup);
    // The winner of a non-empty list: the highest priority, the first applied among equals.
    unsigned _FindHighestPrioSetupIndex() const;
    xCKmFModEventMixCategory const* _FindHighestPrioCategory() const;
    xCFModEventCategorySetup const& _FindHighestPrioSetup() const;
    void InstantApplySetups();
    static void InstantApplySetupsToAll();
    void _GameUpdate(xSTime const& time);

    xCFModEventCategory& GrabCategory() { return m_oCategory; }
    xCFModEventCategorySetup const& GetAppliedSetup() const { return m_oAppliedSetup; }
    xCTVector<xCKmFModEventMixCategory const*> const& GetSetups() const { return m_vpSetups; }
    bool IsInStep() const { return m_bInStep; }

    float m_fVolumeUpSpeed = 0.5f;
    float m_fVolumeDownSpeed = 1.0f;
    float m_fInitialVolume = 1.0f;
    bool m_bApplyInEditor = false;

private:
    void _Targets(float& volume, bool& pause) const;
    void _LeaveStep();
    void _LeaveStartedList();

    xCFModEventCategory m_oCategory;
    xCFModEventCategorySetup m_oAppliedSetup;
    xCTVector<xCKmFModEventMixCategory const*> m_vpSetups;
    bool m_bInStep = false;
};

class xCKmFModEventMixCategory : public xISerializable, public xCGoPtrOwnerRelay
{
    xMETA_CLASS(xCKmFModEventMixCategory, xISerializable, xKmClassId("xCKmFModEventMixCategory"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCKmFModEventMixCategory();
    xCKmFModEventMixCategory(xCKmFModEventMixCategory const&) = delete;
    xCKmFModEventMixCategory& operator=(xCKmFModEventMixCategory const&) = delete;

    // The base, the category pointer, the setup; a file of minor 0 loads
    // with the pause applied and off.
    bool Serialize(xISerializer& serializer) override;
    // Data stored as "xCKmFModMixCategory" loads as this class.
    bool OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info) override;
    // The target's name with " pause" or " %02.f%%" of the volume; nothing without one.
    void BuildShortName(xCTString<char>& name) const override;

    xCKmFModEventMixGo* GetMixGo() const { return m_pMix; }
    void SetMixGo(xCKmFModEventMixGo& mix);
    void AddToCategoryGo();
    void RemoveFromCategoryGo();
    void _AddToCategoryGo(xCKmFModEventCategoryGo& category) const { category.AddSetup(*this); }
    void _RemoveFromCategoryGo(xCKmFModEventCategoryGo& category) const { category.RemoveSetup(*this); }
    void SceneChanged();

    xCTGoPtr<xCKmFModEventCategoryGo> m_pCategory;
    xCFModEventCategorySetup m_oSetup;

private:
    xCKmFModEventMixGo* m_pMix = nullptr;
};

class xCKmFModEventMixGo : public xIImmaterialGo
{
    xMETA_CLASS(xCKmFModEventMixGo, xIImmaterialGo, xKmClassId("xCKmFModEventMixGo"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt32 c_uMinPriority = 1u;
    static constexpr xUInt32 c_uMaxPriority = 4294967294u;

    xCKmFModEventMixGo() = default;
    // Unapplied first, so that no category keeps an entry that goes.
    ~xCKmFModEventMixGo() override;
    xCKmFModEventMixGo(xCKmFModEventMixGo const&) = delete;
    xCKmFModEventMixGo& operator=(xCKmFModEventMixGo const&) = delete;

    // The object, the priority, the owned entries (each learns its mix).
    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnPostGameRegister() override;
    void GameStop() override;

    void Sc_Apply() { Apply(); }
    void Sc_Unapply() { Unapply(); }
    void Apply() { _AddToCategories(); }
    // Nothing when not applied; the last unapply takes the entries out.
    void Unapply();
    void _AddToCategories();
    void _RemoveFromCategories();
    xCKmFModEventMixCategory& AddCategory();
    void RemoveCategory(unsigned index);

    unsigned GetApplyCount() const { return m_uApplyCount; }

    xUInt32 m_uPriority = 1;
    xCTVector<xCKmFModEventMixCategory*> m_vpCategories;

private:
    void _LeaveAll();
    void _DestroyAll();
    unsigned m_uApplyCount = 0;
};

// The editor's operations on a mix: the subject stands for the mix, or for a
// value inside it, whose parent chain reaches the mix. Nothing without one.
void _xCKmFModEventMixGoAddCategory(xCRecSubject const& subject);
void _xCKmFModEventMixGoRemoveCategory(xCRecSubject const& subject, unsigned index);

// Pause applied and off, volume applied at 1: what every category object sets each frame.
extern xCFModEventCategorySetup g_oKmDefaultModEventCategorySetup;
