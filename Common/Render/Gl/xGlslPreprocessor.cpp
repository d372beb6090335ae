// The GLSL source preprocessor: includes, the define table, conditions and
// the stripping of comments and indentation.
#include "Common/Render/Gl/xGlslPreprocessor.h"

#include "Common/Kernel/Files/xFileContent.h"
#include "Common/Kernel/Files/xFilePath.h"
#include "Common/Kernel/Strings/xStringFormat.h"

#include <cstring>
#include <string_view>

namespace
{
using xSv = std::string_view;

// Turns a shader file into one flat GLSL text, line by line. OpenShaderFile resets the state and
// loads the -D defines, and ParseShaderFile then reads the file and hands its lines to
// _ProcessLine, which writes code out, updates the define table or the stack of conditions, or
// goes back into ParseShaderFile for an include. Included files share the table, the stack and the
// output with the file that includes them. Errors gather in m_sErrors, and one logged error makes
// the whole result false even where reading went on.
xSv ToSv(xCTStr<char> const& text)
{
    return xSv(text.Sz(), text.GetLength());
}

xCTStr<char> ToStr(xSv text)
{
    // An empty view may have a null data pointer, so it is not passed on.
    return text.empty() ? xCTStr<char>() : xCTStr<char>(text.data(), unsigned(text.size()));
}

xSv SkipWhiteSv(xSv text)
{
    std::size_t uStart = 0;
    while (uStart < text.size() && (text[uStart] == ' ' || text[uStart] == '\t'))
        ++uStart;
    return text.substr(uStart);
}

xSv TrimRight(xSv text, char ch)
{
    while (!text.empty() && text.back() == ch)
        text.remove_suffix(1);
    return text;
}

// Trailing spaces, then trailing tabs.
xSv TrimRightWhite(xSv text)
{
    return TrimRight(TrimRight(text, ' '), '\t');
}

bool Contains(xSv text, xSv part)
{
    return text.find(part) != xSv::npos;
}

xInt ReadInt(xCTString<char> const& text)
{
    xBool bOk = false;
    return xCTSz<char>(text.Sz(), nullptr).ScanInt(bOk);
}

bool IsAbsolutePath(xSv path)
{
    // Counts a leading '/' or a ':' anywhere, as in a drive prefix. Such a path skips the include
    // folders.
    return (!path.empty() && path[0] == '/') || Contains(path, ":");
}

// Calls fn on each non-empty piece between separators, until it answers stop.
template <class F>
bool AnyPiece(xSv text, char separator, bool stopAt, F&& fn)
{
    // With stopAt true this answers whether some piece is true, with stopAt false whether some
    // piece is false. Empty pieces are skipped, so splitting "A||B" at a single '|' yields just A
    // and B.
    std::size_t uStart = 0;
    while (uStart <= text.size())
    {
        std::size_t uEnd = text.find(separator, uStart);
        if (uEnd == xSv::npos)
            uEnd = text.size();
        if (uEnd > uStart && fn(text.substr(uStart, uEnd - uStart)) == stopAt)
            return true;
        uStart = uEnd + 1;
    }
    return false;
}

constexpr char c_acBomHash[] = "\xEF\xBB\xBF#";
} // namespace

bool xCSourcePreprocessor::LoadDeviceFile(xCTStr<char> const& path, xCTString<char>& text)
{
    return xGetTextFileContent(path, text);
}

bool xCSourcePreprocessor::OpenShaderFile(xCTStr<char> const& file, xCTString<char>& out,
                                          xCTBuffer<xCTString<char> const> const& folders, char const* const* defines,
                                          bool handleConditions)
{
    m_pDefines = defines;
    m_vIncludeFolders.Clear();
    // The folders are copied, so the caller's list, such as the local one in the overload below,
    // need not outlive the call.
    for (xCTString<char> const& sFolder : folders)
        m_vIncludeFolders.AddCopy(sFolder);
    m_bHandleConditions = handleConditions;
    m_sErrors = xCTStr<char>();
    m_vIfDefStack.Clear();
    m_oDefines.Clear();
    m_vOpenFiles.Clear();
    // The list ends with a null pointer and may itself be null. Options without the -D prefix are
    // ignored; "-DMAX=4" becomes the define MAX with the value 4.
    for (char const* const* p = defines; p && *p; ++p)
    {
        xSv const sDefine(*p);
        if (sDefine.starts_with("-D"))
            ScanCmdLineDefine(ToStr(sDefine.substr(2)));
    }
    return ParseShaderFile(file, out);
}

