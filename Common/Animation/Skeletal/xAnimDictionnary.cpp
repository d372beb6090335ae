// The animation dictionary: registration and stored form.
#include "Common/Animation/Skeletal/xAnimDictionnary.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Serialization/xSerializationChangeInfo.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"

// Maps logical names to animations. An entry can refer to an animation directly or name one inside
// a shared animation set; LoadAnimSet requests both kinds of resource, and ResolveEntry picks
// between them by name. Entries form a plain list searched from the front, so the first of two
// equal names wins. The references are stored, while the handles come from LoadAnimSet and are
// given up by UnloadAnimSet.
xREGISTER_CLASS(xCAnimDictionnary);

void xCAnimDictionnary::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Animation dictionary"_xs).Icon(xIcons::Animation);
}

bool xCAnimDictionnary::Serialize(xISerializer& serializer)
{
    if (!xISerializable::Serialize(serializer))
        return false;
    if (serializer.IsSaving())
        return xSTSerialize<xCTVector<xCAnimDictionnaryEntry>>::Serialize(serializer, m_voEntries, "") &&
               m_rrAnimSet.Serialize(serializer, "");
    // Entries are read into a separate list, so a failed read leaves the existing ones in place.
    // The set reference is read afterwards, and a failure there returns false with the new entries
    // already installed.
    xCTVector<xCAnimDictionnaryEntry> voRead;
    if (!xSTSerialize<xCTVector<xCAnimDictionnaryEntry>>::Serialize(serializer, voRead, ""))
        return false;
    m_voEntries.TransferFrom(voRead);
    return m_rrAnimSet.Serialize(serializer, "");
}

bool xCAnimDictionnary::OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info)
{
    if (xISerializable::OnLoadingChangedClassHierarchy(info))
        return true;
    // Reached when the base class has declined the change: one recorded name is accepted, and
    // others give false with the info left as it is.
    if (!(info.m_rsRecordedName == xCTStr<char>("xISerializable")))
        return false;
    info.m_rsRecordedName = "xISerializable";
    return true;
}

xCAnimDictionnaryEntry& xCAnimDictionnary::AddEntry(xCTStr<char> const& name)
{
    // No check is made for an existing name. The returned reference points into the list, so it
    // should not be kept across later additions or removals.
    xCAnimDictionnaryEntry& rEntry = m_voEntries.Add();
    rEntry.m_sName = name;
    return rEntry;
}

xCAnimDictionnaryEntry& xCAnimDictionnary::AddEntry(xCTStr<char> const& name, xCTStr<char> const& setName)
{
    xCAnimDictionnaryEntry& rEntry = AddEntry(name);
    rEntry.m_sSetName = setName;
    return rEntry;
}

xCAnimDictionnaryEntry& xCAnimDictionnary::AddObsoleteEntry(xCTStr<char> const& name)
{
    xCAnimDictionnaryEntry& rEntry = AddEntry(name);
    // An obsolete entry is hidden from HasEntry, yet GrabEntry, ResolveEntry and RemoveEntry still
    // find it.
    rEntry.m_bObsolete = true;
    return rEntry;
}

void xCAnimDictionnary::RemoveEntry(xCTStr<char> const& name)
{
    for (unsigned i = 0; i < m_voEntries.GetCount(); ++i)
        if (m_voEntries[i].m_sName.Equals(name))
        {
            m_voEntries.Remove(i);
            // Returning at once keeps the loop off the shifted list; a second entry of the same
            // name stays.
            return;
        }
}

bool xCAnimDictionnary::HasEntry(xCTStr<char> const& name) const
{
    for (xCAnimDictionnaryEntry const& rEntry : m_voEntries)
        if (!rEntry.m_bObsolete && rEntry.m_sName.Equals(name))
            return true;
    return false;
}

xCAnimDictionnaryEntry* xCAnimDictionnary::GrabEntry(xCTStr<char> const& name)
{
    for (xCAnimDictionnaryEntry& rEntry : m_voEntries)
        if (rEntry.m_sName.Equals(name))
            return &rEntry;
    return nullptr;
}

xCTResourcePtr<xCAnimation> const& xCAnimDictionnary::ResolveEntry(xCTStr<char> const& name) const
{
    for (xCAnimDictionnaryEntry const& rEntry : m_voEntries)
    {
        if (!rEntry.m_sName.Equals(name))
            continue;
        // The entry's own animation takes precedence over the one named in the set.
        if (!rEntry.m_pAnim.IsNull())
            return rEntry.m_pAnim;
        if (!rEntry.m_sSetName.IsEmpty() && !m_pAnimSet.IsNull())
            return m_pAnimSet->FindAnimByName(rEntry.m_sSetName);
        // The first match decides: if it has no usable animation, later entries of the same name
        // are not tried and the null handle is returned.
        break;
    }
    return xCAnimation::NullPtr;
}

void xCAnimDictionnary::LoadAnimSet()
{
    if (!m_rrAnimSet.IsEmpty())
        if (xIMetaClass const* const pClass = xTGetMetaClassOf<xCAnimSet>())
            _xLoadResourceByType(m_rrAnimSet, *pClass, m_pAnimSet.GrabBaseHandle(), &xCRscRequest::Default, nullptr);
    // Entry animations are requested even when there is no set. An entry with just a set name
    // needs no request here, because ResolveEntry looks it up in the set.
    xIMetaClass const* const pAnimClass = xTGetMetaClassOf<xCAnimation>();
    if (!pAnimClass)
        return;
    for (xCAnimDictionnaryEntry& rEntry : m_voEntries)
        if (!rEntry.m_rrAnim.IsEmpty())
            _xLoadResourceByType(rEntry.m_rrAnim, *pAnimClass, rEntry.m_pAnim.GrabBaseHandle(), &xCRscRequest::Default,
                                 nullptr);
}

void xCAnimDictionnary::UnloadAnimSet()
{
    // Names and references are kept, so LoadAnimSet can be called again. Until then ResolveEntry
    // gives the null handle.
    m_pAnimSet.Release();
    for (xCAnimDictionnaryEntry& rEntry : m_voEntries)
        rEntry.m_pAnim.Release();
}
