// Localised texts, sentence references and sentence sets.
#include "Common/Basis/Resources/xLocalText.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Serialization/xBinaryLoader.h"
#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Files/xFile.h"
#include "Common/Kernel/Locale/xLocal.h"
#include "Common/Kernel/Values/xRandom.h"
#include "Common/Kernel/Strings/xUnicode.h"

// Loads cooked tables of localised sentences and lets game data point at single rows or sets of
// rows in them. A text reads its identifiers, then the sentences of its kind's current language,
// then its raw texts, and a row number links the three lists. Sentence references and sets store
// both an identifier and a row; registering them requests the text through g_oLocalTextLibrary and
// looks the identifier up again to refresh the row. When a kind changes language, its notifier has
// the library reload the text, and a listening reference then finds its row anew. Getters answer
// placeholder texts instead of failing, so registration should come before reading.
xREGISTER_CLASS(xCLocalText);
xREGISTER_CLASS(xCLocalSentence);
xREGISTER_CLASS(xCLocalSentencesSetItem);
xREGISTER_CLASS(xCLocalSentencesSet);

xCTLibrary<xCLocalText> g_oLocalTextLibrary;

namespace
{
// One generator serves every set, so a draw by one set moves the sequence on for the others. The
// seed is constant.
xCRandom g_oLocalTextRandom(1);

constexpr xCTStr<char> c_sNullSentence = "<null>"_xs;
constexpr xCTStr<char> c_sInvalidIndex = "<local sentence index invalid>"_xs;
constexpr xCTStr<char> c_sNotLoaded = "<local sentence text not loaded>"_xs;

// Compares addresses, not characters: a text that merely reads "<null>" at another address does
// not count as the null sentence.
bool _IsNullSentence(xCTStr<char> const& sentence) { return sentence.Sz() == c_sNullSentence.Sz(); }

// Reads one cooked file; expectedCount 0 takes the file as it is, otherwise a
// missing file gives that many empty texts and a read list is cut or padded.
bool _ReadCookedTexts(xCTStr<char> const& path, unsigned expectedCount, xCTVector<xCTString<char>>& texts)
{
    texts.Clear();
    xCTString<char> const sPath(path);
    // Only a caller that knows the row count can do without the file. With an expected count of 3
    // and no file, the answer is true with three empty texts; with a count of 0 the same absence
    // goes on to Open and fails there.
    if (expectedCount != 0 && !xFile::GetFileExists(sPath.Sz()))
    {
        texts.SetLength(expectedCount, true);
        return true;
    }
    xCBinaryLoader oLoader;
    if (!oLoader.Open(sPath))
        return false;
    bool const bRead = xCLocalText::SerializeSentences(oLoader, texts);
    oLoader.Close();
    if (!bRead)
        return false;
    if (expectedCount != 0)
        texts.SetLength(expectedCount, true);
    return true;
}

xCTString<char> _SiblingPath(xCTStr<char> const& path, xCTStr<char> const& flag)
{
    xCTString<char> sPath(path);
    sPath.AddChar('.');
    sPath.AddStr(flag);
    return sPath;
}
} // namespace

xSLanguage::EType _xLocalTextGetLanguageToLoad(xCTStr<char> const& kind)
{
    xSLanguage::EType const eLanguage = xLocal::GetKindCurrentLanguage(kind);
    return eLanguage == xSLanguage::eNone ? xLocal::GetSystemLanguage() : eLanguage;
}

xCLocalText::xCLocalText() : m_eLoadedLanguage(xSLanguage::eNone) {}

xCLocalText::~xCLocalText()
{
    // The kind is filled in the same step of LoadFromCooking that adds the notifier, so an empty
    // kind means there is nothing to remove. The notifier holds this object's address and must not
    // outlive it.
    if (!m_sKind.IsEmpty())
        xLocal::RemoveKindLanguageChangeNotifier(m_sKind, xTLocalKindNotifier(this, &xCLocalText::_LanguangeChanged));
}

void xCLocalText::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Localized text"_xs).Icon(xIcons::Text);
    xIResource::RegisterResourceFileExtensions(meta, xCTStr<char>());
}