bool xCSourcePreprocessor::OpenShaderFile(xCTStr<char> const& path, xCTString<char>& out, char const* const* defines,
                                          bool handleConditions)
{
    xCTString<char> const sFolder = xFilePath::GetDirectory(path);
    // The file's own folder is the one place searched, for the file and for its relative includes.
    return OpenShaderFile(xFilePath::GetFileName(path), out, xCTBuffer<xCTString<char> const>(&sFolder, 1), defines,
                          handleConditions);
}

bool xCSourcePreprocessor::FindDefine(xCTStr<char> const& name, xCTString<char>& value) const
{
    int const iIndex = _FindDefine(name);
    if (iIndex < 0)
        return false;
    value = m_oDefines[iIndex].m_sValue;
    return true;
}

bool xCSourcePreprocessor::_Load(xCTStr<char> const& path, xCTString<char>& text) const
{
    // A loader that has been set replaces the device's files entirely; there is no falling back
    // from one to the other.
    if (m_oLoader.IsEmpty())
        return LoadDeviceFile(path, text);
    return m_oLoader(path, text);
}

bool xCSourcePreprocessor::ParseShaderFile(xCTStr<char> const& name, xCTString<char>& out)
{
    xCTString<char> sName(name);
    sName.Replace('\\', '/');
    xCTString<char> sPath;
    xCTString<char> sText;
    bool bFound = false;
    if (IsAbsolutePath(ToSv(name)))
    {
        sPath = sName;
        bFound = _Load(sPath, sText);
    }
    else
    {
        for (xCTString<char> const& sFolder : m_vIncludeFolders)
        {
            sPath = sFolder;
            // No separator is added between folder and name, so a folder must bring its own
            // trailing one. The first folder that has the file wins.
            sPath.AddStr(sName);
            if ((bFound = _Load(sPath, sText)))
                break;
        }
    }
    if (!bFound)
        return false;
    // The list holds the chain of files being read, not all files seen, so a file may be included
    // twice in a row but not from within itself.
    for (xCTString<char> const& sOpen : m_vOpenFiles)
    {
        if (sOpen.Equals(sPath))
        {
            LogErrorAtCurrentLine("#include of a file that is being read", name);
            return false;
        }
    }

    // Stays in the list while the lines are processed, as a nested include checks against it.
    m_vOpenFiles.AddCopy(sPath);
    xSv const sAll = ToSv(sText);
    bool bOk = true;
    std::size_t uPos = 0;
    while (bOk && uPos < sAll.size())
    {
        std::size_t uEnd = sAll.find('\n', uPos);
        // The last line may lack its newline.
        if (uEnd == xSv::npos)
            uEnd = sAll.size();
        xSv sLine = sAll.substr(uPos, uEnd - uPos);
        uPos = uEnd + 1;
        // An overlong line ends the reading, as does a byte order mark right before a '#', which
        // would keep the line from being taken for a directive.
        if (sLine.size() > c_uMaxLineLength || sLine.starts_with(c_acBomHash))
        {
            bOk = false;
            break;
        }
        // The line reader stops at the first carriage return (or zero byte).
        for (std::size_t uCut = 0; uCut < sLine.size(); ++uCut)
        {
            if (sLine[uCut] == '\r' || sLine[uCut] == '\0')
            {
                sLine = sLine.substr(0, uCut);
                break;
            }
        }
        if (!sLine.empty())
            bOk = _ProcessLine(ToStr(sLine), out);
    }
    // Reached on failure too, so that the chain of open files stays balanced.
    m_vOpenFiles.RemoveLast();
    // Some errors, such as a stray #else, let the reading go on, so the collected text decides as
    // well.
    return bOk && m_sErrors.IsEmpty();
}

