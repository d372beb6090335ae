// The picture fade blocs: a full-screen picture on the game's desktop while
// the bloc's data is loaded, shown for the span, fading away to reveal the
// scene (fade in) or fading over it (fade out), opaque for a still time.
#pragma once

#include "Common/Animation/Cinematics/xCineBloc.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Render/Resources/xTexture.h"

class xCUIWindow;

class xIPictureDurationCineBloc : public xIDurationCineBloc
{
    xMETA_ABSTRACT_CLASS(xIPictureDurationCineBloc, xIDurationCineBloc, 0x01391CFEu);

public:
    static void StaticConstructor(xCMetaClass& meta);

    explicit xIPictureDurationCineBloc(float duration);
    xIPictureDurationCineBloc(xIPictureDurationCineBloc const&) = delete;
    ~xIPictureDurationCineBloc() override;

    // Duration, texture; the still time from minor 1.
    bool Serialize(xISerializer& serializer) override;
    // The texture and its hidden picture window, outside pointer hit tests.
    void LoadData() override;
    void UnloadData() override;
    void Entering(xSTime const& time) override;
    void Exiting(xSTime const& time) override;

    xCResourceRef const& Ui_GetTexture() const { return m_rrTexture; }
    virtual void Ui_SetTexture(xCResourceRef const& reference);
    float GetTimeToStayStill() const { return m_fTimeToStayStill; }
    // Clamped into [0, duration].
    void Ui_SetTimeToStayStill(float time);

    xCUIWindow* GetPicture() const { return m_pPicture; }

    xCTResourceRef<xCTexture> m_rrTexture;
    float m_fTimeToStayStill = 0.0f;
    xCRscRequest m_oRequest = xCTexture::RqUiStretch;

protected:
    // The still time, never below 0 (damaged data).
    float _GetStill() const { return m_fTimeToStayStill > 0.0f ? m_fTimeToStayStill : 0.0f; }
    void _ShowFitted(float alpha);

    xCTResourcePtr<xCTexture> m_pTexture;
    xCUIWindow* m_pPicture = nullptr;
};

class xCPictureCineBlocFadeIn : public xIPictureDurationCineBloc
{
    xMETA_CLASS(xCPictureCineBlocFadeIn, xIPictureDurationCineBloc, 0x06A2CA1Eu);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCPictureCineBlocFadeIn() : xIPictureDurationCineBloc(1.0f) {}

    void Entering(xSTime const& time) override;
    void Update(xSTime const& time) override;
    void GetUiPoints(xCTVector<xCVec2>& points) const override;
    void Ui_SetTexture(xCResourceRef const& reference) override;

    // Opaque for the still time, then fading away until the end.
    float ComputeAlphaAt(float time) const;
};

class xCPictureCineBlocFadeOut : public xIPictureDurationCineBloc
{
    xMETA_CLASS(xCPictureCineBlocFadeOut, xIPictureDurationCineBloc, 0x06A2CA1Fu);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCPictureCineBlocFadeOut() : xIPictureDurationCineBloc(1.0f) {}

    void Entering(xSTime const& time) override;
    void Update(xSTime const& time) override;
    void GetUiPoints(xCTVector<xCVec2>& points) const override;
    void Ui_SetTexture(xCResourceRef const& reference) override;

    // Fading in until the still time before the end, then opaque.
    float ComputeAlphaAt(float time) const;
};
