// The localisation kinds, the system language and the device locale query.
#include "Common/Kernel/Locale/xLocal.h"

#include "Common/Kernel/Application/xCommandLine.h"
#include "Common/Kernel/Application/xGlobalFunction.h"
#include "Common/Kernel/Application/xJniThreadEnvironment.h"

#include <utility>

namespace
{
// Game thread only: no lock.
xCTVector<xCLocalKind> g_voKinds;

// The pointer leads into g_voKinds, so it must not be kept across a call that can add a kind or
// clear the list.
xCLocalKind* FindKind(xCTStr<char> const& name)
{
    for (xCLocalKind& oKind : g_voKinds)
        if (oKind.m_sName == name)
            return &oKind;
    return nullptr;
}

// Does not test whether the name is already there; look-ups by name reach the first kind that
// matches. The reference holds only until the next kind is added.
xCLocalKind& AppendKind(xCTStr<char> const& name, xSLanguage::EType language)
{
    xCLocalKind& oKind = g_voKinds.Add();
    oKind.m_sName = name;
    oKind.m_eCurrentLanguage = language;
    return oKind;
}

// eNone asks for the system language. This gives a real language only once the system kind is
// registered; before that the result is still eNone.
xSLanguage::EType SystemOr(xSLanguage::EType language)
{
    return language != xSLanguage::eNone ? language : xLocal::GetSystemLanguage();
}
} // namespace

xSLanguage::EType xLocal::AddKind(xCTStr<char> const& name, xSLanguage::EType language)
{
    return AppendKind(name, SystemOr(language)).m_eCurrentLanguage;
}

// The first language of the list becomes the current one. Unlike the overload above, an empty list
// leaves eNone and does not fall back to the system language.
xSLanguage::EType xLocal::AddKind(xCTStr<char> const& name, xCTBuffer<xSLanguage::EType const> const& languages)
{
    // An empty list has no first language to read.
    xCLocalKind& oKind = AppendKind(name, languages.IsEmpty() ? xSLanguage::eNone : languages[0]);
    oKind.m_veAvailableLanguages.CopyFrom(languages.GetData(), languages.GetCount());
    return oKind.m_eCurrentLanguage;
}

// An unknown kind is ignored, and the language is added without a look for a duplicate.
void xLocal::AddKindAvailableLanguage(xCTStr<char> const& kind, xSLanguage::EType language)
{
    if (xCLocalKind* const pKind = FindKind(kind))
        pKind->m_veAvailableLanguages.AddCopy(language);
}

void xLocal::GetKindAvailableLanguages(xCTStr<char> const& kind, xCTVector<xSLanguage::EType>& languages)
{
    xCTBuffer<xSLanguage::EType const> const oList = GetKindAvailableLanguages(kind);
    languages.CopyFrom(oList.GetData(), oList.GetCount());
}

// An unknown kind gives an empty buffer, just like a kind without languages; IsKindExisting tells
// the two apart.
xCTBuffer<xSLanguage::EType const> xLocal::GetKindAvailableLanguages(xCTStr<char> const& kind)
{
    xCLocalKind const* const pKind = FindKind(kind);
    return pKind ? xCTBuffer<xSLanguage::EType const>(pKind->m_veAvailableLanguages) : xCTBuffer<xSLanguage::EType const>();
}

bool xLocal::GetKindAvailableLanguage(xCTStr<char> const& kind, xSLanguage::EType language)
{
    xCLocalKind const* const pKind = FindKind(kind);
    return pKind && pKind->m_veAvailableLanguages.Find(language) != xCt::uMax;
}

xSLanguage::EType xLocal::GetKindCurrentLanguage(xCTStr<char> const& kind)
{
    xCLocalKind const* const pKind = FindKind(kind);
    return pKind ? pKind->m_eCurrentLanguage : xSLanguage::eNone;
}

// Does nothing for an unknown kind or an unchanged language, so notifiers hear of real changes
// only. The new language is not compared with the kind's available ones.
void xLocal::ChangeKindCurrentLanguage(xCTStr<char> const& kind, xSLanguage::EType language)
{
    xCLocalKind* const pKind = FindKind(kind);
    if (!pKind || pKind->m_eCurrentLanguage == language)
        return;
    xSLanguage::EType const eOld = pKind->m_eCurrentLanguage;
    // Set before the notifiers run, so one that asks for the current language gets the new value.
    pKind->m_eCurrentLanguage = language;
    // A notifier may add kinds or notifiers, which moves the kind: the calls
    // work on copies of the name and of the list.
    xCTString<char> const sName(pKind->m_sName);
    // The copy also fixes who is called: a notifier removed during the round still gets this call,
    // and one added waits for the next change.
    xCTVector<xTLocalKindNotifier> const voNotifiers(pKind->m_voNotifiers);
    for (xTLocalKindNotifier const& oNotifier : voNotifiers)
        oNotifier(sName, eOld, language);
}