bool xCSourcePreprocessor::_ProcessLine(xCTStr<char> const& line, xCTString<char>& out)
{
    xCTStr<char> sCode;
    // Indentation goes first, then the comment, so a line holding just a comment becomes empty and
    // is dropped.
    TrimComment(SkipWhite(line), sCode);
    if (sCode.IsEmpty())
        return true;
    if (sCode.GetFirst() != '#')
    {
        if (IsCurrentCodeActive())
        {
            out.AddStr(sCode);
            out.AddChar('\n');
        }
        return true;
    }

    // White space after the '#' is allowed: "#  define A 1" is handled and written as "#define A
    // 1".
    xSv const sDirective = SkipWhiteSv(ToSv(sCode).substr(1));
    xCTStr<char> const sDirectiveStr = ToStr(sDirective);
    auto const Emit = [&]() {
        out.AddChar('#');
        out.AddStr(sDirectiveStr);
        out.AddChar('\n');
    };
    // Without condition handling, includes are still resolved, but the other directives are left
    // in the text for the GLSL compiler.
    if (!m_bHandleConditions)
    {
        if (sDirective.starts_with("include "))
            return _Include(sDirectiveStr, out);
        Emit();
        return true;
    }

    bool const bActive = IsCurrentCodeActive();
    // An include in an inactive block is not even loaded, so its file need not exist.
    if (sDirective.starts_with("include "))
        return !bActive || _Include(sDirectiveStr, out);
    if (sDirective.starts_with("undef "))
    {
        if (bActive)
        {
            int const iIndex = _FindDefine(ToStr(SkipWhiteSv(sDirective.substr(6))));
            if (iIndex >= 0)
                m_oDefines.Remove(unsigned(iIndex));
        }
        return true;
    }
    if (sDirective.starts_with("define "))
    {
        if (!bActive)
            return true;
        xSv const sMacro = sDirective.substr(7);
        std::size_t const uSpace = sMacro.find(' ');
        // A bracket before the first space marks a macro with parameters, as in "SQ(x) x*x". It is
        // written out but kept from the table, which holds plain names and values.
        bool const bHasParameters = uSpace != xSv::npos && sMacro.substr(0, uSpace).find('(') != xSv::npos;
        if (!bHasParameters)
            ScanCodeDefine(ToStr(sMacro));
        out.AddStr("#define ");
        out.AddStr(ToStr(sMacro));
        out.AddChar('\n');
        return true;
    }
    // The trailing space keeps "ifdef " from matching here. The entry is pushed in an inactive
    // block too, so that the matching #endif has something to remove.
    if (sDirective.starts_with("if "))
    {
        bool const bValue = TestIfCondition(ToStr(sDirective.substr(3)));
        xCIfDefInfo& oInfo = m_vIfDefStack.Add();
        oInfo.m_bElif = false;
        oInfo.m_bActive = bValue;
        return true;
    }
    if (sDirective.starts_with("elif "))
    {
        if (m_vIfDefStack.IsEmpty())
        {
            LogErrorAtCurrentLine("#elif without #if", sDirectiveStr);
            return true;
        }
        xCIfDefInfo& oTop = m_vIfDefStack[m_vIfDefStack.GetCount() - 1];
        // Turns the branch before into "not taken" and stacks the new condition on top. For "#if
        // A", "#elif B", "#else" the entries are A, then !A and B, then !A and !B; since all must
        // be true, at most one branch is active.
        oTop.m_bActive = !oTop.m_bActive;
        bool const bValue = TestIfCondition(ToStr(sDirective.substr(5)));
        xCIfDefInfo& oInfo = m_vIfDefStack.Add();
        oInfo.m_bElif = true;
        oInfo.m_bActive = bValue;
        return true;
    }
    bool const bIfDef = sDirective.starts_with("ifdef ");
    if (bIfDef || sDirective.starts_with("ifndef "))
    {
        // A comment after the name leaves spaces behind it.
        xSv const sName = TrimRightWhite(sDirective.substr(bIfDef ? 6 : 7));
        bool const bDefined = _FindDefine(ToStr(sName)) >= 0;
        xCIfDefInfo& oInfo = m_vIfDefStack.Add();
        oInfo.m_bElif = false;
        oInfo.m_bActive = bIfDef ? bDefined : !bDefined;
        return true;
    }
    if (sDirective.starts_with("else"))
    {
        _Else(sDirectiveStr);
        return true;
    }
    if (sDirective.starts_with("endif"))
    {
        _End(sDirectiveStr);
        return true;
    }
    // Directives not handled above, such as #version or #extension, pass through from active code.
    if (bActive)
        Emit();
    return true;
}

void xCSourcePreprocessor::_Else(xCTStr<char> const& directive)
{
    if (m_vIfDefStack.IsEmpty())
    {
        LogErrorAtCurrentLine("#else without #if", directive);
        return;
    }
    xCIfDefInfo& oTop = m_vIfDefStack[m_vIfDefStack.GetCount() - 1];
    // Flips just the top entry; the entries below it still say whether the earlier branches and
    // the enclosing blocks allow the code.
    oTop.m_bActive = !oTop.m_bActive;
}

