/*
 * Pairs a localised sentence with a text style and a delay, and shows it as a bottom text of the
 * scene. Its owner forwards loading and the register, post-register and unregister calls, which
 * pass straight to the sentence. Display then takes colour and font from the style and, on
 * request, ties the slide to the hero using the radius from the scene's settings object.
 */
#include "Game/Props/xKmLocalSentence.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Game/Props/xKmGameSettingsGo.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/Scene/xKmUiInfoSlide.h"

xREGISTER_CLASS(xCKmLocalSentence);

void xCKmLocalSentence::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM local sentence"_xs);
    xMETA_ATTRIBUTE(oClass, 0xB3C, m_oSentence);
    xMETA_ATTRIBUTE(oClass, 0xB3D, m_eType);
    xMETA_ATTRIBUTE(oClass, 0xB3E, m_fDelay).SetMin(0.0f);
}

bool xCKmLocalSentence::Serialize(xISerializer& serializer, char const*)
{
    // Loading replaces this with the stored version. Version 0 data ends after the type, so the
    // delay is not read and keeps its value.
    xUInt32 uVersion = c_u32Version;
    if (!serializer.Serialize(uVersion, "") || !m_oSentence.Serialize(serializer, "") ||
        !xSTSerialize<xSKmTextSetting::EType>::Serialize(serializer, m_eType, ""))
        return false;
    return uVersion == 0 || serializer.Serialize(m_fDelay, "");
}

void xCKmLocalSentence::OnGameRegister() { m_oSentence.OnGameRegister(xCRscRequest::Default); }

void xCKmLocalSentence::OnPostGameRegister() { m_oSentence.OnPostGameRegister(); }

void xCKmLocalSentence::OnGameUnregister() { m_oSentence.OnGameUnregister(); }

void xCKmLocalSentence::GameCheck(xSGameCheck::EType kind, xCGameReport& report, xIGameAtom const* atom) const
{
    if (kind != xSGameCheck::EType(0))
        return;
    xCTString<char> sError;
    // A true answer means the sentence is in order; otherwise sError holds the reason. The entry
    // is attached to the atom the caller passes.
    if (m_oSentence.GameCheck(sError))
        return;
    xCTString<char> sText("m_oSentence : "_xs);
    sText.AddStr(sError);
    report.AddEntry(xSGameReportLevel::eWarning, sText, 0u, atom);
}

bool xCKmLocalSentence::Display(xCKmGameScene& scene, float duration, bool skippable, bool stayNearHero,
                                xCKmUiInfoSlide** slideOut) const
{
    // Without a valid sentence nothing is shown and slideOut is left unwritten, so the caller must
    // set it beforehand or test the result.
    if (m_oSentence.GetIndex() == xCLocalSentence::c_uInvalidIndex)
        return false;
    xCKmTextSetting const& rSetting = xCKmTextSetting::Get(m_eType);
    xCTResourcePtr<xCFont> hFont;
    hFont.Set(rSetting.GetFont());
    // The bottom texts' list, at 0.8 of the height, with the settings' height.
    xCKmUiInfoSlide* const pSlide =
        scene.DisplayBottomText(m_oSentence.GetSentence(), rSetting.m_cColor, hFont, duration, skippable);
    if (pSlide)
    {
        pSlide->SetDelay(m_fDelay);
        // The radius is a member of the concrete class, hence the cast; with no settings or no
        // hero the slide simply gets no sphere.
        xCKmGameSettingsGo const* const pSettings = dynamic_cast<xCKmGameSettingsGo const*>(scene.GetGameSettings());
        if (stayNearHero && pSettings && scene.GetHero())
            pSlide->SetStaySphere(scene.GetHero()->GetScenePosition(), pSettings->m_fUiInfoSlidesStayRadius);
    }
    // The slide may be null here although the method answers true.
    if (slideOut)
        *slideOut = pSlide;
    return true;
}
