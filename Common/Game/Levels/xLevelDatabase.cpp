// The level database: its build from the archives, its look-ups and the
// identifier and links scans of level files.
#include "Common/Game/Levels/xLevelDatabase.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xArchive.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xGameLevelIdentifier.h"
#include "Common/Basis/Serialization/xTextLoader.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Levels/xGameLevelLinks.h"

// Collects the level files of the user-visible archives on the first query and answers look-ups by
// linear scans of that list. The find methods reach the list through GetLevels, which triggers the
// build, so callers need not build first. The pointers they return lead into the entry vector and
// last only until it is rebuilt or cleared. The two static scans bypass the list and open a
// level's text file directly.
xREGISTER_CLASS(xCGameLevelDatabase);

namespace
{
constexpr xCTStr<char> c_sLevelExtension = ".level.xt"_xs;

bool _EndsWith(xCTStr<char> const& text, xCTStr<char> const& end)
{
    // The length test has to come first: for a text shorter than the ending, the pointer would
    // start before the text.
    return text.GetLength() >= end.GetLength() &&
           xCTStr<char>(text.Sz() + text.GetLength() - end.GetLength(), end.GetLength()).Equals(end);
}

// Reads the parts asked for of a level text file, without its level.
bool _Scan(xCResourceRef const& reference, xCGameLevelIdentifier* identifier, xCGameLevelLinks* links)
{
    xCTString<char> sPath;
    reference.GetFilePath(sPath, true);
    xCTextLoader oLoader;
    if (sPath.IsEmpty() || !oLoader.Open(sPath))
        return false;
    bool const bRead = xCGameLevel::_ProcessSerializer(oLoader, nullptr, identifier, links);
    // The loader is closed whether or not the read worked, so the result is kept in a local first.
    oLoader.Close();
    return bRead;
}
} // namespace

void xCGameLevelDatabase::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Game level database"_xs).Version(1, 0);
}

void xCGameLevelDatabase::BuildFromLibrary()
{
    // Set before the manager is looked up: a build without a manager counts as done with an empty
    // list, and later queries do not try again. Only another direct call to this method fills the
    // list then.
    m_bBuilt = true;
    m_voEntries.Clear();
    xCArchiveManager* const pManager = xCArchiveManager::GetInstance();
    if (!pManager)
        return;
    for (xCArchive* pArchive : pManager->GetArchivesList())
    {
        if (!pArchive || !pArchive->IsVisibleForUser())
            continue;
        for (xCArchiveEntry* pEntry : pArchive->GetResourcesList())
        {
            if (!pEntry || !_EndsWith(pEntry->GetResourceId(), c_sLevelExtension))
                continue;
            xCGameLevelDbEntry& rEntry = m_voEntries.Add();
            rEntry.m_oRef = xCResourceRef(pArchive->GetId(), pEntry->GetResourceId(), nullptr);
            rEntry.m_pEntry = pEntry;
        }
    }
}

void xCGameLevelDatabase::CheckLazyLoad() const
{
    // The lazy build is not a change the callers see.
    if (!m_bBuilt)
        const_cast<xCGameLevelDatabase*>(this)->BuildFromLibrary();
}

xCTVector<xCGameLevelDbEntry> const& xCGameLevelDatabase::GetLevels() const
{
    CheckLazyLoad();
    return m_voEntries;
}

xCGameLevelDbEntry const* xCGameLevelDatabase::FindFromFile(xCTStr<char> const& path) const
{
    xCResourceRef oRef;
    // A path that cannot be turned into a resource reference returns here, before the look-up, and
    // so does not trigger the lazy build.
    if (!oRef.SetFromFilePath(path))
        return nullptr;
    return FindFromResourceRef(oRef);
}

xCGameLevelDbEntry const* xCGameLevelDatabase::FindFromResourceRef(xCResourceRef const& reference) const
{
    for (xCGameLevelDbEntry const& rEntry : GetLevels())
        if (rEntry.m_oRef == reference)
            return &rEntry;
    return nullptr;
}

xCGameLevelDbEntry const* xCGameLevelDatabase::FindFromEntry(xCArchiveEntry const& entry) const
{
    for (xCGameLevelDbEntry const& rEntry : GetLevels())
        if (rEntry.m_pEntry == &entry)
            return &rEntry;
    return nullptr;
}

xCGameLevelDbEntry const* xCGameLevelDatabase::FindFromUniqueId(xCUniqueId const& id) const
{
    for (xCGameLevelDbEntry const& rEntry : GetLevels())
        if (rEntry.m_oUniqueId == id)
            return &rEntry;
    return nullptr;
}

bool xCGameLevelDatabase::Serialize(xISerializer& serializer)
{
    xISerializable::Serialize(serializer);
    return false;
}

bool xCGameLevelDatabase::ScanLevelIdentifier(xCResourceRef const& reference, xCGameLevelIdentifier& identifier)
{
    // A read that succeeds is not enough: an identifier with an empty reference or a null id also
    // gives false, although the output was already handed to the reader.
    return _Scan(reference, &identifier, nullptr) && !identifier.m_oIdentifier.m_oRef.IsEmpty() &&
           !identifier.m_oIdentifier.m_oId.IsNull();
}

bool xCGameLevelDatabase::ScanLevelLinks(xCResourceRef const& reference, xCGameLevelLinks& links)
{
    return _Scan(reference, nullptr, &links);
}
