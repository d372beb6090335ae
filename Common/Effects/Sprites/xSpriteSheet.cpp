// The sprite sheet resource: its library, the ini file it reads and the
// look-up of an animation's range by name.
#include "Common/Effects/Sprites/xSpriteSheet.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Streams/xConfigFile.h"

#include <cstdio>

// Loads named frame ranges from an ini file and lends them to animation definitions. Sheets are
// requested through one shared library, which hands back a resource handle. Loading fills a map in
// file order, and ApplySettings later searches that map by name to overwrite a definition's range.
xREGISTER_CLASS(xCSpriteSheet);

namespace
{
constexpr char c_szTag[] = "xSpriteSheet";
constexpr char c_szSection[] = "Animations";
} // namespace

xCTLibrary<xCSpriteSheet>& xGetSpriteSheetLibrary()
{
    // Made on first use and never destroyed: sheets may be released late.
    static xCTLibrary<xCSpriteSheet>* const s_pOnce = new xCTLibrary<xCSpriteSheet>();
    return *s_pOnce;
}

// Bound during static initialisation, whose order between source files is not fixed. Code that
// runs that early should call the function, as Request does.
xCTLibrary<xCSpriteSheet>& g_oSpriteSheetLibrary = xGetSpriteSheetLibrary();

void xCSpriteSheet::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Game Stream"_xs);
    xIResource::RegisterResourceFileExtensions(meta, "*.ini"_xs);
}

xCTResourcePtr<xCSpriteSheet> xCSpriteSheet::Request(xCResourceRef const& reference, xCRscRequest const& request)
{
    xCTResourcePtr<xCSpriteSheet> pSheet;
    xGetSpriteSheetLibrary()._RequestResource(reference, request, pSheet.GrabBaseHandle(), nullptr);
    return pSheet;
}

xCSpriteSheet::~xCSpriteSheet() { _Clear(); }

bool xCSpriteSheet::LoadFromEntry()
{
    xCTString<char> sPath;
    xCArchiveManager::GetEntryFilePath(GetArchiveEntry(), sPath);
    return LoadFromPath(sPath);
}

bool xCSpriteSheet::LoadFromPath(xCTStr<char> const& path)
{
    m_sPath = path;
    xCConfigFile oFile;
    // A file that does not open still counts as loaded, so the sheet stays usable and
    // ApplySettings simply finds nothing in it.
    if (!oFile.Open(path))
    {
        xLog(xSLogLevel::Warn, c_szTag, "the sprite sheet %s does not open: it has no animation", m_sPath.Sz());
        return true;
    }
    char szKey[32];
    // Numbering starts at 0 and must have no gap: with Anim0Name, Anim1Name and Anim3Name, reading
    // stops at 2 and the last is never seen.
    for (unsigned i = 0;; ++i)
    {
        std::snprintf(szKey, sizeof(szKey), "Anim%uName", i);
        xCTString<char> sName;
        if (!oFile.ReadString(c_szSection, szKey, sName))
            break;
        // Tested after the name is read, so a file with exactly 1024 animations ends without the
        // error; it takes a name at index 1024 to log it.
        if (i == c_uMaxAnims)
        {
            xLog(xSLogLevel::Error, c_szTag, "the sprite sheet %s names more than %u animations: the rest is left out",
                 m_sPath.Sz(), c_uMaxAnims);
            break;
        }
        // A missing or unreadable frame is 0.
        int iStart = 0;
        int iEnd = 0;
        std::snprintf(szKey, sizeof(szKey), "Anim%uStart", i);
        if (!oFile.ReadInt(c_szSection, szKey, iStart))
            iStart = 0;
        std::snprintf(szKey, sizeof(szKey), "Anim%uEnd", i);
        if (!oFile.ReadInt(c_szSection, szKey, iEnd))
            iEnd = 0;
        // AddLast keeps the file's order, on which the first-match search in ApplySettings depends
        // when names repeat. The rate, loop and flip keep the defaults of xCSpriteAnimDef, since
        // the file gives none.
        xCSpriteAnimDef& rDef = m_oAnims.AddLast(sName)->m_tValue;
        rDef.m_sName = sName;
        rDef.m_iStart = iStart;
        rDef.m_iEnd = iEnd;
    }
    oFile.Close();
    return true;
}

void xCSpriteSheet::LoadDefault()
{
    xIResource::LoadDefault();
    m_sPath = xCTString<char>();
}

void xCSpriteSheet::Unload()
{
    m_sPath = xCTString<char>();
    _Clear();
    xIResource::Unload();
}

void xCSpriteSheet::_Clear() { m_oAnims.Clear(); }

// Copies just the start and end frames; the definition's own rate, loop and flip stay. The search
// is linear and stops at the first match.
void xCSpriteSheet::ApplySettings(xCSpriteAnimDef& definition) const
{
    if (definition.m_sName.IsEmpty())
        return;
    for (auto const& rPair : m_oAnims)
        if (rPair.m_tValue.m_sName.Equals(definition.m_sName))
        {
            definition.m_iStart = rPair.m_tValue.m_iStart;
            definition.m_iEnd = rPair.m_tValue.m_iEnd;
            return;
        }
}
