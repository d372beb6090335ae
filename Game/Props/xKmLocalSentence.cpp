#include "Game/Props/xKmLocalSentence.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Game/Props/xKmGameSettingsGo.h"
#include "Game/xKmGameScene.h"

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
    if (m_oSentence.GameCheck(sError))
        return;
    xCTString<char> sText("m_oSentence : "_xs);
    sText.AddStr(sError);
    report.AddEntry(xSGameReportLevel::eWarning, sText, 0u, atom);
}

bool xCKmLocalSentence::Display(xCKmGameScene const& scene, float duration, bool skippable, bool stayNearHero,
                                xSKmSentenceSlide* slideOut) const
{
    if (m_oSentence.GetIndex() == xCLocalSentence::c_uInvalidIndex)
        return false;
    xCKmTextSetting const& rSetting = xCKmTextSetting::Get(m_eType);
    xSKmSentenceSlide oSlide;
    oSlide.m_sText = m_oSentence.GetSentence();
    oSlide.m_cColor = rSetting.m_cColor;
    oSlide.m_pSetting = &rSetting;
    oSlide.m_fDuration = duration;
    oSlide.m_bSkippable = skippable;
    xCKmGameSettingsGo const* const pSettings = dynamic_cast<xCKmGameSettingsGo const*>(scene.GetGameSettings());
    oSlide.m_fHeightRatio = pSettings ? pSettings->m_fUiMessagesHeightRatio : 0.05f;
    oSlide.m_fStartDelay = m_fDelay;
    if (stayNearHero && pSettings && scene.GetHero())
    {
        oSlide.m_bHasStaySphere = true;
        oSlide.m_v3StayCentre = scene.GetHero()->GetScenePosition();
        oSlide.m_fStayRadiusSquared = pSettings->m_fUiInfoSlidesStayRadius * pSettings->m_fUiInfoSlidesStayRadius;
    }
    if (slideOut)
        *slideOut = oSlide;
    return true;
}