xCTStr<char> const& xCLocalText::GetNullSentence() { return c_sNullSentence; }

bool xCLocalText::SerializeSentences(xISerializer& serializer, xCTVector<xCTString<char>>& texts)
{
    // The order version, count, texts is the file format, and the first failure stops the rest. On
    // loading, uCount only takes up the stored number; the texts come from the vector's own
    // serialization.
    unsigned uVersion = 0;
    unsigned uCount = texts.GetCount();
    return serializer.Serialize(uVersion, "Version") && serializer.Serialize(uCount, "Count") &&
           xSTSerialize<xCTVector<xCTString<char>>>::Serialize(serializer, texts, "Texts");
}

bool xCLocalText::SerializeSentences(xISerializer& serializer, xCTVector<xCTString<wchar_t>>& texts)
{
    unsigned uVersion = 0;
    unsigned uCount = texts.GetCount();
    return serializer.Serialize(uVersion, "Version") && serializer.Serialize(uCount, "Count") &&
           xSTSerialize<xCTVector<xCTString<wchar_t>>>::Serialize(serializer, texts, "Texts");
}

// Leaves m_sKind and its notifier alone, so an unloaded text still hears of language changes and a
// later load does not register twice.
void xCLocalText::_Clear()
{
    m_vIds.Clear();
    m_vRaws.Clear();
    m_vSentences.Clear();
    m_eLoadedLanguage = xSLanguage::eNone;
}

bool xCLocalText::LoadFromCooking(xCTStr<char> const& path)
{
    // Done on the first load only: the kind comes from the file name and stays for the object's
    // life. A reload finds it set and skips the block, which keeps the notifier single.
    if (m_sKind.IsEmpty())
    {
        xLocal::DetectRegisteredKindFromFileName(path, m_sKind, xLocal::SystemKindSymbol);
        xLocal::AddKindLanguageChangeNotifier(m_sKind, xTLocalKindNotifier(this, &xCLocalText::_LanguangeChanged));
    }
    xSLanguage::EType const eLanguage = _xLocalTextGetLanguageToLoad(m_sKind);
    m_eLoadedLanguage = eLanguage;

    // The range test comes first because the language's symbol becomes part of a file name. The
    // identifiers must be read before the sentences, as their count sets the sentence count: with
    // 3 identifiers, a language file of 2 rows is padded to 3, one of 5 is cut to 3, and a missing
    // one gives 3 empty sentences, for which GetSentence falls back on other texts.
    bool bLoaded = unsigned(eLanguage) < unsigned(xSLanguage::eCount) && _ReadCookedTexts(path, 0, m_vIds) &&
                   _ReadCookedTexts(_SiblingPath(path, xSLanguage::GetSymbol(eLanguage)), m_vIds.GetCount(), m_vSentences);
    if (bLoaded)
    {
        // This test is by characters, whereas GetSentence later recognises the null sentence by
        // address. Assigning the constant is what connects the two, and it does so only as long as
        // the string keeps the constant's address.
        for (xCTString<char>& sSentence : m_vSentences)
            if (sSentence == c_sNullSentence)
                sSentence = c_sNullSentence;
        xCTString<char> const sRawPath = _SiblingPath(path, "RAW"_xs);
        // Unlike the language file, the raw file is required: without it the whole load fails. An
        // empty raw list is accepted and padded, so that GetRaw answers an empty text for a valid
        // row and not the invalid index placeholder.
        bLoaded = xFile::GetFileExists(sRawPath.Sz()) && _ReadCookedTexts(sRawPath, 0, m_vRaws);
        if (bLoaded && m_vRaws.IsEmpty())
            m_vRaws.SetLength(m_vSentences.GetCount(), true);
    }
    // Drops whatever was read before the failure, so no identifiers remain without their
    // sentences, and resets the loaded language set above.
    if (!bLoaded)
        _Clear();
    return bLoaded;
}

void xCLocalText::Unload()
{
    _Clear();
    xIResource::Unload();
}

namespace
{
// A linear scan with exact comparison, so among duplicates the lowest row wins. Registering a set
// of 10 items against 200 rows can cost 2000 comparisons.
int _FindFirst(xCTVector<xCTString<char>> const& texts, xCTStr<char> const& text)
{
    for (unsigned i = 0; i < texts.GetCount(); ++i)
        if (texts[i] == text)
            return int(i);
    return -1;
}
} // namespace

