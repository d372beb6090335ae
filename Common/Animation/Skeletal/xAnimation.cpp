// The animation resource: registration, track look-ups, copying and
// appending, its stored form and its loading.
#include "Common/Animation/Skeletal/xAnimation.h"

#include "Common/Animation/Skeletal/xSkeleton.h"
#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xArchive.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xResourceCooking.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Files/xFile.h"
#include "Common/Kernel/Files/xFileOpen.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Math/Values/xMatrix4.h"

#include <cstdio>
#include <typeinfo>

// Holds key tracks looked up by bone name and moves them between storage, other animations and the
// shared library. Loading clears the tracks, then either parses matrix text here or lets an
// importer fill the object. Tracks sit in one vector, so pointers and references to them can go
// stale once a track is added. The duration is a stored value that edits to a track do not update:
// CopyFrom and the text reader recompute it, while AppendAnimation adds to it.
xREGISTER_CLASS(xCAnimation);
xREGISTER_CLASS(xIAnimationProcessor);

namespace
{
constexpr char const* c_szTag = "xAnimation";
// The legacy text form holds one matrix per frame at 24 frames a second.
constexpr float c_fTextFrameTime = 1.0f / 24.0f;

// Forces the library into being during static initialisation, before a first request needs it.
[[maybe_unused]] xCTLibrary<xCAnimation>* const s_pLibrary = &xGetAnimationLibrary();
} // namespace

xCTLibrary<xCAnimation>& xGetAnimationLibrary()
{
    static xCTLibrary<xCAnimation>* const s_pOnce = new xCTLibrary<xCAnimation>();
    return *s_pOnce;
}

void xCAnimation::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Animation"_xs).Version(1, 1).Icon(xIcons::Animation);
}

void xIAnimationProcessor::StaticConstructor(xCMetaClass&) {}

xIMetaClass* xIAnimationProcessor::GetMetaClass() const
{
    // typeid of the object gives its derived type, so a concrete processor finds its own class
    // without overriding this.
    return xCMetaClassLister::GrabInstance().TryFindMetaClassByType(typeid(*this));
}

xUInt32 xIAnimationProcessor::GetClassId() const
{
    xIMetaClass const* const pMeta = GetMetaClass();
    return pMeta ? pMeta->GetId() : 0;
}

xCTResourcePtr<xCAnimation> const xCAnimation::NullPtr;

xCAnimation::xCAnimation() : m_oAnimBox(xCVec3(0.0f, 0.0f, 0.0f), xCVec3(0.0f, 0.0f, 0.0f)) {}

xCAnimation::xCAnimation(xCAnimation const&) : xCAnimation() {}

xCTResourcePtr<xCAnimation> xCAnimation::Request(xCResourceRef const& reference, xCRscRequest const& request)
{
    xCTResourcePtr<xCAnimation> pAnimation;
    xGetAnimationLibrary()._RequestResource(reference, request, pAnimation.GrabBaseHandle(), nullptr);
    return pAnimation;
}

int xCAnimation::FindTrackIndex(xCTStr<char> const& name) const
{
    for (unsigned i = 0; i < m_voTracks.GetCount(); ++i)
        if (m_voTracks[i].GetName().Equals(name))
            return int(i);
    return -1;
}

xCAnimationTrack const* xCAnimation::FindTrackByName(xCTStr<char> const& name) const
{
    int const iIndex = FindTrackIndex(name);
    return iIndex < 0 ? nullptr : &m_voTracks[unsigned(iIndex)];
}

int xCAnimation::FindTrackIndexIgnoreNameSpace(xCTStr<char> const& name) const
{
    // Both sides are stripped, so "rigA:Hips" finds "rigB:Hips" as well as plain "Hips". When
    // several tracks share the stripped name, the first in track order wins.
    xCTStr<char> const sName = xAnimStripNameSpace(name);
    for (unsigned i = 0; i < m_voTracks.GetCount(); ++i)
        if (xAnimStripNameSpace(m_voTracks[i].GetName()).Equals(sName))
            return int(i);
    return -1;
}

