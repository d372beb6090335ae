// Localised texts: a cooked table of sentences (identifiers, raw texts and the
// sentences of one language) that reloads itself when its localisation kind
// changes language, the sentence reference that game data holds, and sets of
// sentences of one text.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xLibrary.h"
#include "Common/Basis/Resources/xResource.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Kernel/Application/xCall.h"
#include "Common/Kernel/Locale/xLanguage.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Containers/xVector.h"

class xISerializer;

class xCLocalText : public xIResource
{
    xMETA_CLASS(xCLocalText, xIResource, 22016549);

public:
    using xCSentences = xCTVector<xCTString<char>>;

    xCLocalText();
    ~xCLocalText() override;

    static void StaticConstructor(xCMetaClass& meta);

    unsigned GetSentencesCount() const { return m_vSentences.GetCount(); }
    bool IsLoadedWithRaw() const { return true; }
    bool UsesCooking() const override { return true; }
    // A text loads only from its cooked files.
    bool LoadFromEntry() override { return false; }
    // Reads the identifiers at path, the sentences at path.<language> and the
    // raw texts at path.RAW; on failure the text is left empty.
    bool LoadFromCooking(xCTStr<char> const& path) override;
    void Unload() override;

    // The first row whose identifier, raw text or sentence is equal; -1 when none.
    int FindIndexFromId(xCTStr<char> const& id) const;
    int FindFirstIndexFromRaw(xCTStr<char> const& raw) const;
    int FindFirstIndexFromSentence(xCTStr<char> const& sentence) const;
    // Row texts; never fail: placeholders stand for what is missing.
    xCTStr<char> GetId(unsigned int index) const;
    xCTStr<char> GetRaw(unsigned int index) const;
    xCTStr<char> GetSentence(unsigned int index) const;

    xSLanguage::EType GetLoadedLanguage() const { return m_eLoadedLanguage; }
    xCTString<char> const& GetKind() const { return m_sKind; }

    static xCTResourcePtr<xCLocalText> Request(xCResourceRef const& reference, xCRscRequest const& request);
    // The kind's notifier: the library reloads the text.
    void _LanguangeChanged(xCTStr<char> const& kind, xSLanguage::EType from, xSLanguage::EType to);

    // The cooked layout (version, count, texts) through any serializer.
    static bool SerializeSentences(xISerializer& serializer, xCTVector<xCTString<char>>& texts);
    static bool SerializeSentences(xISerializer& serializer, xCTVector<xCTString<wchar_t>>& texts);

    // The text that stands for a sentence written "<null>": shown as empty.
    static xCTStr<char> const& GetNullSentence();

private:
    void _Clear();

    xSLanguage::EType m_eLoadedLanguage;
    xCTString<char> m_sKind;
    xCSentences m_vIds;
    xCSentences m_vRaws;
    xCSentences m_vSentences;
};

// Switches every kind to the language (they stay switched) and appends to out
// every character that the ".xls" texts of the user's archives use, once.
void xLocalTextExtractLangToString(xSLanguage::EType language, xCTString<wchar_t>& out);

// The kind's current language, or the system language when the kind has none.
xSLanguage::EType _xLocalTextGetLanguageToLoad(xCTStr<char> const& kind);

// A sentence of a localised text, as game data holds it.
class xCLocalSentence
{
    xMETA_CLASS(xCLocalSentence, xCNullClass, 875);

public:
    static void StaticConstructor(xCMetaClass& meta);
    using xTReloadCall = xCTCall1<xCLocalSentence&>;
    static constexpr xUInt32 c_uInvalidIndex = 0xFFFFFFFFu;

    xCLocalSentence();
    xCLocalSentence(xCLocalSentence const& other);
    xCLocalSentence& operator=(xCLocalSentence const& other);
    ~xCLocalSentence();

    void Set(xCResourceRef const& reference, xCTStr<char> const& id);
    void Set(xCTStr<char> const& archive, xCTStr<char> const& path, xCTStr<char> const& id);
    void SetId(xCTStr<char> const& id) { m_sId = id; }
    xCTString<char> const& GetId() const { return m_sId; }
    xUInt32 GetIndex() const { return m_uIndex; }
    xCTResourceRef<xCLocalText> const& GetReference() const { return m_oReference; }
    xCLocalText* GetText() const { return m_hText.Get(); }
    void SetReloadCall(xTReloadCall const& call) { m_oReloadCall = call; }

    // Loads the text, listens to its reloads and finds the sentence's row.
    void OnGameRegister(xCRscRequest const& request);
    void OnPostGameRegister() {}
    void OnGameUnregister();

    xCTStr<char> GetSentence() const;
    xCTStr<char> GetRaw() const;
    xCTStr<char> GetSentenceIfSet() const;
    void BuildShortName(xCTString<char>& name) const;
    // False with the message when the sentence does not match its text.
    bool GameCheck(xCTString<char>& message) const;
    bool Serialize(xISerializer& serializer, char const* name);

private:
    void _RefreshSentenceIndex();
    void _OnTextEvent(xCRscEvent& event);

    xCTResourceRef<xCLocalText> m_oReference;
    xCTResourcePtr<xCLocalText> m_hText;
    xCRscRequest m_oRequest;
    xUInt32 m_uIndex;
    xCTString<char> m_sId;
    xTReloadCall m_oReloadCall;
    bool m_bListening;
};

class xCLocalSentencesSet;

class xCLocalSentencesSetItem
{
    xMETA_CLASS(xCLocalSentencesSetItem, xCNullClass, 877);

public:
    bool Serialize(xISerializer& serializer, char const* name);

    xCLocalSentencesSet* m_pOwner = nullptr;
    xUInt32 m_uIndex = xCLocalSentence::c_uInvalidIndex;
    xCTString<char> m_sId;
};

// Several sentences of one text, one of which can be picked at random.
class xCLocalSentencesSet
{
    xMETA_CLASS(xCLocalSentencesSet, xCNullClass, 876);

public:
    static void StaticConstructor(xCMetaClass& meta);
    xCLocalSentencesSet();

    bool Serialize(xISerializer& serializer, char const* name);
    void OnGameRegister();
    void OnGameUnregister();
    xCTStr<char> GetId(unsigned int item) const;
    xCTStr<char> GetRaw(unsigned int item) const;
    xCTStr<char> GetSentence(unsigned int item) const;
    // Empty for a set without items.
    xCTStr<char> GetRandomSentence() const;

    xCTResourceRef<xCLocalText> m_oReference;
    xCTResourcePtr<xCLocalText> m_hText;
    xCTVector<xCLocalSentencesSetItem> m_vItems;

private:
    template <class F>
    xCTStr<char> _ItemText(unsigned int item, F&& rowText) const;
};

extern xCTLibrary<xCLocalText> g_oLocalTextLibrary;
