// The black-bars bloc: letterbox bars above and below the view so that the
// band between them has a cinema aspect ratio, faded in and out at the ends
// of the bloc. The bars themselves serve the game's own sequences too.
#pragma once

#include "Common/Animation/Cinematics/xCineBloc.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"

class xCCinematic;
class xCUIDesktop;
class xCUIWindow;

// The desktop of the cinematic's game; null without a scene, a game or a desktop.
xCUIDesktop* xGetCineBlocDesktop(xCCinematic const* cinematic);

class xCCineBlocBlackBars : public xICineBloc
{
    xMETA_CLASS(xCCineBlocBlackBars, xICineBloc, 0x072D7A61u);

public:
    // Two black pictures on a desktop, top and bottom; null when absent.
    class xCBlackBars
    {
    public:
        xCBlackBars() = default;
        xCBlackBars(xCBlackBars const&) = delete;
        xCBlackBars& operator=(xCBlackBars const&) = delete;
        ~xCBlackBars() { Destroy(); }

        // Both on the desktop, showing the render module's black texture, transparent.
        void Create(xCUIDesktop& desktop);
        void SetAlpha(float alpha);
        // Bars of the height that leaves a band of the ratio (none on a desktop
        // at least that wide, or without height); behind sends them to the back.
        void ReplaceBars(xCUIDesktop& desktop, float ratio, bool behind);
        void SetVisible(bool visible);
        void Destroy();

        // The height of each bar for a desktop of that aspect and height.
        static int ComputeBarHeight(float aspect, int height, float ratio);

        xCUIWindow* m_pTop = nullptr;
        xCUIWindow* m_pBottom = nullptr;
    };

    static void StaticConstructor(xCMetaClass& meta);

    xCCineBlocBlackBars() = default;
    xCCineBlocBlackBars(xCCineBlocBlackBars const& other);

    // Duration, fade, ratio; the behind flag from minor 1.
    bool Serialize(xISerializer& serializer) override;
    bool CanSetDuration() const override { return true; }
    float GetDuration() const override { return m_fDuration; }
    void SetDuration(float duration) override { m_fDuration = duration; }
    void GetUiPoints(xCTVector<xCVec2>& points) const override;
    // The bars on the game's desktop for the span.
    void Entering(xSTime const& time) override;
    void Update(xSTime const& time) override;
    void Exiting(xSTime const& time) override;
    virtual void SetFadeDuration(float fade) { m_fFadeDuration = fade; }

    // The bars' opacity at a local time.
    float ComputeAlphaAt(float time) const;
    // Places the bars on the game's desktop with the bloc's ratio and flag.
    void ReplaceBars();

    xCBlackBars const& GetBars() const { return m_oBars; }

    float m_fFadeDuration = 1.0f;
    float m_fDuration = 5.0f;
    float m_fAspectRatio = 2.35f;
    bool m_bBehindAllWindows = true;

private:
    xCUIDesktop* _GetDesktop() const;

    xCBlackBars m_oBars;
};
