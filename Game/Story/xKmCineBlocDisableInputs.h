// The bloc that takes the player's control for its span: one cinematic input
// lock on the scene hero, and on request his stash and the hiding of his
// hand light and its effects. It gives back at exit exactly what it took, on
// the hero it took it from.
#pragma once

#include "Common/Animation/Cinematics/xCineBloc.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Game/App/xKmClassTable.h"

class xCKmHeroGo;

class xCKmCineBlocDisableInputs : public xICineBloc
{
    xMETA_CLASS(xCKmCineBlocDisableInputs, xICineBloc, xKmClassId("xCKmCineBlocDisableInputs"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt32 c_uCurrentMinor = 4;

    xCKmCineBlocDisableInputs() = default;
    // The settings only: a copy has taken nothing.
    xCKmCineBlocDisableInputs(xCKmCineBlocDisableInputs const& other);
    ~xCKmCineBlocDisableInputs() override;

    // The base, the duration, the hero pointer of minor 0 (read and dropped),
    // then the three flags by minor.
    bool Serialize(xISerializer& serializer) override;
    bool CanSetDuration() const override { return true; }
    void SetDuration(float duration) override { m_fDuration = duration; }
    // A duration that is not finite or is negative spans nothing.
    float GetDuration() const override;
    void GameCheck(xSGameCheck::EType, xCGameReport&, xIGameAtom const*) const override {}
    // Without a scene hero nothing is taken.
    void Entering(xSTime const& time) override;
    // What was taken goes back to the hero that gave it, when he is still the
    // scene hero; a hero gone since took his counters with him.
    void Exiting(xSTime const& time) override;

    xCKmHeroGo* GetLockedHero() const { return m_pLockedHero; }

    float m_fDuration = 0.0f;
    bool m_bStashPlayer = false;
    bool m_bHidePlayerLight = false;
    bool m_bHidePlayerLightFx = false;

private:
    enum : xUInt8
    {
        c_u8Inputs = 1,
        c_u8Stash = 2,
        c_u8Light = 4,
        c_u8LightFx = 8,
    };
    xCKmHeroGo* m_pLockedHero = nullptr;
    xUInt8 m_u8Taken = 0;
};
