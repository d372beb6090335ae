// The bloc that shows a localised sentence as a bottom text in its colour.
// It spans the text's reading time and one second more; the text itself
// follows its own display time, not the bloc.
#pragma once

#include "Common/Animation/Cinematics/xCineBloc.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xLocalText.h"
#include "Common/Kernel/Values/xColor.h"
#include "Game/App/xKmClassTable.h"

class xCKmCineBlocShowText : public xICineBloc
{
    xMETA_CLASS(xCKmCineBlocShowText, xICineBloc, xKmClassId("xCKmCineBlocShowText"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCKmCineBlocShowText() = default;
    ~xCKmCineBlocShowText() override;

    // The base, the sentence, the colour.
    bool Serialize(xISerializer& serializer) override;
    // 1.625 s plus 0.0625 s per stored byte of the current text.
    float GetDuration() const override;
    void LoadData() override;
    void UnloadData() override;
    void Entering(xSTime const& time) override;

    xCTStr<char> GetText() const;

    xCLocalSentence m_oSentence;
    xCColor m_oColor{1.0f, 1.0f, 1.0f, 1.0f};

private:
    bool m_bSentenceRegistered = false;
};
