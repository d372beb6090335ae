// The animation set and its entries: registration, look-up, stored form and loading.
#include "Common/Animation/Skeletal/xAnimSet.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xResourceCooking.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"

// Bundles named animations in one resource whose entries store them inline. Entries come from
// AddAnim or from reading, and both request an in-memory animation through the dynamic reference
// and give it the entry's name as source path. Loading empties the list before the importer fills
// this same object.
xREGISTER_CLASS(xCAnimSetEntry);
xREGISTER_CLASS(xCAnimSet);

namespace
{
// This initialiser's call builds the library at start-up rather than at the first request.
[[maybe_unused]] xCTLibrary<xCAnimSet>* const s_pLibrary = &xGetAnimSetLibrary();
}

xCTLibrary<xCAnimSet>& xGetAnimSetLibrary()
{
    static xCTLibrary<xCAnimSet>* const s_pOnce = new xCTLibrary<xCAnimSet>();
    return *s_pOnce;
}

void xCAnimSetEntry::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Animation Set Entry"_xs).Icon(xIcons::Animation);
    xMETA_ATTRIBUTE(oClass, 0x02D2055Au, m_sName);
}

bool xCAnimSetEntry::Serialize(xISerializer& serializer)
{
    // The name is read before the animation because it becomes the source path below.
    if (!xISerializable::Serialize(serializer) || !serializer.Serialize(m_sName, "m_sName"))
        return false;
    bool const bSaving = serializer.IsSaving();
    // Written and read in place: an object read by pointer would be made
    // outside the library that must own it.
    if (bSaving && m_pAnimation.IsNull())
        m_pAnimation = xCAnimation::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
    // Reading replaces even an animation already held, so other holders of the old handle keep its
    // content.
    if (!bSaving)
        m_pAnimation = xCAnimation::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
    if (m_pAnimation.IsNull())
        return false;
    if (!serializer.Serialize(*m_pAnimation, "m_pAnimation"))
    {
        // A read cut in its tracks leaves no part of them behind.
        if (!bSaving)
            m_pAnimation = xCAnimation::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
        return false;
    }
    // Set after the read, so the name wins over a source path stored with the animation.
    if (!bSaving)
        m_pAnimation->SetSourcePath(m_sName);
    return true;
}

void xCAnimSet::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Animation Set"_xs).Icon(xIcons::Animation);
}

xCAnimSetEntry& xCAnimSet::AddAnim(xCTStr<char> const& name)
{
    // The entry lives inside the vector: a later AddAnim may move it, so finish with the reference
    // first.
    xCAnimSetEntry& rEntry = m_voEntries.Add();
    rEntry.m_sName = name;
    rEntry.m_pAnimation = xCAnimation::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
    if (!rEntry.m_pAnimation.IsNull())
        rEntry.m_pAnimation->SetSourcePath(name);
    return rEntry;
}

xCTResourcePtr<xCAnimation> const& xCAnimSet::FindAnimByName(xCTStr<char> const& name) const
{
    // AddAnim accepts repeated names. With two entries called "Walk", the later one can be reached
    // through GetEntries but not by name.
    for (xCAnimSetEntry const& rEntry : m_voEntries)
        if (rEntry.m_sName.Equals(name))
            return rEntry.m_pAnimation;
    return xCAnimation::NullPtr;
}

xCTResourcePtr<xCAnimSet> xCAnimSet::Request(xCResourceRef const& reference, xCRscRequest const& request)
{
    xCTResourcePtr<xCAnimSet> pSet;
    xGetAnimSetLibrary()._RequestResource(reference, request, pSet.GrabBaseHandle(), nullptr);
    return pSet;
}

bool xCAnimSet::Serialize(xISerializer& serializer)
{
    return xIResource::Serialize(serializer) &&
           xSTSerialize<xCTVector<xCAnimSetEntry>>::Serialize(serializer, m_voEntries, "m_voEntries");
}

bool xCAnimSet::LoadFromEntry()
{
    m_voEntries.Clear();
    xCResourceImportParams oParams;
    oParams.m_oReference = ComputeResourceRef();
    xIMetaClass const* const pClass = GetMetaClass();
    return pClass && xIResourceImporter::_TryImport(oParams, *pClass, *this);
}

void xCAnimSet::Unload()
{
    // The base goes first, then clearing the entries drops their counted handles.
    xIResource::Unload();
    m_voEntries.Clear();
}