bool xLocal::IsKindExisting(xCTStr<char> const& kind)
{
    return FindKind(kind) != nullptr;
}

unsigned int xLocal::GetAllKindsCount()
{
    return g_voKinds.GetCount();
}

int xLocal::GetKindIndex(xCTStr<char> const& kind)
{
    xCLocalKind const* const pKind = FindKind(kind);
    // The distance from the start of the list is the index. Kinds are never removed one by one, so
    // an index stays valid until the whole list is cleared.
    return pKind ? int(pKind - g_voKinds.GetData()) : -1;
}

xCTStr<char> const& xLocal::GetKindNameByIndex(unsigned int index)
{
    return index < g_voKinds.GetCount() ? g_voKinds[index].m_sName : c_sEmptyA;
}

void xLocal::AddKindLanguageChangeNotifier(xCTStr<char> const& kind, xTLocalKindNotifier const& notifier)
{
    if (xCLocalKind* const pKind = FindKind(kind))
        pKind->m_voNotifiers.AddCopy(notifier);
}

void xLocal::RemoveKindLanguageChangeNotifier(xCTStr<char> const& kind, xTLocalKindNotifier const& notifier)
{
    xCLocalKind* const pKind = FindKind(kind);
    if (!pKind)
        return;
    // Takes out one registration per call, so a notifier added twice has to be removed twice.
    unsigned const uIndex = pKind->m_voNotifiers.Find(notifier);
    if (uIndex != xCt::uMax)
        pKind->m_voNotifiers.Remove(uIndex);
}

xSLanguage::EType xLocal::GetSystemLanguage()
{
    return GetKindCurrentLanguage(SystemKindSymbol);
}

void xLocal::SetSystemLanguage(xSLanguage::EType language)
{
    ChangeKindCurrentLanguage(SystemKindSymbol, language);
}

// Before the system kind exists the language is eNone, for which GetSymbol gives the empty text.
xCTStr<char> const& xLocal::GetSystemLanguageSymbol()
{
    return xSLanguage::GetSymbol(GetSystemLanguage());
}

void xLocal::AddSystemLanguageChangeNotifier(xTLocalKindNotifier const& notifier)
{
    AddKindLanguageChangeNotifier(SystemKindSymbol, notifier);
}

void xLocal::RemoveSystemLanguageChangeNotifer(xTLocalKindNotifier const& notifier)
{
    RemoveKindLanguageChangeNotifier(SystemKindSymbol, notifier);
}

xSLanguage::EType xLocal::GetPlatformLanguage()
{
    // Stays in place when the Java environment is not ready or a call fails, so those cases end as
    // English.
    xCTString<char> sCode("EN"_xs);
    xCJniThreadEnvironment const& oEnvironment = xAndroid::g_oGameThreadJniEnv;
    jobject pLocale = nullptr;
    if (oEnvironment.IsInitialized() &&
        oEnvironment.InvokeStaticObjectMethod0("java/util/Locale", "getDefault", "java/util/Locale", pLocale))
    {
        xCTString<char> sLanguage;
        if (oEnvironment.InvokeMemberStringMethod0(pLocale, "getLanguage", sLanguage))
            sCode = std::move(sLanguage);
        xCTString<char> sLocale;
        // The language code alone cannot tell the two Chinese scripts apart, so the full locale
        // text decides: "zh_TW" becomes ZH-T and "zh_CN" becomes ZH-S.
        if (sCode == "zh"_xs && oEnvironment.InvokeMemberStringMethod0(pLocale, "toString", sLocale))
        {
            bool const bTraditional = sLocale.EndsWith("Hant"_xs) || sLocale.EndsWith("TW"_xs) || sLocale.EndsWith("CHT"_xs);
            sCode = bTraditional ? "ZH-T"_xs : "ZH-S"_xs;
        }
        // A native thread that does not return to Java keeps its local references, so this one is
        // released by hand.
        oEnvironment.GetEnv()->DeleteLocalRef(pLocale);
    }
    // The look-up ignores case, so Java's "fr" finds "FR". A code that is not in the table gives
    // eNone, which the caller has to handle.
    return xSLanguage::FindLanguageFromSymbol(sCode.Sz());
}

