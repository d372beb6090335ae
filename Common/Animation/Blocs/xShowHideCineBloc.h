// The show/hide bloc: gives one object a visibility for the bloc's span and
// the opposite at its end; a light target can be kept lit against the camera.
#pragma once

#include "Common/Animation/Cinematics/xCineBloc.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Math/Values/xTriBool.h"

class xCShowHideCineBloc : public xIDurationCineBloc
{
    xMETA_CLASS(xCShowHideCineBloc, xIDurationCineBloc, 0x079D2BB3u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCShowHideCineBloc();
    xCShowHideCineBloc(xCShowHideCineBloc const& other);
    ~xCShowHideCineBloc() override;

    // The fields by the stored minor (0 to 4); before 4 the show flag is true.
    bool Serialize(xISerializer& serializer) override;
    // The target's name.
    void BuildShortName(xCTString<char>& name) const override;
    // The target reference, for the pre-start check.
    void GameCheck(xSGameCheck::EType type, xCGameReport& report, xIGameAtom const* atom) const override;
    void LoadData() override;
    void OnPostGameRegister() override;
    void UnloadData() override;
    void Entering(xSTime const& time) override;
    void Exiting(xSTime const& time) override;
    // Keeps a forced light on against the camera.
    void Update(xSTime const& time) override;

    xCTriBool GetSavedCameraEnabled() const { return m_oSavedCameraEnabled; }

    xCTGoPtrImpl<xCGameObject> m_pGo;
    bool m_bShow = true;
    // Kept with the data; nothing reads it.
    bool m_bWarnIfNotFound = true;
    bool m_bForceLightVisibility = false;

private:
    xCTriBool m_oSavedCameraEnabled;
};
