// One element of the inventory's heads-up display: a square icon with its
// count, placed each frame in fractions of the screen width, that bounces on
// a change, slides when a copy of it animates a gain or a loss, and trembles
// more as sanity drops.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/UI/xUILayoutWindow.h"
#include "Game/App/xKmClassTable.h"

class xCFont;
class xCKmGameScene;
class xCKmInventoryGo;
class xCTexture;
class xCUILabel;
class xCUIPaintEvent;
class xCUIPicture;
struct xSTime;

class xCKmHudInventoryWnd : public xCUILayoutWindow
{
    xMETA_CLASS(xCKmHudInventoryWnd, xCUILayoutWindow, xKmClassId("xCKmHudInventoryWnd"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    static constexpr float c_fFadeDuration = 0.5f;

    // The noise phases are drawn from the shared HUD generator.
    xCKmHudInventoryWnd();
    ~xCKmHudInventoryWnd() override;
    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    // The picture and label children come with the first parent.
    void OnParentChanged() override;
    void OnSizeChanged(xCIntRect const& previous) override;

    void SetPicture(xCTResourcePtr<xCTexture> const& texture);
    void SetColor(xCColor const& color);
    void SetFont(xCTResourcePtr<xCFont> const& font, float ratio);
    void SetCount(unsigned count) { m_uDisplayedCount = count; }
    void Bounce() { m_fBounceTime = 0.0f; }
    // The slide runs from its end offset back to its start offset, in icon sizes.
    void StartSlide(float start, float end);
    void SetScene(xCKmGameScene* scene) { m_pScene = scene; }
    void SetBlackBackground(bool on) { m_bBlackBackground = on; }
    void ReplaceInnerControls();
    void OnPaintLabel(xCUIPaintEvent& event);

    // One frame; x, y and size are fractions of the screen width, x = -1
    // keeps the current position.
    void _Update(bool showCount, bool showMax, unsigned count, unsigned maximum, xSTime const& time,
                 xCKmInventoryGo const& inventory, float x, float y, float size);

    xCTResourcePtr<xCTexture> const& GetPictureTexture() const { return m_hPictureTexture; }
    xCUIPicture* GetPicture() const { return m_pPicture; }
    xCUILabel* GetLabel() const { return m_pLabel; }
    unsigned GetDisplayedCount() const { return m_uDisplayedCount; }
    unsigned GetDisplayedMax() const { return m_uDisplayedMax; }
    float GetSlideTimer() const { return m_fSlideTimer; }
    float GetBounceTime() const { return m_fBounceTime; }

private:
    xCTResourcePtr<xCFont> m_hFont;
    xCTResourcePtr<xCTexture> m_hPictureTexture;
    xCUIPicture* m_pPicture = nullptr;
    xCUILabel* m_pLabel = nullptr;
    float m_fTextHeightRatio = 0.25f;
    unsigned m_uDisplayedCount = 0;
    unsigned m_uDisplayedMax = 0;
    float m_fSlideTimer = 0.0f;
    float m_fSlideStart = 0.0f;
    float m_fSlideEnd = 0.0f;
    bool m_bBlackBackground = false;
    float m_fBounceTime = -1.0f;
    float m_afNoisePhases[3] = {0.0f, 0.0f, 0.0f};
    float m_afSmoothPos[2] = {0.0f, 0.0f};
    xCKmGameScene* m_pScene = nullptr;
};
