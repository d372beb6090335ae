// A window that fades (and may slide) in, stays, fades out and deletes
// itself: the texts, pictures and notifications the game scene shows.
#pragma once

#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Kernel/Application/xCall.h"
#include "Common/Kernel/Containers/xNodeList.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Values/xVec3.h"
#include "Common/UI/xUILayoutWindow.h"

class xC2dWindowDescWindow;
class xCGameLevel;
class xCGameStream;
class xCKmGameScene;
class xCTexture;
struct xSTime;

class xCKmUiInfoSlide : public xCUILayoutWindow,
                        public xCTNodeListNode<xCKmUiInfoSlide, 0u>,
                        public xCTNodeListNode<xCKmUiInfoSlide, 1u>
{
    xMETA_CLASS(xCKmUiInfoSlide, xCUILayoutWindow, 0x5162D19);

public:
    static void StaticConstructor(xCMetaClass& meta);
    using xTList = xCTNodeList<xCKmUiInfoSlide, 0u>;
    using xTInterruptTest = xCTCall1<xCKmUiInfoSlide const&, bool>;
    using xTFinishedCall = xCTCall1<xCKmUiInfoSlide const&>;

    enum EState
    {
        eHidden = 0,
        eAppearing = 1,
        eStaying = 2,
        eHiding = 3
    };

    // Slides never clip nor take the pointer.
    xCKmUiInfoSlide();
    // A slide deleted with its desktop leaves its list.
    ~xCKmUiInfoSlide() override;
    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;

    // Placements are fractions of the parent's size where the slide's centre
    // is before appearing, while staying and after hiding. Starts at time 0
    // at the front of the list.
    void Init(xCKmGameScene& scene, xTList& list, float xStart, float xMiddle, float xEnd, float yStart,
              float yMiddle, float yEnd, float fadeTime, float stayTime, bool skippable);
    // False once the slide has finished.
    bool UpdateWnd(xSTime const& step);
    // Forces the hide phase, once.
    void Interrupt();
    // Out of its list, the finished call told, deleted by its manager later.
    void DetachAndDelete();
    // The watched level going: its object's calls are never made.
    void NotifyLevelUnloading(xCGameLevel const& level);

    // Alpha and position for the slide's time.
    void RecomputeWindowValues();
    void SetWindowValues(float alpha, float horizontal, float vertical);
    void SetStaySphere(xCVec3 const& centre, float radius);
    xCVec3 const& GetStayCentre() const { return m_vStayCentre; }
    // 0 or less: none.
    float GetStaySquaredRadius() const { return m_fStaySquaredRadius; }
    EState GetCurrentState() const;
    // With a layout, its children draw; else the background, the title
    // centred at the font scale and the picture over the whole slide.
    void Draw(xCUiDrawer& drawer) override;

    void SetDelay(float seconds) { m_fDelay = seconds; }
    float GetDelay() const { return m_fDelay; }
    float GetFadeTime() const { return m_fFadeTime; }
    float GetStayTime() const { return m_fStayTime; }
    float GetTime() const { return m_fTime; }
    bool IsHiding() const { return m_bHiding; }
    bool IsSkippable() const { return m_bSkippable; }
    float GetFontScale() const { return m_fFontScale; }
    void SetFontScale(float scale) { m_fFontScale = scale; }
    void SetInterruptTest(xTInterruptTest const& test) { m_oInterruptTest = test; }
    void SetFinishedCall(xTFinishedCall const& call) { m_oFinishedCall = call; }
    xTInterruptTest const& GetInterruptTest() const { return m_oInterruptTest; }
    xTFinishedCall const& GetFinishedCall() const { return m_oFinishedCall; }
    void SetWatchedLevel(xCGameLevel const* level) { m_pWatchedLevel = level; }
    xCGameLevel const* GetWatchedLevel() const { return m_pWatchedLevel; }
    xTList* GetOwnerList() const { return m_pOwnerList; }
    xCKmGameScene* GetScene() const { return m_pScene; }
    // The child built from the layout stream at Init; null without one.
    xC2dWindowDescWindow* GetLayoutWindow() const { return m_pLayoutWindow; }

    xCTResourcePtr<xCTexture> m_hIcon;
    xCTResourcePtr<xCTexture> m_hPicture;
    xCTResourcePtr<xCTexture> m_hBackground;
    xCTResourcePtr<xCGameStream> m_hLayoutStream;
    xCColor m_oBackgroundColor;
    // Room around the text for its background, a fraction of the parent's width.
    float m_fBackgroundMargin = 0.0f;

private:
    // Hiding starts now: the time jumps to the end of the stay.
    void _StartHiding();
    // The layout child, its "TEXT" titled and its "ICON" picture showing the icon.
    void _BuildLayout();

    float m_fFontScale = 1.0f;
    float m_fDelay = 0.0f;
    float m_fFadeTime = 0.0f;
    float m_fStayTime = 0.0f;
    xCVec3 m_vStayCentre;
    // 0 or less: no stay sphere.
    float m_fStaySquaredRadius = -1.0f;
    float m_afX[3] = {0.0f, 0.0f, 0.0f};
    float m_afY[3] = {0.0f, 0.0f, 0.0f};
    bool m_bSkippable = false;
    bool m_bHiding = false;
    float m_fTime = 0.0f;
    xTInterruptTest m_oInterruptTest;
    xTFinishedCall m_oFinishedCall;
    xTList* m_pOwnerList = nullptr;
    xCKmGameScene* m_pScene = nullptr;
    xCGameLevel const* m_pWatchedLevel = nullptr;
    xC2dWindowDescWindow* m_pLayoutWindow = nullptr;
};
