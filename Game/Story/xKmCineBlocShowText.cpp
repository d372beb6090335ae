// The show-text bloc.
#include "Game/Story/xKmCineBlocShowText.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Game/App/xKmInputs.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/Story/xKmStoryBloc.h"

// Shows a localised sentence at the bottom of the scene when the cinematic enters the bloc.
// LoadData registers the sentence and UnloadData unregisters it; they share a flag with the
// destructor so that a registration is undone once. Entering hands the current text and colour to
// the scene and keeps no trace of it, so the class has no exit step.
xREGISTER_CLASS(xCKmCineBlocShowText);

void xCKmCineBlocShowText::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM show text"_xs).Icon(xIcons::Text).Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 0x07FB02C4u, m_oSentence);
    // Its own id: the sentence's, repeated, would copy a colour into a sentence.
    xMETA_ATTRIBUTE(oClass, 0x07FB02C5u, m_oColor);
}

xCKmCineBlocShowText::~xCKmCineBlocShowText()
{
    // Covers a bloc destroyed while still loaded, with no UnloadData before.
    if (m_bSentenceRegistered)
        m_oSentence.OnGameUnregister();
}

bool xCKmCineBlocShowText::Serialize(xISerializer& serializer)
{
    return xICineBloc::Serialize(serializer) && m_oSentence.Serialize(serializer, nullptr) &&
           xSTSerialize<xCColor>::Serialize(serializer, m_oColor, nullptr);
}

xCTStr<char> xCKmCineBlocShowText::GetText() const { return m_oSentence.GetSentenceIfSet(); }

// Worked out from the text at each call, so there is no stored duration to keep in step. At the
// rate given in the header, 40 bytes span 1.625 + 2.5 = 4.125 s.
float xCKmCineBlocShowText::GetDuration() const { return xKmGetTextReadDuration(GetText(), 0.5f) + 1.0f; }

void xCKmCineBlocShowText::LoadData()
{
    xICineBloc::LoadData();
    // A repeated load still reaches the base but registers the sentence only once.
    if (m_bSentenceRegistered)
        return;
    m_oSentence.OnGameRegister(xCRscRequest::Default);
    m_bSentenceRegistered = true;
}

void xCKmCineBlocShowText::UnloadData()
{
    xICineBloc::UnloadData();
    if (!m_bSentenceRegistered)
        return;
    m_oSentence.OnGameUnregister();
    m_bSentenceRegistered = false;
}

void xCKmCineBlocShowText::Entering(xSTime const& time)
{
    xICineBloc::Entering(time);
    // The bloc holds no font: its text takes the game's default one.
    if (xCKmGameScene* const pScene = xKmGetCineScene(*this))
        pScene->DisplayBottomText(GetText(), m_oColor, xCTResourcePtr<xCFont>(), 0.0f, false);
}
