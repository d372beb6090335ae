// The game stream resource, its stored form and its library.
#include "Common/Game/Levels/xGameStream.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xArchive.h"
#include "Common/Basis/Resources/xGameLevelIdentifier.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Engine/xEngine.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Levels/xGameLevelLinks.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Files/xFile.h"

// Turns a level into binary bytes and keeps them as a resource. LoadFromCooking picks the source:
// the cooked file when it exists, else the text file named by the archive entry. Both ways end in
// LoadFromEntry, where m_bFromCooking tells whether the bytes are there already or must be made
// from the text. Serialize stores and restores the bytes, and Unload drops them.
xREGISTER_CLASS(xCGameStream);

xCTLibrary<xCGameStream> g_oGameStreamLibrary;

namespace
{
// Longest level data a stored stream may announce.
constexpr xUInt32 c_u32MaxBufferLength = 0x10000000u;
} // namespace

void xCGameStream::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Game Stream"_xs).Version(1, 1);
    xIResource::RegisterResourceFileExtensions(meta, "*.level.xt"_xs);
}

xCTResourcePtr<xCGameStream> xCGameStream::Request(xCResourceRef const& reference, xCRscRequest const& request)
{
    xCTResourcePtr<xCGameStream> hStream;
    g_oGameStreamLibrary._RequestResource(reference, request, hStream.GrabBaseHandle(), nullptr);
    return hStream;
}

bool xCGameStream::Serialize(xISerializer& serializer)
{
    if (!xIResource::Serialize(serializer) || !serializer.Serialize(m_sTextPath, nullptr))
        return false;
    bool const bSaving = serializer.IsSaving();
    // Data stored at minor 0 ends after the text path, so reading on would take a length that was
    // never written. The load succeeds and leaves the binary data as it was.
    if (!bSaving && serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion() < 1)
        return true;
    xCTVector<unsigned char>& rContent = m_oBinaryData.GetContent();
    unsigned uLength = rContent.GetCount();
    if (!serializer.Serialize(uLength, "BufferLen"))
        return false;
    if (!bSaving)
    {
        // The length comes from the stored data, so it is checked before it sizes the buffer:
        // 0x10000000 (268,435,456) bytes still pass, one more is refused.
        if (uLength > c_u32MaxBufferLength)
        {
            xLog(xSLogLevel::Error, "xGameStream", "stored level data of %u bytes refused", uLength);
            return false;
        }
        m_oBinaryData.SetEmptyBuffer(uLength);
    }
    // With a length of 0 no "GameStream" block is written, so none may be asked for on loading
    // either.
    return uLength == 0 || serializer.Serialize(rContent.GetData(), uLength, "GameStream");
}

bool xCGameStream::LoadFromCooking(xCTStr<char> const& path)
{
    // A stream without its cooked file is made from its text level, when its
    // entry has one: a cached entry has none.
    if (!xFile::GetFileExists(path.Sz()))
    {
        if (!GetArchiveEntry().GetFilePath().IsEmpty())
            return LoadFromEntry();
        xLog(xSLogLevel::Error, "xGameStream", "the cooked level %s of %s is missing", path.Sz(), GetStreamId().Sz());
        return false;
    }
    // The flag goes up only after the base class has read the cooked file, and only for the
    // LoadFromEntry call below. Left up, it would make a later load from text skip the conversion
    // and keep the old bytes.
    m_bFromCooking = xIResource::LoadFromCooking(path);
    bool const bLoaded = m_bFromCooking && LoadFromEntry();
    m_bFromCooking = false;
    return bLoaded;
}

bool xCGameStream::LoadFromEntry()
{
    xCTString<char> const sPath(GetArchiveEntry().GetFilePath());
    if (!m_bFromCooking && sPath.IsEmpty())
    {
        xLog(xSLogLevel::Error, "xGameStream", "the level %s has no text file to be made from", GetStreamId().Sz());
        return false;
    }
    if (!m_bFromCooking)
    {
        xCGameLevel oLevel;
        xCGameLevelIdentifier oIdentifier;
        xCGameLevelLinks oLinks;
        if (!oLevel.LoadFromTextFile(sPath, &oIdentifier, &oLinks))
        {
            oLevel.Clear();
            return false;
        }
        oLevel.RemoveGameObjectsExcludedFromPrefab();
        xIEngine* const pEngine = xIEngine::GetInstance();
        if (pEngine && !pEngine->GetGames().IsEmpty())
            oLevel._SetGame(*pEngine->GetGames()[0]);
        // Bytes of an earlier load are dropped and the position rewound, so that the new level is
        // written from offset 0.
        m_oBinaryData.GetContent().Clear();
        m_oBinaryData.SeekToBeginning();
        if (!oLevel.SaveToBinaryStream(m_oBinaryData, true, &oIdentifier, &oLinks))
        {
            xLog(xSLogLevel::Error, "xGameStream", "cannot cook the level %s", sPath.Sz());
            m_oBinaryData.GetContent().Clear();
            return false;
        }
    }
    // This also replaces the path that Serialize has read: a cooked stream whose entry has no path
    // ends up with an empty one.
    m_sTextPath = sPath;
    return true;
}

void xCGameStream::LoadDefault()
{
    xIResource::LoadDefault();
    m_sTextPath.Assign(xCTStr<char>());
}

void xCGameStream::Unload()
{
    m_sTextPath.Assign(xCTStr<char>());
    m_oBinaryData.GetContent().Clear();
    m_oBinaryData.SeekToBeginning();
    xIResource::Unload();
}

void xCGameStream::EstimateMemorySize(unsigned int& ram, unsigned int& vram) const
{
    xIResource::EstimateMemorySize(ram, vram);
    ram += m_oBinaryData.GetContent().GetCount();
}