void xCSourcePreprocessor::_End(xCTStr<char> const& directive)
{
    if (m_vIfDefStack.IsEmpty())
    {
        LogErrorAtCurrentLine("#endif without #if", directive);
        return;
    }
    // An #elif chain left one entry per branch. The loop removes those marked as #elif down to the
    // opening #if, which goes last: an #if with two #elif branches removes three entries, and
    // enclosing blocks stay.
    bool const bElif = m_vIfDefStack[m_vIfDefStack.GetCount() - 1].m_bElif;
    m_vIfDefStack.RemoveLast();
    if (!bElif)
        return;
    while (!m_vIfDefStack.IsEmpty() && m_vIfDefStack[m_vIfDefStack.GetCount() - 1].m_bElif)
        m_vIfDefStack.RemoveLast();
    if (!m_vIfDefStack.IsEmpty())
        m_vIfDefStack.RemoveLast();
}

bool xCSourcePreprocessor::_Include(xCTStr<char> const& directive, xCTString<char>& out)
{
    // "include " and the opening quote.
    xSv sName = ToSv(directive);
    // 'include "a.glsl"' loses its first 9 characters and then the closing quote, which leaves
    // a.glsl.
    sName = sName.size() > 9 ? sName.substr(9) : xSv();
    sName = TrimRight(TrimRightWhite(sName), '"');
    if (sName.empty())
    {
        LogErrorAtCurrentLine("#include without a file name", directive);
        return false;
    }
    // Bounds the recursion through ParseShaderFile, whatever the files contain.
    if (m_vOpenFiles.GetCount() >= c_uMaxIncludeDepth)
    {
        LogErrorAtCurrentLine("#include nested too deep", ToStr(sName));
        return false;
    }
    return ParseShaderFile(ToStr(sName), out);
}

void xCSourcePreprocessor::ScanCmdLineDefine(xCTStr<char> const& text)
{
    xSv const sText = ToSv(text);
    std::size_t const uEqual = sText.find('=');
    xSDefine& oDefine = m_oDefines.Add();
    if (uEqual == xSv::npos)
    {
        // Without '=' the value stays empty, which is enough for #ifdef.
        oDefine.m_sName = text;
        return;
    }
    oDefine.m_sName = ToStr(sText.substr(0, uEqual));
    oDefine.m_sValue = ToStr(sText.substr(uEqual + 1));
}

void xCSourcePreprocessor::ScanCodeDefine(xCTStr<char> const& text)
{
    xSv const sText = SkipWhiteSv(ToSv(text));
    std::size_t const uSpace = sText.find(' ');
    xSv const sName = uSpace == xSv::npos ? sText : sText.substr(0, uSpace);
    xSv const sValue = uSpace == xSv::npos ? xSv() : TrimRightWhite(SkipWhiteSv(sText.substr(uSpace + 1)));
    int const iIndex = _FindDefine(ToStr(sName));
    // Defining a name again replaces its value instead of adding a second entry.
    xSDefine& oDefine = iIndex >= 0 ? m_oDefines[iIndex] : m_oDefines.Add();
    if (iIndex < 0)
        oDefine.m_sName = ToStr(sName);
    oDefine.m_sValue = ToStr(sValue);
}

int xCSourcePreprocessor::_FindDefine(xCTStr<char> const& name) const
{
    xSv const sName = ToSv(name);
    // Compares whole names with case, and answers with the first match or -1.
    for (unsigned i = 0; i < m_oDefines.GetCount(); ++i)
        if (ToSv(m_oDefines[i].m_sName) == sName)
            return int(i);
    return -1;
}

