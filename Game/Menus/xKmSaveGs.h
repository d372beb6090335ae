// The save state: while a save point finishes saving it keeps one
// current-save token of the game scene, then shows the save point's
// save-done sentence as a slide and leaves.
#pragma once

#include "Game/Menus/xKmMessageGs.h"
#include "Game/Props/xKmLocalSentence.h"

class xCKmGameScene;
class xCKmUiInfoSlide;

// What the save state reads of a save point: its saving step (waiting for the
// hero's animation before the progress is written), its settings' save-done
// sentence and its scene. The save point's class gives it.
class xIKmSavePointFace
{
public:
    virtual ~xIKmSavePointFace() = default;
    virtual bool IsInSavingStep() const = 0;
    // Null when the settings have none.
    virtual xCKmLocalSentence const* GetSaveDoneSentence() const = 0;
    virtual xCKmGameScene* GetKmScene() const = 0;
};

class xCKmSaveGs : public xIKmMessageGs
{
    xMETA_CLASS(xCKmSaveGs, xIKmMessageGs, xKmClassId("xCKmSaveGs"));

public:
    xCKmSaveGs() = default;

    // The save point and its scene; before the push.
    void SetSaveGo(xIKmSavePointFace* savePoint);
    // The scene's current-save token taken.
    void OnEnter(xSTime const& time) override;
    // The token given back first, then the base exit.
    void OnExit(xSTime const& time) override;
    // Waits while the save point saves; then the sentence shown and the state leaves.
    void PreUpdate(xSTime const& time) override;

    // The slide the sentence gave, when one was shown.
    bool HasShownSentence() const { return m_bShown; }
    // Null without a desktop; the slide deletes itself once it has faded out.
    xCKmUiInfoSlide* GetShownSlide() const { return m_pSlide; }

private:
    xIKmSavePointFace* m_pSavePoint = nullptr;
    xCKmGameScene* m_pScene = nullptr;
    bool m_bHoldsToken = false;
    bool m_bShown = false;
    xCKmUiInfoSlide* m_pSlide = nullptr;
};