int xCLocalText::FindIndexFromId(xCTStr<char> const& id) const { return _FindFirst(m_vIds, id); }
int xCLocalText::FindFirstIndexFromRaw(xCTStr<char> const& raw) const { return _FindFirst(m_vRaws, raw); }
int xCLocalText::FindFirstIndexFromSentence(xCTStr<char> const& sentence) const { return _FindFirst(m_vSentences, sentence); }

xCTStr<char> xCLocalText::GetId(unsigned int index) const
{
    // Default content is tested before the index, so any index gives this placeholder while the
    // real text is not there.
    if (IsDefaultContent())
        return "<default id>"_xs;
    if (index < m_vIds.GetCount())
        return m_vIds[index];
    return "<no id, invalid sentence index>"_xs;
}

xCTStr<char> xCLocalText::GetRaw(unsigned int index) const
{
    if (IsDefaultContent())
        return "<default raw>"_xs;
    if (index < m_vRaws.GetCount())
        return m_vRaws[index];
    return "<no raw, invalid sentence index>"_xs;
}

xCTStr<char> xCLocalText::GetSentence(unsigned int index) const
{
    if (IsDefaultContent())
        return "<default sentence>"_xs;
    if (index >= m_vSentences.GetCount())
        return "<no sentence, invalid sentence index>"_xs;
    xCTString<char> const& sSentence = m_vSentences[index];
    // Must precede the test for an empty sentence: a null sentence is meant to show nothing, while
    // an empty one is replaced by the raw text or the identifier.
    if (_IsNullSentence(sSentence))
        return xCTStr<char>();
    if (!sSentence.IsEmpty())
        return sSentence;
    // An untranslated row stays recognisable on screen. With the raw text "*Start" and the
    // identifier "MENU_START", an empty sentence shows "*Start"; if the raw text is empty too, it
    // shows "MENU_START".
    if (index < m_vRaws.GetCount() && !m_vRaws[index].IsEmpty())
        return m_vRaws[index];
    if (index < m_vIds.GetCount())
        return m_vIds[index];
    return "<empty sentence, empty raw, no id>"_xs;
}

xCTResourcePtr<xCLocalText> xCLocalText::Request(xCResourceRef const& reference, xCRscRequest const& request)
{
    xCTResourcePtr<xCLocalText> hText;
    g_oLocalTextLibrary._RequestResource(reference, request, hText.GrabBaseHandle(), nullptr);
    return hText;
}

// The arguments can be ignored because LoadFromCooking asks the kind for its language again. Only
// a text owned by this library is handed to it for reloading.
void xCLocalText::_LanguangeChanged(xCTStr<char> const&, xSLanguage::EType, xSLanguage::EType)
{
    if (GetOwner() == &g_oLocalTextLibrary)
        g_oLocalTextLibrary.ReloadResource(*this);
}

void xLocalTextExtractLangToString(xSLanguage::EType language, xCTString<wchar_t>& out)
{
    // The switch comes before any request, so that texts loaded below choose their sentences in
    // this language.
    for (unsigned i = 0; i < xLocal::GetAllKindsCount(); ++i)
        xLocal::ChangeKindCurrentLanguage(xLocal::GetKindNameByIndex(i), language);
    xCArchiveManager* pArchives = xCArchiveManager::GetInstance();
    if (!pArchives)
        return;
    for (xCArchive* pArchive : pArchives->GetArchivesList())
    {
        if (!pArchive->IsVisibleForUser())
            continue;
        for (xCArchiveEntry const* pEntry : pArchive->GrabResourcesList())
        {
            if (!pEntry->GetResourceId().EndsWith(".xls"_xs))
                continue;
            xCTResourcePtr<xCLocalText> const hText =
                xCLocalText::Request(xCResourceRef(pArchive->GetId(), pEntry->GetResourceId(), nullptr), xCRscRequest::Default);
            for (unsigned uRow = 0; hText && uRow < hText->GetSentencesCount(); ++uRow)
            {
                xCTString<wchar_t> sWide;
                sWide.AddUtf8(xCTString<char>(hText->GetSentence(uRow)).Sz(), L'?', nullptr);
                // Looks through all of out for each character, including what it held on entry.
                // With "ab" in out, the sentence "abca" adds only "c"; characters end up in order
                // of first appearance.
                for (unsigned c = 0; c < sWide.GetLength(); ++c)
                    if (out.Str().FindFirstIndex(sWide[c]) < 0)
                        out.AddChar(sWide[c]);
            }
        }
    }
}

