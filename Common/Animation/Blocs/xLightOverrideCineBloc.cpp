// The light-override bloc.
#include "Common/Animation/Blocs/xLightOverrideCineBloc.h"

#include "Common/Animation/Cinematics/xCinematic.h"
#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Lights/xBaseLightGo.h"
#include "Common/Game/Scene/xGameScene.h"

// Hides the scene's visible lights on entering and remembers them in a list, which Exiting uses to
// show them again. The list holds plain pointers that the bloc does not own, so they are checked
// against the scene's objects before use.
xREGISTER_CLASS(xCLightOverrideCineBloc);

void xCLightOverrideCineBloc::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Disable all lights"_xs).Icon(xIcons::SpotLight).Version(1, 0);
}

void xCLightOverrideCineBloc::Entering(xSTime const& time)
{
    xIDurationCineBloc::Entering(time);
    xCGameScene const* const pScene = m_pCinematic ? m_pCinematic->m_oContext.m_pScene : nullptr;
    if (!pScene)
        return;
    for (xCGameObject* pObject : pScene->GetGameObjects())
    {
        auto* const pLight = dynamic_cast<xCBaseLightGo*>(pObject);
        // A light that was already hidden is not listed, so leaving the bloc does not switch it
        // on. Objects that are not lights fail the cast and are skipped here too.
        if (!pLight || !pLight->IsVisible())
            continue;
        m_vpHiddenLights.AddCopy(pLight);
        pLight->SetVisible(false);
    }
}

void xCLightOverrideCineBloc::Exiting(xSTime const& time)
{
    // A level unloaded during the span took its lights with it: only those
    // the scene still holds are shown.
    xCGameScene const* const pScene = m_pCinematic ? m_pCinematic->m_oContext.m_pScene : nullptr;
    if (pScene)
    {
        // The search compares addresses only, so a listed light is not dereferenced until it has
        // been found among the scene's objects.
        xCTVector<xCGameObject*> const& rObjects = pScene->GetGameObjects();
        for (xCBaseLightGo* pLight : m_vpHiddenLights)
            if (rObjects.Find(pLight) != xCt::uMax)
                pLight->SetVisible(true);
    }
    // Emptied with or without a scene, so the next entry starts a fresh list.
    m_vpHiddenLights.Clear();
    xIDurationCineBloc::Exiting(time);
}
