// Small fixtures for the game-object tests: an object that stores its
// transforms, a component embedded in it, an editor control with a selection
// set and a refresh counter, and scene services over plain lists.
#pragma once

#include "Common/Basis/Editing/xUiEditorControl.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Game/Objects/xGoComponent.h"
#include "Common/Game/Objects/xGoSceneServices.h"
#include "Common/Game/Saves/xMonoStateStoreGo.h"
#include "Tests/Support/xStartReflection.h"

#include <map>
#include <set>
#include <string>
#include <vector>

// Stores an initial and a current transform, the current one set apart.
class xCPlacedTestGo : public xCGameObject
{
    xMETA_CLASS(xCPlacedTestGo, xCGameObject, 0x0A700010u);

public:
    // The body runs once every member exists, so m_oEmbedded can be handed over here. It is a
    // member and not a heap object, so it goes in through AddExistingComponent; an owned component
    // would be deleted by the object.
    explicit xCPlacedTestGo(char const* name = "")
    {
        SetGoName(xCTStr<char>(name));
        AddExistingComponent(m_oEmbedded, "embedded"_xs);
    }

    xCVec3 GetInitialPos() const override { return m_v3InitPos; }
    // The initial and the current transform are separate fields and no setter touches the other
    // pair. After SetInitialPos, GetPos still gives the old current position, so a test that needs
    // both has to set both.
    void SetInitialPos(xCVec3 const& pos) override { m_v3InitPos = pos; }
    xCQuaternion GetInitialRot() const override { return m_qInitRot; }
    void SetInitialRot(xCQuaternion const& rot) override { m_qInitRot = rot; }
    xCVec3 GetPos() const override { return m_v3Pos; }
    void SetPos(xCVec3 const& pos) override { m_v3Pos = pos; }
    xCQuaternion GetRot() const override { return m_qRot; }
    void SetRot(xCQuaternion const& rot) override { m_qRot = rot; }

    void OnInit(unsigned mask) { m_vInit.push_back(mask); }
    void OnCur(unsigned mask) { m_vCur.push_back(mask); }
    // Writes to the same vector as OnCur, with 1000 added so that the two handlers can be told
    // apart: a mask of 7 is stored as 7 by OnCur and as 1007 here. The order of the entries shows
    // which ran first.
    void OnCurAgain(unsigned mask) { m_vCur.push_back(mask + 1000u); }

    xCVec3 m_v3InitPos;
    xCQuaternion m_qInitRot;
    xCVec3 m_v3Pos;
    xCQuaternion m_qRot;
    xCGoComponent m_oEmbedded;
    std::vector<unsigned> m_vInit;
    std::vector<unsigned> m_vCur;
};

// An editor behaviour on the global hook while it lives.
class xCTestEditorControl : public xIEditorControlBehaviour
{
public:
    // The hook is process-wide and the destructor sets it to null without restoring an earlier
    // behaviour, so keep one of these alive at a time.
    xCTestEditorControl() { xCUiEditorControl::GetInstance()->AttachBehaviour(this); }
    ~xCTestEditorControl() override { xCUiEditorControl::GetInstance()->AttachBehaviour(nullptr); }

    // Selection goes by address alone: tests put the object's address into m_oSelected, and an
    // equal copy elsewhere does not count as selected.
    bool IsObjectSelected(xISerializable const& object) override { return m_oSelected.count(&object) != 0; }
    void RefreshPropGrid() override { ++m_iRefreshes; }
    void SetSubjectDirty(xCSubject const&) override {}
    void PopupMenu(xCUIMenu&) override {}
    void PopupSubClassMenu(xIMetaClass const&, xCTCall1<xIMetaClass const&, void> const&) override {}
    void RefreshSceneTreeView() override {}
    void RefreshManipulator() override {}
    void SetCustomDirty(xCTStr<char> const&, bool) override {}
    void PopupResourceSelector(xIMetaClass const*, xCTCall1<xCTString<char>, void> const&) override {}
    void SelectObject(xISerializable&) override {}
    bool IsObjectValidAndSelectable(void const*) override { return true; }
    void CenterOnObjects(bool, xCTBuffer<xCSubject const> const&) override {}
    void SetPrefValue(xCTStr<char> const&, xCTStr<char> const&) override {}
    // Reports that no value is stored and leaves the output string as the caller passed it.
    bool GetPrefValue(xCTStr<char> const&, xCTString<char>&) override { return false; }
    void ResetObjectToInitPos() override {}

