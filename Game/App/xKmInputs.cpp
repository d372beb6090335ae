// The game's key actions, input texts, tags and input services.
#include "Game/App/xKmInputs.h"

#include "Common/Basis/Resources/xLocalText.h"
#include "Common/Game/LevelLogic/xDetectorGo.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Input/xInputKeyAction.h"
#include "Common/Input/xInputModule.h"
#include "Common/Input/xInputVirtualStick.h"
#include "Common/Kernel/Application/xGlobalFunction.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Game/App/xKmClassTable.h"
#include "Game/App/xKmGlobals.h"
#include "Game/Settings/xKmSku.h"
#include "Platform/Android/xAndroidJava.h"

#include <cmath>
#include <cstring>

namespace
{
constexpr char c_szTag[] = "xKmInputs";
constexpr xCTStr<char> c_sTextes = "Textes"_xs;

bool IsAssignedKey(unsigned key) { return key != 0 && key < xSInputKey::c_uKeyCount; }

bool IsJustStroke(unsigned key) { return xCInputModule::GetKeyState(key).IsJustStroke(); }
bool IsPressed(unsigned key) { return xCInputModule::GetKeyState(key).IsPressed(); }

xCGlobalFunction s_oInitTermKeyActions(&_xInitTermKmKeyActions, 3000u, "KmKeyActions");
xCGlobalFunction s_oSetDefaultGoPtrContext(&_xKmSetDefaultGoPtrContext, 1000u, "KmSetDefaultGoPtrContext");
xCGlobalFunction s_oSetDetectorCondition(&_xKmSetDetectoroAdditionalDetectConditionGetter, 1000u,
                                         "KmSetDetectorCondition");

// The strike stick fires once per push past 0.6 and rearms within 0.2.
bool s_bStrikeStickArmed = false;
} // namespace

xCInputKeyAction g_aKeyActions[xSKmKeyActions::eCount] = {
    {"Action"_xs, c_sKmKeyActionsCategory},      {"Light"_xs, c_sKmKeyActionsCategory},
    {"Journal"_xs, c_sKmKeyActionsCategory},     {"Menu validate"_xs, c_sKmKeyActionsCategory},
    {"Menu cancel"_xs, c_sKmKeyActionsCategory}, {"PauseButton"_xs, c_sKmKeyActionsCategory},
    {"PauseEsc"_xs, c_sKmKeyActionsCategory},    {"Move up"_xs, c_sKmKeyActionsCategory},
    {"Move down"_xs, c_sKmKeyActionsCategory},   {"Move left"_xs, c_sKmKeyActionsCategory},
    {"Move right"_xs, c_sKmKeyActionsCategory},  {"Run"_xs, c_sKmKeyActionsCategory},
};

xCInputKeyAction& xKmGetKeyAction(xSKmKeyActions::EType action)
{
    return g_aKeyActions[action < xSKmKeyActions::eCount ? unsigned(action) : 0u];
}

void xKmAddKeyActionsToModule()
{
    for (xCInputKeyAction& rAction : g_aKeyActions)
        rAction.AddToModule(c_uKmKeyActionsPriority);
}

void xKmRemoveKeyActionsFromModule()
{
    for (xCInputKeyAction& rAction : g_aKeyActions)
        if (rAction.IsInModule())
            rAction.RemoveFromModule();
}

void _xInitTermKmKeyActions(bool start)
{
    if (!start)
        xKmRemoveKeyActionsFromModule();
}

// ---------------------------------------------------------------------------
// Input texts

xCTGlobalResourceRef<xCLocalText> g_rrKmInputKeysAndroidText(0, c_sTextes, "Inputs_Keys_Android~MNU.xls"_xs);
xCTGlobalResourceRef<xCLocalText> g_rrKmInputKeysText(0, c_sTextes, "Inputs_Keys~MNU.xls"_xs);
xCTGlobalResourceRef<xCLocalText> g_rrKmInputXOneText(0, c_sTextes, "Inputs_XONE~MNU.xls"_xs);
xCTGlobalResourceRef<xCLocalText> g_rrKmInputPs4Text(0, c_sTextes, "Inputs_PS4~MNU.xls"_xs);
xCTGlobalResourceRef<xCLocalText> g_rrKmInputPadText(0, c_sTextes, "Inputs~MNU.xls"_xs);

xCTGlobalResourceRef<xCLocalText>& xKmGetInputKeysLocalText()
{
    return xKmSku::IsAndroid() || xKmSku::IsIos() ? g_rrKmInputKeysAndroidText : g_rrKmInputKeysText;
}

xCTGlobalResourceRef<xCLocalText>& xKmGetInputPadLocalText()
{
    if (xKmSku::IsXOne())
        return g_rrKmInputXOneText;
    if (xKmSku::IsPs4())
        return g_rrKmInputPs4Text;
    return g_rrKmInputPadText;
}