bool xCSourcePreprocessor::TestIfCondition(xCTStr<char> const& text)
{
    xSv sText = ToSv(text);
    // Brackets are refused with an error, so the splitting below need not care about nesting.
    if (Contains(sText, "("))
    {
        LogErrorAtCurrentLine("#if does not handle defined() function", text);
        return false;
    }
    if (Contains(sText, ")"))
    {
        LogErrorAtCurrentLine("#if does not handle parenthesis", text);
        return false;
    }
    // Trailing white space (left by a comment) would hide a name.
    sText = TrimRightWhite(SkipWhiteSv(sText));
    // Tested before "&&", so that "&&" binds tighter: "A && B || C" splits into "A && B" and "C",
    // and the first of these is split again in the recursion.
    if (Contains(sText, "||"))
        return AnyPiece(sText, '|', true, [this](xSv piece) { return TestIfCondition(ToStr(piece)); });
    // True when no piece is false; evaluation ends at the first false one.
    if (Contains(sText, "&&"))
        return !AnyPiece(sText, '&', false, [this](xSv piece) { return TestIfCondition(ToStr(piece)); });

    // Two-character operators come first, or "N >= 4" would be split at '>' and leave "= 4" as its
    // right side.
    static constexpr xSv c_asOperators[] = {"==", "!=", ">=", "<=", "<", ">"};
    for (unsigned uOp = 0; uOp < 6; ++uOp)
    {
        std::size_t const uAt = sText.find(c_asOperators[uOp]);
        if (uAt == xSv::npos)
            continue;
        xCTString<char> const sLeft = DecodeValue(ToStr(TrimRightWhite(sText.substr(0, uAt))));
        xSv const sRightText = SkipWhiteSv(sText.substr(uAt + c_asOperators[uOp].size()));
        xCTString<char> const sRight = DecodeValue(ToStr(TrimRightWhite(sRightText)));
        switch (uOp)
        {
        case 0:
            // Equality compares text, so "1" and "01" differ, while the ordering operators compare
            // integers. With N defined as 8, "N >= 4" reads 8 and 4 and is true.
            return ToSv(sLeft) == ToSv(sRight);
        case 1:
            return ToSv(sLeft) != ToSv(sRight);
        case 2:
            return ReadInt(sLeft) >= ReadInt(sRight);
        case 3:
            return ReadInt(sLeft) <= ReadInt(sRight);
        case 4:
            return ReadInt(sLeft) < ReadInt(sRight);
        default:
            return ReadInt(sLeft) > ReadInt(sRight);
        }
    }

    xCTStr<char> const sCondition = ToStr(sText);
    xCTString<char> const sValue = DecodeValue(sCondition);
    if (sValue.IsEmpty())
    {
        LogErrorAtCurrentLine("#if does not references a value", sCondition);
        return false;
    }
    // A bare define name is refused even if it has a value; a plain number such as "#if 1" gets
    // through.
    if (_FindDefine(sCondition) >= 0)
    {
        LogErrorAtCurrentLine("Use #ifdef instead of #if for defines", sCondition);
        return false;
    }
    return ReadInt(sValue) != 0;
}

xCTString<char> xCSourcePreprocessor::DecodeValue(xCTStr<char> const& text)
{
    xSv const sText = ToSv(text);
    // A '-' is refused too, so negative values cannot be written in a condition.
    if (sText.find_first_of("()*/-") != xSv::npos)
    {
        LogErrorAtCurrentLine("Value cannot contain * / - ( )", text);
        return xCTString<char>();
    }
    xSv const sTrimmed = TrimRightWhite(SkipWhiteSv(sText));
    if (Contains(sTrimmed, "+"))
    {
        // Added as unsigned, so an overflow wraps instead of being undefined. "1+2" gives the text
        // "3".
        xUInt32 u32Sum = 0;
        AnyPiece(sTrimmed, '+', true, [&](xSv piece) {
            u32Sum += xUInt32(ReadInt(DecodeValue(ToStr(piece))));
            return false;
        });
        xCTString<char> sSum;
        sSum.Print("%d", int(xInt32(u32Sum)));
        return sSum;
    }
    int const iIndex = _FindDefine(text);
    // Replaces a name once; a value that is itself a define's name is not looked up again. Text
    // that is no define stands for itself.
    return iIndex >= 0 ? m_oDefines[iIndex].m_sValue : xCTString<char>(text);
}

void xCSourcePreprocessor::TrimComment(xCTStr<char> const& text, xCTStr<char>& out)
{
    xSv const sText = ToSv(text);
    // Cuts at the first "//"; block comments are left in place.
    std::size_t const uAt = sText.find("//");
    out = uAt == xSv::npos ? text : ToStr(sText.substr(0, uAt));
}

xCTStr<char> xCSourcePreprocessor::SkipWhite(xCTStr<char> const& text)
{
    return ToStr(SkipWhiteSv(ToSv(text)));
}

void xCSourcePreprocessor::LogErrorAtCurrentLine(xCTStr<char> const& message, xCTStr<char> const& text)
{
    xCTString<char> const sMessage(message);
    xCTString<char> const sText(text);
    xStringBlindFormat(m_sErrors, "Error : {0} at {1}", sMessage, sText);
    m_sErrors.AddChar('\n');
}

bool xCSourcePreprocessor::IsCurrentCodeActive() const
{
    if (!m_bHandleConditions)
        return true;
    // Every entry must be active, so a true condition inside an inactive block does not switch
    // code on.
    for (xCIfDefInfo const& oInfo : m_vIfDefStack)
        if (!oInfo.m_bActive)
            return false;
    return true;
}
