// The GLSL source preprocessor: includes, the define table, conditions and
// the stripping of comments and indentation.
#include "Common/Gl/xGlslPreprocessor.h"

#include "Common/Kernel/Files/xFileContent.h"
#include "Common/Kernel/Files/xFilePath.h"
#include "Common/Kernel/Strings/xStringFormat.h"

#include <cstring>
#include <string_view>

namespace
{
using xSv = std::string_view;

xSv ToSv(xCTStr<char> const& text)
{
    return xSv(text.Sz(), text.GetLength());
}

// An empty view may carry a null pointer, so it becomes a default string instead of being passed
// on as pointer and length.
xCTStr<char> ToStr(xSv text)
{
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

// A colon anywhere counts, which covers drive paths such as "C:/a.glsl".
bool IsAbsolutePath(xSv path)
{
    return (!path.empty() && path[0] == '/') || Contains(path, ":");
}

// Calls fn on each non-empty piece between separators, until it answers stop.
template <class F>
bool AnyPiece(xSv text, char separator, bool stopAt, F&& fn)
{
    // Empty pieces are skipped, which lets one separator character split on a doubled operator:
    // "a||b" cut at '|' gives "a", an empty piece and "b".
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

// The UTF-8 byte order mark followed by '#'. ParseShaderFile refuses a line that begins with it.
constexpr char c_acBomHash[] = "\xEF\xBB\xBF#";

// Digits count too, so a scan with this also picks up numbers; callers look at the first character
// to tell them from names.
bool IsNameChar(char ch)
{
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_';
}
} // namespace

bool xCSourcePreprocessor::LoadDeviceFile(xCTStr<char> const& path, xCTString<char>& text)
{
    return xGetTextFileContent(path, text);
}

// Resets the state of the last run, enters the command line defines, then reads the file and its
// includes into out. Defines go into two tables: m_oDefines answers the conditions, and m_oMacros
// serves only to measure how long the source becomes once GL expands it.
bool xCSourcePreprocessor::OpenShaderFile(xCTStr<char> const& file, xCTString<char>& out,
                                          xCTBuffer<xCTString<char> const> const& folders, char const* const* defines,
                                          bool handleConditions)
{
    m_pDefines = defines;
    m_vIncludeFolders.Clear();
    for (xCTString<char> const& sFolder : folders)
        m_vIncludeFolders.AddCopy(sFolder);
    m_bHandleConditions = handleConditions;
    m_sErrors = xCTStr<char>();
    m_vIfDefStack.Clear();
    m_uInactiveIfs = 0;
    m_oDefines.Clear();
    m_vOpenFiles.Clear();
    m_oMacros.clear();
    m_u64ExpandedLength = 0;
    m_u64ExpansionSteps = 0;
    m_sOpenCall.clear();
    // The list ends at a null pointer, and a null list counts as empty. Entries that do not start
    // with "-D" are passed over.
    for (char const* const* p = defines; p && *p; ++p)
    {
        xSv const sDefine(*p);
        if (!sDefine.starts_with("-D"))
            continue;
        // "-DCOUNT=4" enters COUNT with the value 4 for conditions, and below it becomes the macro
        // text "COUNT 4".
        ScanCmdLineDefine(ToStr(sDefine.substr(2)));
        // GL receives them as "#define NAME VALUE" lines.
        std::string sMacro(sDefine.substr(2));
        std::size_t const uEqual = sMacro.find('=');
        if (uEqual != std::string::npos)
            sMacro[uEqual] = ' ';
        _DefineMacro(ToStr(sMacro));
    }
    if (!ParseShaderFile(file, out))
        return false;
    // Tested after the whole tree is read, because the stack spans files: an #if opened in an
    // include may be closed by the file that includes it. The place reported is that of the
    // outermost open #if.
    if (m_bHandleConditions && !m_vIfDefStack.IsEmpty())
    {
        xCTString<char> sWhere;
        sWhere.Print("%s, line %u", m_sFirstIfFile.Sz(), m_uFirstIfLine);
        LogErrorAtCurrentLine("#if without #endif", sWhere);
        return false;
    }
    return true;
}

bool xCSourcePreprocessor::OpenShaderFile(xCTStr<char> const& path, xCTString<char>& out, char const* const* defines,
                                          bool handleConditions)
{
    // The file's own folder becomes the only include folder, so relative includes are looked up
    // from there.
    xCTString<char> const sFolder = xFilePath::GetDirectory(path);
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
    // A loader set by the owner replaces the device file access entirely.
    if (m_oLoader.IsEmpty())
        return LoadDeviceFile(path, text);
    return m_oLoader(path, text);
}

// Finds and loads one file, then feeds it line by line to _ProcessLine, which comes back here for
// each #include. All levels append to the same out, so an included text lands where its directive
// stood.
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
        // The first folder that has the file wins, so the order of the folders matters.
        for (xCTString<char> const& sFolder : m_vIncludeFolders)
        {
            sPath = sFolder;
            // No separator is put between the two, so each folder must end in one.
            sPath.AddStr(sName);
            if ((bFound = _Load(sPath, sText)))
                break;
        }
    }
    if (!bFound)
        return false;
    // Only files still open are compared, so including a file twice in a row is allowed while a
    // cycle is not. A cycle that spells its path differently each time ends at the include depth
    // limit.
    for (xCTString<char> const& sOpen : m_vOpenFiles)
    {
        if (sOpen.Equals(sPath))
        {
            LogErrorAtCurrentLine("#include of a file that is being read", name);
            return false;
        }
    }

