// Level objects that shape the event mix: a category object owns one event
// category and ramps its volume toward the strongest applied mix each frame;
// a mix is a prioritised list of per-category settings applied and unapplied
// by level scripts.
#pragma once

#include "Common/Audio/FMod/xFModEventCategory.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Game/Objects/xImmaterialGo.h"
#include "Common/Kernel/Containers/xNodeList.h"
#include "Common/Kernel/Containers/xVector.h"

class xCFModEventMixGo;
class xCFModEventMixSetup;
class xCRecSubject;

class xCFModEventCategoryGo : public xIImmaterialGo, public xCTNodeListNode<xCFModEventCategoryGo>
{
    xMETA_CLASS(xCFModEventCategoryGo, xIImmaterialGo, 0x0BBAAA5C);

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr int c_iStepPriority = -180;
    static constexpr unsigned c_uStepId = 0;

    xCFModEventCategoryGo();
    ~xCFModEventCategoryGo() override;
    xCFModEventCategoryGo(xCFModEventCategoryGo const&) = delete;
    xCFModEventCategoryGo& operator=(xCFModEventCategoryGo const&) = delete;

    // The object, the category; from minor 1 the editor flag, from minor 2
    // the speeds, from minor 3 the start volume.
    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnPostGameRegister() override;
    void OnGameUnregister() override;
    void GameStart() override;
    void GameStop() override;

    void Sc_StopAllEvents() { m_oCategory.StopAllEvents(); }

    void AddSetup(xCFModEventMixSetup const& setup) { m_vpSetups.AddCopy(&setup); }
    void RemoveSetup(xCFModEventMixSetup const& setup);
    // The winner of a non-empty list: the highest priority, the first among equals.
    unsigned _FindHighestPrioSetupIndex() const;
    xCFModEventMixSetup const* _FindHighestPrioCategory() const;
    xCFModEventCategorySetup const& _FindHighestPrioSetup() const;
    void InstantApplySetups();
    static void InstantApplySetupsToAll();
    void _GameUpdate(xSTime const& time);

    xCFModEventCategory& GrabCategory() { return m_oCategory; }
    xCFModEventCategorySetup const& GetAppliedSetup() const { return m_oAppliedSetup; }
    xCTVector<xCFModEventMixSetup const*> const& GetSetups() const { return m_vpSetups; }

    float m_fVolumeUpSpeed = 0.5f;
    float m_fVolumeDownSpeed = 1.0f;
    float m_fStartVolume = 1.0f;
    bool m_bApplyInEditor = false;

private:
    void _Targets(float& volume, bool& pause) const;
    void _LeaveStep();

    xCFModEventCategory m_oCategory;
    xCFModEventCategorySetup m_oAppliedSetup;
    xCTVector<xCFModEventMixSetup const*> m_vpSetups;
    bool m_bInStep = false;
};

class xCFModEventMixSetup : public xISerializable, public xCGoPtrOwnerRelay
{
    xMETA_CLASS(xCFModEventMixSetup, xISerializable, 0x0BBAAF65);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCFModEventMixSetup();
    xCFModEventMixSetup(xCFModEventMixSetup const&) = delete;
    xCFModEventMixSetup& operator=(xCFModEventMixSetup const&) = delete;

    // The base, the category pointer, the setup.
    bool Serialize(xISerializer& serializer) override;
    // Data stored under the former name "xCFModMixCategory" loads as this class.
    bool OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info) override;
    // The target's name with " pause" or " %02.f%%" of the volume; nothing without one.
    void BuildShortName(xCTString<char>& name) const override;

    xCFModEventMixGo* GetMixGo() const { return m_pMix; }
    void SetMixGo(xCFModEventMixGo* mix);
    void AddToCategoryGo();
    void RemoveFromCategoryGo();
    void _AddToCategoryGo(xCFModEventCategoryGo& category) const { category.AddSetup(*this); }
    void _RemoveFromCategoryGo(xCFModEventCategoryGo& category) const { category.RemoveSetup(*this); }
    void SceneChanged();

    xCTGoPtr<xCFModEventCategoryGo> m_pCategory;
    xCFModEventCategorySetup m_oSetup;

private:
    xCFModEventMixGo* m_pMix = nullptr;
};

class xCFModEventMixGo : public xIImmaterialGo
{
    xMETA_CLASS(xCFModEventMixGo, xIImmaterialGo, 0x0BBAAF71);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCFModEventMixGo() = default;
    // Unapplied first, so that no category keeps a setup that goes.
    ~xCFModEventMixGo() override;
    xCFModEventMixGo(xCFModEventMixGo const&) = delete;
    xCFModEventMixGo& operator=(xCFModEventMixGo const&) = delete;

    // The object, the priority, the setups (each learns its mix).
    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnPostGameRegister() override;
    void OnGameUnregister() override;
    void GameStop() override;

    void Sc_Apply() { Apply(); }
    void Sc_Unapply() { Unapply(); }
    void Apply() { _AddToCategories(); }
    void Unapply();
    void _AddToCategories();
    void _RemoveFromCategories();
    xCFModEventMixSetup& AddCategory();
    void RemoveCategory(unsigned index);

    unsigned GetApplyCount() const { return m_uApplyCount; }

    xUInt32 m_uPriority = 1;
    xCTVector<xCFModEventMixSetup*> m_vpMixSetups;

private:
    void _RemoveAll();
    unsigned m_uApplyCount = 0;
};

// The editor's operations on a mix: the subject stands for the mix, or for a
// value inside it (its list of setups), whose parent chain reaches the mix.
// Nothing happens when no mix is found.
void _xCFModEventMixGoAddCategory(xCRecSubject const& subject);
void _xCFModEventMixGoRemoveCategory(xCRecSubject const& subject, unsigned index);

extern xCTNodeList<xCFModEventCategoryGo> g_oFModEventCategoryGos;
extern xCFModEventCategorySetup g_oDefaultModEventCategorySetup;
