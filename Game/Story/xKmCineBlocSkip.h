// The bloc that offers, on the touch editions, a skip button over its span:
// a touch shows the button for a while, and pressing it asks the scene to
// load another master level.
#pragma once

#include "Common/Animation/Cinematics/xCineBloc.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Game/Levels/xGameStream.h"
#include "Game/App/xKmClassTable.h"

class xC2dElementEvent;
class xC2dWindowDescWindow;
class xCUIEvent;
class xCUIWindow;

class xCKmCineBlocSkip : public xIDurationCineBloc
{
    xMETA_CLASS(xCKmCineBlocSkip, xIDurationCineBloc, xKmClassId("xCKmCineBlocSkip"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt32 c_uCurrentMinor = 1;

    xCKmCineBlocSkip();
    // The settings and the loaded layout (shared); no window.
    xCKmCineBlocSkip(xCKmCineBlocSkip const& other);
    ~xCKmCineBlocSkip() override;

    // The duration bloc, both references, then the hide time (minor 1).
    bool Serialize(xISerializer& serializer) override;
    float GetDuration() const override;
    void LoadData() override;
    void UnloadData() override;
    // On touch editions with a loaded layout: the window, the button hidden.
    void Entering(xSTime const& time) override;
    void Exiting(xSTime const& time) override;
    // Hides the button m_fHideTime after it showed.
    void Update(xSTime const& time) override;

    void _On2dButtonClick(xC2dElementEvent& event);
    void _OnDetectMouseEvent(xCUIEvent& event);

    xC2dWindowDescWindow* GetWindow() const { return m_pWindow; }
    xCUIWindow* GetSkipElement() const { return m_pSkip; }
    float GetShownTime() const { return m_fShownTime; }

    xCTResourceRef<xCGameStream> m_rrUiDesc;
    xCTResourceRef<xCGameStream> m_rrLevelToLoadRef;
    float m_fHideTime = 3.0f;

private:
    void _DestroyWindow();
    void _OnWindowDestroyed(xCUIEvent& event);

    xCTResourcePtr<xCGameStream> m_pUiDesc;
    xC2dWindowDescWindow* m_pWindow = nullptr;
    xCUIWindow* m_pSkip = nullptr;
    float m_fShownTime = -1.0f;
};
