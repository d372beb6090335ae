// Timed pop-ups: game states that cover the screen with opaque black, fade a
// 2-D layout or a picture in, show it, fade it out and pop themselves; a close
// key stroked after the entry frame, or a close condition, ends them early.
#pragma once

#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Game/Levels/xGameState.h"
#include "Common/Input/xInputKeys.h"
#include "Common/Kernel/Application/xCall.h"
#include "Common/Kernel/Containers/xVector.h"

class xC2dWindowDescWindow;
class xCTexture;
class xCUIPicture;
class xCUIWindow;

// What both pop-ups share: the background, the shown window, the phases.
class xCAutoPopTimes
{
public:
    float m_fFadeInElapsed = 0.0f;
    float m_fDisplayElapsed = 0.0f;
    float m_fFadeOutElapsed = 0.0f;
    float m_fFadeIn = 1.0f;
    float m_fDisplay = 1.0f;
    float m_fFadeOut = 1.0f;
};

class xIAutoPopGs : public xIGameState
{
    xMETA_ABSTRACT_CLASS(xIAutoPopGs, xIGameState, 0x844A271);

public:
    static void StaticConstructor(xCMetaClass& meta);
    // Durations at or below this skip their phase.
    static constexpr float c_fNoDuration = 1e-7f;

    // Close keys Esc, Space, Return, the left button and pad buttons 0 to 3 and 9.
    xIAutoPopGs();

    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    void OnEnter(xSTime const& time) override;
    // Nothing in the entry frame; then the close condition, then the keys.
    void PreUpdate(xSTime const& time) override;

    xCTVector<xSInputKey::EType> m_veCloseKeys;
    xCTCall0<bool> m_oCloseCondition;

    bool IsPopAsked() const { return m_bPopAsked; }

protected:
    void _AskPop();
    // The phases: false once all are over (the pop is then asked).
    bool _StepPhases(xCAutoPopTimes& times, float delta, float& alpha);

    bool m_bEntryFrame = false;
    bool m_bPopAsked = false;
};

class xCAutoPopDescGs : public xIAutoPopGs
{
    xMETA_CLASS(xCAutoPopDescGs, xIAutoPopGs, 0x918C9AC);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // Cursor mode false.
    xCAutoPopDescGs();

    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    void OnEnter(xSTime const& time) override;
    void OnExit(xSTime const& time) override;
    void PreUpdate(xSTime const& time) override;

    void SetFadeInDuration(float seconds) { m_oTimes.m_fFadeIn = seconds; }
    void SetDisplayDuration(float seconds) { m_oTimes.m_fDisplay = seconds; }
    void SetFadeOutDuration(float seconds) { m_oTimes.m_fFadeOut = seconds; }

    // The level file that holds the layout.
    xCResourceRef m_oContent;

private:
    xCUIPicture* m_pBackground = nullptr;
    xC2dWindowDescWindow* m_pShown = nullptr;
    xCAutoPopTimes m_oTimes;
};

class xCAutoPopPictureGs : public xIAutoPopGs
{
    xMETA_CLASS(xCAutoPopPictureGs, xIAutoPopGs, 0x918C9E3);

public:
    static void StaticConstructor(xCMetaClass& meta);
    // The picture keeps its own ratio.
    static constexpr float c_fOwnRatio = -3.4028235e38f;

    // Cursor mode false.
    xCAutoPopPictureGs();
    ~xCAutoPopPictureGs() override;

    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    void OnEnter(xSTime const& time) override;
    void OnExit(xSTime const& time) override;
    void PreUpdate(xSTime const& time) override;

    void SetFadeInDuration(float seconds) { m_oTimes.m_fFadeIn = seconds; }
    void SetDisplayDuration(float seconds) { m_oTimes.m_fDisplay = seconds; }
    void SetFadeOutDuration(float seconds) { m_oTimes.m_fFadeOut = seconds; }
    void SetPictureRatio(float ratio) { m_fPictureRatio = ratio; }

    xCTResourceRef<xCTexture> m_rrPicture;

private:
    xCUIPicture* m_pBackground = nullptr;
    xCUIWindow* m_pShown = nullptr;
    xCTResourcePtr<xCTexture> m_hPicture;
    float m_fPictureRatio = c_fOwnRatio;
    xCAutoPopTimes m_oTimes;
    // Entered without a picture: black for one update, then popped.
    bool m_bNoPicture = false;
};
