// The texts screen: the menu text language and the voice language, each a
// choice list labelled in the menu language, and the subtitles switch. The
// languages change only when the screen is opened from the options screen
// (never the text language on Steam); consoles hide them.
#pragma once

#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Locale/xLanguage.h"
#include "Game/Menus/xKmWindowDescGs.h"

class xC2dCheckboxClass;
class xC2dMultiChoiceClass;
class xCLocalText;

// Installed by the main menu: its music event stopped at once and unloaded,
// and started again, around a voice-language change.
extern void (*g_pfKmStopMainMenuMusic)();
extern void (*g_pfKmStartMainMenuMusic)();

class xCKmTextsGs : public xIKmWindowDescGs
{
    xMETA_ABSTRACT_CLASS(xCKmTextsGs, xIKmWindowDescGs, xKmClassId("xCKmTextsGs"));

public:
    xCKmTextsGs();

    static xCTStr<char> GetLayoutPath();

    void OnEnter(xSTime const& time) override;
    void OnExit(xSTime const& time) override;

    // A language's label in the menu language: the label text's sentence of
    // its symbol, else its English label.
    xCTStr<char> GetLanguageLabel(xSLanguage::EType language) const;
    // The language a shown label names; eNone when it names none.
    xSLanguage::EType FindLanguageFromLabel(xCTStr<char> const& label) const;

    void _TextLanguageChanged(xC2dMultiChoiceClass& list);
    void _VoiceLanguageChanged(xC2dMultiChoiceClass& list);
    void _SubtitlesChanged(xC2dCheckboxClass& box);

    bool AreLanguagesShown() const { return m_bLanguagesShown; }
    bool IsTextLanguageEditable() const { return m_bTextEditable; }
    bool IsVoiceLanguageEditable() const { return m_bVoiceEditable; }

private:
    void _FillList(xC2dMultiChoiceClass& list, xCTVector<xSLanguage::EType> const& languages,
                   xSLanguage::EType current);
    void _Relabel(xC2dMultiChoiceClass* list) const;

    xCTResourcePtr<xCLocalText> m_hLabels;
    bool m_bLanguagesShown = false;
    bool m_bTextEditable = false;
    bool m_bVoiceEditable = false;
};

xKM_KIND_ONLY_CLASS(xCKmTextsGs);