    m_vOpenFiles.AddCopy(sPath);
    xSv const sAll = ToSv(sText);
    bool bOk = true;
    std::size_t uPos = 0;
    unsigned uLine = 0;
    while (bOk && uPos < sAll.size())
    {
        // The count is kept in a local and stored again for each line, because an included file
        // overwrites m_uCurrentLine with its own numbers.
        m_uCurrentLine = ++uLine;
        std::size_t uEnd = sAll.find('\n', uPos);
        if (uEnd == xSv::npos)
            uEnd = sAll.size();
        xSv sLine = sAll.substr(uPos, uEnd - uPos);
        uPos = uEnd + 1;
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
    // Taken off after a failure too, so the list matches the files really being read.
    m_vOpenFiles.RemoveLast();
    // Some errors are logged while _ProcessLine still answers true, such as an #else without #if.
    // Testing the log here makes them fail the file as well.
    return bOk && m_sErrors.IsEmpty();
}

// Strips a line and decides whether it is written, acted on or dropped; false stops the file. With
// condition handling on, the conditionals are resolved here and do not reach the output, and text
// in inactive branches is dropped without being measured.
bool xCSourcePreprocessor::_ProcessLine(xCTStr<char> const& line, xCTString<char>& out)
{
    xCTStr<char> sCode;
    TrimComment(SkipWhite(line), sCode);
    if (sCode.IsEmpty())
        return true;
    if (sCode.GetFirst() != '#')
        return !IsCurrentCodeActive() || _Emit(sCode, true, out);

    // White space after '#' is skipped, so "#  define" is recognised like "#define" and written in
    // the short form.
    xSv const sDirective = SkipWhiteSv(ToSv(sCode).substr(1));
    xCTStr<char> const sDirectiveStr = ToStr(sDirective);
    // Directives are written without expansion, since macros in them are not replaced like those
    // in code lines.
    auto const Emit = [&]() {
        xCTString<char> sLine("#");
        sLine.AddStr(sDirectiveStr);
        return _Emit(sLine, false, out);
    };
    // Conditionals are left for GL to evaluate in this mode, so they are copied through. Includes
    // of both branches are read in, since nothing here knows which branch GL will take.
    if (!m_bHandleConditions)
    {
        if (sDirective.starts_with("include "))
            return _Include(sDirectiveStr, out);
        // Both branches' definitions count: the expansion is bounded either way.
        if (sDirective.starts_with("define "))
            _DefineMacro(ToStr(sDirective.substr(7)));
        else if (sDirective.starts_with("undef "))
            _UndefineMacro(ToStr(TrimRightWhite(SkipWhiteSv(sDirective.substr(6)))));
        return Emit();
    }

    // Taken before the directive changes the stack, so it describes the code around the directive.
    bool const bActive = IsCurrentCodeActive();
    // An include in an inactive branch is not opened, so its file need not exist.
    if (sDirective.starts_with("include "))
        return !bActive || _Include(sDirectiveStr, out);
    if (sDirective.starts_with("undef "))
    {
        if (bActive)
        {
            int const iIndex = _FindDefine(ToStr(SkipWhiteSv(sDirective.substr(6))));
            if (iIndex >= 0)
                m_oDefines.Remove(unsigned(iIndex));
            _UndefineMacro(ToStr(TrimRightWhite(SkipWhiteSv(sDirective.substr(6)))));
        }
        return true;
    }
    if (sDirective.starts_with("define "))
    {
        if (!bActive)
            return true;
        xSv const sMacro = sDirective.substr(7);
        std::size_t const uSpace = sMacro.find(' ');
        // A "(" before the first space marks a parameter list: "MUL(a,b) a*b" has one, while "SIZE
        // (4)" is a plain define whose value is "(4)". Macros with parameters stay out of the
        // condition table, which holds only names with plain values.
        bool const bHasParameters = uSpace != xSv::npos && sMacro.substr(0, uSpace).find('(') != xSv::npos;
        if (!bHasParameters)
            ScanCodeDefine(ToStr(sMacro));
        _DefineMacro(ToStr(sMacro));
        xCTString<char> sLine("#define ");
        sLine.AddStr(ToStr(sMacro));
        return _Emit(sLine, false, out);
    }
    if (sDirective.starts_with("if "))
    {
        bool const bValue = TestIfCondition(ToStr(sDirective.substr(3)));
        // Pushed even inside an inactive branch, so that the matching #endif removes this entry
        // and not an outer one.
        return _PushIf(false, bValue, sDirectiveStr);
    }
    if (sDirective.starts_with("elif "))
    {
        if (m_vIfDefStack.IsEmpty())
        {
            LogErrorAtCurrentLine("#elif without #if", sDirectiveStr);
            return true;
        }
        // Works as "#else" with a nested "#if": the previous branch is inverted, then the new
        // condition is pushed on top. After "#if 1" and "#elif 1" the lower entry is inactive and
        // the upper active, so the second branch stays off. After "#if 0" both are active and it
        // is used.
        _FlipTop();
        bool const bValue = TestIfCondition(ToStr(sDirective.substr(5)));
        return _PushIf(true, bValue, sDirectiveStr);
    }
    bool const bIfDef = sDirective.starts_with("ifdef ");
    if (bIfDef || sDirective.starts_with("ifndef "))
    {
        // A comment after the name leaves spaces behind it.
        xSv const sName = TrimRightWhite(sDirective.substr(bIfDef ? 6 : 7));
        bool const bDefined = _FindDefine(ToStr(sName)) >= 0;
        return _PushIf(false, bIfDef ? bDefined : !bDefined, sDirectiveStr);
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
    return !bActive || Emit();
}

void xCSourcePreprocessor::_Else(xCTStr<char> const& directive)
{
    if (m_vIfDefStack.IsEmpty())
    {
        LogErrorAtCurrentLine("#else without #if", directive);
        return;
    }
    _FlipTop();
}

void xCSourcePreprocessor::_End(xCTStr<char> const& directive)
{
    if (m_vIfDefStack.IsEmpty())
    {
        LogErrorAtCurrentLine("#endif without #if", directive);
        return;
    }
    // Each #elif added an entry, so one #endif must remove the whole chain. For #if, #elif, #elif
    // the first pop takes the last #elif, the loop takes the other, and the final pop takes the
    // #if. The flag is read first because the pop discards it.
    bool const bElif = m_vIfDefStack[m_vIfDefStack.GetCount() - 1].m_bElif;
    _PopIf();
    if (!bElif)
        return;
    while (!m_vIfDefStack.IsEmpty() && m_vIfDefStack[m_vIfDefStack.GetCount() - 1].m_bElif)
        _PopIf();
    if (!m_vIfDefStack.IsEmpty())
        _PopIf();
}

bool xCSourcePreprocessor::_PushIf(bool elif, bool active, xCTStr<char> const& directive)
{
    // Entries pushed by #elif count towards this depth too.
    if (m_vIfDefStack.GetCount() >= c_uMaxIfDepth)
    {
        LogErrorAtCurrentLine("#if nested too deep", directive);
        return false;
    }
    // Remembers where the outermost #if stands, for the message about a missing #endif.
    if (m_vIfDefStack.IsEmpty())
    {
        m_sFirstIfFile = m_vOpenFiles.IsEmpty() ? xCTString<char>() : m_vOpenFiles[m_vOpenFiles.GetCount() - 1];
        m_uFirstIfLine = m_uCurrentLine;
    }
    xCIfDefInfo& oInfo = m_vIfDefStack.Add();
    oInfo.m_bElif = elif;
    oInfo.m_bActive = active;
    // m_uInactiveIfs has to equal the number of inactive entries; _FlipTop and _PopIf keep it so,
    // and IsCurrentCodeActive reads it instead of walking the stack.
    if (!active)
        ++m_uInactiveIfs;
    return true;
}

// The callers check that the stack is not empty.
void xCSourcePreprocessor::_FlipTop()
{
    xCIfDefInfo& oTop = m_vIfDefStack[m_vIfDefStack.GetCount() - 1];
    oTop.m_bActive = !oTop.m_bActive;
    if (oTop.m_bActive)
        --m_uInactiveIfs;
    else
        ++m_uInactiveIfs;
}

void xCSourcePreprocessor::_PopIf()
{
    if (!m_vIfDefStack[m_vIfDefStack.GetCount() - 1].m_bActive)
        --m_uInactiveIfs;
    m_vIfDefStack.RemoveLast();
}

// Splits "NAME value" or "NAME(a, b) body" into a macro record. The "(" must follow the name
// directly to open a parameter list. Text without a name, or with an unclosed list, is ignored.
void xCSourcePreprocessor::_DefineMacro(xCTStr<char> const& text)
{
    xSv const sText = SkipWhiteSv(ToSv(text));
    std::size_t uName = 0;
    while (uName < sText.size() && IsNameChar(sText[uName]))
        ++uName;
    if (uName == 0)
        return;
    xSMacro oMacro;
    xSv sValue = sText.substr(uName);
    if (!sValue.empty() && sValue[0] == '(')
    {
        std::size_t const uClose = sValue.find(')');
        if (uClose == xSv::npos)
            return;
        oMacro.m_bFunction = true;
        // "F()" leaves this list empty, so the macro takes parentheses but has no parameters.
        xSv sList = sValue.substr(1, uClose - 1);
        while (!sList.empty())
        {
            std::size_t const uComma = sList.find(',');
            oMacro.m_vsParameters.emplace_back(TrimRightWhite(SkipWhiteSv(sList.substr(0, uComma))));
            sList = uComma == xSv::npos ? xSv() : sList.substr(uComma + 1);
        }
        sValue = sValue.substr(uClose + 1);
    }
    oMacro.m_sValue = TrimRightWhite(SkipWhiteSv(sValue));
    m_oMacros[std::string(sText.substr(0, uName))] = static_cast<xSMacro&&>(oMacro);
    // A macro's length may depend on any other macro, so a single change makes all the cached
    // lengths stale.
    ++m_uMacroGeneration;
}

void xCSourcePreprocessor::_UndefineMacro(xCTStr<char> const& name)
{
    if (m_oMacros.erase(std::string(ToSv(name))) > 0)
        ++m_uMacroGeneration;
}

// Writes the line as it is, but adds its length after macro expansion to the running total. This
// stops a short source that would grow enormous once GL expands it.
bool xCSourcePreprocessor::_Emit(xCTStr<char> const& line, bool expand, xCTString<char>& out)
{
    std::uint64_t u64Length = line.GetLength();
    if (expand)
    {
        // A call whose arguments run on past the line is measured with the
        // lines that close it; each line counts its own length meanwhile.
        bool const bJoined = !m_sOpenCall.empty();
        if (bJoined)
        {
            m_sOpenCall += ' ';
            m_sOpenCall += ToSv(line);
        }
        xSv const sText = bJoined ? xSv(m_sOpenCall) : ToSv(line);
        m_bCallOpenAtEnd = false;
        std::uint64_t u64Measured = 0;
        if (!_ExpandedLength(sText, 0, nullptr, u64Measured))
            return false;
        // The call is still open: this line counts with its plain length for now and the joined
        // text waits for the next one. The size limit ends the joining if the closing parenthesis
        // never comes.
        if (m_bCallOpenAtEnd && sText.size() < c_uMaxOpenCallLength)
        {
            // A joined text already is m_sOpenCall, and sText only views it, so it is copied just
            // the first time.
            if (!bJoined)
                m_sOpenCall = std::string(sText);
        }
        else
        {
            // Takes out what earlier lines have already added. "MUL(aa," counted 7 plus 1 for its
            // newline; joined with "bb)" the text has 11 characters, so u64Counted is 8. If it
            // measures 40, this line adds 32. If it measures 9, the line adds its own 3, never
            // less than what is written.
            std::uint64_t const u64Counted = bJoined ? sText.size() - line.GetLength() : 0;
            u64Length = u64Measured > u64Counted + line.GetLength() ? u64Measured - u64Counted : line.GetLength();
            m_sOpenCall.clear();
        }
    }
    m_u64ExpandedLength += u64Length + 1;
    // The total covers all files of the run and is tested before the line is appended, so a line
    // that passes the limit is not written.
    if (m_u64ExpandedLength > c_uMaxExpandedLength)
    {
        LogErrorAtCurrentLine("expanded source too long", line);
        return false;
    }
    out.AddStr(line);
    out.AddChar('\n');
    return true;
}

// Adds the expanded length of a macro without arguments to length. The result is cached until the
// next define or undef, so repeated uses cost one lookup instead of a new walk.
bool xCSourcePreprocessor::_ObjectLength(xSMacro& macro, xSv name, unsigned depth, std::uint64_t& length)
{
    if (macro.m_uGeneration != m_uMacroGeneration)
    {
        if (depth >= c_uMaxMacroDepth)
        {
            LogErrorAtCurrentLine("macros nested too deep", ToStr(name));
            return false;
        }
        // While this is set, the macro's own name inside its value counts as plain text, which
        // ends self-reference.
        macro.m_bExpanding = true;
        std::uint64_t u64Inner = 0;
        bool const bOk = _ExpandedLength(macro.m_sValue, depth + 1, nullptr, u64Inner);
        macro.m_bExpanding = false;
        if (!bOk)
            return false;
        macro.m_u64Length = u64Inner;
        macro.m_uGeneration = m_uMacroGeneration;
    }
    length += macro.m_u64Length;
    return true;
}

// Follows the last name of each value until it reaches a macro with parameters. With F(x) defined
// as x*x and G as 2+F, looking up G goes on to F and returns it, because "G(3)" ends up calling F.
// The step limit ends loops such as A naming B and B naming A.
xCSourcePreprocessor::xSMacro* xCSourcePreprocessor::_TailFunction(xSv name, unsigned depth)
{
    for (unsigned uStep = depth; uStep < c_uMaxMacroDepth; ++uStep)
    {
        auto const it = m_oMacros.find(name);
        if (it == m_oMacros.end() || it->second.m_bExpanding)
            return nullptr;
        if (it->second.m_bFunction)
            return &it->second;
        xSv const sValue = it->second.m_sValue;
        std::size_t uStart = sValue.size();
        while (uStart > 0 && IsNameChar(sValue[uStart - 1]))
            --uStart;
        // The value ends in punctuation or in a number, so a following "(" calls nothing.
        if (uStart == sValue.size() || (sValue[uStart] >= '0' && sValue[uStart] <= '9'))
            return nullptr;
        name = sValue.substr(uStart);
    }
    return nullptr;
}

// Measures text as if its macros were expanded, without building the result. It walks names and
// single characters, recursing into arguments and bodies with depth + 1. False means only that
// macros nest too deep; an excessive length answers true with a length above the limit, which
// _Emit then reports. The arguments are the parameters in scope, or null outside a macro body.
bool xCSourcePreprocessor::_ExpandedLength(xSv text, unsigned depth, std::vector<xSArgument> const* arguments,
                                           std::uint64_t& length)
{
    // Past either limit the exact length no longer matters: it is reported
    // as too long.
    std::uint64_t const u64TooLong = std::uint64_t(c_uMaxExpandedLength) + 1;
    length = 0;
    std::size_t uPos = 0;
    while (uPos < text.size())
    {
        if (!IsNameChar(text[uPos]))
        {
            ++length;
            ++uPos;
            continue;
        }
        std::size_t uEnd = uPos;
        while (uEnd < text.size() && IsNameChar(text[uEnd]))
            ++uEnd;
        xSv const sName = text.substr(uPos, uEnd - uPos);
        uPos = uEnd;
        // Counted over the whole run. The length limit alone would not bound the work, since
        // macros can call each other many times and still expand to nothing.
        if (++m_u64ExpansionSteps > c_uMaxExpansionSteps)
        {
            length = u64TooLong;
            return true;
        }
        // Numbers such as "10u" or "2e3" are taken whole, so their letters are not looked up as
        // macros.
        if (sName[0] >= '0' && sName[0] <= '9')
        {
            length += sName.size();
            continue;
        }
        bool bArgument = false;
        // Parameters are searched before macros, so a parameter hides a macro of the same name.
        // Its length was measured at the call, and each use simply adds it.
        for (std::size_t i = 0; arguments && i < arguments->size() && !bArgument; ++i)
        {
            if ((*arguments)[i].m_sName == sName)
            {
                length += (*arguments)[i].m_u64Length;
                bArgument = true;
            }
        }
        if (bArgument)
        {
            if (length > c_uMaxExpandedLength)
                return true;
            continue;
        }
        auto const it = m_oMacros.find(sName);
        // A macro inside its own expansion stays a name, as GL leaves it.
        if (it == m_oMacros.end() || it->second.m_bExpanding)
        {
            length += sName.size();
            continue;
        }
        xSMacro* pMacro = &it->second;
        // A name that expands to a name of a macro with parameters, then "(":
        // GL rescans and calls it with the text's arguments.
        std::size_t uNext = uPos;
        while (uNext < text.size() && (text[uNext] == ' ' || text[uNext] == '\t'))
            ++uNext;
        // The name ends the line and leads to a macro with parameters, whose "(" may open the next
        // line. Only the outermost text can continue like that, hence the depth test.
        if (!pMacro->m_bFunction && depth == 0 && uNext >= text.size() && _TailFunction(sName, depth))
            m_bCallOpenAtEnd = true;
        if (!pMacro->m_bFunction && uNext < text.size() && text[uNext] == '(')
            if (xSMacro* const pCalled = _TailFunction(sName, depth))
            {
                // What comes before the called name counts too.
                if (!_ObjectLength(*pMacro, sName, depth, length))
                    return false;
                pMacro = pCalled;
            }
        xSMacro& oMacro = *pMacro;
        if (oMacro.m_bFunction)
        {
            // Its arguments, on this line: a name without them stays a name.
            std::size_t uOpen = uPos;
            while (uOpen < text.size() && (text[uOpen] == ' ' || text[uOpen] == '\t'))
                ++uOpen;
            std::vector<xSv> vsTexts;
            std::size_t uClose = uOpen;
            if (uOpen < text.size() && text[uOpen] == '(')
            {
                // Only commas at nesting 1 separate arguments: "MUL(f(a,b),c)" gives "f(a,b)" and
                // "c".
                int iNesting = 0;
                std::size_t uStart = uOpen + 1;
                for (uClose = uOpen; uClose < text.size(); ++uClose)
                {
                    char const ch = text[uClose];
                    if (ch == '(')
                        ++iNesting;
                    else if (ch == ')' && --iNesting == 0)
                        break;
                    else if (ch == ',' && iNesting == 1)
                    {
                        vsTexts.push_back(text.substr(uStart, uClose - uStart));
                        uStart = uClose + 1;
                    }
                }
                if (uClose < text.size())
                    vsTexts.push_back(text.substr(uStart, uClose - uStart));
            }
            if (uOpen >= text.size() || text[uOpen] != '(' || uClose >= text.size())
            {
                // Its arguments may follow on the next lines.
                if (depth == 0 && (uOpen >= text.size() || text[uOpen] == '('))
                    m_bCallOpenAtEnd = true;
                length += sName.size();
                continue;
            }
            if (depth >= c_uMaxMacroDepth)
            {
                LogErrorAtCurrentLine("macros nested too deep", ToStr(sName));
                return false;
            }
            std::vector<xSArgument> vArguments;
            // Pairs arguments with parameters up to the end of the shorter list.
            for (std::size_t i = 0; i < vsTexts.size() && i < oMacro.m_vsParameters.size(); ++i)
            {
                std::uint64_t u64Argument = 0;
                // Measured with the caller's arguments, because the text may name parameters of
                // the macro around it. This comes before the macro is marked as expanding, so in
                // "MUL(MUL(a,b),c)" the inner call is still expanded.
                if (!_ExpandedLength(vsTexts[i], depth + 1, arguments, u64Argument))
                    return false;
                if (u64Argument > c_uMaxExpandedLength)
                {
                    length = u64TooLong;
                    return true;
                }
                vArguments.push_back({oMacro.m_vsParameters[i], u64Argument});
            }
            oMacro.m_bExpanding = true;
            std::uint64_t u64Body = 0;
            // For SQ(x) defined as x*x, "SQ(abc)" has an argument of length 3, so the body
            // measures 3 + 1 + 3 = 7.
            bool const bOk = _ExpandedLength(oMacro.m_sValue, depth + 1, &vArguments, u64Body);
            oMacro.m_bExpanding = false;
            if (!bOk)
                return false;
            length += u64Body;
            // Goes on behind the closing parenthesis, as the arguments are already part of the
            // body's length.
            uPos = uClose + 1;
            if (length > c_uMaxExpandedLength)
                return true;
            continue;
        }
        if (!_ObjectLength(oMacro, sName, depth, length))
            return false;
        if (length > c_uMaxExpandedLength)
            return true;
    }
    return true;
}

bool xCSourcePreprocessor::_Include(xCTStr<char> const& directive, xCTString<char>& out)
{
    // "include " and the opening quote.
    xSv sName = ToSv(directive);
    // The first nine characters are the eight of "include " and the opening quote, so the
    // directive for "a.glsl" leaves the name with its closing quote. White space behind goes next,
    // or it would keep that quote from being trimmed.
    sName = sName.size() > 9 ? sName.substr(9) : xSv();
    sName = TrimRight(TrimRightWhite(sName), '"');
    if (sName.empty())
    {
        LogErrorAtCurrentLine("#include without a file name", directive);
        return false;
    }
    // The file holding the directive is in the list as well, so the outermost file counts as one
    // level.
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
        // A bare name gets no value, which is enough for #ifdef and #ifndef.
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
    // A second #define of a name overwrites its entry in place, so later conditions see the new
    // value.
    int const iIndex = _FindDefine(ToStr(sName));
    xSDefine& oDefine = iIndex >= 0 ? m_oDefines[iIndex] : m_oDefines.Add();
    if (iIndex < 0)
        oDefine.m_sName = ToStr(sName);
    oDefine.m_sValue = ToStr(sValue);
}

// Names must match exactly, including case and surrounding spaces, so callers trim them first.
int xCSourcePreprocessor::_FindDefine(xCTStr<char> const& name) const
{
    xSv const sName = ToSv(name);
    for (unsigned i = 0; i < m_oDefines.GetCount(); ++i)
        if (ToSv(m_oDefines[i].m_sName) == sName)
            return int(i);
    return -1;
}

// Evaluates a condition without parentheses by splitting it into ever smaller pieces. A refused
// condition answers false and logs an error, and that error makes the file fail.
bool xCSourcePreprocessor::TestIfCondition(xCTStr<char> const& text)
{
    xSv sText = ToSv(text);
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
    // "||" is split before "&&", so "&&" binds tighter, as in C. The first true piece ends the
    // search, and the pieces after it are not evaluated.
    if (Contains(sText, "||"))
        return AnyPiece(sText, '|', true, [this](xSv piece) { return TestIfCondition(ToStr(piece)); });
    // Looks for a false piece: finding one makes the whole condition false, finding none makes it
    // true.
    if (Contains(sText, "&&"))
        return !AnyPiece(sText, '&', false, [this](xSv piece) { return TestIfCondition(ToStr(piece)); });

    // The two-character operators must come before "<" and ">", or "A <= 3" would be cut at "<"
    // and leave "= 3" on the right.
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
            // Equality compares text, so "1" and "01" differ, while the ordering operators below
            // compare numbers.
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
    // A defined name is refused even when it has a value, so a condition without an operator has
    // to be a literal such as "1", or a sum.
    if (_FindDefine(sCondition) >= 0)
    {
        LogErrorAtCurrentLine("Use #ifdef instead of #if for defines", sCondition);
        return false;
    }
    return ReadInt(sValue) != 0;
}

// Turns one side of a comparison into its value: a sum is computed, a defined name gives its
// value, and other text comes back unchanged, which is how literal numbers pass through.
xCTString<char> xCSourcePreprocessor::DecodeValue(xCTStr<char> const& text)
{
    xSv const sText = ToSv(text);
    if (sText.find_first_of("()*/-") != xSv::npos)
    {
        LogErrorAtCurrentLine("Value cannot contain * / - ( )", text);
        return xCTString<char>();
    }
    xSv const sTrimmed = TrimRightWhite(SkipWhiteSv(sText));
    if (Contains(sTrimmed, "+"))
    {
        // Added up unsigned, so an overflow wraps instead of being undefined. With COUNT defined
        // as 3, "COUNT+1" adds 3 and 1 and returns the text "4".
        xUInt32 u32Sum = 0;
        AnyPiece(sTrimmed, '+', true, [&](xSv piece) {
            u32Sum += xUInt32(ReadInt(DecodeValue(ToStr(piece))));
            // The answer never matches the stop value, so AnyPiece visits each piece.
            return false;
        });
        xCTString<char> sSum;
        sSum.Print("%d", int(xInt32(u32Sum)));
        return sSum;
    }
    int const iIndex = _FindDefine(text);
    return iIndex >= 0 ? m_oDefines[iIndex].m_sValue : xCTString<char>(text);
}

void xCSourcePreprocessor::TrimComment(xCTStr<char> const& text, xCTStr<char>& out)
{
    xSv const sText = ToSv(text);
    // Cuts at the first "//" only; a block comment is left in the line.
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
    // One inactive entry anywhere on the stack switches the code off, so an active #if inside a
    // dead branch stays dead.
    return !m_bHandleConditions || m_uInactiveIfs == 0;
}
