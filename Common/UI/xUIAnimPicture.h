// A flip-book picture: a texture cut into a grid of frames, played at a
// frame rate while auto-play is on and the picture and all its ancestors
// are shown on a desktop.
#pragma once

#include "Common/UI/xUIWindow.h"

class xCUIAnimPictureSequence
{
public:
    float GetDuration() const;

    xUInt32 m_uFirst = 0;
    xUInt32 m_uLoopStart = 0;
    xUInt32 m_uLast = 0;
    float m_fFps = 0.0f;
    bool m_bLoop = false;
};

class xCUIAnimPictureInput
{
public:
    // Nothing for a zero grid, a zero frame rate or a frame past the grid.
    void Draw(xCUiDrawer& drawer, xCUIAnimPictureSequence const& sequence, float position, xCColor const& colour,
              xCInt2 const& topLeft, xCInt2 const& size) const;
    bool IsFinished(xCUIAnimPictureSequence const& sequence, float position) const;
    // The frame shown at the position.
    static xUInt32 FrameAt(xCUIAnimPictureSequence const& sequence, float position);

    xUInt32 m_uColumns = 0;
    xUInt32 m_uRows = 0;
    xCTResourcePtr<xCTexture> m_hTexture;
};

class xCUIAnimPicture : public xCUIWindow
{
    xMETA_CLASS(xCUIAnimPicture, xCUIWindow, 0x09B59C84);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCUIAnimPicture();

    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    void OnParentChanged() override;
    void OnDesktopChanged(xCUIDesktop* previous) override;
    void OnDestroying() override;
    void OnVisibilityChanged() override;
    void Draw(xCUiDrawer& drawer) override;

    void StartAutoPlay();
    void StopAutoPlay();
    bool IsPlaying() const { return m_bPlaying; }
    bool IsUpdateRegistered() const { return m_bRegistered; }
    void _RegisterUpdateToDesktop(xCUIDesktop& desktop);
    void _UnregisterUpdateToDesktop(xCUIDesktop& desktop);
    void _DesktopUpdate(xSTime const& time);

    xCColor m_oTint{1.0f, 1.0f, 1.0f, 1.0f};
    xCUIAnimPictureInput m_oInput;
    xCUIAnimPictureSequence m_oSequence;
    float m_fPosition = 0.0f;
    bool m_bReverse = false;
    xCTCall1<xCUIAnimPicture&> m_oOnEnd;

private:
    bool _CanRegister() const;

    bool m_bRegistered = false;
    bool m_bPlaying = false;
};
