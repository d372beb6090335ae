// Blocs that invoke a reflected method of a game object: once at entry, or
// at entry and at every update of the span.
#pragma once

#include "Common/Animation/Cinematics/xCineBloc.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Logic/xGoDelegate.h"

// Re-resolves a delegate that cannot invoke, then invokes it without arguments.
void xCineBlocDelegateTryCall(xCGoDelegate& delegate, bool unused);

class xCCineBlocDelegate : public xIInstantCineBloc
{
    xMETA_CLASS(xCCineBlocDelegate, xICineBloc, 0x069E1C0Au);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCCineBlocDelegate();
    ~xCCineBlocDelegate() override;

    bool Serialize(xISerializer& serializer) override;
    // The delegate's label.
    void BuildShortName(xCTString<char>& name) const override;
    // The delegate's checks, before the start only.
    void GameCheck(xSGameCheck::EType type, xCGameReport& report, xIGameAtom const* atom) const override;
    void LoadData() override;
    void OnPostGameRegister() override;
    void UnloadData() override;
    void Entering(xSTime const& time) override;

    xCGoDelegate m_oDelegate;
};

class xCCineBlocDelegateDuration : public xIDurationCineBloc
{
    xMETA_CLASS(xCCineBlocDelegateDuration, xIDurationCineBloc, 0x08643663u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCCineBlocDelegateDuration();
    ~xCCineBlocDelegateDuration() override;

    bool Serialize(xISerializer& serializer) override;
    void BuildShortName(xCTString<char>& name) const override;
    void GameCheck(xSGameCheck::EType type, xCGameReport& report, xIGameAtom const* atom) const override;
    void LoadData() override;
    void OnPostGameRegister() override;
    void UnloadData() override;
    void Entering(xSTime const& time) override;
    // Invokes again when m_bCallAtEveryFrame.
    void Update(xSTime const& time) override;

    xCGoDelegate m_oDelegate;
    bool m_bCallAtEveryFrame = false;
};
