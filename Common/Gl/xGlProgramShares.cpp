// The linked programs shader variants share, by the texts they compile.
#include "Common/Gl/xGlProgramShares.h"

#include <cstring>
#include <vector>

namespace
{
// Lets shader variants with the same effective sources share one GL program, counted by its users.
// BuildKey turns the texts and the defines that matter to them into a key. Acquire returns the
// record under it with one more user, or null, in which case the caller passes its own program to
// Add. Release gives up one use and answers whether the caller should delete the GL program. A
// record can outlive its table entry, so the table and the users' pointers are tracked separately.
bool IsWordChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Whether the text holds the name as a whole word.
bool UsesWord(std::string const& text, std::string const& name)
{
    if (name.empty())
        return false;
    // The search resumes one character after a rejected hit: "FOG" in "FOGGY FOG" fails at 0,
    // where "G" follows, and matches at 6.
    for (std::string::size_type uAt = text.find(name); uAt != std::string::npos; uAt = text.find(name, uAt + 1))
    {
        std::string::size_type const uEnd = uAt + name.size();
        if ((uAt == 0 || !IsWordChar(text[uAt - 1])) && (uEnd == text.size() || !IsWordChar(text[uEnd])))
            return true;
    }
    return false;
}

void AddField(std::string& key, std::string const& field)
{
    // The length keeps neighbouring fields apart: "ab", "c" gives "2:ab1:c", but "a", "bc" gives
    // "1:a2:bc".
    key += std::to_string(field.size());
    key += ':';
    key += field;
}
} // namespace

xCGlProgramShares::~xCGlProgramShares()
{
    // Variants still installed keep their records; they free them.
    for (auto& rPair : m_mPrograms)
        rPair.second->m_bInTable = false;
}

std::string xCGlProgramShares::BuildKey(char const* const* defines, xCTStr<char> const& vertexText,
                                        xCTStr<char> const& pixelText)
{
    struct xSDefine
    {
        std::string m_sName;
        std::string m_sValue;
    };
    std::vector<xSDefine> vDefines;
    std::string sValues;
    for (char const* const* pDefine = defines; pDefine && *pDefine; ++pDefine)
    {
        // "-DNAME=VALUE" or "-DNAME"; the module writes it "#define NAME VALUE".
        char const* const szArgument = std::strlen(*pDefine) > 2 ? *pDefine + 2 : "";
        // Only the first "=" splits, so "-DA=B=C" gives name "A" and value "B=C". An argument of
        // two characters or fewer gives an empty name, which never enters the key.
        char const* const szEquals = std::strchr(szArgument, '=');
        xSDefine oDefine;
        oDefine.m_sName.assign(szArgument, szEquals ? std::size_t(szEquals - szArgument) : std::strlen(szArgument));
        if (szEquals)
            oDefine.m_sValue = szEquals + 1;
        sValues += oDefine.m_sValue;
        sValues += ' ';
        vDefines.push_back(std::move(oDefine));
    }
    std::string sKey;
    for (xCTStr<char> const* pText : {&vertexText, &pixelText})
    {
        std::string const sText(pText->Sz() ? pText->Sz() : "", pText->GetLength());
        std::string sLines;
        // Defines a text cannot see are left out, so variants differing only in those share a key.
        // With "-DCOUNT=BASE" and "-DBASE=4", a text naming only COUNT still gets both, because
        // BASE occurs in a value.
        for (xSDefine const& rDefine : vDefines)
            if (UsesWord(sText, rDefine.m_sName) || UsesWord(sValues, rDefine.m_sName))
            {
                AddField(sLines, rDefine.m_sName);
                AddField(sLines, rDefine.m_sValue);
            }
        AddField(sKey, sLines);
        AddField(sKey, sText);
    }
    return sKey;
}

xSGlSharedProgram* xCGlProgramShares::Acquire(std::string const& key)
{
    auto const oFound = m_mPrograms.find(key);
    if (oFound == m_mPrograms.end())
        return nullptr;
    ++oFound->second->m_uUsers;
    return oFound->second;
}

xSGlSharedProgram* xCGlProgramShares::Add(std::string const& key, xUInt32 program)
{
    xSGlSharedProgram* const pShared = new xSGlSharedProgram();
    pShared->m_sKey = key;
    pShared->m_u32Program = program;
    // The caller is already the first user and must not call Acquire for this record as well.
    pShared->m_uUsers = 1;
    auto const oFound = m_mPrograms.find(key);
    if (oFound != m_mPrograms.end())
    {
        // Only when a program under the key was not asked for first: the older one stays with its users.
        oFound->second->m_bInTable = false;
        oFound->second = pShared;
    }
    else
        m_mPrograms.emplace(key, pShared);
    return pShared;
}

void xCGlProgramShares::_Forget(xSGlSharedProgram& shared)
{
    if (!shared.m_bInTable)
        return;
    shared.m_bInTable = false;
    // The pointer is compared too, so a record displaced by Add cannot remove its successor under
    // the same key.
    auto const oFound = m_mPrograms.find(shared.m_sKey);
    if (oFound != m_mPrograms.end() && oFound->second == &shared)
        m_mPrograms.erase(oFound);
}

bool xCGlProgramShares::Release(xSGlSharedProgram* shared, bool contextLost)
{
    if (!shared)
        return false;
    if (contextLost)
    {
        // Marked before the user count is tested, so the last user's Release also answers false
        // even if it does not report the loss itself.
        shared->m_bLost = true;
        _Forget(*shared);
    }
    if (shared->m_uUsers > 1)
    {
        --shared->m_uUsers;
        return false;
    }
    _Forget(*shared);
    // Read before the delete, since the flag lives in the record.
    bool const bDelete = !shared->m_bLost;
    delete shared;
    return bDelete;
}

void xCGlProgramShares::ContextLost()
{
    // Records are not freed here because their users still hold them; each goes with its last
    // Release.
    for (auto& rPair : m_mPrograms)
    {
        rPair.second->m_bInTable = false;
        rPair.second->m_bLost = true;
    }
    m_mPrograms.clear();
}
