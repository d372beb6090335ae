// Localisation kinds: independent language channels (the system one, "SYS",
// and those the game adds), each with its current language, the languages
// available for it and the callbacks told when it changes; the choice of the
// system language at start-up.
#pragma once

#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Application/xCall.h"
#include "Common/Kernel/Locale/xLanguage.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Containers/xVector.h"

// Called with the kind's name, the old language and the new one.
using xTLocalKindNotifier = xCTCall3<xCTStr<char> const&, xSLanguage::EType, xSLanguage::EType, void>;

class xCLocalKind
{
public:
    xCTString<char> m_sName;
    xSLanguage::EType m_eCurrentLanguage = xSLanguage::eNone;
    // In the order they were added; duplicates allowed.
    xCTVector<xSLanguage::EType> m_veAvailableLanguages;
    // Not the owner of the objects the calls point to.
    xCTVector<xTLocalKindNotifier> m_voNotifiers;
};

namespace xLocal
{
inline constexpr xCTStr<char> SystemKindSymbol = "SYS"_xs;

// Kinds are known by their exact name; a look-up takes the first kind so
// named. The operations that need an existing kind do nothing (or answer an
// empty list) for an unknown one.

// A kind without available languages; eNone takes the system language.
// Returns the kind's language.
xSLanguage::EType AddKind(xCTStr<char> const& name, xSLanguage::EType language);
// A kind offering the languages, set to the first of them (eNone when the
// list is empty). Returns the kind's language.
xSLanguage::EType AddKind(xCTStr<char> const& name, xCTBuffer<xSLanguage::EType const> const& languages);
void AddKindAvailableLanguage(xCTStr<char> const& kind, xSLanguage::EType language);
void GetKindAvailableLanguages(xCTStr<char> const& kind, xCTVector<xSLanguage::EType>& languages);
// Valid until the kind's list or the kinds change.
xCTBuffer<xSLanguage::EType const> GetKindAvailableLanguages(xCTStr<char> const& kind);
bool GetKindAvailableLanguage(xCTStr<char> const& kind, xSLanguage::EType language);
// eNone for an unknown kind.
xSLanguage::EType GetKindCurrentLanguage(xCTStr<char> const& kind);
// On a change only: sets the language, then calls every notifier in order
// with (name, old, new).
void ChangeKindCurrentLanguage(xCTStr<char> const& kind, xSLanguage::EType language);
bool IsKindExisting(xCTStr<char> const& kind);
unsigned int GetAllKindsCount();
// -1 for an unknown kind.
int GetKindIndex(xCTStr<char> const& kind);
// The empty text beyond the count.
xCTStr<char> const& GetKindNameByIndex(unsigned int index);
void AddKindLanguageChangeNotifier(xCTStr<char> const& kind, xTLocalKindNotifier const& notifier);
// Removes the first notifier with the same object and function.
void RemoveKindLanguageChangeNotifier(xCTStr<char> const& kind, xTLocalKindNotifier const& notifier);

// The system kind.
xSLanguage::EType GetSystemLanguage();
void SetSystemLanguage(xSLanguage::EType language);
// The empty text while there is no system kind.
xCTStr<char> const& GetSystemLanguageSymbol();
void AddSystemLanguageChangeNotifier(xTLocalKindNotifier const& notifier);
void RemoveSystemLanguageChangeNotifer(xTLocalKindNotifier const& notifier);

// The device locale's language through JNI on the game thread; eNone when
// it names no known language. Any failure of the query counts as "EN".
xSLanguage::EType GetPlatformLanguage();

// The kind named in a file name between its first "~" and the next "."
// (Menu~VOICE.lang.xls names VOICE). False, out untouched, when there is none.
bool _xLocalDetectKindFromFileName(xCTStr<char> const& path, xCTString<char>& kind);
// As above, emptying the kind when there is none.
bool DetectKindFromFileName(xCTStr<char> const& path, xCTString<char>& kind);
// The detected kind when a kind of that name exists, else the default kind.
void DetectRegisteredKindFromFileName(xCTStr<char> const& path, xCTString<char>& kind,
                                      xCTStr<char> const& defaultKind);

// Seconds a reader needs: 1 + 0.1 per byte of text, whatever the language.
float GetReadingDuration(xCTStr<char> const& text, xSLanguage::EType language);
} // namespace xLocal

// "-loc" on the command line, else the platform language, else English.
xSLanguage::EType _xDetectLocalSystemLanguage();
// Start-up: appends "SYS" with the detected language; shut-down destroys every kind.
void _xInitTermLocalKinds(bool start);
void _xLocalInfoFeedRegistration(bool start);