// Sentence references.

void xCLocalSentence::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Label("Local sentence"_xs).Icon(xIcons::Text); }

void xCLocalSentencesSet::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Label("Local sentence"_xs).Icon(xIcons::Text); }

xCLocalSentence::xCLocalSentence()
    : m_oReference(), m_oRequest(xCRscRequest::Default), m_uIndex(c_uInvalidIndex), m_bListening(false)
{
}

// Copies what names the sentence, but neither the loaded text nor the listening state, since the
// event callback is bound to the other object's address. The copy has to be registered itself;
// until then a valid index reads as not loaded.
xCLocalSentence::xCLocalSentence(xCLocalSentence const& other)
    : m_oReference(other.m_oReference), m_oRequest(xCRscRequest::Default), m_uIndex(other.m_uIndex), m_sId(other.m_sId),
      m_oReloadCall(other.m_oReloadCall), m_bListening(false)
{
}

xCLocalSentence& xCLocalSentence::operator=(xCLocalSentence const& other)
{
    if (this == &other)
        return *this;
    // Runs while m_hText is still the text being listened to, so the callback can be taken off it.
    // The target ends up unregistered even when the source is registered; the test above keeps a
    // self-assignment from having that effect.
    OnGameUnregister();
    m_oReference = other.m_oReference;
    m_uIndex = other.m_uIndex;
    m_sId = other.m_sId;
    m_oReloadCall = other.m_oReloadCall;
    return *this;
}

// The text may live on through other handles, so the callback pointing at this object has to go
// first.
xCLocalSentence::~xCLocalSentence() { OnGameUnregister(); }

void xCLocalSentence::Set(xCResourceRef const& reference, xCTStr<char> const& id)
{
    m_hText.Release();
    m_oReference.Set(reference.GetArchiveName(), reference.GetPath());
    m_sId = id;
}

void xCLocalSentence::Set(xCTStr<char> const& archive, xCTStr<char> const& path, xCTStr<char> const& id)
{
    m_oReference.Set(archive, path);
    m_sId = id;
}

void xCLocalSentence::OnGameRegister(xCRscRequest const& request)
{
    // Kept before the early return and before the lookup, because _RefreshSentenceIndex uses it
    // whenever it has to request the text itself.
    m_oRequest = request;
    if (m_oReference.IsEmpty())
        return;
    m_hText = xCLocalText::Request(m_oReference, m_oRequest);
    // The flag keeps a second registration from adding the same callback again.
    if (m_hText && !m_bListening)
    {
        m_hText->AddEventCallback(xIResource::xTEventCall(this, &xCLocalSentence::_OnTextEvent));
        m_bListening = true;
    }
    _RefreshSentenceIndex();
}

void xCLocalSentence::OnGameUnregister()
{
    // The callback can only be removed through the handle, so this comes before Release. It is
    // rebuilt from the same object and method as in OnGameRegister; change both together.
    if (m_bListening && m_hText)
        m_hText->RemoveEventCallback(xIResource::xTEventCall(this, &xCLocalSentence::_OnTextEvent));
    m_bListening = false;
    m_hText.Release();
    m_oRequest = xCRscRequest::Default;
}

void xCLocalSentence::_RefreshSentenceIndex()
{
    if (m_sId.IsEmpty() || m_oReference.IsEmpty())
        return;
    // Uses the held text when registered. Otherwise, as when saving cooked data, it requests one
    // for the length of this call only.
    xCTResourcePtr<xCLocalText> hText = m_hText;
    if (!hText)
        hText = xCLocalText::Request(m_oReference, m_oRequest);
    int const iIndex = hText ? hText->FindIndexFromId(m_sId) : -1;
    // An identifier that is not found leaves the earlier index in place, whereas _OnTextEvent
    // makes it invalid.
    if (iIndex >= 0)
        m_uIndex = xUInt32(iIndex);
}