void xKmLoadInputLocalization()
{
    xCTGlobalResourceRef<xCLocalText>& rPad = xKmGetInputPadLocalText();
    if (!rPad.Get())
        rPad.Load();
    if (!xKmSku::IsSteam() && !xKmSku::IsTablet())
        return;
    xCTGlobalResourceRef<xCLocalText>& rKeys = xKmGetInputKeysLocalText();
    if (!rKeys.Get())
        rKeys.Load();
}

void xKmUnloadInputLocalization()
{
    xCTGlobalResourceRef<xCLocalText>& rPad = xKmGetInputPadLocalText();
    if (rPad.Get())
        rPad.Unload();
    xCTGlobalResourceRef<xCLocalText>& rKeys = xKmGetInputKeysLocalText();
    if (rKeys.Get())
        rKeys.Unload();
}

xCTStr<char> xKmGetInputLocalSentence(xCTGlobalResourceRef<xCLocalText> const& text, xCTStr<char> const& id,
                                      bool* found)
{
    if (found)
        *found = false;
    xCLocalText const* const pText = text.Get();
    if (!pText)
        return c_sKmNoLoadedInputLocalization;
    int const iIndex = pText->FindIndexFromId(id);
    if (iIndex < 0)
        return c_sKmInputSentenceNotFound;
    if (found)
        *found = true;
    return pText->GetSentence(unsigned(iIndex));
}

xCTStr<char> xKmGetInputPadLocalSentence(xCTStr<char> const& id, bool* found)
{
    return xKmGetInputLocalSentence(xKmGetInputPadLocalText(), id, found);
}

xCTStr<char> xKmGePadLocalSentence(xCTStr<char> const& prefix, xCTStr<char> const& suffix, bool* found)
{
    xCTString<char> sId(prefix);
    sId.AddChar('_');
    sId.AddStr(suffix);
    return xKmGetInputPadLocalSentence(sId, found);
}

xCTStr<char> xKmGetPadButtonLocalLabel(unsigned button)
{
    // "_Button" and the number in decimal.
    char szId[24] = "_Button";
    char* pEnd = szId + 7;
    char acDigits[12];
    unsigned uDigits = 0;
    unsigned uRest = button;
    do
        acDigits[uDigits++] = char('0' + uRest % 10);
    while ((uRest /= 10) != 0 && uDigits < sizeof(acDigits));
    while (uDigits)
        *pEnd++ = acDigits[--uDigits];
    *pEnd = 0;
    bool bFound = false;
    xCTStr<char> const sSentence = xKmGetInputPadLocalSentence(xCTStr<char>(szId), &bFound);
    if (bFound)
        return sSentence;
    return xCTStr<char>(xSInputPadButton::GetLabel(button));
}

xCTStr<char> xKmGetInputKeyLocalSentence(unsigned key)
{
    if (key >= xSInputKey::KEY_Up && key <= xSInputKey::KEY_Right)
        return _xKmGetInputSymbolText(
            xSKmInputSymbolCodepoint::EType(xSKmInputSymbolCodepoint::eArrowUp + (key - xSInputKey::KEY_Up)));
    if (!xSInputKey::IsValidKey(key))
        return c_sKmInputSentenceNotFound;
    return xKmGetInputLocalSentence(xKmGetInputKeysLocalText(), xSInputKey::GetId(key), nullptr);
}

xCTStr<char> _xKmGetInputSymbolText(xSKmInputSymbolCodepoint::EType codepoint)
{
    constexpr unsigned c_uCount = xSKmInputSymbolCodepoint::eLast - xSKmInputSymbolCodepoint::eFirst + 1;
    // Built once, on the first call (a thread-safe local static).
    static struct xSSymbols
    {
        char m_aszTexts[c_uCount][3];
        xSSymbols()
        {
            for (unsigned i = 0; i < c_uCount; ++i)
            {
                unsigned const uCodepoint = xSKmInputSymbolCodepoint::eFirst + i;
                m_aszTexts[i][0] = char(0xC0 | (uCodepoint >> 6));
                m_aszTexts[i][1] = char(0x80 | (uCodepoint & 0x3F));
                m_aszTexts[i][2] = 0;
            }
        }
    } const s_oSymbols;
    if (codepoint < xSKmInputSymbolCodepoint::eFirst || codepoint > xSKmInputSymbolCodepoint::eLast)
        return xCTStr<char>();
    return xCTStr<char>(s_oSymbols.m_aszTexts[codepoint - xSKmInputSymbolCodepoint::eFirst]);
}

// ---------------------------------------------------------------------------
// Tags

namespace
{
constexpr xCTStr<char> const* c_apAllTags[] = {
    &c_sKmTextActionTag,    &c_sKmTextMatchTag,      &c_sKmTextJournalTag,     &c_sKmTextRunTag,
    &c_sKmTextMovePlayerTag, &c_sKmTextMoveCameraTag, &c_sKmTextReadPrevNext,   &c_sKmTextMenuCancelTag,
    &c_sKmTextMenuValidateTag, &c_sKmPlayerNameTag,   &c_sKmColorTag,
};

bool HasTag(xCTStr<char> const& text, xCTStr<char> const& tag) { return text.FindFirstIndex(tag) >= 0; }

// A replacement as up to three views into stable texts (sentences, labels,
// the separator): built without a buffer of its own.
struct xSPiece
{
    xCTStr<char> m_asParts[3];
    unsigned m_uCount = 0;
    unsigned m_uLength = 0;

