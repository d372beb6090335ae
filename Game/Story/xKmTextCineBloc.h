// The instant bloc that shows a localised sentence with one of the game's
// speaker settings, for a fixed time or until something interrupts it, and
// optionally only while the hero stays near where it was shown.
#pragma once

#include "Common/Animation/Cinematics/xCineBloc.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xLocalText.h"
#include "Game/App/xKmClassTable.h"
#include "Game/Props/xKmTextSetting.h"

class xCKmUiInfoSlide;

class xCKmTextCineBloc : public xIInstantCineBloc
{
    xMETA_CLASS(xCKmTextCineBloc, xICineBloc, xKmClassId("xCKmTextCineBloc"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCKmTextCineBloc() = default;
    ~xCKmTextCineBloc() override;

    // The base, the duration, the sentence, the kind, then the three display fields.
    bool Serialize(xISerializer& serializer) override;
    // The sentence's text once loaded.
    void BuildShortName(xCTString<char>& name) const override;
    void LoadData() override;
    void UnloadData() override;
    void Entering(xSTime const& time) override;

    // The slide of the last entry (null when none was made); it belongs to the scene.
    xCKmUiInfoSlide* GetLastSlide() const { return m_pLastSlide; }

    bool m_bUseDisplayRadius = false;
    // Stored only: the radius in force is the game settings'.
    float m_fDisplayRadius = 0.6f;
    bool m_bUseDuration = true;
    float m_fDuration = 0.0f;
    xCLocalSentence m_oSentence;
    xSKmTextSetting::EType m_eTextSetting = xSKmTextSetting::Hero;

private:
    bool m_bSentenceRegistered = false;
    xCKmUiInfoSlide* m_pLastSlide = nullptr;
};