xCAnimationTrack const* xCAnimation::FindTrackByNameIgnoreNameSpace(xCTStr<char> const& name) const
{
    int const iIndex = FindTrackIndexIgnoreNameSpace(name);
    return iIndex < 0 ? nullptr : &m_voTracks[unsigned(iIndex)];
}

xCAnimationTrack const* xCAnimation::GetRootTrack(xCSkeleton const& skeleton) const
{
    // A negative id means the skeleton has no root bone.
    int const iRoot = skeleton.GetFirstRootBoneId();
    return iRoot < 0 ? nullptr : FindTrackByName(skeleton.GetBone(unsigned(iRoot)).GetName());
}

bool xCAnimation::ComputeRootTrackBaseMatrix(xCSkeleton const& skeleton, xCMatrix4& out) const
{
    xCAnimationTrack const* const pTrack = GetRootTrack(skeleton);
    xCAnimKeyTr oKey;
    // A root track without keys fails here too, and the output matrix is then left untouched.
    if (!pTrack || !pTrack->ComputeValueAtTime(0.0f, oKey, true))
        return false;
    oKey.ComputeMatrix(out);
    return true;
}

void xCAnimation::SetSerializationFormat(xSAnimationKeyFormat::EType format)
{
    for (xCAnimationTrack& rTrack : m_voTracks)
        rTrack.SetKeyFormat(format);
}

void xCAnimation::RecomputeDuration()
{
    // Starting from 0 gives an animation without tracks a duration of 0.
    m_fDuration = 0.0f;
    for (xCAnimationTrack const& rTrack : m_voTracks)
        if (rTrack.GetDuration() > m_fDuration)
            m_fDuration = rTrack.GetDuration();
}

void xCAnimation::CopyFrom(xCAnimation const& other)
{
    // Copying onto itself must stop here: the clear below would empty the source before it is
    // read.
    if (&other == this)
        return;
    m_voTracks.Clear();
    m_fDuration = 0.0f;
    for (xCAnimationTrack const& rSource : other.m_voTracks)
    {
        xCAnimationTrack& rTrack = _AddTrack(rSource.GetName());
        // Names, times and keys are copied, but not the key format: the new tracks keep the format
        // they were built with until SetSerializationFormat is called.
        rTrack.SetAllKeys(xCTBuffer<float const>(rSource.GetTimes().GetData(), rSource.GetKeyCount()),
                          xCTBuffer<xCAnimKeyTr const>(rSource.GetKeys().GetData(), rSource.GetKeyCount()));
    }
    RecomputeDuration();
    m_sSourcePath = other.m_sSourcePath;
    m_oAnimBox = other.m_oAnimBox;
}

xCAnimationTrack& xCAnimation::_AddTrack(xCTStr<char> const& name)
{
    xCAnimationTrack& rTrack = m_voTracks.Add();
    rTrack.SetName(name);
    return rTrack;
}

void xCAnimation::AppendAnimation(xCAnimation const& other)
{
    // The old end is kept before the duration grows, as it is the offset for the new keys.
    // Appending 3 s to 2 s gives 5 s, and a key at 0.5 s lands at 2.5 s.
    float const fStart = m_fDuration;
    m_fDuration = fStart + other.m_fDuration;
    m_oAnimBox.Extend(other.m_oAnimBox);
    for (xCAnimationTrack const& rSource : other.m_voTracks)
    {
        int const iIndex = FindTrackIndexIgnoreNameSpace(rSource.GetName());
        // A track with no counterpart here is dropped, though the added duration still covers it.
        if (iIndex < 0)
            continue;
        xCAnimationTrack& rTrack = m_voTracks[unsigned(iIndex)];
        // A key at 0 would land exactly on the old end, where the longest track already has its
        // last key. Merging is off, so equal keys keep their own times.
        for (unsigned k = 0; k < rSource.GetKeyCount(); ++k)
            if (rSource.GetTimes()[k] != 0.0f)
                rTrack.AddEndKey(fStart + rSource.GetTimes()[k], rSource.GetKeys()[k], false);
    }
}