    void Add(xCTStr<char> const& part)
    {
        m_asParts[m_uCount++] = part;
        m_uLength += part.GetLength();
    }
    char* CopyTo(char* out) const
    {
        for (unsigned i = 0; i < m_uCount; ++i)
        {
            std::memcpy(out, m_asParts[i].Sz(), m_asParts[i].GetLength());
            out += m_asParts[i].GetLength();
        }
        return out;
    }
};

// Tags are short: a plain loop beats a call.
bool SameChars(char const* a, char const* b, unsigned count)
{
    for (unsigned i = 0; i < count; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

char const* FindTag(char const* from, char const* end, xCTStr<char> const& tag)
{
    unsigned const uTag = tag.GetLength();
    char const* const szTag = tag.Sz();
    while (unsigned(end - from) >= uTag)
    {
        char const* const p = static_cast<char const*>(std::memchr(from, szTag[0], std::size_t(end - from) - uTag + 1));
        if (!p)
            return nullptr;
        if (SameChars(p + 1, szTag + 1, uTag - 1))
            return p;
        from = p + 1;
    }
    return nullptr;
}

// Every occurrence of the tag from the first one found, left to right, by the
// piece, in the text's own buffer: a piece no longer than the tag closes the
// text up in one pass; a longer one grows the buffer once (by the string's
// capacity rule) and fills it from the end.
// Set by a replacement after which the text may hold a tag it did not hold
// before: its piece has a "<", or a "<" just before a place, with no ">"
// between, may begin a tag with what follows. Otherwise the tags present are
// those before less the one replaced, and xKmReplaceAnyTag need not look again.
thread_local bool t_bTagsMayForm = false;

constexpr unsigned c_uLongestTag = 16;

bool MayFormTag(char const* text, char const* place)
{
    for (char const* p = place; p > text && place - p < int(c_uLongestTag);)
    {
        char const c = *--p;
        if (c == '>')
            return false;
        if (c == '<')
            return true;
    }
    return false;
}

void ReplaceFound(xCTString<char>& text, char const* found, xCTStr<char> const& tag, xSPiece const& piece)
{
    unsigned const uTag = tag.GetLength(), uPiece = piece.m_uLength, uOld = text.GetLength();
    unsigned const uFirst = unsigned(found - text.Sz());
    // The places are checked as they are replaced: what lies before each one
    // is already the new text, in which a piece brings no "<" of its own.
    for (unsigned i = 0; i < piece.m_uCount && !t_bTagsMayForm; ++i)
        t_bTagsMayForm = std::memchr(piece.m_asParts[i].Sz(), '<', piece.m_asParts[i].GetLength()) != nullptr;
    if (uPiece <= uTag)
    {
        char* const pBuffer = text.UnConstBuffer();
        char const* const pEnd = pBuffer + uOld;
        char* pOut = pBuffer + uFirst;
        for (char const* p = pBuffer + uFirst; p;)
        {
            t_bTagsMayForm = t_bTagsMayForm || MayFormTag(pBuffer, pOut);
            pOut = piece.CopyTo(pOut);
            char const* const pFrom = p + uTag;
            p = FindTag(pFrom, pEnd, tag);
            char const* const pStop = p ? p : pEnd;
            std::memmove(pOut, pFrom, std::size_t(pStop - pFrom));
            pOut += pStop - pFrom;
        }
        unsigned const uLength = unsigned(pOut - pBuffer);
        if (uLength == 0)
            text.Resize(0);
        else
            text._SetLength(uLength);
        return;
    }
    // The places first: the fill from the end walks them backwards.
    constexpr unsigned c_uMaxPlaces = 32;
    unsigned auPlaces[c_uMaxPlaces];
    unsigned uCount = 0;
    {
        char const* const pText = text.Sz();
        for (char const* p = found; p; p = FindTag(p + uTag, pText + uOld, tag))
        {
            if (uCount == c_uMaxPlaces)
            {
                // Many places: a new buffer built left to right.
                unsigned uAll = uCount;
                for (char const* q = p; q; q = FindTag(q + uTag, pText + uOld, tag))
                {
                    t_bTagsMayForm = t_bTagsMayForm || MayFormTag(pText, q);
                    ++uAll;
                }
                unsigned const uLength = uOld + uAll * (uPiece - uTag);
                xCTString<char> sOut;
                char* pOut = sOut.Resize(uLength);
                char const* pFrom = pText;
                for (char const* q = found; q; q = FindTag(q + uTag, pText + uOld, tag))
                {
                    std::memcpy(pOut, pFrom, std::size_t(q - pFrom));
                    pOut = piece.CopyTo(pOut + (q - pFrom));
                    pFrom = q + uTag;
                }
                std::memcpy(pOut, pFrom, std::size_t(pText + uOld - pFrom));
                sOut._SetLength(uLength);
                text = static_cast<xCTString<char>&&>(sOut);
                return;
            }
            t_bTagsMayForm = t_bTagsMayForm || MayFormTag(pText, p);
            auPlaces[uCount++] = unsigned(p - pText);
        }
    }
    unsigned const uLength = uOld + uCount * (uPiece - uTag);
    char* const pBuffer = text.Resize(uLength);
    unsigned uRead = uOld, uWrite = uLength;
    for (unsigned i = uCount; i-- > 0;)
    {
        unsigned const uAfter = auPlaces[i] + uTag;
        unsigned const uTail = uRead - uAfter;
        uWrite -= uTail;
        std::memmove(pBuffer + uWrite, pBuffer + uAfter, uTail);
        uWrite -= uPiece;
        piece.CopyTo(pBuffer + uWrite);
        uRead = auPlaces[i];
    }
    text._SetLength(uLength);
}

void ReplaceAll(xCTString<char>& text, xCTStr<char> const& tag, xSPiece const& piece)
{
    if (tag.IsEmpty())
        return;
    if (char const* const pFound = FindTag(text.Sz(), text.Sz() + text.GetLength(), tag))
        ReplaceFound(text, pFound, tag, piece);
}

void ReplaceAll(xCTString<char>& text, xCTStr<char> const& tag, xCTStr<char> const& piece)
{
    xSPiece oPiece;
    oPiece.Add(piece);
    ReplaceAll(text, tag, oPiece);
}

// The key's sentence or pad label; false (nothing added) for a pad button
// with no label, as _xKmBuildKeyReplacement.
bool AddKeyPart(xSPiece& piece, unsigned key)
{
    if (xSInputKey::IsPadButton(key))
    {
        xCTStr<char> const sLabel = xKmGetPadButtonLocalLabel(key - xSInputKey::KEY_PadButton0);
        if (sLabel.IsEmpty())
            return false;
        piece.Add(sLabel);
        return true;
    }
    piece.Add(xKmGetInputKeyLocalSentence(key));
    return true;
}

// _xKmBuildKeysReplacement's text as views.
void BuildKeysPiece(xSPiece& piece, unsigned key0, unsigned key1, unsigned key2)
{
    unsigned const uKey = IsAssignedKey(key0) ? key0 : key1;
    bool const bAppended = IsAssignedKey(uKey) && AddKeyPart(piece, uKey);
    xSPiece oSecond;
    if (!IsAssignedKey(key2) || !AddKeyPart(oSecond, key2))
        return;
    if (bAppended)
        piece.Add(c_sKmKeysSeparator);
    piece.Add(oSecond.m_asParts[0]);
}

bool AppendPadLabel(xCTString<char>& out, unsigned key)
{
    xCTStr<char> const sLabel = xKmGetPadButtonLocalLabel(key - xSInputKey::KEY_PadButton0);
    if (sLabel.IsEmpty())
        return false;
    out.AddStr(sLabel);
    return true;
}

// The move action's first key, else its alternative key, as its sentence.
void BuildMoveActionReplacement(xCTString<char>& out, xCInputKeyAction const& action)
{
    unsigned uKey = action.GetValue(0).GetKey();
    if (!IsAssignedKey(uKey))
        uKey = action.GetValue(1).GetKey();
    if (!IsAssignedKey(uKey))
        return;
    if (!out.IsEmpty())
        out.AddStr(c_sKmKeysSeparator);
    out.AddStr(xKmGetInputKeyLocalSentence(uKey));
}

// One bit per tag of c_apAllTags found in the text, from one walk over its "<".
unsigned PresentTagsFrom(char const* first, char const* end);

unsigned PresentTags(xCTStr<char> const& text)
{
    return PresentTagsFrom(static_cast<char const*>(std::memchr(text.Sz(), '<', text.GetLength())),
                           text.Sz() + text.GetLength());
}

// From the text's first "<" (null for none) to its end.
unsigned PresentTagsFrom(char const* first, char const* pEnd)
{
    unsigned uMask = 0;
    for (char const* p = first; p;
         p = static_cast<char const*>(std::memchr(p + 1, '<', std::size_t(pEnd - p - 1))))
    {
        unsigned const uLeft = unsigned(pEnd - p);
        if (uLeft < 3)
            break;
        for (unsigned i = 0; i < sizeof(c_apAllTags) / sizeof(c_apAllTags[0]); ++i)
        {
            char const* const szTag = c_apAllTags[i]->Sz();
            unsigned const uLength = c_apAllTags[i]->GetLength();
            if (uLength <= uLeft && p[1] == szTag[1] && p[2] == szTag[2] && SameChars(p + 3, szTag + 3, uLength - 3))
                uMask |= 1u << i;
        }
    }
    return uMask;
}
} // namespace

bool xKmHasAnyTag(xCTStr<char> const& text) { return PresentTags(text) != 0; }


bool _xKmBuildKeyReplacement(xCTString<char>& out, unsigned key)
{
    if (xSInputKey::IsPadButton(key))
        return AppendPadLabel(out, key);
    out.AddStr(xKmGetInputKeyLocalSentence(key));
    return true;
}

bool _xKmBuildKeysReplacement(xCTString<char>& out, unsigned key0, unsigned key1, unsigned key2)
{
    unsigned const uKey = IsAssignedKey(key0) ? key0 : key1;
    bool const bAppended = IsAssignedKey(uKey) && _xKmBuildKeyReplacement(out, uKey);
    if (!IsAssignedKey(key2))
        return bAppended;
    xCTString<char> sPiece;
    if (bAppended)
        sPiece.AddStr(c_sKmKeysSeparator);
    if (_xKmBuildKeyReplacement(sPiece, key2))
        out.AddStr(sPiece);
    return bAppended;
}

bool xKmBuildKeyActionReplacement(xCTString<char>& out, xCInputKeyAction const& action)
{
    return _xKmBuildKeysReplacement(out, action.GetValue(0).GetKey(), action.GetValue(1).GetKey(),
                                    action.GetValue(2).GetKey());
}

void xKmReplaceKeysTag(xCTString<char>& text, xCTStr<char> const& tag, unsigned key0, unsigned key1, unsigned key2)
{
    if (tag.IsEmpty())
        return;
    char const* const pFound = FindTag(text.Sz(), text.Sz() + text.GetLength(), tag);
    if (!pFound)
        return;
    xSPiece oPiece;
    BuildKeysPiece(oPiece, key0, key1, key2);
    ReplaceFound(text, pFound, tag, oPiece);
}

void xKmReplaceKeyActionTag(xCTString<char>& text, xCTStr<char> const& tag, xCInputKeyAction const& action)
{
    xKmReplaceKeysTag(text, tag, action.GetValue(0).GetKey(), action.GetValue(1).GetKey(),
                      action.GetValue(2).GetKey());
}

void xKmReplaceActionTag(xCTString<char>& text)
{
    xKmReplaceKeyActionTag(text, c_sKmTextActionTag, g_aKeyActions[xSKmKeyActions::eAction]);
}

void xKmReplaceMatchTag(xCTString<char>& text)
{
    xKmReplaceKeyActionTag(text, c_sKmTextMatchTag, g_aKeyActions[xSKmKeyActions::eLight]);
}

void xKmReplaceJournalTag(xCTString<char>& text)
{
    xKmReplaceKeyActionTag(text, c_sKmTextJournalTag, g_aKeyActions[xSKmKeyActions::eJournal]);
}

void xKmReplaceRunTag(xCTString<char>& text)
{
    xKmReplaceKeyActionTag(text, c_sKmTextRunTag, g_aKeyActions[xSKmKeyActions::eRun]);
}

void xKmReplaceMenuCancelTag(xCTString<char>& text)
{
    xKmReplaceKeyActionTag(text, c_sKmTextMenuCancelTag, g_aKeyActions[xSKmKeyActions::eMenuCancel]);
}

void xKmReplaceMenuValidateTag(xCTString<char>& text)
{
    xKmReplaceKeyActionTag(text, c_sKmTextMenuValidateTag, g_aKeyActions[xSKmKeyActions::eMenuValidate]);
}

void _xKmReplaceMoveTag(xCTString<char>& text, xCTStr<char> const& tag) { ReplaceAll(text, tag, xCTStr<char>()); }

void xKmReplaceMovePlayerTag(xCTString<char>& text) { _xKmReplaceMoveTag(text, c_sKmTextMovePlayerTag); }

void xKmReplaceMoveCameraTag(xCTString<char>& text) { _xKmReplaceMoveTag(text, c_sKmTextMoveCameraTag); }

namespace
{
void BuildReadPrevNextPiece(xCTString<char>& sPiece)
{
    if (xCInputModule::HasPad())
    {
        bool bFound = false;
        xCTStr<char> const sStick = xKmGetInputPadLocalSentence("_LeftStick"_xs, &bFound);
        sPiece = bFound ? sStick : c_sKmLeftStickDefault;
    }
    if (g_oInputModule.HasKeyboard())
    {
        BuildMoveActionReplacement(sPiece, g_aKeyActions[xSKmKeyActions::eMoveLeft]);
        BuildMoveActionReplacement(sPiece, g_aKeyActions[xSKmKeyActions::eMoveRight]);
    }
}
} // namespace

void xKmReplaceReadPrevNextTag(xCTString<char>& text)
{
    if (!HasTag(text, c_sKmTextReadPrevNext))
        return;
    xCTString<char> sPiece;
    BuildReadPrevNextPiece(sPiece);
    ReplaceAll(text, c_sKmTextReadPrevNext, sPiece);
}

namespace
{
// The tag of c_apAllTags that begins at p, -1 for none.
int TagAt(char const* p, char const* end)
{
    unsigned const uLeft = unsigned(end - p);
    if (uLeft < 3)
        return -1;
    for (unsigned i = 0; i < sizeof(c_apAllTags) / sizeof(c_apAllTags[0]); ++i)
    {
        char const* const szTag = c_apAllTags[i]->Sz();
        unsigned const uLength = c_apAllTags[i]->GetLength();
        if (uLength <= uLeft && p[1] == szTag[1] && p[2] == szTag[2] && SameChars(p + 3, szTag + 3, uLength - 3))
            return int(i);
    }
    return -1;
}

// The piece of tag i (its place in c_apAllTags) as its step builds it.
void BuildTagPiece(unsigned i, xSPiece& piece, xCTString<char>& built)
{
    static constexpr int c_aiActions[] = {xSKmKeyActions::eAction,     xSKmKeyActions::eLight,
                                          xSKmKeyActions::eJournal,    xSKmKeyActions::eRun,
                                          -1, -1, -1,
                                          xSKmKeyActions::eMenuCancel, xSKmKeyActions::eMenuValidate};
    if (i < sizeof(c_aiActions) / sizeof(c_aiActions[0]) && c_aiActions[i] >= 0)
    {
        xCInputKeyAction const& rAction = g_aKeyActions[c_aiActions[i]];
        BuildKeysPiece(piece, rAction.GetValue(0).GetKey(), rAction.GetValue(1).GetKey(), rAction.GetValue(2).GetKey());
    }
    else if (c_apAllTags[i] == &c_sKmTextReadPrevNext)
    {
        BuildReadPrevNextPiece(built);
        piece.Add(built);
    }
    // The move and colour tags vanish.
}

// Every tag of the text in one walk, when no replacement can bring or form a
// tag: the pieces have no "<" and no "<" lies open just before a place. The
// steps in turn then give this same text. False, with the text untouched,
// when that cannot be shown (or there are many places).
bool ReplaceAllTagsAtOnce(xCTString<char>& text, char const* first)
{
    constexpr unsigned c_uTags = sizeof(c_apAllTags) / sizeof(c_apAllTags[0]);
    constexpr unsigned c_uMaxPlaces = 32;
    struct xSPlace
    {
        unsigned m_uAt;
        unsigned m_uTag;
    } aPlaces[c_uMaxPlaces];
    unsigned uPlaces = 0;
    xSPiece aPieces[c_uTags];
    bool abBuilt[c_uTags] = {};
    xCTString<char> sReadPrevNext;
    char const* const pText = text.Sz();
    char const* const pEnd = pText + text.GetLength();
    int iLength = int(text.GetLength());
    for (char const* p = first; p; p = static_cast<char const*>(std::memchr(p + 1, '<', std::size_t(pEnd - p - 1))))
    {
        int const iTag = TagAt(p, pEnd);
        if (iTag < 0 || c_apAllTags[iTag] == &c_sKmPlayerNameTag)
            continue;
        if (uPlaces == c_uMaxPlaces || MayFormTag(pText, p))
            return false;
        unsigned const uTag = unsigned(iTag);
        if (!abBuilt[uTag])
        {
            BuildTagPiece(uTag, aPieces[uTag], sReadPrevNext);
            for (unsigned i = 0; i < aPieces[uTag].m_uCount; ++i)
                if (std::memchr(aPieces[uTag].m_asParts[i].Sz(), '<', aPieces[uTag].m_asParts[i].GetLength()))
                    return false;
            abBuilt[uTag] = true;
        }
        aPlaces[uPlaces++] = {unsigned(p - pText), uTag};
        iLength += int(aPieces[uTag].m_uLength) - int(c_apAllTags[uTag]->GetLength());
        p += c_apAllTags[uTag]->GetLength() - 1;
        if (p + 1 >= pEnd)
            break;
    }
    if (uPlaces == 0)
        return true;
    unsigned const uLength = unsigned(iLength);
    if (uLength == 0)
    {
        text.Resize(0);
        return true;
    }
    // Built aside (a buffer kept from call to call), then copied back.
    static thread_local xCTString<char> t_sBuilt;
    char* pOut = t_sBuilt.Resize(uLength);
    char* const pStart = pOut;
    unsigned uFrom = 0;
    for (unsigned i = 0; i < uPlaces; ++i)
    {
        std::memcpy(pOut, pText + uFrom, aPlaces[i].m_uAt - uFrom);
        pOut = aPieces[aPlaces[i].m_uTag].CopyTo(pOut + (aPlaces[i].m_uAt - uFrom));
        uFrom = aPlaces[i].m_uAt + c_apAllTags[aPlaces[i].m_uTag]->GetLength();
    }
    std::memcpy(pOut, pText + uFrom, text.GetLength() - uFrom);
    char* const pBuffer = text.Resize(uLength);
    std::memcpy(pBuffer, pStart, uLength);
    text._SetLength(uLength);
    return true;
}
} // namespace

void xKmReplacePlayerNameTag(xCTString<char>&) {}

void xKmReplaceColorTag(xCTString<char>& text) { ReplaceAll(text, c_sKmColorTag, xCTStr<char>()); }

void xKmReplaceAnyTag(xCTString<char>& text)
{
    char const* const pFirst = static_cast<char const*>(std::memchr(text.Sz(), '<', text.GetLength()));
    if (!pFirst)
        return;
    // In this order; the bit is the tag's place in c_apAllTags. A replacement
    // may bring tags of its own, so the tags are looked for again after each.
    struct xSStep
    {
        unsigned m_uTag;
        void (*m_pfReplace)(xCTString<char>&);
    };
    static constexpr xSStep c_aSteps[] = {
        {0, &xKmReplaceActionTag},     {1, &xKmReplaceMatchTag},       {2, &xKmReplaceJournalTag},
        {3, &xKmReplaceRunTag},        {4, &xKmReplaceMovePlayerTag},  {5, &xKmReplaceMoveCameraTag},
        {6, &xKmReplaceReadPrevNextTag}, {7, &xKmReplaceMenuCancelTag}, {8, &xKmReplaceMenuValidateTag},
        {10, &xKmReplaceColorTag},
    };
    if (ReplaceAllTagsAtOnce(text, pFirst))
        return;
    unsigned uMask = PresentTagsFrom(pFirst, text.Sz() + text.GetLength());
    for (xSStep const& rStep : c_aSteps)
        if (uMask & (1u << rStep.m_uTag))
        {
            t_bTagsMayForm = false;
            rStep.m_pfReplace(text);
            uMask = t_bTagsMayForm ? PresentTags(text) : uMask & ~(1u << rStep.m_uTag);
        }
}

// ---------------------------------------------------------------------------
// Input services

bool g_bKmTabletInputsActive = true;

bool xKmGetTabletInputsActive() { return g_bKmTabletInputsActive; }

void xKmSetTabletInputsActive(bool active) { g_bKmTabletInputsActive = active; }

bool xKmIsTabletJustStroke() { return IsJustStroke(xSInputKey::KEY_MouseButtonLeft); }

bool xKmIsTabletJustReleased() { return xCInputModule::GetKeyState(xSInputKey::KEY_MouseButtonLeft).IsJustReleased(); }

bool xKmIsTabletDragging()
{
    if (xKmIsTabletJustStroke())
        return false;
    return IsPressed(xSInputKey::KEY_MouseButtonLeft);
}

xCVec2 xKmTabletDragAmount()
{
    xCVec2 const& rDelta = xCInputModule::GetMousePosState().m_vDelta;
    return xCVec2(rDelta.m_fX * 5.0f, rDelta.m_fY * 5.0f);
}

xCInputVirtualStickState& xKmGrabMoveStickState()
{
    static xCInputVirtualStickState s_oMoveStick(true);
    return s_oMoveStick;
}

xCInputVirtualStickState const& xKmGetMoveStickState() { return xKmGrabMoveStickState(); }

xCVec2 xKmGetPadDirection(float threshold)
{
    xCInputPadState const& rPad = xCInputModule::GetFirstPadState();
    auto const Axis = [&rPad, threshold](unsigned axis, float& value) {
        value = rPad.GetAxis(axis).GetValue();
        return value > threshold;
    };
    xCVec2 vDirection(0.0f, 0.0f);
    float fA = 0.0f, fB = 0.0f;
    bool const bUp = Axis(xSInputPadAxis::LeftStickUp, fA);
    if (bUp)
        vDirection.m_fY = fA;
    if (Axis(xSInputPadAxis::LeftStickDown, fB))
        vDirection.m_fY = (bUp ? fA : 0.0f) - fB;
    bool const bLeft = Axis(xSInputPadAxis::LeftStickLeft, fA);
    if (bLeft)
        vDirection.m_fX = fA;
    if (Axis(xSInputPadAxis::LeftStickRight, fB))
        vDirection.m_fX = (bLeft ? fA : 0.0f) - fB;

    if (g_aKeyActions[xSKmKeyActions::eMoveLeft].GetPressed() || IsPressed(xSInputKey::KEY_PadButton14))
        vDirection.m_fX = 1.0f;
    else if (g_aKeyActions[xSKmKeyActions::eMoveRight].GetPressed() || IsPressed(xSInputKey::KEY_PadButton15))
        vDirection.m_fX = -1.0f;
    if (g_aKeyActions[xSKmKeyActions::eMoveUp].GetPressed() || IsPressed(xSInputKey::KEY_PadButton12))
        vDirection.m_fY = 1.0f;
    else if (g_aKeyActions[xSKmKeyActions::eMoveDown].GetPressed() || IsPressed(xSInputKey::KEY_PadButton13))
        vDirection.m_fY = -1.0f;
    return vDirection;
}

xCVec2 xKmGetPadStrikeDirection(float)
{
    if (IsJustStroke(xSInputKey::KEY_Left) || IsJustStroke(xSInputKey::KEY_PadButton14))
        return xCVec2(-1.0f, 0.0f);
    if (IsJustStroke(xSInputKey::KEY_Right) || IsJustStroke(xSInputKey::KEY_PadButton15))
        return xCVec2(1.0f, 0.0f);
    if (IsJustStroke(xSInputKey::KEY_Up) || IsJustStroke(xSInputKey::KEY_PadButton12))
        return xCVec2(0.0f, -1.0f);
    if (IsJustStroke(xSInputKey::KEY_Down) || IsJustStroke(xSInputKey::KEY_PadButton13))
        return xCVec2(0.0f, 1.0f);
    xCVec2 const& rStick = xCInputModule::GetFirstPadState().m_oLeftStick.GetPosition();
    float const fSquared = rStick.m_fX * rStick.m_fX + rStick.m_fY * rStick.m_fY;
    if (s_bStrikeStickArmed)
    {
        if (fSquared < 0.04f)
            s_bStrikeStickArmed = false;
        return xCVec2(0.0f, 0.0f);
    }
    if (fSquared > 0.36f)
    {
        s_bStrikeStickArmed = true;
        float const fLength = std::sqrt(fSquared);
        return xCVec2(rStick.m_fX / fLength, rStick.m_fY / fLength);
    }
    return xCVec2(0.0f, 0.0f);
}

bool xKmGetAnyInputPressed()
{
    xCVec2 const vDirection = xKmGetPadDirection(0.2f);
    if (vDirection.m_fX != 0.0f || vDirection.m_fY != 0.0f)
        return true;
    return g_aKeyActions[xSKmKeyActions::eAction].GetJustStroke() ||
           g_aKeyActions[xSKmKeyActions::eLight].GetJustStroke() ||
           g_aKeyActions[xSKmKeyActions::eRun].GetJustStroke();
}

bool xKmIsReservedKey(unsigned key) { return key == xSInputKey::KEY_Esc || key == xSInputKey::KEY_PrintScreen; }

bool xKmIsReservedButton(unsigned key)
{
    return key == xSInputKey::KEY_PadButton9 || (key >= xSInputKey::KEY_PadButton12 && key <= xSInputKey::KEY_PadButton19);
}

float xKmGetTextReadDuration(xCTStr<char> const& text, float ratio)
{
    float const fBytes = float(text.GetLength());
    return ratio * (1.0f + 0.075f * fBytes) + (1.0f - ratio) * (0.25f + 0.05f * fBytes);
}

void xKmPushRichPresenceString(xEKmRichPresence::EType presence)
{
    xSKmRichPresenceStack& rStack = g_vRichPresenceStack;
    if (rStack.m_uCount >= xSKmRichPresenceStack::c_uCapacity)
    {
        xLog(xSLogLevel::Error, c_szTag, "the rich-presence stack is full (%u): %d is not pushed",
             xSKmRichPresenceStack::c_uCapacity, int(presence));
        return;
    }
    rStack.m_aiEntries[rStack.m_uCount++] = int(presence);
}

void xKmPopRichPresenceString()
{
    xSKmRichPresenceStack& rStack = g_vRichPresenceStack;
    if (rStack.m_uCount == 0)
    {
        xLogText(xSLogLevel::Error, c_szTag, "the rich-presence stack is empty: nothing to pop");
        return;
    }
    rStack.m_aiEntries[--rStack.m_uCount] = 0;
}

void _xKmSetRichPresenceString(xCTStr<char> const&) {}

void xKmReSendLastRichPresenceString() {}

void (*g_pfKmCountReviewRequest)() = nullptr;

void xKmDisplayReview()
{
    xAndroid::GpgShowRating();
    if (g_pfKmCountReviewRequest)
        g_pfKmCountReviewRequest();
}

// ---------------------------------------------------------------------------
// Start-up functions

bool (*g_pfKmHeroIsCurrentlyDetectable)(xCGameObject const& hero) = nullptr;

namespace
{
bool _xKmHeroDetectoroAdditionalDetectCondition(xCDetectorGo const&, xCGameObject const& target)
{
    // Without the hero's answer, the hero stays detectable.
    return !g_pfKmHeroIsCurrentlyDetectable || g_pfKmHeroIsCurrentlyDetectable(target);
}

xCDetectorGo::xTAdditionalDetectCondition _xKmDetectoroAdditionalDetectConditionGetter(xCDetectorGo const& detector)
{
    xCGameObject const* const pTarget = detector.GetTarget();
    if (pTarget && pTarget->GetClassId() == xKmClassId("xCKmHeroGo"))
        return &_xKmHeroDetectoroAdditionalDetectCondition;
    return nullptr;
}
} // namespace

void _xKmSetDefaultGoPtrContext(bool start)
{
    if (start)
        xIGoPtr::SetDefaultContext(xIGoPtrOwner::ContextLevel);
}

void _xKmSetDetectoroAdditionalDetectConditionGetter(bool start)
{
    if (start)
        xCDetectorGo::SetAdditionalDetectConditionGetter(&_xKmDetectoroAdditionalDetectConditionGetter);
}