void xCLocalSentence::_OnTextEvent(xCRscEvent& event)
{
    if (event.m_u32Type != xCRscEvent::eReloaded || m_sId.IsEmpty() || !m_hText)
        return;
    int const iIndex = m_hText->FindIndexFromId(m_sId);
    // Rows can move between loads: an identifier once at row 5 and now at row 3 gives index 3, and
    // one that has vanished gives the invalid index, which GetSentence answers with a placeholder.
    m_uIndex = iIndex >= 0 ? xUInt32(iIndex) : c_uInvalidIndex;
    // Called after the index is updated, so a handler that reads the sentence gets the new row. It
    // is not called for a sentence without an identifier.
    if (!m_oReloadCall.IsEmpty())
        m_oReloadCall(*this);
}

xCTStr<char> xCLocalSentence::GetSentence() const
{
    if (m_uIndex == c_uInvalidIndex)
        return c_sInvalidIndex;
    if (!m_hText)
        return c_sNotLoaded;
    return m_hText->GetSentence(m_uIndex);
}

xCTStr<char> xCLocalSentence::GetRaw() const
{
    if (m_uIndex == c_uInvalidIndex)
        return c_sInvalidIndex;
    if (!m_hText)
        return c_sNotLoaded;
    return m_hText->GetRaw(m_uIndex);
}

xCTStr<char> xCLocalSentence::GetSentenceIfSet() const
{
    // An unset sentence reads as empty here instead of as a placeholder. One that is set but not
    // loaded still gives the placeholder.
    if (m_uIndex == c_uInvalidIndex || m_oReference.IsEmpty())
        return xCTStr<char>();
    return GetSentence();
}

void xCLocalSentence::BuildShortName(xCTString<char>& name) const
{
    xCTStr<char> const sSentence = GetSentence();
    // Counts codepoints, not bytes, so a multi-byte character is not split. A sentence of 20
    // codepoints stays whole; one of 21 is cut to its first 20 and followed by three dots.
    if (!sSentence.ContainsMoreCodepointsThan(20))
    {
        name = sSentence;
        return;
    }
    name.AddStr(xCTStr<char>(sSentence.Sz(), sSentence.ComputeLengthForCodepointsCount(20)));
    name.AddStr("..."_xs);
}

bool xCLocalSentence::GameCheck(xCTString<char>& message) const
{
    // A sentence without a reference counts as deliberately unset and passes.
    if (m_oReference.IsEmpty())
        return true;
    // Requests the text itself, so the check also works on a sentence that has not been
    // registered.
    xCTResourcePtr<xCLocalText> const hText = xCLocalText::Request(m_oReference, xCRscRequest::Default);
    if (!hText || hText->IsDefaultContent())
    {
        message = "Local text resource file '"_xs;
        message.AddStr(m_oReference.GetPath());
        message.AddStr("' loaded as default"_xs);
        return false;
    }
    if (m_sId.IsEmpty())
    {
        message = "Sentence ID is empty"_xs;
        return false;
    }
    if (m_uIndex == c_uInvalidIndex)
    {
        message = "Sentence index is invalid"_xs;
        return false;
    }
    // An index past the end needs no test of its own: GetId then answers a placeholder, which
    // differs from the stored identifier and is reported as a mismatch.
    xCTStr<char> const sRowId = hText->GetId(m_uIndex);
    if (sRowId != m_sId.Str())
    {
        message.Print("Sentence ID '%s' does not match with local text file sentence ID '%s' at index %u", m_sId.Sz(),
                      xCTString<char>(sRowId).Sz(), unsigned(m_uIndex));
        return false;
    }
    return true;
}