// Takes the text between the first '~' of the file name and the next '.'. In
// "Sounds/Intro~Voice.wav" the slash is at 6, the tilde at 12 and the dot at 18, so the kind is
// the 5 characters "Voice". A path without a slash, tilde or dot in those places returns false and
// leaves kind untouched.
bool xLocal::_xLocalDetectKindFromFileName(xCTStr<char> const& path, xCTString<char>& kind)
{
    int const iSlash = [&] {
        // The index is signed so that the loop can end below 0.
        for (int i = int(path.GetLength()) - 1; i >= 0; --i)
            if (path[unsigned(i)] == '/')
                return i;
        return -1;
    }();
    if (iSlash < 0)
        return false;
    // Starting after the last slash keeps a '~' in a folder name from being taken for the mark.
    unsigned uTilde = unsigned(iSlash) + 1;
    while (uTilde < path.GetLength() && path[uTilde] != '~')
        ++uTilde;
    if (uTilde >= path.GetLength())
        return false;
    unsigned uDot = uTilde + 1;
    while (uDot < path.GetLength() && path[uDot] != '.')
        ++uDot;
    if (uDot >= path.GetLength())
        return false;
    kind = xCTStr<char>(path.Sz() + uTilde + 1, uDot - uTilde - 1);
    return true;
}

// Differs from the helper in that kind is emptied when nothing is found.
bool xLocal::DetectKindFromFileName(xCTStr<char> const& path, xCTString<char>& kind)
{
    if (_xLocalDetectKindFromFileName(path, kind))
        return true;
    kind = c_sEmptyA;
    return false;
}

// A kind that the name gives but nobody has registered is treated like none at all, and the
// default is used.
void xLocal::DetectRegisteredKindFromFileName(xCTStr<char> const& path, xCTString<char>& kind,
                                              xCTStr<char> const& defaultKind)
{
    xCTString<char> sDetected;
    if (_xLocalDetectKindFromFileName(path, sDetected) && IsKindExisting(sDetected))
        kind = std::move(sDetected);
    else
        kind = defaultKind;
}

// A base of 1 plus 0.1 for each unit of length: a text of length 40 gives 5. The language has no
// influence.
float xLocal::GetReadingDuration(xCTStr<char> const& text, xSLanguage::EType)
{
    return 1.0f + 0.1f * float(text.GetLength());
}

// The command line goes first, then the device, then English, so the result is never eNone.
xSLanguage::EType _xDetectLocalSystemLanguage()
{
    xCCommandLine const* const pCommandLine = xCCommandLine::GetInstance();
    char const* const szValue = pCommandLine ? pCommandLine->FindValue("-loc"_xs) : nullptr;
    // The first character after the switch is its separator.
    if (szValue && szValue[0] && szValue[1])
    {
        // For a value of "=fr" the look-up gets "fr". An unknown symbol is not an error: the
        // device's language is tried next.
        xSLanguage::EType const eLanguage = xSLanguage::FindLanguageFromSymbol(szValue + 1);
        if (eLanguage != xSLanguage::eNone)
            return eLanguage;
    }
    xSLanguage::EType const ePlatform = xLocal::GetPlatformLanguage();
    return ePlatform != xSLanguage::eNone ? ePlatform : xSLanguage::eEnglish;
}

// At the start this registers the system kind, on which SystemOr and the system language calls
// depend. At the end it drops every kind with its notifiers, and GetSystemLanguage gives eNone
// again.
void _xInitTermLocalKinds(bool start)
{
    if (start)
        AppendKind(xLocal::SystemKindSymbol, _xDetectLocalSystemLanguage());
    else
        g_voKinds.Clear();
}

void _xLocalInfoFeedRegistration(bool)
{
}

namespace
{
// -1: right after the memory pools, before anything that reads a language.
xCGlobalFunction s_oLocalKinds(&_xInitTermLocalKinds, xSGlobalFunctionPriority::eMemory - 1, "LocalKinds");
xCGlobalFunction s_oLocalInfoFeed(&_xLocalInfoFeedRegistration, xSGlobalFunctionPriority::eMemory - 1, "LocalInfoFeed");
} // namespace