bool xCAnimation::Serialize(xISerializer& serializer)
{
    // Reading and writing share this sequence, so the order of the fields is the stored layout.
    if (!xIResource::Serialize(serializer) || !serializer.Serialize(m_sSourcePath, "SourcePath") ||
        !xSTSerialize<xCTVector<xCAnimationTrack>>::Serialize(serializer, m_voTracks, "Tracks") ||
        !serializer.Serialize(m_fDuration, "Duration"))
        return false;
    // Minor version 0 holds no box, so reading stops before it and the box keeps the value it had.
    if (!serializer.IsSaving() && serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion() == 0)
        return true;
    return m_oAnimBox.Serialize(serializer, "Box");
}

void xCAnimation::EstimateMemorySize(unsigned int& ram, unsigned int& vram) const
{
    xIResource::EstimateMemorySize(ram, vram);
    for (xCAnimationTrack const& rTrack : m_voTracks)
        ram += rTrack.EstimateMemorySize();
}

xCTString<char> xCAnimation::DumpInfo() const
{
    xCTString<char> sInfo;
    xStringBlindFormat(sInfo, "{0}Tr x {1}s", m_voTracks.GetCount(), m_fDuration);
    return sInfo;
}

bool xCAnimation::_LoadMatrixText(xCTStr<char> const& path)
{
    FILE* pFile = nullptr;
    if (!xFile::OpenFile(pFile, path.Sz(), xCFileOpen::TextReadExisting))
    {
        xLog(xSLogLevel::Error, c_szTag, "the animation text \"%s\" does not open", path.Sz());
        return false;
    }
    // The text carries no bone names, so its matrices all go into one track.
    xCAnimationTrack& rTrack = _AddTrack(""_xs);
    char acLine[1024];
    float fTime = 0.0f;
    bool bAtEnd = false;
    while (!bAtEnd && xFile::ReadFileTextLine(pFile, acLine, sizeof(acLine), &bAtEnd))
    {
        float m[16];
        // A row without sixteen numbers ends the reading, but the keys gathered so far stay and
        // the load still succeeds.
        if (std::sscanf(acLine, "%f %f %f %f %f %f %f %f %f %f %f %f %f %f %f %f\n", &m[0], &m[1], &m[2], &m[3], &m[4],
                        &m[5], &m[6], &m[7], &m[8], &m[9], &m[10], &m[11], &m[12], &m[13], &m[14], &m[15]) != 16)
            break;
        // The third row points the other way in this form.
        m[8] = -m[8];
        m[9] = -m[9];
        m[10] = -m[10];
        xCMatrix4 const oMatrix(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9], m[10], m[11], m[12], m[13],
                                m[14], m[15]);
        xCAnimKeyTr oKey;
        oKey.SetFromMatrix(oMatrix);
        // The first key stays at 0 and each later one adds a frame: the second lies at 1/24 s, and
        // the twenty-fifth at about 1 s.
        if (rTrack.GetKeyCount() != 0)
            fTime += c_fTextFrameTime;
        rTrack.AddEndKey(fTime, oKey, false);
    }
    xFile::CloseFile(pFile);
    // The form has no duration of its own: a zero one would pin plays at time 0.
    RecomputeDuration();
    return true;
}

bool xCAnimation::LoadFromEntry()
{
    m_voTracks.Clear();
    xCTString<char> sPath;
    xCArchiveManager::GetEntryFilePath(GetArchiveEntry(), sPath);
    // Stored before the branch, so both ways of loading start with the entry's path as source
    // path.
    m_sSourcePath = sPath;
    if (sPath.EndsWith(".anm.bak"_xs))
        return _LoadMatrixText(sPath);
    xCResourceImportParams oParams;
    oParams.m_oReference = ComputeResourceRef();
    xIMetaClass const* const pClass = GetMetaClass();
    return pClass && xIResourceImporter::_TryImport(oParams, *pClass, *this);
}

void xCAnimation::Unload()
{
    // Tracks and duration are reset, while the source path and the box stay.
    m_voTracks.Clear();
    m_fDuration = 0.0f;
    xIResource::Unload();
}
