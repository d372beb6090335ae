// The event track: key ownership, stored form and the editor's operations.
#include "Common/Math/Curves/xEventTrack.h"

#include "Common/Basis/Editing/xUiEditorControl.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Values/xRecSubject.h"
#include "Common/Basis/Values/xRegisterCollectionClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"

// Keeps a list of heap-made keys that the track owns, and copies, stores and edits it through
// reflection. A key enters through AddKey, by reading or as a clone, and leaves through RemoveKey
// or Clear, which unload it before destroying it. AddKey loads its key at once, but copying and
// reading call no Load, so LoadKeyData has to follow them. The static editor operations find the
// track from a subject, then go through the same calls.
xREGISTER_CLASS(xCEventTrack);

namespace
{
// A new key of the same class with the same values; null when the class
// cannot create or copy objects.
xIEventTrackKey* _CloneKey(xIEventTrackKey const& key)
{
    // The class is asked of the key itself, so a string key is cloned as a string key although
    // only a base reference is at hand.
    xIMetaClass const* pMeta = key.GetMetaClass();
    if (!pMeta || !pMeta->CanCreateObjects())
        return nullptr;
    void* const pObject = pMeta->CreateObject();
    if (!pObject)
        return nullptr;
    // Made the way the class makes its objects, then given the key's values.
    pMeta->DestructObject(pObject);
    // The default-made object was destructed first so that what it held does not leak when the
    // copy is built in its place. The storage is still the one CreateObject gave, so Destroy can
    // free the copy like any created key.
    pMeta->CopyConstructObject(pObject, &key);
    // A cast from void* adjusts no address, so a key class must have xIEventTrackKey at the very
    // start of its objects.
    return static_cast<xIEventTrackKey*>(pObject);
}
} // namespace

void xCEventTrack::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Event track"_xs);
    xMETA_ATTRIBUTE(oClass, 0x0681A060, m_vpKeys).SetLabel("Keys"_xs);
    xMETA_PROPERTY(oClass, 0x00002013, Ui_GetKeyBaseClassId, Ui_CreateKey).SetLabel("Add new"_xs);
}

xCEventTrack::xCEventTrack(xCEventTrack const& other) : xISerializable(other)
{
    _CopyKeysFrom(other);
}

xCEventTrack& xCEventTrack::operator=(xCEventTrack const& other)
{
    // Self-assignment has to stop here: Clear would destroy the keys before they could be cloned.
    if (this != &other)
    {
        Clear();
        _CopyKeysFrom(other);
    }
    return *this;
}

xCEventTrack::~xCEventTrack()
{
    Clear();
}

void xCEventTrack::_CopyKeysFrom(xCEventTrack const& other)
{
    // Null entries and keys that cannot be cloned are skipped, so indices may differ from the
    // source: A, null, B becomes A, B.
    for (xIEventTrackKey const* pKey : other.m_vpKeys)
        if (xIEventTrackKey* pCopy = pKey ? _CloneKey(*pKey) : nullptr)
            m_vpKeys.AddCopy(pCopy);
}

bool xCEventTrack::Serialize(xISerializer& serializer)
{
    if (!xISerializable::Serialize(serializer))
        return false;
    // The track owns its keys: those read replace the former ones.
    if (!serializer.IsSaving())
        Clear();
    // The result is held, not returned, so that the take-over below runs before it is tested; with
    // the && operands swapped, a failed read would skip it.
    bool const bRead = xSTSerialize<xCTVector<xIEventTrackKey*>>::Serialize(serializer, m_vpKeys, nullptr);
    // Kept also after a read cut short: the keys read belong to the track.
    return serializer.IsSaving() ? bRead : xTakeLoadedObjects(serializer, m_vpKeys) && bRead;
}

void xCEventTrack::AddKey(xIEventTrackKey& key)
{
    // A key must not be added twice: Clear destroys entry by entry and would destroy it twice.
    m_vpKeys.AddCopy(&key);
    key.Load();
}

void xCEventTrack::RemoveKey(xIEventTrackKey& key)
{
    // The key leaves the list before it is destroyed, so the list never holds a dangling pointer.
    // The caller's reference is dead afterwards.
    xUInt const uIndex = m_vpKeys.Find(&key);
    if (uIndex < m_vpKeys.GetCount())
        m_vpKeys.Remove(uIndex);
    key.Unload();
    xIEventTrackKey::Destroy(&key);
}

void xCEventTrack::RemoveKey(xUInt index)
{
    xIEventTrackKey* const pKey = m_vpKeys[index];
    // A null entry has nothing to unload, but its slot is still removed.
    if (pKey)
    {
        pKey->Unload();
        xIEventTrackKey::Destroy(pKey);
    }
    m_vpKeys.Remove(index);
}

void xCEventTrack::Clear()
{
    // Destroy only deletes, so Unload is called first. The entries dangle until the list is
    // emptied below.
    for (xIEventTrackKey* pKey : m_vpKeys)
        if (pKey)
        {
            pKey->Unload();
            xIEventTrackKey::Destroy(pKey);
        }
    m_vpKeys.Clear();
}

void xCEventTrack::LoadKeyData()
{
    // The track does not record which keys are loaded: one that AddKey has loaded gets a second
    // Load here, so key classes must cope with repeated calls.
    for (xIEventTrackKey* pKey : m_vpKeys)
        if (pKey)
            pKey->Load();
}

void xCEventTrack::UnloadKeyData()
{
    for (xIEventTrackKey* pKey : m_vpKeys)
        if (pKey)
            pKey->Unload();
}

xUInt xCEventTrack::Ui_GetKeyBaseClassId() const
{
    return xIEventTrackKey::c_u32MetaClassId;
}

void xCEventTrack::Ui_CreateKey(xUInt classId)
{
    xIMetaClass* const pMeta = xCMetaClassLister::GrabInstance().TryFindMetaClass(classId);
    xIMetaClass const* const pBase = xCTRegisterClass<xIEventTrackKey>::MetaClass();
    // This test is what justifies the cast below: the id comes from outside and may name no class,
    // or one that is not a key.
    if (!pMeta || !pBase || !pMeta->IsKindOf(*pBase))
        return;
    auto* const pKey = static_cast<xIEventTrackKey*>(pMeta->CreateObject());
    if (!pKey)
        return;
    AddKey(*pKey);
    // The editor's grid shows the new key.
    if (xCUiEditorControl* const pControl = xCUiEditorControl::GetInstance())
        pControl->RefreshPropGrid();
}

xCEventTrack* xCEventTrack::_GetTrack(xCRecSubject const& subject)
{
    return subject.GetSubjectValue().GetPtr<xCEventTrack>();
}

void xCEventTrack::Ui_RemoveIndexedKey(xCRecSubject const& subject, xUInt index)
{
    if (xCEventTrack* pTrack = _GetTrack(subject))
        pTrack->RemoveKey(index);
}

void xCEventTrack::Ui_CloneIndexedKey(xCRecSubject const& subject, xUInt index)
{
    xCEventTrack* const pTrack = _GetTrack(subject);
    if (!pTrack || !pTrack->m_vpKeys[index])
        return;
    if (xIEventTrackKey* pCopy = _CloneKey(*pTrack->m_vpKeys[index]))
        pTrack->AddKey(*pCopy);
}