bool xCLocalSentence::Serialize(xISerializer& serializer, char const* name)
{
    // Brings the stored row in line with the text as it is now, so cooked data carries an index
    // that fits its identifier.
    if (serializer.IsSaving() && serializer.IsCooked())
        _RefreshSentenceIndex();
    unsigned uVersion = 2;
    if (!serializer.Serialize(uVersion, "Version") || !m_oReference.Serialize(serializer, name) ||
        !serializer.Serialize(m_uIndex, "Index"))
        return false;
    // Version 0 data ends here, without an identifier. Such a sentence lives by its index alone,
    // because the lookups skip an empty identifier.
    if (!serializer.IsSaving() && uVersion < 1)
        return true;
    if (!serializer.Serialize(m_sId, "Id"))
        return false;
    // Older identifiers get the same replacement that Clean applies to the sheet's identifiers;
    // without it, one holding other characters would no longer match its row.
    if (!serializer.IsSaving() && uVersion < 2)
        xSUnicode::FallbackNonLatinPrintable(m_sId, '-');
    return true;
}

// Sentence sets.

bool xCLocalSentencesSetItem::Serialize(xISerializer& serializer, char const*)
{
    unsigned uVersion = 1;
    return serializer.Serialize(uVersion, "Version") && serializer.Serialize(m_uIndex, "Index") && serializer.Serialize(m_sId, "Id");
}

xCLocalSentencesSet::xCLocalSentencesSet() {}

bool xCLocalSentencesSet::Serialize(xISerializer& serializer, char const* name)
{
    unsigned uVersion = 1;
    if (!serializer.Serialize(uVersion, "Version") || !m_oReference.Serialize(serializer, name) ||
        !xSTSerialize<xCTVector<xCLocalSentencesSetItem>>::Serialize(serializer, m_vItems, "Items"))
        return false;
    // The owner is not part of the data, so it is set once the vector has its final items.
    for (xCLocalSentencesSetItem& oItem : m_vItems)
        oItem.m_pOwner = this;
    return true;
}

void xCLocalSentencesSet::OnGameRegister()
{
    if (!m_oReference.IsEmpty())
        m_hText = xCLocalText::Request(m_oReference, xCRscRequest::Default);
    if (!m_hText)
        return;
    // The rows are looked up only here, as a set adds no callback for reloads. An identifier that
    // is not found keeps the index it was loaded with.
    for (xCLocalSentencesSetItem& oItem : m_vItems)
    {
        if (oItem.m_sId.IsEmpty())
            continue;
        int const iIndex = m_hText->FindIndexFromId(oItem.m_sId);
        if (iIndex >= 0)
            oItem.m_uIndex = xUInt32(iIndex);
    }
}

void xCLocalSentencesSet::OnGameUnregister() { m_hText.Release(); }

// Goes from a position in the set to a row of the text: item 2 with m_uIndex 14 reads row 14.
// rowText runs only once the item, its index and the text have been checked, so the three getters
// differ in nothing but the column they read.
template <class F>
xCTStr<char> xCLocalSentencesSet::_ItemText(unsigned int item, F&& rowText) const
{
    if (item >= m_vItems.GetCount() || m_vItems[item].m_uIndex == xCLocalSentence::c_uInvalidIndex)
        return c_sInvalidIndex;
    if (!m_hText)
        return c_sNotLoaded;
    return rowText(*m_hText, m_vItems[item].m_uIndex);
}

xCTStr<char> xCLocalSentencesSet::GetId(unsigned int item) const
{
    return _ItemText(item, [](xCLocalText const& text, unsigned index) { return text.GetId(index); });
}

xCTStr<char> xCLocalSentencesSet::GetRaw(unsigned int item) const
{
    return _ItemText(item, [](xCLocalText const& text, unsigned index) { return text.GetRaw(index); });
}

xCTStr<char> xCLocalSentencesSet::GetSentence(unsigned int item) const
{
    return _ItemText(item, [](xCLocalText const& text, unsigned index) { return text.GetSentence(index); });
}

xCTStr<char> xCLocalSentencesSet::GetRandomSentence() const
{
    // An empty set would divide by zero in the generator.
    if (m_vItems.IsEmpty())
        return xCTStr<char>();
    // The argument is the highest item number, not the count: 2 for a set of 3 items. An item with
    // an invalid index can be drawn too and gives its placeholder.
    return GetSentence(unsigned(g_oLocalTextRandom.GetInt(int(m_vItems.GetCount()) - 1)));
}