    std::set<xISerializable const*> m_oSelected;
    int m_iRefreshes = 0;
};

// A scene of plain lists; installs itself while it lives.
class xCTestSceneServices : public xIGoSceneServices
{
public:
    // Works like the editor control: the destructor installs null, not whatever was there before,
    // so two of these must not overlap in one test.
    xCTestSceneServices() { Install(this); }
    ~xCTestSceneServices() override { Install(nullptr); }

    // Builds the string from pointer and length, so the result does not depend on where a
    // terminator stands. The lookups use it to turn a context into a map key.
    static std::string Text(xCTStr<char> const& text) { return std::string(text.Sz(), text.GetLength()); }
    static xCTBuffer<xCGameObject* const> Buffer(std::vector<xCGameObject*> const& list)
    {
        // data() stays valid only until the vector reallocates, so a list must not grow while a
        // caller still uses the pointer it was given.
        return xCTBuffer<xCGameObject* const>(list.data(), unsigned(list.size()));
    }
    static xCGameObject* Find(std::vector<xCGameObject*> const& list, xCTStr<char> const& name)
    {
        // The first match in list order wins when names repeat. Entries are dereferenced
        // unchecked, so the lists must hold no null pointers.
        for (xCGameObject* pObject : list)
            if (pObject->GetGoName().Equals(name))
                return pObject;
        return nullptr;
    }

    xCGameObject* ResolveSceneGo(xCGameScene const&, xCTStr<char> const& name) const override
    {
        return Find(m_vScene, name);
    }
    xCTBuffer<xCGameObject* const> GetSceneGameObjects(xCGameScene const&) const override { return Buffer(m_vScene); }
    xCGameObject* ResolveOtherCtxGo(xCGameScene const&, xCTStr<char> const& name,
                                    xCTStr<char> const& context) const override
    {
        // Uses find and not the subscript operator, which would add the missing context and is not
        // available on a const map. An unknown context and an unknown name both end in null.
        auto const it = m_oStreamed.find(Text(context));
        return it == m_oStreamed.end() ? nullptr : Find(it->second, name);
    }
    xCTBuffer<xCGameObject* const> GetOtherCtxGameObjects(xCGameScene const&, xCTStr<char> const& context) const override
    {
        auto const it = m_oStreamed.find(Text(context));
        return it == m_oStreamed.end() ? xCTBuffer<xCGameObject* const>() : Buffer(it->second);
    }
    void GetAvaliableContexts(xCGameScene const&, xIGoPtrOwnerContextLister& lister) const override
    {
        // The map is sorted, so contexts are listed by key and not by insertion: "b" added before
        // "a" is still reported second. The unnamed context is left out here, yet the lookups
        // above can reach it.
        for (auto const& rEntry : m_oStreamed)
            if (!rEntry.first.empty())
                lister.AddContext(xCTStr<char>(rEntry.first.c_str()));
    }
    bool GetLevelName(xCGameScene const&, xCGameLevel const& level, xCTString<char>& name) const override
    {
        // Levels are found by address. When there is no entry the name argument stays unchanged,
        // so callers must look at the result first.
        auto const it = m_oLevelNames.find(&level);
        if (it == m_oLevelNames.end())
            return false;
        name = it->second.c_str();
        return true;
    }
    xCTBuffer<xCMonoStateStoreGo* const> GetMonoStateStores(xCGameScene const&) const override
    {
        return xCTBuffer<xCMonoStateStoreGo* const>(m_vStores.data(), unsigned(m_vStores.size()));
    }
    float GetStepDelta(xCGameScene const&) const override { return m_fDelta; }

    std::vector<xCGameObject*> m_vScene;
    std::map<std::string, std::vector<xCGameObject*>> m_oStreamed;
    std::map<xCGameLevel const*, std::string> m_oLevelNames;
    std::vector<xCMonoStateStoreGo*> m_vStores;
    float m_fDelta = 0.0f;
};

// Any address: the objects only keep and compare it.
inline xCGameScene* xTestScene() { return reinterpret_cast<xCGameScene*>(0x5CE0E); }
