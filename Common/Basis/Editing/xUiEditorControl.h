// The editor-control hook that engine objects call unconditionally: one global
// object forwarding each request to an attached editor behaviour. Without a
// behaviour every request does nothing and every question answers false.
#pragma once

#include "Common/Kernel/Application/xCall.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Memory/xSingleton.h"

class xCSubject;
class xCUIMenu;
class xIMetaClass;
class xISerializable;
template <class T>
class xCTStr;
template <class T>
class xCTString;
template <class T>
class xCTBuffer;

// What an editor does with the hook's requests.
class xIEditorControlBehaviour
{
public:
    virtual ~xIEditorControlBehaviour() = default;

    virtual void SetSubjectDirty(xCSubject const& subject) = 0;
    virtual void PopupMenu(xCUIMenu& menu) = 0;
    virtual void PopupSubClassMenu(xIMetaClass const& base, xCTCall1<xIMetaClass const&, void> const& call) = 0;
    virtual void RefreshPropGrid() = 0;
    virtual void RefreshSceneTreeView() = 0;
    virtual void RefreshManipulator() = 0;
    virtual void SetCustomDirty(xCTStr<char> const& name, bool dirty) = 0;
    virtual void PopupResourceSelector(xIMetaClass const* resourceClass,
                                       xCTCall1<xCTString<char>, void> const& call) = 0;
    virtual void SelectObject(xISerializable& object) = 0;
    virtual bool IsObjectSelected(xISerializable const& object) = 0;
    virtual bool IsObjectValidAndSelectable(void const* pObject) = 0;
    virtual void CenterOnObjects(bool flag, xCTBuffer<xCSubject const> const& subjects) = 0;
    virtual void SetPrefValue(xCTStr<char> const& key, xCTStr<char> const& value) = 0;
    virtual bool GetPrefValue(xCTStr<char> const& key, xCTString<char>& value) = 0;
    virtual void ResetObjectToInitPos() = 0;

    // Set by the hook before a refresh is forwarded, cleared when it has run.
    bool m_bRefreshPropGridInProgress = false;
};

class xCUiEditorControl : public xCTSingleton<xCUiEditorControl>
{
public:
    xCUiEditorControl() = default;
    virtual ~xCUiEditorControl();

    // The editor's behaviour (not owned); null detaches it.
    void AttachBehaviour(xIEditorControlBehaviour* pBehaviour) { m_pBehaviour = pBehaviour; }
    xIEditorControlBehaviour* GetBehaviour() const { return m_pBehaviour; }

    void PopupMenu(xCUIMenu& menu);
    void PopupSubClassMenu(xIMetaClass const& base, xCTCall1<xIMetaClass const&, void> const& call);
    void RefreshPropGrid();
    void RefreshPropGridRelatives();
    void RefreshSceneTreeView();
    void RefreshManipulator();
    void SetCustomDirty(xCTStr<char> const& name, bool dirty);
    void PopupResourceSelector(xIMetaClass const* resourceClass, xCTCall1<xCTString<char>, void> const& call);
    // Forwarded only when the behaviour declares the object valid and selectable.
    void SelectObject(xISerializable& object);
    bool IsObjectSelected(xISerializable const& object);
    bool IsObjectValidAndSelectable(void const* pObject);
    void CenterOnObjects(bool flag, xCTBuffer<xCSubject const> const& subjects);
    void SetPrefValue(xCTStr<char> const& key, xCTStr<char> const& value);
    void SetSubjectDirty(xCSubject const& subject);
    void ResetObjectToInitPos();
    // True when the key is found; the value is left as it was otherwise.
    bool GetPrefValue(xCTStr<char> const& key, xCTString<char>& value);
    bool GetPrefValue(xCTStr<char> const& key, bool& value);
    bool GetPrefValue(xCTStr<char> const& key, int& value);
    bool GetPrefValue(xCTStr<char> const& key, unsigned int& value);
    bool GetPrefValue(xCTStr<char> const& key, float& value);

    void _RefreshPropGridDone();
    bool _RefreshPropGridInProgress() const;

    // For engine objects: whether the editor has the object selected, and a
    // grid refresh when it has. Safe before the global hook is built and after it goes.
    static bool IsSelected(xISerializable const& object);
    static void RefreshPropGridIfSelected(xISerializable const& object);

private:
    xCTVector<void*> m_vObjects;
    xIEditorControlBehaviour* m_pBehaviour = nullptr;
};
