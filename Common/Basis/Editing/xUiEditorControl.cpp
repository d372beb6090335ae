// The global editor-control hook and its forwarding to the attached behaviour.
#include "Common/Basis/Editing/xUiEditorControl.h"

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"

namespace
{
// Registers itself as the singleton at load time.
xCUiEditorControl g_oUiEditorControl;
} // namespace

xCUiEditorControl::~xCUiEditorControl() = default;

void xCUiEditorControl::PopupMenu(xCUIMenu& menu)
{
    // A null behaviour means no editor is attached. The request is dropped and the caller is not
    // told.
    if (m_pBehaviour)
        m_pBehaviour->PopupMenu(menu);
}

void xCUiEditorControl::PopupSubClassMenu(xIMetaClass const& base, xCTCall1<xIMetaClass const&, void> const& call)
{
    if (m_pBehaviour)
        m_pBehaviour->PopupSubClassMenu(base, call);
}

// Starts a grid refresh and leaves it marked as running. Nothing here lowers the flag again: it
// stays up until _RefreshPropGridDone is called, so a behaviour may do the work after this call
// has returned.
void xCUiEditorControl::RefreshPropGrid()
{
    if (!m_pBehaviour)
        return;
    // The flag goes up before the call, so code that runs inside the behaviour's RefreshPropGrid
    // already sees a refresh in progress.
    m_pBehaviour->m_bRefreshPropGridInProgress = true;
    m_pBehaviour->RefreshPropGrid();
}

// Relatives get no narrower treatment: this is a full grid refresh, progress flag included.
void xCUiEditorControl::RefreshPropGridRelatives()
{
    RefreshPropGrid();
}

void xCUiEditorControl::RefreshSceneTreeView()
{
    if (!m_pBehaviour)
        return;
    m_pBehaviour->m_bRefreshPropGridInProgress = true;
    m_pBehaviour->RefreshSceneTreeView();
}

void xCUiEditorControl::RefreshManipulator()
{
    if (m_pBehaviour)
        m_pBehaviour->RefreshManipulator();
}

void xCUiEditorControl::SetCustomDirty(xCTStr<char> const& name, bool dirty)
{
    if (m_pBehaviour)
        m_pBehaviour->SetCustomDirty(name, dirty);
}

// The class may be null. It is handed on as it is, and what null selects is up to the behaviour.
void xCUiEditorControl::PopupResourceSelector(xIMetaClass const* resourceClass,
                                              xCTCall1<xCTString<char>, void> const& call)
{
    if (m_pBehaviour)
        m_pBehaviour->PopupResourceSelector(resourceClass, call);
}

void xCUiEditorControl::SelectObject(xISerializable& object)
{
    // The behaviour is asked first, so its SelectObject is not reached through this hook for an
    // object it has just refused.
    if (m_pBehaviour && m_pBehaviour->IsObjectValidAndSelectable(&object))
        m_pBehaviour->SelectObject(object);
}

bool xCUiEditorControl::IsObjectSelected(xISerializable const& object)
{
    // The null test must stay on the left: && stops there and gives false without touching the
    // behaviour.
    return m_pBehaviour && m_pBehaviour->IsObjectSelected(object);
}

bool xCUiEditorControl::IsObjectValidAndSelectable(void const* pObject)
{
    return m_pBehaviour && m_pBehaviour->IsObjectValidAndSelectable(pObject);
}

void xCUiEditorControl::CenterOnObjects(bool flag, xCTBuffer<xCSubject const> const& subjects)
{
    if (m_pBehaviour)
        m_pBehaviour->CenterOnObjects(flag, subjects);
}

void xCUiEditorControl::SetPrefValue(xCTStr<char> const& key, xCTStr<char> const& value)
{
    if (m_pBehaviour)
        m_pBehaviour->SetPrefValue(key, value);
}

void xCUiEditorControl::SetSubjectDirty(xCSubject const& subject)
{
    if (m_pBehaviour)
        m_pBehaviour->SetSubjectDirty(subject);
}

void xCUiEditorControl::ResetObjectToInitPos()
{
    if (m_pBehaviour)
        m_pBehaviour->ResetObjectToInitPos();
}

bool xCUiEditorControl::GetPrefValue(xCTStr<char> const& key, xCTString<char>& value)
{
    return m_pBehaviour && m_pBehaviour->GetPrefValue(key, value);
}

namespace
{
// The text through the behaviour, read by the given rule; the value stays
// as it was when the key is not found.
template <class T, class F>
bool xGetPrefScanned(xCUiEditorControl& control, xCTStr<char> const& key, T& value, F const& read)
{
    xCTString<char> sText;
    // With a string as target this picks the overload that asks the behaviour, so the typed forms
    // cannot call themselves. With no behaviour it fails like an unknown key.
    if (!control.GetPrefValue(key, sText))
        return false;
    // The reader gets the same text twice, as a scannable view and as a string. The view comes
    // from the local string, so a reader must return a plain value and keep neither.
    value = read(xCTSz<char>(sText.Sz()), sText);
    return true;
}
} // namespace

// A key stored with empty text still counts as found: the call returns true and sets the value to
// false.
bool xCUiEditorControl::GetPrefValue(xCTStr<char> const& key, bool& value)
{
    return xGetPrefScanned(*this, key, value, [](xCTSz<char> const& text, xCTString<char> const& string) {
        if (string.Equals("true"))
            return true;
        if (string.IsEmpty() || string.Equals("false"))
            return false;
        // Other text is read as a number, and non-zero is true: "1" and "-3" give true, "0" gives
        // false.
        return text.ScanInt() != 0;
    });
}

bool xCUiEditorControl::GetPrefValue(xCTStr<char> const& key, int& value)
{
    return xGetPrefScanned(*this, key, value, [](xCTSz<char> const& text, xCTString<char> const&) {
        // The scan result is converted to int, so the setting should stay within the range of int.
        return int(text.ScanInt());
    });
}

bool xCUiEditorControl::GetPrefValue(xCTStr<char> const& key, unsigned int& value)
{
    return xGetPrefScanned(*this, key, value, [](xCTSz<char> const& text, xCTString<char> const&) {
        return unsigned(text.ScanUInt());
    });
}

bool xCUiEditorControl::GetPrefValue(xCTStr<char> const& key, float& value)
{
    return xGetPrefScanned(*this, key, value, [](xCTSz<char> const& text, xCTString<char> const&) {
        return float(text.ScanFloat());
    });
}

void xCUiEditorControl::_RefreshPropGridDone()
{
    // The flag lives in the behaviour and not in the hook, so this must come while the behaviour
    // that was asked to refresh is still attached.
    if (m_pBehaviour)
        m_pBehaviour->m_bRefreshPropGridInProgress = false;
}

bool xCUiEditorControl::_RefreshPropGridInProgress() const
{
    return m_pBehaviour && m_pBehaviour->m_bRefreshPropGridInProgress;
}

bool xCUiEditorControl::IsSelected(xISerializable const& object)
{
    // The instance is null when no hook exists, and the answer is then false, the same as with no
    // editor attached.
    xCUiEditorControl* const pControl = GetInstance();
    return pControl && pControl->IsObjectSelected(object);
}

void xCUiEditorControl::RefreshPropGridIfSelected(xISerializable const& object)
{
    xCUiEditorControl* const pControl = GetInstance();
    // The selection test comes first, so a change to an object that is not selected costs no grid
    // refresh.
    if (pControl && pControl->IsObjectSelected(object))
        pControl->RefreshPropGrid();
}
